// Sending the score tables by e-mail: the message, its attachments, the form's fields and the
// composer that cannot be started.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
    // Clicks SEND; the caption and text of a message box it shows, "" when none.
    std::string Send() {
        std::string box;
        sys::headless::SetIdleHook([&] {
            ui::TForm* f = ui::ActiveForm();
            if (f == FSUBMIT || !box.empty()) return;
            box = f->Caption() + ": ";
            for (int i = 0; i < f->ComponentCount(); ++i)
                if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) box += l->Caption();
            sys::headless::PushKey(sys::VK_RETURN);
        });
        ClickOn(FSUBMIT->btSEND);
        sys::headless::SetIdleHook(nullptr);
        return box;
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
    Fill("Ace", "ace@mail.org", "first", "", "third");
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
        EXPECT_EQ(m.body, std::string("NICK NAME:Ace EMAIL:ace@mail.org Score included:") + c.included +
                              " c1:first c2: c3:third");
        EXPECT_EQ(m.attachments, files);
    }
}

TEST(ScoreSubmitMail, AttachmentsStopAtTheFirstMissingNumber) {
    sys::Init(sys::Backend::Headless);
    SendMailWithAttachments(nullptr, {{"body", "b"}, {"attachment0", "/a/x.obj"}, {"attachment2", "/a/z.obj"},
                                      {"attachment1", "/a/y.obj"}, {"attachment4", "/a/w.obj"}});
    ASSERT_EQ(sys::headless::MailRequests().size(), 1u);
    const sys::MailRequest& m = sys::headless::MailRequests()[0];
    EXPECT_EQ(m.attachments, (std::vector<std::string>{"/a/x.obj", "/a/y.obj", "/a/z.obj"}));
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

TEST_F(ScoreSubmit, ComposerThatCannotStartShowsTheError) {
    Show();
    sys::headless::SetMailStarts(false);
    EXPECT_EQ(Send(), "Error: Error while trying to send email");
    EXPECT_TRUE(sys::headless::MailRequests().empty());
    EXPECT_EQ(ui::ActiveForm(), FSUBMIT);
}

TEST_F(ScoreSubmit, ClearEmptiesTheFieldsAndTicksEveryTable) {
    Show();
    Fill("Ace", "ace@mail.org", "a", "b", "c");
    FSUBMIT->CB1->SetChecked(false);
    FSUBMIT->CB3->SetChecked(false);
    ClickOn(FSUBMIT->btCANCEL);
    for (ui::TEdit* e : {FSUBMIT->edNAME, FSUBMIT->edMAIL, FSUBMIT->ED1, FSUBMIT->ED2, FSUBMIT->ED3})
        EXPECT_EQ(e->Text(), "") << e->Name();
    for (ui::TCheckBox* cb : {FSUBMIT->CB1, FSUBMIT->CB2, FSUBMIT->CB3}) EXPECT_TRUE(cb->Checked()) << cb->Name();
    EXPECT_TRUE(sys::headless::MailRequests().empty());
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
