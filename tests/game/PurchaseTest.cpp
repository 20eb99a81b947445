// The purchase screen: the order of the checks of a purchase, each class limit at its edge,
// the slots a purchase fills, FINISH creating the units in free player slots, the basket's
// reset per opening, and a picture of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AirDeploy.h"
#include "battle/Sprites.h"
#include "campaign/U05_KUPI.h"
#include "campaign/UnitCreation.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"

namespace {

using gametest::ClickOn;
using gametest::OutDir;

std::vector<std::string> Boxes;

class PurchaseTest : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ResetMissionState();
        InitClassTables();
        GameType = 0;
        PlayerNation = 1;
        Boxes.clear();
        oldBox_ = PurchaseMessageHook;
        PurchaseMessageHook = [](const std::string& t) { Boxes.push_back(t); };
        oldSetUp_ = SetUpMessageHook;
        SetUpMessageHook = [](const std::string&) {};
        MessageCode = 0;
        ClearPurchase();
    }
    void TearDown() override {
        PurchaseMessageHook = oldBox_;
        SetUpMessageHook = oldSetUp_;
        GameFolderTest::TearDown();
    }
    // Alive player units of class cls in the first free slots.
    static void GiveAlive(Byte cls, int n) {
        for (int i = 0; i < n; ++i) {
            const Byte k = FreePlayerSlot();
            ASSERT_NE(k, 0);
            Units[PlayerUnitBase + k].Alive = 1;
            Units[PlayerUnitBase + k].TIP = cls;
            if (k > PlayerUnitCount) PlayerUnitCount = k;
        }
    }
    static void OwnPort() {
        Ports[0].X = 1;
        Ports[1].Owner = 1;
    }
    static Byte Bought(Byte cls) { return BoughtCounts[ClassToRow(cls)]; }

    void (*oldBox_)(const std::string&) = nullptr;
    void (*oldSetUp_)(const std::string&) = nullptr;
};

TEST_F(PurchaseTest, RowsListThe33ClassesOnSaleBothWays) {
    std::vector<Byte> seen;
    for (Byte r = 1; r <= 33; ++r) {
        const Byte c = RowToClass(r);
        EXPECT_EQ(ClassToRow(c), r);
        EXPECT_FALSE(c >= 1 && c <= 9) << "transports are not sold";
        EXPECT_NE(ClassSideView(c), NoSideView) << "class " << int(c);
        seen.push_back(c);
    }
    for (Byte c : {2, 3, 6, 48, 54, 58, 68, 74, 81, 84, 87}) EXPECT_EQ(ClassToRow(c), 0) << int(c);
    EXPECT_EQ(RowToClass(0), 0);
    EXPECT_EQ(RowToClass(34), 0);
    EXPECT_EQ(ClassSideView(78), 0);
    EXPECT_EQ(ClassSideView(52), 28);
    EXPECT_EQ(ClassSideView(88), 29);
    EXPECT_EQ(ClassSideView(48), NoSideView);
}

TEST_F(PurchaseTest, PointsAreSpentAndGivenBack) {
    ProductionPoints = 2 * UnitClasses[43].Price;
    BuyOrSell(43, true);
    BuyOrSell(43, true);
    EXPECT_EQ(ProductionPoints, 0);
    EXPECT_EQ(Bought(43), 2);
    BuyOrSell(43, true);
    EXPECT_EQ(MessageCode, 57);
    EXPECT_EQ(Bought(43), 2);
    BuyOrSell(43, false);
    EXPECT_EQ(ProductionPoints, UnitClasses[43].Price);
    EXPECT_EQ(Bought(43), 1);
    // Removing what was not bought does nothing.
    MessageCode = 0;
    BuyOrSell(40, false);
    EXPECT_EQ(ProductionPoints, UnitClasses[43].Price);
    EXPECT_EQ(MessageCode, 0);
}

