#include "campaign/U_SUBMIT.h"

#include "state/GameState.h"
#include "rtl/Paths.h"
#include "rtl/RecordFile.h"
#include "sys/Sys.h"
#include "ui/Dialogs.h"
#include "ui/Graphics.h"

TFSUBMIT* FSUBMIT = nullptr;

namespace {
const std::string* FindValue(const TMailValues& values, const std::string& key) {
    for (const auto& [name, value] : values)
        if (name == key) return &value;
    return nullptr;
}
}  // namespace

int SendMailWithAttachments(ui::TForm*, const TMailValues& values) {
    sys::MailRequest mail;
    if (const std::string* to = FindValue(values, "to")) mail.to = *to;
    if (const std::string* subject = FindValue(values, "subject")) mail.subject = *subject;
    if (const std::string* body = FindValue(values, "body")) mail.body = *body;
    for (int i = 0;; ++i) {
        const std::string* file = FindValue(values, "attachment" + std::to_string(i));
        if (file == nullptr) break;
        // A table that no score has entered yet has no file; the composer refuses a
        // missing attachment, so only the files there are go with the message.
        if (rtl::FileExists(*file)) mail.attachments.push_back(rtl::ResolvePath(*file));
    }
    // The composer runs on its own; the player sends or drops the message there.
    if (!sys::SendMail(mail)) {
        ShowMailError();
        return 1;
    }
    return 0;
}

void ShowMailError() { ui::MessageBox("Error while trying to send email", "Error", ui::MB_OK | ui::MB_ICONERROR); }

TFSUBMIT::TFSUBMIT() {
    OnShow = [this](ui::TObject*) { Label6->SetCaption(ScorePageAddress); };
}

void TFSUBMIT::DeclareMembers(ui::FormBinder& b) {
    b.Component("Label1", Label1);
    b.Component("Label2", Label2);
    b.Component("Label3", Label3);
    b.Component("Label4", Label4);
    b.Component("Label5", Label5);
    b.Component("Label6", Label6);
    b.Component("Label7", Label7);
    b.Component("Label8", Label8);
    b.Component("Label9", Label9);
    b.Component("Label10", Label10);
    b.Component("Label11", Label11);
    b.Component("Label12", Label12);
    b.Component("Label13", Label13);
    b.Component("Label14", Label14);
    b.Component("edNAME", edNAME);
    b.Component("edMAIL", edMAIL);
    b.Component("CB1", CB1);
    b.Component("CB2", CB2);
    b.Component("CB3", CB3);
    b.Component("ED1", ED1);
    b.Component("ED2", ED2);
    b.Component("ED3", ED3);
    b.Component("btSEND", btSEND);
    b.Component("btCANCEL", btCANCEL);
    b.Component("btBACK", btBACK);
    b.Component("Tmail", Tmail);
    b.Handler("FormPaint", &TFSUBMIT::FormPaint);
    b.Handler("btSENDClick", &TFSUBMIT::btSENDClick);
    b.Handler("btCANCELClick", &TFSUBMIT::btCANCELClick);
    b.Handler("btBACKClick", &TFSUBMIT::btBACKClick);
    b.Handler("TmailTimer", &TFSUBMIT::TmailTimer);
}

void TFSUBMIT::FormPaint(ui::TObject*) {
    ui::TBitmap back;
    back.LoadFromFile(GameDir + "\\BMP\\MENI\\HQ.BMP");
    Canvas().Draw(2, 2, back);
}

TMailValues TFSUBMIT::SubmitMailValues() const {
    std::string body = "NICK NAME:" + edNAME->Text() + " EMAIL:" + edMAIL->Text() + " Score included:";
    if (CB1->Checked()) body += "MISSION ";
    if (CB2->Checked()) body += "DEATH-M ";
    if (CB3->Checked()) body += "CAMPAIGN ";
    body += " c1:" + ED1->Text() + " c2:" + ED2->Text() + " c3:" + ED3->Text();
    // The three tables go with every submission; the ticks only name them.
    return {{"to", ScoreCollectorAddress},
            {"subject", "IWK Score Submission"},
            {"body", body},
            {"attachment0", GameDir + "\\BAZE\\SK1.OBJ"},
            {"attachment1", GameDir + "\\BAZE\\SK2.OBJ"},
            {"attachment2", GameDir + "\\BAZE\\SK3.OBJ"}};
}

void TFSUBMIT::btSENDClick(ui::TObject*) {
    // One composer at a time: a SEND while the last one is still starting starts nothing.
    if (sys::MailComposerState() == sys::MailState::Starting) return;
    if (SendMailWithAttachments(ui::Application().MainForm(), SubmitMailValues()) == 0) Tmail->SetEnabled(true);
}

void TFSUBMIT::TmailTimer(ui::TObject*) {
    // Watches the composer's start: a composer that ends with an error failed to send.
    const sys::MailState state = sys::MailComposerState();
    if (state == sys::MailState::Starting) return;
    Tmail->SetEnabled(false);
    if (state == sys::MailState::Failed) ShowMailError();
}

void TFSUBMIT::ClearSubmitForm() {
    for (ui::TEdit* e : {edNAME, edMAIL, ED1, ED2, ED3}) e->SetText("");
    for (ui::TCheckBox* cb : {CB1, CB2, CB3}) cb->SetChecked(true);
}

void TFSUBMIT::btCANCELClick(ui::TObject*) { ClearSubmitForm(); }

void TFSUBMIT::btBACKClick(ui::TObject*) { Close(); }
