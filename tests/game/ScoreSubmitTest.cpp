// Sending the score tables by e-mail: the message, its attachments, the form's fields and the
// composer that cannot be started.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U_SUBMIT.h"
#include "sys/Backend.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/rtl/TempDir.h"
#include "ui/Application.h"

namespace {

using gametest::ClickOn;
using gametest::OutDir;

class ScoreSubmit : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ui::Application().CreateForm(F88_SKOR);
        ui::Application().CreateForm(FSUBMIT);
    }
    void Show() {
        FSUBMIT->Show();
        ui::Application().ProcessMessages();
    }
    void Fill(const std::string& name, const std::string& mail, const std::string& c1,
              const std::string& c2, const std::string& c3) {
        FSUBMIT->edNAME->SetText(name);
        FSUBMIT->edMAIL->SetText(mail);
        FSUBMIT->ED1->SetText(c1);
        FSUBMIT->ED2->SetText(c2);
        FSUBMIT->ED3->SetText(c3);
    }
    // Runs act; the caption and text of the first message box shown meanwhile (answered with
    // Enter), "" when none.
    std::string BoxDuring(const std::function<void()>& act) {
        std::string box;
        sys::headless::SetIdleHook([&] {
            ui::TForm* f = ui::ActiveForm();
            if (f == FSUBMIT || !box.empty()) return;
            box = f->Caption() + ": ";
            for (int i = 0; i < f->ComponentCount(); ++i)
                if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) box += l->Caption();
            sys::headless::PushKey(sys::VK_RETURN);
        });
        act();
        sys::headless::SetIdleHook(nullptr);
        return box;
    }
    // Clicks SEND.
    std::string Send() {
        return BoxDuring([] { ClickOn(FSUBMIT->btSEND); });
    }
    // Lets the form watch the composer for half a second.
    std::string Watch() {
        return BoxDuring([] {
            for (int i = 0; i < 5; ++i) {
                sys::headless::Advance(100);
                ui::Application().ProcessMessages();
            }
        });
    }
};

TEST_F(ScoreSubmit, SendNamesTheTickedTablesAndAttachesAllThree) {
    rtltest::TempDir dir;
    std::filesystem::create_directories(dir / "BMP/MENI");
    std::filesystem::copy(std::string(IRONWAKE_GAME_DIR) + "/BMP/MENI/HQ.BMP", dir / "BMP/MENI/HQ.BMP");
    // The tables on disk in another case than the game spells them.
    const std::vector<std::string> files = {dir.Put("baze/sk1.obj", "1"), dir.Put("baze/Sk2.OBJ", "2"),
                                            dir.Put("baze/SK3.obj", "3")};
    GameDir = dir.path();
    Show();
    Fill("Ace", "ace@example.org", "first", "", "third");
    struct Case {
        bool cb1, cb2, cb3;
        const char* included;
    };
    const Case cases[] = {{true, true, true, "MISSION DEATH-M CAMPAIGN "},
                          {false, true, false, "DEATH-M "},
                          {true, false, true, "MISSION CAMPAIGN "},
                          {false, false, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.included);
        sys::headless::ClearRecords();
        FSUBMIT->CB1->SetChecked(c.cb1);
        FSUBMIT->CB2->SetChecked(c.cb2);
        FSUBMIT->CB3->SetChecked(c.cb3);
        EXPECT_EQ(Send(), "");
        ASSERT_EQ(sys::headless::MailRequests().size(), 1u);
        const sys::MailRequest& m = sys::headless::MailRequests()[0];
        EXPECT_EQ(m.to, ScoreCollectorAddress);
        EXPECT_EQ(m.subject, "IWK Score Submission");
        EXPECT_EQ(m.body, std::string("NICK NAME:Ace EMAIL:ace@example.org Score included:") + c.included +
                              " c1:first c2: c3:third");
        EXPECT_EQ(m.attachments, files);
    }
}

TEST(ScoreSubmitMail, AttachmentsStopAtTheFirstMissingNumber) {
    sys::Init(sys::Backend::Headless);
    rtltest::TempDir dir;
    const std::string x = dir.Put("x.obj", "x"), y = dir.Put("y.obj", "y"), z = dir.Put("z.obj", "z"),
                      w = dir.Put("w.obj", "w");
    SendMailWithAttachments(nullptr, {{"body", "b"}, {"attachment0", x}, {"attachment2", z},
                                      {"attachment1", y}, {"attachment4", w}});
    ASSERT_EQ(sys::headless::MailRequests().size(), 1u);
    const sys::MailRequest& m = sys::headless::MailRequests()[0];
    EXPECT_EQ(m.attachments, (std::vector<std::string>{x, y, z}));
    EXPECT_EQ(m.to, "");
    EXPECT_EQ(m.subject, "");
    EXPECT_EQ(m.body, "b");
}

TEST_F(ScoreSubmit, PlayerTextWithShellCharactersStaysOneArgument) {
    Show();
    const std::string name = "x\"; rm -rf ~ #";
    const std::string comment = "$(reboot) `id` | tee > /tmp/o & 'q' \\ *";
    Fill(name, "a@b.c; ls", comment, "", "");
    EXPECT_EQ(Send(), "");
    ASSERT_EQ(sys::headless::MailRequests().size(), 1u);
    const sys::MailRequest& m = sys::headless::MailRequests()[0];
    const std::string body = "NICK NAME:" + name + " EMAIL:a@b.c; ls Score included:MISSION DEATH-M CAMPAIGN  c1:" +
                             comment + " c2: c3:";
    EXPECT_EQ(m.body, body);
    const std::vector<std::string> args = sys::detail::MailArgs(m);
    EXPECT_EQ(std::count(args.begin(), args.end(), body), 1);
    EXPECT_EQ(args.front(), "xdg-email");
    EXPECT_EQ(args.back(), ScoreCollectorAddress);
}