TEST_F(PurchaseTest, SlotsTakeOneFramePerShipAndTwoForTheLongOnes) {
    ProductionPoints = 10000;
    const Byte r = ClassToRow(56), row43 = ClassToRow(43);
    const Byte pr = UnitClasses[56].PictureRow;
    BuyOrSell(56, true);
    BuyOrSell(56, true);
    EXPECT_EQ(PurchaseSlots[1][r], (pr + 1) * 8);  // stern
    EXPECT_EQ(PurchaseSlots[2][r], pr * 8);        // bow
    EXPECT_EQ(PurchaseSlots[3][r], (pr + 1) * 8);
    EXPECT_EQ(PurchaseSlots[4][r], pr * 8);
    EXPECT_EQ(PurchaseSlots[5][r], EmptySlot);
    BuyOrSell(56, false);
    EXPECT_EQ(PurchaseSlots[3][r], EmptySlot);
    EXPECT_EQ(PurchaseSlots[4][r], EmptySlot);
    EXPECT_EQ(PurchaseSlots[2][r], pr * 8);
    BuyOrSell(43, true);
    EXPECT_EQ(PurchaseSlots[1][row43], UnitClasses[43].PictureRow * 8);
    EXPECT_EQ(PurchaseSlots[2][row43], EmptySlot);
}

// Each check refuses before the ones after it, and a refusal changes nothing.
TEST_F(PurchaseTest, ChecksRunInTheirOrder) {
    struct Case {
        const char* what;
        Byte cls, restriction;
        bool port, poor, full;
        Byte code;            // message window page, 0 none
        const char* box;      // message box, nullptr none
    };
    const std::string limit = "YOU CANT HAVE MORE UNITS OF THIS TYPE.";
    const Case cases[] = {
        {"points before the restriction", 13, 1, true, true, false, 57, nullptr},
        {"restriction 1 refuses everything", 43, 1, true, false, false, 251, nullptr},
        {"restriction 2 refuses a submarine", 13, 2, true, false, false, 252, nullptr},
        {"restriction 2 sells a destroyer", 43, 2, true, false, false, 0, nullptr},
        {"restriction 3 refuses an aircraft", 80, 3, true, false, false, 253, nullptr},
        {"restriction 3 sells a carrier", 73, 3, true, false, false, 0, nullptr},
        {"restriction 4 refuses a carrier", 73, 4, true, false, false, 254, nullptr},
        {"restriction 4 refuses a fighter", 80, 4, true, false, false, 254, nullptr},
        {"restriction before the port", 80, 3, false, false, false, 253, nullptr},
        {"an aircraft needs an own port", 80, 0, false, false, false, 255, nullptr},
        {"a ship needs no port", 43, 0, false, false, false, 0, nullptr},
        {"the port before the limit", 80, 0, false, false, true, 255, nullptr},
        {"the limit last", 80, 0, true, false, true, 0, "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMissionState();
        ClearPurchase();
        Boxes.clear();
        MessageCode = 0;
        CurrentScenario.Restriction = c.restriction;
        if (c.port) OwnPort();
        if (c.full) GiveAlive(c.cls, 20);
        const Integer points = c.poor ? UnitClasses[c.cls].Price - 1 : 1000;
        ProductionPoints = points;
        BuyOrSell(c.cls, true);
        EXPECT_EQ(MessageCode, c.code);
        EXPECT_EQ(Boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(Boxes[0], limit);
        }
        const bool sold = c.code == 0 && !c.box;
        EXPECT_EQ(Bought(c.cls), sold ? 1 : 0);
        EXPECT_EQ(ProductionPoints, sold ? points - UnitClasses[c.cls].Price : points);
    }
}

// Alive and bought units count together: 14 of a two-cell class, 20 of any other.
TEST_F(PurchaseTest, EachLimitAtItsEdge) {
    struct Case { Byte cls; int alive; int sellable; };
    const Case cases[] = {{56, 12, 2}, {56, 13, 1}, {56, 0, 14}, {73, 14, 0},
                          {43, 18, 2}, {43, 19, 1}, {43, 0, 20}, {13, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cls) + " with " + std::to_string(c.alive) + " alive");
        ResetMissionState();
        ClearPurchase();
        Boxes.clear();
        GiveAlive(c.cls, c.alive);
        // A dead unit of the class does not count.
        Units[PlayerUnitBase + 88].TIP = c.cls;
        PlayerUnitCount = 88;
        ProductionPoints = 30000;
        for (int i = 0; i < c.sellable; ++i) BuyOrSell(c.cls, true);
        EXPECT_EQ(Bought(c.cls), c.sellable);
        EXPECT_TRUE(Boxes.empty());
        const Integer points = ProductionPoints;
        BuyOrSell(c.cls, true);
        EXPECT_EQ(Bought(c.cls), c.sellable);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "YOU CANT HAVE MORE UNITS OF THIS TYPE.");
        EXPECT_EQ(ProductionPoints, points);
    }
}

