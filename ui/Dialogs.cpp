// Message boxes and the open and save dialogs.
#include "ui/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include "rtl/Paths.h"
#include "sys/Sys.h"
#include "ui/Application.h"
#include "ui/FormDesc.h"

namespace ui {

namespace fs = std::filesystem;

// ---- Message boxes -----------------------------------------------------------------------
namespace {

// One button of a message box. The caption points at a string literal, so nothing is owned here,
// and the result is what the box returns when this button closes it.
struct BoxButton {
    const char* caption;
    TModalResult result;
};

// Draws inside a 32 by 32 square at the canvas origin. The pen is reset first because the error
// case leaves it 3 pixels wide, which would thicken the next outline on a canvas that keeps its
// state.
void DrawIcon(TCanvas& c, TMsgDlgType type) {
    c.Pen.Mode = TPenMode::pmCopy;
    c.Pen.Width = 1;
    c.Pen.Style = TPenStyle::psSolid;
    TFont f;
    f.Name = "Times New Roman";
    f.SetHeight(26);
    f.Style = fsBold;
    std::string glyph;
    switch (type) {
        case mtError:
            c.Pen.Color = RGBColor(128, 0, 0);
            c.Brush.Color = clRed;
            c.Brush.Style = TBrushStyle::bsSolid;
            // The thin dark pen outlines the disc, then a wide white pen draws the cross. There is
            // no letter to place, so this case returns before the text step.
            c.Ellipse(0, 0, 32, 32);
            c.Pen.Color = clWhite;
            c.Pen.Width = 3;
            c.MoveTo(10, 10);
            c.LineTo(22, 22);
            c.MoveTo(22, 10);
            c.LineTo(10, 22);
            return;
        case mtWarning: {
            c.Pen.Color = clBlack;
            c.Brush.Color = clYellow;
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Polygon({{16, 1}, {31, 30}, {1, 30}});
            glyph = "!";
            break;
        }
        case mtInformation:
        case mtConfirmation:
            c.Pen.Color = clNavy;
            c.Brush.Color = clWhite;
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Ellipse(0, 0, 32, 32);
            glyph = type == mtInformation ? "i" : "?";
            f.Color = clBlue;
            break;
        case mtCustom: return;
    }
    // Assigned after the switch so that a colour chosen in a case is taken along. The clear brush
    // keeps the letter's background from covering the shape.
    c.Font = f;
    c.Brush.Style = TBrushStyle::bsClear;
    int w = c.TextWidth(glyph);
    // Centres the glyph on x = 16: one 8 pixels wide starts at 12. The warning sign sits 2 pixels
    // lower because its triangle is narrow at the top.
    c.TextOut(16 - w / 2, type == mtWarning ? 5 : 3, glyph);
}

// Lays out a dialog sized to its text, runs it modally and returns the chosen result. The form
// lives on the stack and owns the controls created with it as owner, so there is no delete.
// cancelIndex must be -1 or a valid index into buttons.
TModalResult RunBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                    const std::vector<BoxButton>& buttons, int cancelIndex) {
    TForm form;
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetCaption(caption);
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetHeight(11);
    font.Color = clWindowText;
    form.SetFont(font);

    const bool icon = type != mtCustom;
    const int margin = 12, iconW = icon ? 32 + 12 : 0;
    TCanvas& m = look::MeasureCanvas(font);
    std::vector<std::string> lines = look::SplitLines(text);
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, m.TextWidth(l));
    // Keeps a long line from making the box wider than the screen. On a screen 1024 wide with an
    // icon, the text gets at most 1024 - 24 - 44 - 20 = 936 pixels.
    textW = std::min(textW, sys::ScreenWidth - 2 * margin - iconW - 20);
    const int lineH = m.TextHeight("Hg");
    const int textH = lineH * static_cast<int>(lines.size());