// A fresh game folder has no score tables until a score enters one: SEND attaches the tables
// that are there, so the composer is not handed a file that does not exist.
TEST_F(ScoreSubmit, FromAnEmptyGameFolderOnlyExistingTablesAreAttached) {
    rtltest::TempDir dir;
    std::filesystem::create_directories(dir / "BMP/MENI");
    std::filesystem::copy(std::string(IRONWAKE_GAME_DIR) + "/BMP/MENI/HQ.BMP", dir / "BMP/MENI/HQ.BMP");
    GameDir = dir.path();
    Show();
    EXPECT_EQ(Send(), "");
    ASSERT_EQ(sys::headless::MailRequests().size(), 1u);
    EXPECT_TRUE(sys::headless::MailRequests()[0].attachments.empty());
    EXPECT_EQ(Watch(), "");

    // The first score writes its table; that one goes with the next submission.
    const std::string mission = dir.Put("BAZE/sk2.OBJ", std::string(15 * ScoreRecSize, '\0'));
    sys::headless::ClearRecords();
    EXPECT_EQ(Send(), "");
    ASSERT_EQ(sys::headless::MailRequests().size(), 1u);
    EXPECT_EQ(sys::headless::MailRequests()[0].attachments, std::vector<std::string>{mission});
}

// The composer's starter reports its failure by its exit status (xdg-email: 1 bad arguments,
// 2 a missing file, 3 no tool, 4 the action failed); the form shows the error then, and a
// SEND while a composer is still starting starts no second one.
TEST_F(ScoreSubmit, ComposerEndingInErrorShowsTheErrorAndOneStartsAtATime) {
    Show();
    for (int status : {2, 3, 4}) {
        SCOPED_TRACE(status);
        sys::headless::SetMailExitStatus(status);
        EXPECT_EQ(Send(), "");
        EXPECT_EQ(Watch(), "Error: Error while trying to send email");
        EXPECT_EQ(ui::ActiveForm(), FSUBMIT);
        EXPECT_FALSE(FSUBMIT->Tmail->Enabled());
    }

    sys::headless::ClearRecords();
    sys::headless::SetMailExitStatus(-1);  // still starting
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(Watch(), "");
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(sys::headless::MailRequests().size(), 1u) << "a second composer while the first starts";
    sys::headless::SetMailExitStatus(0);
    EXPECT_EQ(Watch(), "");
    EXPECT_FALSE(FSUBMIT->Tmail->Enabled());
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(sys::headless::MailRequests().size(), 2u);
    EXPECT_EQ(Watch(), "");
}

TEST_F(ScoreSubmit, ComposerThatCannotStartShowsTheError) {
    Show();
    sys::headless::SetMailStarts(false);
    EXPECT_EQ(Send(), "Error: Error while trying to send email");
    EXPECT_TRUE(sys::headless::MailRequests().empty());
    EXPECT_EQ(ui::ActiveForm(), FSUBMIT);
}

TEST_F(ScoreSubmit, ClearEmptiesTheFieldsAndTicksEveryTable) {
    Show();
    Fill("Ace", "ace@example.org", "a", "b", "c");
    FSUBMIT->CB1->SetChecked(false);
    FSUBMIT->CB3->SetChecked(false);
    ClickOn(FSUBMIT->btCANCEL);
    for (ui::TEdit* e : {FSUBMIT->edNAME, FSUBMIT->edMAIL, FSUBMIT->ED1, FSUBMIT->ED2, FSUBMIT->ED3})
        EXPECT_EQ(e->Text(), "") << e->Name();
    for (ui::TCheckBox* cb : {FSUBMIT->CB1, FSUBMIT->CB2, FSUBMIT->CB3}) EXPECT_TRUE(cb->Checked()) << cb->Name();
    EXPECT_TRUE(sys::headless::MailRequests().empty());
}

// The score page's address under the title is the setting's, as it stands when the form opens.
TEST_F(ScoreSubmit, ShowsTheScorePageAddressOfTheSetting) {
    const std::string built = ScorePageAddress;
    EXPECT_EQ(built, "www.ironwake-game.net/scores");
    Show();
    EXPECT_EQ(FSUBMIT->Label6->Caption(), built);
    FSUBMIT->Hide();
    ScorePageAddress = "www.example.org/scores";
    Show();
    EXPECT_EQ(FSUBMIT->Label6->Caption(), "www.example.org/scores");
    ScorePageAddress = built;
}

// SUBMIT on the score tables opens the form with the nickname focused; BACK returns, and the
// fields keep what was typed for the next showing.
TEST_F(ScoreSubmit, OpensFromTheScoreTablesAndKeepsItsFields) {
    F88_SKOR->Show();
    ui::Application().ProcessMessages();
    FSUBMIT->ED2->SetText("kept");
    int step = 0;
    bool modal = false;
    sys::headless::SetIdleHook([&] {
        if (ui::ActiveForm() != FSUBMIT) return;
        if (step++ == 0) {
            modal = true;
            for (char ch : std::string("Ace")) sys::headless::PushChar(ch);
        } else {
            sys::SaveScreenPng(OutDir() + "/score-submit.png");
            ClickOn(FSUBMIT->btBACK);
        }
    });
    ClickOn(F88_SKOR->btSUBMIT);
    sys::headless::SetIdleHook(nullptr);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(FSUBMIT->Visible());
    EXPECT_EQ(ui::ActiveForm(), F88_SKOR);
    EXPECT_EQ(FSUBMIT->edNAME->Text(), "Ace");
    EXPECT_EQ(FSUBMIT->ED2->Text(), "kept");
}

}  // namespace
