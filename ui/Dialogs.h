#pragma once
// Message boxes and the open and save dialogs, drawn as modal forms with our controls.
#include <cstdint>
#include <string>
#include "ui/Forms.h"

namespace ui {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = std::uint32_t;
constexpr TMsgDlgButtons mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16,
                         mbRetry = 32, mbIgnore = 64;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel,
                         mbOKCancel = mbOK | mbCancel;

// Text lines are split on '\n' and '\r'. Enter presses the first button, Escape the
// Cancel (or No, or OK) button. The caption is the application's title.
void ShowMessage(const std::string& text);
// mrYes, mrNo, mrOk, mrCancel, ... by the button pressed.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

// MessageBox flags and results.
constexpr unsigned MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3,
                   MB_YESNO = 4, MB_RETRYCANCEL = 5, MB_ICONERROR = 0x10,
                   MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
int MessageBox(const std::string& text, const std::string& caption, unsigned flags = MB_OK);

// Dialog options (set members of Options in descriptions).
enum TOpenOption : std::uint32_t {
    ofReadOnly = 1, ofOverwritePrompt = 2, ofHideReadOnly = 4, ofNoChangeDir = 8,
    ofShowHelp = 16, ofNoValidate = 32, ofAllowMultiSelect = 64, ofExtensionDifferent = 128,
    ofPathMustExist = 256, ofFileMustExist = 512, ofCreatePrompt = 1024, ofShareAware = 2048,
    ofNoReadOnlyReturn = 4096, ofNoTestFileCreate = 8192, ofEnableSizing = 16384
};

// A file dialog: the files of a folder that match the filter's first pattern, a file-name
// edit, OK and Cancel; folders (and "..") are listed unless ofNoChangeDir is set.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner = nullptr) : TComponent(owner) {}
    const char* ClassName() const override { return "TOpenDialog"; }
    std::string Title;
    std::string InitialDir;
    // "Saved games|*.sav|All files|*.*": description/pattern pairs; patterns may be
    // joined with ';'. Empty: every file.
    std::string Filter;
    int FilterIndex = 1;
    std::string DefaultExt;
    std::string FileName;  // the chosen file's full path after Execute
    std::uint32_t Options = ofHideReadOnly | ofEnableSizing;
    // Runs the dialog modally; true when the player chose a file.
    virtual bool Execute();

protected:
    virtual bool Saving() const { return false; }

private:
    static const ComponentRegistration<TOpenDialog> registration_;  // its type and properties
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner = nullptr) : TOpenDialog(owner) {}
    const char* ClassName() const override { return "TSaveDialog"; }

protected:
    bool Saving() const override { return true; }
};

// Does a file name match a dialog pattern list ("*.sav;*.SAV")? Case is ignored.
bool MatchesFilter(const std::string& fileName, const std::string& patterns);

}  // namespace ui