    const int bw = 75, bh = 23, gap = 6;
    // Three buttons take 3 * 75 + 2 * 6 = 237 pixels, so the client area is then at least 261
    // wide.
    const int buttonsW = static_cast<int>(buttons.size()) * bw + (static_cast<int>(buttons.size()) - 1) * gap;
    const int clientW = std::max({margin + iconW + textW + margin, buttonsW + 2 * margin, 150});
    // Icon and text share one band as high as the taller of the two. One line beside an icon gives
    // 12 + 32 + 16 + 23 + 12 = 95 pixels of client height.
    const int top = std::max(textH, icon ? 32 : 0);
    const int clientH = margin + top + 16 + bh + margin;
    form.SetClientWidth(clientW);
    form.SetClientHeight(clientH);

    if (icon) {
        auto* pb = new TPaintBox(&form);
        pb->SetParent(&form);
        pb->SetBounds(margin, margin, 32, 32);
        // pb and type are captured by value because the handler runs later, during painting. The
        // handler belongs to pb itself, so the pointer holds whenever it is called.
        pb->OnPaint = [pb, type](TObject*) { DrawIcon(pb->Canvas(), type); };
    }
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetAutoSize(false);
    // Centres the text in the band: 13 pixels of text beside the icon start at 12 + (32 - 13) / 2
    // = 21. Text taller than the icon starts at the margin.
    label->SetBounds(margin + iconW, margin + (top - textH) / 2, textW + 2, textH);
    // Keep '&' as typed: the text is the program's, not an accelerator caption.
    std::string shown;
    for (char ch : text) {
        if (ch == '&') shown += '&';
        shown += ch;
    }
    label->SetCaption(shown);

    int x = (clientW - buttonsW) / 2;
    const int y = clientH - margin - bh;
    TButton* first = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* b = new TButton(&form);
        b->SetParent(&form);
        b->SetBounds(x, y, bw, bh);
        b->SetCaption(buttons[i].caption);
        b->SetModalResult(buttons[i].result);
        // The first button answers Enter and gets the focus. ButtonsOf returns at least one
        // button, so first is set once the loop ends.
        if (i == 0) {
            b->SetDefault(true);
            first = b;
        }
        if (static_cast<int>(i) == cancelIndex) b->SetCancel(true);
        x += bw + gap;
    }
    form.SetActiveControl(first);
    TModalResult r = form.ShowModal();
    // Turns a plain cancel into an answer the box offered: mrNo for Yes and No, mrOk for a lone
    // OK. Abort, Retry and Ignore have no cancel button, so there mrCancel is returned as it is.
    if (r == mrCancel && cancelIndex >= 0) return buttons[static_cast<std::size_t>(cancelIndex)].result;
    return r;
}

// Turns the bit set into buttons in the table's order, whatever order the caller combined the bits
// in. An empty set, or one with no known bit, gives a single OK. cancelIndex is purely an output.
std::vector<BoxButton> ButtonsOf(TMsgDlgButtons set, int& cancelIndex) {
    static const std::pair<TMsgDlgButtons, BoxButton> all[] = {
        {mbYes, {"&Yes", mrYes}},         {mbNo, {"&No", mrNo}},         {mbOK, {"OK", mrOk}},
        {mbCancel, {"Cancel", mrCancel}}, {mbAbort, {"&Abort", mrAbort}}, {mbRetry, {"&Retry", mrRetry}},
        {mbIgnore, {"&Ignore", mrIgnore}}};
    std::vector<BoxButton> out;
    for (const auto& [bit, b] : all)
        if (set & bit) out.push_back(b);
    if (out.empty()) out.push_back({"OK", mrOk});
    // Escape answers Cancel, else No, else OK.
    cancelIndex = -1;
    // The inner condition stops the search at the first hit, so earlier results win. Yes, No,
    // Cancel gives 2; Yes, No gives 1; Abort, Retry, Ignore leaves -1.
    for (TModalResult want : {mrCancel, mrNo, mrOk})
        for (std::size_t i = 0; i < out.size() && cancelIndex < 0; ++i)
            if (out[i].result == want) cancelIndex = static_cast<int>(i);
    return out;
}

std::string TitleOr(const std::string& fallback) {
    const std::string& t = Application().Title();
    return t.empty() ? fallback : t;
}

}  // namespace

