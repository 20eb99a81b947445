/*
 * Shows a fixed run of tab pages and, at each page change, loads the active page's picture from
 * disk into that page's image. The buttons and the tabs share one loader but hand it different
 * file tables, so one page can show a different picture depending on how it was reached. Showing
 * the form resets it to the first page, guarded by a flag that hiding the form clears.
 */
#include "campaign/U_TUTOR.h"

#include "state/GameState.h"
#include "battle/SoundScore.h"

TFTUTOR* FTUTOR = nullptr;

namespace {
constexpr int kLastPage = 6;
// Pictures of BMP\MENI: one set when moving with NEXT and BACK, another when clicking a tab.
const char* const kButtonSet[kLastPage + 1] = {"HQ.BMP",        "UVOD.BMP",      "GOTOVJAPAN.BMP",
                                               "GOTOVHOOD.BMP", "GOTOVnos.BMP",  "GOTOVUSA.BMP",
                                               "GOTOVSARA.BMP"};
const char* const kTabSet[kLastPage + 1] = {"BIZM.BMP",      "TIRP.BMP",     "PORAZ.BMP",
                                            "GOTOVHOOD.BMP", "GOTOVnos.BMP", "GOTOVUSA.BMP",
                                            "SARA.BMP"};
}  // namespace

TFTUTOR::TFTUTOR() {
    // Hiding the form re-arms FormActivate, so the next showing starts again at papir0.
    OnHide = [this](ui::TObject*) { setUp_ = false; };
}

void TFTUTOR::DeclareMembers(ui::FormBinder& b) {
    b.Component("Label1", Label1);
    b.Component("PC", PC);
    b.Component("papir0", papir0);
    b.Component("papir1", papir1);
    b.Component("papir2", papir2);
    b.Component("papir3", papir3);
    b.Component("papir4", papir4);
    b.Component("papir5", papir5);
    b.Component("papir6", papir6);
    b.Component("Image0", Image0);
    b.Component("Image1", Image1);
    b.Component("Image2", Image2);
    b.Component("Image3", Image3);
    b.Component("Image4", Image4);
    b.Component("Image5", Image5);
    b.Component("Image6", Image6);
    b.Component("btBACK", btBACK);
    b.Component("btNEXT", btNEXT);
    b.Component("btCLOSE", btCLOSE);
    b.Handler("FormActivate", &TFTUTOR::FormActivate);
    b.Handler("FormPaint", &TFTUTOR::FormPaint);
    b.Handler("PCChange", &TFTUTOR::PCChange);
    b.Handler("btNEXTClick", &TFTUTOR::btNEXTClick);
    b.Handler("btBACKClick", &TFTUTOR::btBACKClick);
    b.Handler("btCLOSEClick", &TFTUTOR::btCLOSEClick);
}

ui::TImage* TFTUTOR::PageImage(int page) const {
    // Built on each call because the image pointers are null until the form's members are bound.
    // The index is not checked here; LoadActivePagePicture has already limited it to 0..kLastPage.
    ui::TImage* const images[kLastPage + 1] = {Image0, Image1, Image2, Image3, Image4, Image5, Image6};
    return images[page];
}

void TFTUTOR::LoadActivePagePicture(const char* const files[]) {
    const int page = PC->ActivePageIndex();
    if (page < 0 || page > kLastPage) return;
    // A missing file throws here, before the page's image is touched.
    ui::TBitmap bmp;
    bmp.LoadFromFile(GameDir + "\\BMP\\MENI\\" + files[page]);
    PageImage(page)->Picture().Assign(bmp);
}

void TFTUTOR::LoadTutorialPagePicture() { LoadActivePagePicture(kButtonSet); }

void TFTUTOR::FormActivate(ui::TObject*) {
    if (setUp_) return;
    // Set before the picture is loaded, because that load can throw. Set afterwards, it would stay
    // false after a missing file, and each new activation would fail again.
    setUp_ = true;
    btNEXT->SetEnabled(true);
    btBACK->SetEnabled(false);
    PC->SetActivePage(papir0);
    LoadTutorialPagePicture();
}

void TFTUTOR::FormPaint(ui::TObject*) {}

// Runs only when the player clicks a tab.
void TFTUTOR::PCChange(ui::TObject*) { LoadActivePagePicture(kTabSet); }

void TFTUTOR::btNEXTClick(ui::TObject*) {
    const int page = PC->ActivePageIndex();
    // A tab click changes the page without touching the buttons, so NEXT can still be enabled on
    // the last page.
    if (page >= kLastPage) {
        PlaySfx(253);
        return;
    }
    PC->SetActivePageIndex(page + 1);
    // The variable page still holds the index left behind: going from 0 to 1 enables BACK, and
    // going from 5 to 6 disables NEXT. Both are settled before the load, so a missing picture does
    // not leave them behind the page.
    if (page == 0) btBACK->SetEnabled(true);
    if (page + 1 == kLastPage) btNEXT->SetEnabled(false);
    LoadTutorialPagePicture();
    if (page + 1 == kLastPage) PlaySfx(253);
}

void TFTUTOR::btBACKClick(ui::TObject*) {
    const int page = PC->ActivePageIndex();
    if (page <= 0) {
        PlaySfx(253);
        return;
    }
    PC->SetActivePageIndex(page - 1);
    if (page == 1) btBACK->SetEnabled(false);
    LoadTutorialPagePicture();
    if (page == kLastPage) btNEXT->SetEnabled(true);
    // Like NEXT, BACK sounds only when the move reaches an end page, here from 1 to 0.
    if (page == 1) PlaySfx(253);
}

void TFTUTOR::btCLOSEClick(ui::TObject*) {
    PlaySfx(253);
    btNEXT->SetEnabled(true);
    btBACK->SetEnabled(true);
    PC->SetActivePage(papir0);
    Close();
}
