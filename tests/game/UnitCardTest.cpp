// The unit card on the battle screen's panel, element by element at its slots: the bar slots
// of aircraft and ships, the radar pattern (aqua for sonar classes, the brush picture for the
// others, none for transports), the damage marks and who never shows them, and one bar row
// redrawn straight on the panel after a shot. Pictures in test-out/card/.
#include <gtest/gtest.h>

#include <string>

#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/UnitPanel.h"
#include "state/UnitClasses.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

class UnitCardTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        gametest::ShowBattleScreen();
        BuildRangeMasks();
        PlayerNation = 1;
        EnemyNation = 2;
        GM.fill(0);
        MapWidth = MapHeight = 30;
    }
    void TearDown() override {
        ui::Application().Reset();
        BattleFixture::TearDown();
    }
    static ui::TColor At(int x, int y) { return Form1->ISPIS->Canvas().GetPixel(x, y); }
    // The centre of pattern square (i, j) of a card at top.
    static ui::TColor Square(int i, int j, int top = 0) { return At(173 + 8 * i, top + 99 + 8 * j); }
    static bool SameMark(int frame, int x, int y) {
        ui::TBitmap mark;
        DamageMarks.GetBitmap(frame, mark);
        int same = 0;
        for (int k = 0; k < 17; ++k) same += At(x + k, y + k) == mark.Canvas().GetPixel(k, k);
        return same >= 15;
    }
    void Shot(const std::string& name) {
        ui::PresentScreen();
        sys::SaveScreenPng(gametest::OutDir("/card") + "/" + name + ".png");
    }
};

// Ten slots a row from x 68 + p: p 5 and 3 pixels wide for aircraft, p 7 and 5 wide for ships;
// the full ones in the row's colour, the rest silver, the number box beside them.
TEST_F(UnitCardTest, BarSlotsOfAircraftAndShips) {
    struct Case {
        Byte cls;
        int first, last, width;  // left of slot 1 and slot 10, slot width
    } cases[] = {{80, 73, 118, 3}, {43, 75, 138, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cls));
        const Word u = PlaceTestUnit(PlayerSide, c.cls, 3 + PlayerUnitCount, 3);
        Units[u].PALJBA = 1;
        Units[u].oklop = 2;
        ShowUnitInfo(u, true);
        EXPECT_EQ(At(c.first, 76), ui::clRed);                 // FIRE slot 1
        EXPECT_EQ(At(c.first + c.width - 1, 76), ui::clRed);
        EXPECT_NE(At(c.first + c.width, 76), ui::clRed);       // the gap after it
        EXPECT_EQ(At(c.last, 76), ui::clSilver);               // slot 10 empty
        EXPECT_EQ(At(c.last + c.width - 1, 76), ui::clSilver);
        EXPECT_NE(At(c.last + c.width, 76), ui::clSilver);
        EXPECT_EQ(At(c.first, 91), ui::clBlack);               // ARMOR slots 1 and 2
        EXPECT_EQ(At(c.last, 91), ui::clSilver);
        EXPECT_EQ(At(71, 82), ui::clSilver);                   // the number box of row 1
        Shot("bars-" + std::to_string(c.cls));
    }
}

// A destroyer of a sonar class shows aqua squares where its range reaches, a submarine (no
// sonar class) the brush picture there, a transport only the blue grid; every centre is navy.
TEST_F(UnitCardTest, RadarPatternBySonarClass) {
    struct Case {
        Byte cls;
        const char* kind;  // "aqua", "brush", "none"
    } cases[] = {{43, "aqua"}, {13, "brush"}, {2, "none"}};
    ASSERT_TRUE(SonarClasses.contains(43));
    ASSERT_FALSE(SonarClasses.contains(13));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Word u = PlaceTestUnit(PlayerSide, c.cls, 3 + PlayerUnitCount, 5);
        ShowUnitInfo(u, true);
        const Byte range = Units[u].Range;
        EXPECT_EQ(Square(0, 0), ui::clNavy);
        int reached = 0;
        for (int j = -3; j <= 3; ++j)
            for (int i = -3; i <= 3; ++i) {
                if (i == 0 && j == 0) continue;
                const bool in = RangeMasks[range][i][j] && std::string(c.kind) != "none";
                reached += in;
                const ui::TColor got = Square(i, j);
                if (!in) EXPECT_EQ(got, ui::clBlue) << i << "," << j;
                else if (std::string(c.kind) == "aqua") EXPECT_EQ(got, ui::clAqua) << i << "," << j;
                else EXPECT_EQ(got, BrushBitmap.Canvas().GetPixel(3, 3)) << i << "," << j;
            }
        if (std::string(c.kind) != "none") {
            EXPECT_GT(reached, 0);
        }
        Shot(std::string("pattern-") + c.kind);
    }
}

// The marks: air, artillery, torpedo in that order from x 145 at a pitch of 20, port artillery
// after them, in the third place when all four came. A computer unit and an own unit numbered
// 60090 or above show none.
TEST_F(UnitCardTest, DamageMarksAndWhoNeverShowsThem) {
    const Word own = PlaceTestUnit(PlayerSide, 43, 3, 3);
    Units[own].AttackCode = 111;
    Units[own].PortGunHit = 1;
    ShowUnitInfo(own, true);
    EXPECT_TRUE(SameMark(0, 145, 2));
    EXPECT_TRUE(SameMark(1, 165, 2));
    EXPECT_TRUE(SameMark(3, 185, 2));
    Shot("marks-four");

    const Word enemy = PlaceTestUnit(ComputerSide, 43, 9, 9);
    Units[enemy].AttackCode = 111;
    Units[enemy].PortGunHit = 1;
    ShowUnitInfo(enemy, true);
    EXPECT_FALSE(SameMark(0, 145, EnemyCardTop + 2));
    const Word high = 60090;
    MakeTestUnit(high, 43, 12, 12, 0);
    Units[high].AttackCode = 100;
    ShowUnitInfo(high, true);
    EXPECT_FALSE(SameMark(0, 145, 2));
}

// After a shot the attacker's FIRE row and the target's ARMOR row are redrawn straight on the
// panel: the target's from y 130, one slot less, its number box with the new value.
TEST_F(UnitCardTest, OneRowRedrawnAfterAShot) {
    const Word own = PlaceTestUnit(PlayerSide, 43, 3, 3);
    const Word enemy = PlaceTestUnit(ComputerSide, 43, 5, 3);
    ShowUnitInfo(own, true);
    ShowUnitInfo(enemy, true);
    const int armour = Units[enemy].oklop;
    const int slot = 68 + 7 * armour;  // the last full ARMOR slot
    const int y = EnemyCardTop + 75 + 15 + 1;
    ASSERT_EQ(At(slot, y), ui::clBlack);
    --Units[enemy].oklop;
    --Units[own].PALJBA;
    DrawUnitStatRowDirect(enemy, 2);
    DrawUnitStatRowDirect(own, 1);
    EXPECT_EQ(At(slot, y), ui::clSilver);
    EXPECT_EQ(At(slot - 7, y), ui::clBlack);
    const int shots = Units[own].PALJBA;
    EXPECT_EQ(At(68 + 7 * (shots + 1), 76), ui::clSilver);
    if (shots > 0) {
        EXPECT_EQ(At(68 + 7 * shots, 76), ui::clRed);
    }
    Shot("after-shot");
}

}  // namespace