// Shows no icon and drops the result. The lone OK is also the cancel button, so Escape closes the
// box too.
void ShowMessage(const std::string& text) {
    int cancel;
    auto buttons = ButtonsOf(mbOK, cancel);
    RunBox(text, TitleOr(""), mtCustom, buttons, cancel);
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons set) {
    // Indexed by the type's enum value, so the order here must follow TMsgDlgType.
    static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    int cancel;
    auto buttons = ButtonsOf(set, cancel);
    std::string caption = type == mtCustom ? TitleOr("") : captions[type];
    return RunBox(text, caption, type, buttons, cancel);
}

// The lowest four bits of flags choose the buttons and the next four the icon; higher bits have no
// effect. Unknown values give a lone OK and no icon.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    TMsgDlgButtons set;
    switch (flags & 0xF) {
        case MB_OKCANCEL: set = mbOK | mbCancel; break;
        case MB_ABORTRETRYIGNORE: set = mbAbort | mbRetry | mbIgnore; break;
        case MB_YESNOCANCEL: set = mbYesNoCancel; break;
        case MB_YESNO: set = mbYesNo; break;
        case MB_RETRYCANCEL: set = mbRetry | mbCancel; break;
        default: set = mbOK; break;
    }
    TMsgDlgType type = mtCustom;
    switch (flags & 0xF0) {
        case MB_ICONERROR: type = mtError; break;
        case MB_ICONQUESTION: type = mtConfirmation; break;
        case MB_ICONWARNING: type = mtWarning; break;
        case MB_ICONINFORMATION: type = mtInformation; break;
        default: break;
    }
    int cancel;
    auto buttons = ButtonsOf(set, cancel);
    // The results are the IDs, which have the modal results' values.
    return RunBox(text, caption, type, buttons, cancel);
}

// ---- File dialogs --------------------------------------------------------------------------
namespace {

// Matches the whole name without regard to case: '?' takes exactly one character, '*' any run
// including none. For "*.txt" and "a.TXT", the star first tries "a.TXT", which fails, then ".TXT",
// which matches.
bool WildMatch(const char* p, const char* s) {
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            // The rest of the pattern is tried before testing for the end, so the empty tail gets
            // its turn and a trailing '*' matches. The loop leaves only by returning.
            for (const char* t = s;; ++t) {
                if (WildMatch(p + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        // The casts matter: tolower is undefined for negative values, which a plain char can have
        // for bytes above 127.
        if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*s)))
            return false;
    }
    return *s == 0;
}