// Player slots end at 89; a unit that would find none is not sold, so no points are lost.
TEST_F(PurchaseTest, NoPointsTakenWhenNoSlotIsFree) {
    for (Byte k = 1; k <= 89; ++k) {
        Units[PlayerUnitBase + k].Alive = 1;
        Units[PlayerUnitBase + k].TIP = k % 2 ? 2 : 3;
    }
    PlayerUnitCount = 89;
    EXPECT_EQ(FreePlayerSlot(), 0);
    ProductionPoints = 500;
    BuyOrSell(43, true);
    EXPECT_EQ(ProductionPoints, 500);
    EXPECT_EQ(Bought(43), 0);
    EXPECT_EQ(Boxes.size(), 1u);
    // One slot free: one unit sold, the second refused.
    Units[PlayerUnitBase + 40].Alive = 0;
    Boxes.clear();
    BuyOrSell(43, true);
    BuyOrSell(40, true);
    EXPECT_EQ(Bought(43), 1);
    EXPECT_EQ(Bought(40), 0);
    EXPECT_EQ(ProductionPoints, 500 - UnitClasses[43].Price);
    EXPECT_EQ(Boxes.size(), 1u);
    CreatePurchasedUnits();
    EXPECT_TRUE(Units[PlayerUnitBase + 40].Alive);
    EXPECT_EQ(Units[PlayerUnitBase + 40].TIP, 43);
    EXPECT_FALSE(Units[PlayerUnitBase + 90].Alive);
    EXPECT_EQ(PlayerUnitCount, 89);
}

TEST_F(PurchaseTest, FinishMakesUnitsInFreeSlotsAndArmsTheAirDeployment) {
    OwnPort();
    GiveAlive(43, 3);
    Units[PlayerUnitBase + 2].Alive = 0;  // a lost unit's slot is taken again
    ProductionPoints = 1000;
    BuyOrSell(80, true);
    BuyOrSell(80, true);
    AirDeployMode = false;
    CreatePurchasedUnits();
    EXPECT_TRUE(AirDeployMode);
    EXPECT_EQ(Units[PlayerUnitBase + 2].TIP, 80);
    EXPECT_TRUE(Units[PlayerUnitBase + 2].Alive);
    EXPECT_EQ(Units[PlayerUnitBase + 4].TIP, 80);
    EXPECT_EQ(PlayerUnitCount, 4);
    EXPECT_EQ(PlayerPlaneCount, 2);
    // A visit that buys no aircraft keeps the mode while the planes wait; placed, they do not.
    ClearPurchase();
    CreatePurchasedUnits();
    EXPECT_TRUE(AirDeployMode);
    Units[PlayerUnitBase + 2].X = Units[PlayerUnitBase + 4].X = 1;
    CreatePurchasedUnits();
    EXPECT_FALSE(AirDeployMode);
}

TEST_F(PurchaseTest, BoughtAircraftArmTheBattleScreensDeploymentTimer) {
    ui::Application().Reset();
    RegisterGameForms();
    ui::Application().CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ASSERT_FALSE(Form1->TMavion->Enabled());
    OwnPort();
    ProductionPoints = 1000;
    BuyOrSell(40, true);  // a ship alone leaves the timer off
    CreatePurchasedUnits();
    EXPECT_FALSE(Form1->TMavion->Enabled());
    ClearPurchase();
    BuyOrSell(80, true);
    CreatePurchasedUnits();
    EXPECT_TRUE(Form1->TMavion->Enabled());
}

