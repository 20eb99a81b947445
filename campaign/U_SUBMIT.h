#pragma once
// Score submission: the three score tables sent by e-mail to the web score page's collector,
// with the player's nickname, contact address and comments in the message body.
#include <string>
#include <utility>
#include <vector>

#include "ui/Application.h"
#include "ui/StdCtrls.h"

// The score collector's mailbox, the one place the recipient is set.
inline constexpr const char* ScoreCollectorAddress = "scores@ironwake-game.net";
// The web address of the score page, shown on the form (Label6) each time it opens: a setting.
inline std::string ScorePageAddress = "www.ironwake-game.net/scores";

// Name and value pairs of a message: "to", "subject", "body", "attachment0", "attachment1", ...
using TMailValues = std::vector<std::pair<std::string, std::string>>;

// Opens the mail composer with the message of values (attachments counted from "attachment0"
// up to the first missing key, each resolved to its file; files that do not exist are left
// out). When the composer cannot be started, shows the mail error. Returns 0 when it was
// started; the composer's own end is watched by the submission form.
int SendMailWithAttachments(ui::TForm* window, const TMailValues& values);
// The message box "Error while trying to send email".
void ShowMailError();

class TFSUBMIT : public ui::TForm {
public:
    TFSUBMIT();
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TLabel* Label4 = nullptr;
    ui::TLabel* Label5 = nullptr;
    ui::TLabel* Label6 = nullptr;
    ui::TLabel* Label7 = nullptr;
    ui::TLabel* Label8 = nullptr;
    ui::TLabel* Label9 = nullptr;
    ui::TLabel* Label10 = nullptr;
    ui::TLabel* Label11 = nullptr;
    ui::TLabel* Label12 = nullptr;
    ui::TLabel* Label13 = nullptr;
    ui::TLabel* Label14 = nullptr;
    ui::TEdit* edNAME = nullptr;
    ui::TEdit* edMAIL = nullptr;
    ui::TCheckBox* CB1 = nullptr;
    ui::TCheckBox* CB2 = nullptr;
    ui::TCheckBox* CB3 = nullptr;
    ui::TEdit* ED1 = nullptr;
    ui::TEdit* ED2 = nullptr;
    ui::TEdit* ED3 = nullptr;
    ui::TButton* btSEND = nullptr;
    ui::TButton* btCANCEL = nullptr;
    ui::TButton* btBACK = nullptr;
    ui::TTimer* Tmail = nullptr;  // watches the mail composer's start

    void FormPaint(ui::TObject* Sender);
    void btSENDClick(ui::TObject* Sender);
    void btCANCELClick(ui::TObject* Sender);
    void btBACKClick(ui::TObject* Sender);
    void TmailTimer(ui::TObject* Sender);

    // The message SEND hands to the mail composer.
    TMailValues SubmitMailValues() const;
    // Empties the five text fields and ticks the three tables.
    void ClearSubmitForm();

protected:
    void DeclareMembers(ui::FormBinder& b) override;
};

extern TFSUBMIT* FSUBMIT;