// The pattern list and description of the filter's entry at index (1-based).
std::pair<std::string, std::string> FilterEntry(const std::string& filter, int index) {
    // Splits at '|' into alternating descriptions and pattern lists. In the returned pair the
    // description comes first and the patterns second.
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : filter) {
        if (ch == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    // A last part without a partner is ignored: "Text|*.txt|All" has three parts but one pair.
    const int pairs = static_cast<int>(parts.size()) / 2;
    if (filter.empty() || pairs == 0) return {"All files", "*"};
    // An index outside the list moves to the nearest entry, so 0 means the first. Index 2 then
    // reads parts 2 and 3.
    index = std::clamp(index, 1, pairs);
    return {parts[static_cast<std::size_t>(2 * index - 2)], parts[static_cast<std::size_t>(2 * index - 1)]};
}

// Works byte by byte on its own copy, so the caller's string stays as it was.
std::string Lower(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// True when one of the patterns, separated by ';', matches. An empty list matches nothing.
bool MatchesFilter(const std::string& fileName, const std::string& patterns) {
    std::string p;
    // Runs one step past the end so that the last pattern, which has no ';' after it, is tested as
    // well.
    for (std::size_t i = 0; i <= patterns.size(); ++i) {
        if (i == patterns.size() || patterns[i] == ';') {
            std::string pat = p;
            p.clear();
            // Drops leading blanks. For a pattern of blanks alone the search gives npos, which
            // erases everything, and the pattern is skipped.
            pat.erase(0, pat.find_first_not_of(' '));
            if (pat.empty()) continue;
            // "*.*" has to be taken apart from WildMatch, which would demand a dot and so leave
            // out a name such as "README".
            if (pat == "*.*" || pat == "*") return true;
            if (WildMatch(pat.c_str(), fileName.c_str())) return true;
        } else {
            p += patterns[i];
        }
    }
    return false;
}

namespace {

// The window behind both the open and the save dialog. It reads its settings from dlg_ and leaves
// the answer in chosen_, without changing dlg_. List row i belongs to entries_[i], and dir_ is the
// folder shown.
class FileDialogForm : public TForm {
public:
    FileDialogForm(TOpenDialog& d, bool saving) : dlg_(d), saving_(saving) {
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetCaption(!d.Title.empty() ? d.Title : saving ? "Save As" : "Open");
        TFont font;
        font.Name = "MS Sans Serif";
        font.SetHeight(11);
        SetFont(font);
        SetClientWidth(420);
        SetClientHeight(290);
        // With ofNoChangeDir the list leaves out folders and the ".." row, and typing a folder's
        // name does not enter it.
        canChangeDir_ = (d.Options & ofNoChangeDir) == 0;
        auto [desc, pat] = FilterEntry(d.Filter, d.FilterIndex);
        patterns_ = pat;

        auto label = [this](int x, int y, const std::string& s) {
            auto* l = new TLabel(this);
            l->SetParent(this);
            l->SetBounds(x, y, 80, 13);
            l->SetCaption(s);
            return l;
        };
        label(8, 11, saving ? "Save in:" : "Look in:");
        folder_ = new TStaticText(this);
        folder_->SetParent(this);
        folder_->SetAutoSize(false);
        folder_->SetBorderStyle(sbsSunken);
        folder_->SetBounds(72, 8, 340, 19);
        folder_->SetColor(clWindow);

        list_ = new TListBox(this);
        list_->SetParent(this);
        list_->SetBounds(8, 34, 404, 172);
        // A single click copies a file name into the edit; a double click enters a folder or
        // accepts a file.
        list_->OnClick = [this](TObject*) { Picked(false); };
        list_->OnDblClick = [this](TObject*) { Picked(true); };

        label(8, 219, "File name:");
        name_ = new TEdit(this);
        name_->SetParent(this);
        name_->SetBounds(88, 215, 240, 21);
        label(8, 249, "Files of type:");
        auto* type = new TStaticText(this);
        type->SetParent(this);
        type->SetAutoSize(false);
        type->SetBorderStyle(sbsSunken);
        type->SetBounds(88, 246, 240, 19);
        type->SetColor(clWindow);
        type->SetCaption(" " + desc + " (" + pat + ")");

        ok_ = new TButton(this);
        ok_->SetParent(this);
        ok_->SetBounds(337, 214, 75, 23);
        ok_->SetCaption(saving ? "&Save" : "&Open");
        ok_->SetDefault(true);
        // The button gets no modal result, because Accept must be able to refuse the name and keep
        // the dialog open.
        ok_->OnClick = [this](TObject*) { Accept(); };
        auto* cancel = new TButton(this);
        cancel->SetParent(this);
        cancel->SetBounds(337, 244, 75, 23);
        cancel->SetCaption("Cancel");
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);

        // InitialDir takes precedence over the folder in FileName. When FileName resolves to
        // "/data/a.txt" and InitialDir is empty, the dialog starts in "/data" with "a.txt" in the
        // edit.
        std::string start = d.InitialDir;
        std::string initialName = d.FileName;
        if (!initialName.empty()) {
            fs::path p(rtl::ResolvePath(initialName));
            if (p.has_parent_path() && start.empty()) start = p.parent_path().string();
            initialName = p.filename().string();
        }
        dir_ = start.empty() ? rtl::CurrentDirectory() : rtl::ResolvePath(start);
        name_->SetText(initialName);
        // Must follow the setup above: Fill uses the folder label, the list, patterns_ and
        // canChangeDir_.
        Fill();
        SetActiveControl(name_);
    }

private:
    // Reads dir_ and rebuilds entries_ and the list rows together, in the same order, since Picked
    // looks entries up by row number.
    void Fill() {
        std::error_code ec;
        dir_ = fs::absolute(dir_, ec).lexically_normal().string();
        // lexically_normal keeps a trailing slash, and the parent of "/a/b/" is "/a/b", so ".."
        // would go nowhere. The root "/" keeps its slash.
        if (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
        folder_->SetCaption(" " + dir_);
        std::vector<std::string> dirs, files;
        // The error code forms do not throw: a folder that can't be read simply lists no contents.
        for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
            std::string n = it->path().filename().string();
            if (n.empty() || n[0] == '.') continue;
            // A separate code, so that one entry that can't be examined, such as a broken link,
            // doesn't end the loop through ec. Such an entry counts as a file.
            std::error_code e2;
            if (it->is_directory(e2)) {
                if (canChangeDir_) dirs.push_back(n);
            } else if (MatchesFilter(n, patterns_)) {
                files.push_back(n);
            }
        }
        auto byName = [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); };
        std::sort(dirs.begin(), dirs.end(), byName);
        std::sort(files.begin(), files.end(), byName);
        entries_.clear();
        std::vector<std::string> shown;
        // The root needs its own test because std::filesystem reports "/" as having a parent path,
        // namely itself.
        if (canChangeDir_ && fs::path(dir_).has_parent_path() && dir_ != "/") {
            entries_.push_back({"..", true});
            shown.push_back("[..]");
        }
        for (const auto& d : dirs) {
            // The entry keeps the bare name while the row shows it in brackets, so Enter can use
            // the name directly as a path.
            entries_.push_back({d, true});
            shown.push_back("[" + d + "]");
        }
        for (const auto& f : files) {
            entries_.push_back({f, false});
            shown.push_back(f);
        }
        list_->Items().Assign(shown);
        // An index kept from the previous folder would point at an unrelated row.
        list_->SetItemIndex(-1);
        list_->SetTopIndex(0);
    }

    // sub may refer to a name inside entries_, which Fill clears, so it must not be read after the
    // call to Fill. An absolute sub replaces dir_, as the path operator defines.
    void Enter(const std::string& sub) {
        fs::path p = sub == ".." ? fs::path(dir_).parent_path() : fs::path(dir_) / sub;
        dir_ = p.string();
        Fill();
    }

    void Picked(bool twice) {
        int i = list_->ItemIndex();
        // The index is negative when no row is selected.
        if (i < 0 || i >= static_cast<int>(entries_.size())) return;
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.folder) {
            if (twice) Enter(e.name);
            // Returns at once after Enter, since refilling the list has destroyed the entry e
            // refers to.
            return;
        }
        // The edit is set first because Accept takes the name from there.
        name_->SetText(e.name);
        if (twice) Accept();
    }

    // Either enters a folder, refuses the name with a message, or stores the full path and closes
    // the dialog. An empty name does nothing.
    void Accept() {
        std::string n = name_->Text();
        if (n.empty()) return;
        if (canChangeDir_ && (n == ".." || fs::is_directory(fs::path(dir_) / n))) {
            name_->SetText("");
            Enter(n);
            return;
        }
        fs::path p = fs::path(n).is_absolute() ? fs::path(n) : fs::path(dir_) / n;
        // Added before the checks below, so they test the name that will be returned. "report"
        // with "txt" or ".txt" becomes "report.txt"; "a.b" stays as it is.
        if (!dlg_.DefaultExt.empty() && !p.has_extension()) {
            std::string ext = dlg_.DefaultExt;
            if (ext[0] != '.') ext = "." + ext;
            p += ext;
        }
        std::error_code ec;
        // ofFileMustExist includes this test, so a wrong folder is reported as such and not as a
        // missing file.
        if ((dlg_.Options & (ofPathMustExist | ofFileMustExist)) && !fs::is_directory(p.parent_path(), ec)) {
            MessageDlg(p.parent_path().string() + "\nPath does not exist.\nCheck the path and try again.",
                       mtWarning, mbOK);
            return;
        }
        if ((dlg_.Options & ofFileMustExist) && !fs::exists(p, ec)) {
            MessageDlg(p.filename().string() +
                           "\nFile not found.\nPlease verify the correct file name was given.",
                       mtWarning, mbOK);
            return;
        }
        // Any answer but Yes, including Escape, which counts as No here, returns to the dialog
        // with the name still in the edit.
        if (saving_ && (dlg_.Options & ofOverwritePrompt) && fs::exists(p, ec)) {
            if (MessageDlg(p.filename().string() + " already exists.\nDo you want to replace it?", mtWarning,
                           mbYesNo) != mrYes)
                return;
        }
        // Stored before the modal result is set, so that Execute finds the path once ShowModal
        // returns mrOk.
        chosen_ = p.string();
        SetModalResult(mrOk);
    }

public:
    std::string chosen_;

private:
    struct Entry {
        std::string name;
        bool folder;
    };
    // A reference, so the dialog component must outlive the form. Execute keeps to this by running
    // the form as a local.
    TOpenDialog& dlg_;
    bool saving_;
    bool canChangeDir_;
    std::string patterns_;
    std::string dir_;
    std::vector<Entry> entries_;
    // Plain pointers for access; the form owns these controls as their component owner.
    TStaticText* folder_;
    TListBox* list_;
    TEdit* name_;
    TButton* ok_;
};

}  // namespace