class PurchaseScreen : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        SplashShown = true;
        GraphicsLoaded = true;
        FontScale = 1.0;
        LoadSprites();
        BuildRangeMasks();
        ui::Application().CreateForm(F2_MENI);  // the main form, under the screen
        ui::Application().CreateForm(F6_KUPI);
    }
};

// The basket is emptied when the screen opens, not when a message box over it closes.
TEST_F(PurchaseScreen, BasketEmptiedPerOpeningNotPerActivation) {
    ProductionPoints = 1000;
    GiveAlive(43, 1);
    F6_KUPI->Show();
    ui::Application().ProcessMessages();
    F6_KUPI->DG1->SetRow(ClassToRow(43));
    ClickOn(F6_KUPI->btKUPI);
    EXPECT_EQ(Bought(43), 1);
    EXPECT_EQ(F6_KUPI->LbLOVA->Caption(), std::to_string(1000 - UnitClasses[43].Price));
    F6_KUPI->FormActivate(F6_KUPI);
    EXPECT_EQ(Bought(43), 1);
    F6_KUPI->Hide();
    F6_KUPI->Show();
    ui::Application().ProcessMessages();
    EXPECT_EQ(Bought(43), 0);
}

TEST_F(PurchaseScreen, FinishWithNothingBoughtNeedsOwnUnits) {
    ProductionPoints = 1000;
    F6_KUPI->Show();
    ui::Application().ProcessMessages();
    ClickOn(F6_KUPI->BTfinish);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "YOU MUST BUY SOMETHING.");
    EXPECT_TRUE(F6_KUPI->Visible());
    GiveAlive(43, 1);
    sys::headless::Advance(1000);  // not a double click
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(F6_KUPI->Visible());
}

// The mission's restriction in its two lines, refreshed at every activation, and the FREE
// HUNT line that replaces whatever the code says.
TEST_F(PurchaseScreen, RestrictionLabelsShowTheMissionsRestriction) {
    struct Case { const char* name; Byte code; const char* line1; const char* line2; };
    const Case cases[] = {
        {"CONVOY", 0, "None", ""},
        {"CONVOY", 2, "Storm ocean:", "Submarines can not operate."},
        {"CONVOY", 4, "Bad weather:", "Carriers and planes can not operate"},
        {"FREE HUNT SUBS", 3, "", "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS"},
    };
    ProductionPoints = 100;
    F6_KUPI->Show();
    ui::Application().ProcessMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CurrentScenario.Name = c.name;
        CurrentScenario.Restriction = c.code;
        F6_KUPI->Hide();
        F6_KUPI->Show();
        ui::Application().ProcessMessages();
        EXPECT_EQ(F6_KUPI->lbREST1->Caption(), c.line1);
        EXPECT_EQ(F6_KUPI->lbREST2->Caption(), c.line2);
    }
}

// The purchase before the first battle of a run: the masks are not built yet, and the card
// still shows the class's range pattern (a Destroyer's sonar squares in aqua).
TEST_F(PurchaseScreen, TheCardShowsTheRangeBeforeAnyBattle) {
    for (int r = 0; r <= 5; ++r)
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) RangeMasks[r][dx][dy] = false;
    ProductionPoints = 100;
    F6_KUPI->Show();
    ui::Application().ProcessMessages();
    F6_KUPI->DG1->SetRow(ClassToRow(43));
    ui::Application().ProcessMessages();
    const ui::Surface& card = F6_KUPI->UnitCardBitmap.Pixels();
    ASSERT_TRUE(RangeMasks[UnitClasses[43].Range][1][0]);
    EXPECT_EQ(card.Row(96)[178], ui::ColorToPixel(ui::clAqua));
    EXPECT_EQ(card.Row(96)[170], ui::ColorToPixel(ui::clNavy));
}

TEST_F(PurchaseScreen, Picture) {
    OwnPort();
    CurrentScenario.Name = "CONVOY";
    CurrentScenario.Restriction = 2;
    ProductionPoints = 3000;
    F6_KUPI->Show();
    ui::Application().ProcessMessages();
    for (Byte c : {43, 43, 56, 56, 80}) {
        F6_KUPI->DG1->SetRow(ClassToRow(c));
        sys::headless::Advance(1000);
        ClickOn(F6_KUPI->btKUPI);
    }
    F6_KUPI->DG1->SetRow(ClassToRow(43));
    F6_KUPI->Invalidate();
    ui::Application().ProcessMessages();
    ui::ComposeScreen();
    EXPECT_TRUE(sys::SaveScreenPng(OutDir() + "/purchase-screen.png"));
    EXPECT_EQ(Bought(43), 2);
    EXPECT_EQ(Bought(56), 2);
    EXPECT_EQ(Bought(80), 1);
    // The card of a Light Auxiliary: no fire number, only the centre of its pattern navy.
    F6_KUPI->DG1->SetRow(ClassToRow(90));
    ui::Application().ProcessMessages();
    const ui::Surface& card = F6_KUPI->UnitCardBitmap.Pixels();
    EXPECT_EQ(card.Row(96)[170], ui::ColorToPixel(ui::clNavy));
    EXPECT_EQ(card.Row(96)[178], ui::ColorToPixel(ui::clBlue));
    EXPECT_EQ(card.Row(75)[60], ui::ColorToPixel(ui::RGBColor(128, 128, 128)));
    sys::SavePixelsPng(OutDir() + "/purchase-card-90.png", card.Row(0), card.Width(), card.Height());
}

// A plane bought at one visit and not yet placed is still placed after a later FINISH that
// bought nothing: before the battle (back to the introduction) and from the headquarters
// window. A FINISH with no plane waiting leaves the deployment off.
TEST_F(PurchaseScreen, APlaneBoughtEarlierWaitsAfterAnEmptyFinish) {
    ui::Application().CreateForm(Form1);
    void (*intro)() = ShowIntroductionHook;
    void (*hq)() = ShowHeadquartersWindowHook;
    static int backs;  // screens gone back to after FINISH
    ShowIntroductionHook = ShowHeadquartersWindowHook = [] { ++backs; };
    struct Case {
        const char* what;
        Word turn;
    } cases[] = {{"before the battle", 0}, {"from the headquarters window", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMissionState();
        OwnPort();
        GVREME = c.turn;
        AirDeployMode = false;
        Form1->TMavion->SetEnabled(false);
        ProductionPoints = 5000;
        backs = 0;
        // PURCHASE, the fighter in the basket or nothing, FINISH.
        auto visit = [&](bool buy) {
            F6_KUPI->Show();
            ui::Application().ProcessMessages();
            if (buy) {
                F6_KUPI->DG1->SetRow(ClassToRow(80));
                ClickOn(F6_KUPI->btKUPI);
            }
            sys::headless::Advance(1000);  // not a double click
            ClickOn(F6_KUPI->BTfinish);
            EXPECT_FALSE(F6_KUPI->Visible());
        };
        visit(true);
        Word plane = 0;
        for (Word n = PlayerUnitBase + 1; n <= PlayerUnitBase + PlayerUnitCount; ++n)
            if (IsWaitingPlane(n)) plane = n;
        ASSERT_NE(plane, 0);
        EXPECT_TRUE(AirDeployMode);
        Form1->TMavion->SetEnabled(false);  // as its tick leaves it when the screen is not up
        visit(false);
        EXPECT_EQ(backs, 2);
        EXPECT_TRUE(IsWaitingPlane(plane));
        EXPECT_TRUE(AirDeployMode) << "the plane bought before is placed";
        EXPECT_TRUE(Form1->TMavion->Enabled());
        EXPECT_EQ(ProductionPoints, 5000 - UnitClasses[80].Price);
        // Placed, the plane no longer waits: the next FINISH arms nothing.
        Units[plane].X = 1;
        Units[plane].Y = 1;
        AirDeployMode = false;
        Form1->TMavion->SetEnabled(false);
        visit(false);
        EXPECT_FALSE(AirDeployMode);
        EXPECT_FALSE(Form1->TMavion->Enabled());
    }
    ShowIntroductionHook = intro;
    ShowHeadquartersWindowHook = hq;
}

}  // namespace