// Runs the dialog modally and writes FileName only on success, so cancelling keeps the old value.
// With InitialDir empty, the next call starts in the folder of the file chosen last.
bool TOpenDialog::Execute() {
    FileDialogForm form(*this, Saving());
    if (form.ShowModal() != mrOk) return false;
    FileName = form.chosen_;
    return true;
}

const ComponentRegistration<TOpenDialog> TOpenDialog::registration_(
    "TOpenDialog", "TComponent",
    {{"Title", [](auto& o, auto& v, auto&) { o.Title = DescString(v); }},
     {"InitialDir", [](auto& o, auto& v, auto&) { o.InitialDir = DescString(v); }},
     {"Filter", [](auto& o, auto& v, auto&) { o.Filter = DescString(v); }},
     {"FilterIndex", [](auto& o, auto& v, auto&) { o.FilterIndex = DescInt(v); }},
     {"DefaultExt", [](auto& o, auto& v, auto&) { o.DefaultExt = DescString(v); }},
     {"FileName", [](auto& o, auto& v, auto&) { o.FileName = DescString(v); }},
     {"Options", [](auto& o, auto& v, auto&) {
          // The set read is assigned whole, so a description that gives Options replaces the
          // previous flags instead of adding to them.
          o.Options = DescSet(v, {{"ofReadOnly", ofReadOnly},
                                  {"ofOverwritePrompt", ofOverwritePrompt},
                                  {"ofHideReadOnly", ofHideReadOnly},
                                  {"ofNoChangeDir", ofNoChangeDir},
                                  {"ofShowHelp", ofShowHelp},
                                  {"ofNoValidate", ofNoValidate},
                                  {"ofAllowMultiSelect", ofAllowMultiSelect},
                                  {"ofExtensionDifferent", ofExtensionDifferent},
                                  {"ofPathMustExist", ofPathMustExist},
                                  {"ofFileMustExist", ofFileMustExist},
                                  {"ofCreatePrompt", ofCreatePrompt},
                                  {"ofShareAware", ofShareAware},
                                  {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
                                  {"ofNoTestFileCreate", ofNoTestFileCreate},
                                  {"ofEnableSizing", ofEnableSizing}});
      }}});

namespace {
// Adds no properties of its own and names TOpenDialog as its base type.
const ComponentRegistration<TSaveDialog> kSaveDialog("TSaveDialog", "TOpenDialog", {});
// The application's exception handler shows its texts in a message box.
const bool kExceptionView = (Application().SetExceptionView([](const std::string& text) { ShowMessage(text); }), true);
}  // namespace

}  // namespace ui
