// The whole program on the headless backend, in a process of its own: it starts as the player
// starts it, opens the about page from the main menu and is asked to quit (as closing the
// window does) while that page is open. The process then ends as the real one does, static
// objects and all, so a fault on the way out fails the run in the sanitizer build.
//
// With the argument "battle" the program is asked to quit while a battle screen is open: once
// its loop has stopped it tells the player "GAME OVER. NEXT TIME USE EXIT BUTTON", as Alt+F4
// does, and ends when the box is answered.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ProgramEntry.h"
#include "battle/CellDrawing.h"
#include "battle/MapFiles.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "state/GameState.h"
#include "sys/Headless.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

namespace {

// The texts of a form's labels, one after another.
std::string TextsOf(const ui::TWinControl* w) {
    std::string out;
    for (ui::TControl* c : w->Children()) {
        if (auto* l = dynamic_cast<ui::TLabel*>(c)) out += l->Caption();
        if (c->IsWindowed()) out += TextsOf(static_cast<ui::TWinControl*>(c));
    }
    return out;
}

int AboutPageThenQuit() {
    bool clicked = false, opened = false;
    const int rc = RunProgram(sys::Backend::Headless, [&] {
        sys::headless::SetIdleHook([&] {
            ui::TForm* active = ui::ActiveForm();
            if (!clicked && active == F2_MENI) {
                clicked = true;
                const ui::TPoint p = F2_MENI->SBtABOUT->ClientToScreen({20, 10});
                sys::headless::PushClick(p.X, p.Y);
            } else if (clicked && !opened && active == F70_PORUKA) {
                opened = true;
                sys::headless::PushQuit();
            }
        });
    });
    if (rc != 0 || !opened) {
        std::fprintf(stderr, "program run: exit code %d, about page %s\n", rc, opened ? "opened" : "not opened");
        return 1;
    }
    std::printf("program run: the about page opened, the program quit\n");
    return 0;
}

int QuitDuringABattle() {
    bool asked = false;
    std::string box;
    const int rc = RunProgram(sys::Backend::Headless, [&] {
        // A battle under way on the smallest test map, its screen under the main menu.
        Objectives[1].Type = 1;
        ClearMapGrids();
        if (!LoadMapFile(1)) return;
        LoadSprites();
        LoadCoastTextures(1);
        BuildSeaTileList();
        CreateViewBitmaps();
        GVREME = 1;
        Form1->Show();
        LayoutMinimap();
        sys::headless::SetIdleHook([&] {
            ui::TForm* active = ui::ActiveForm();
            if (!asked && active != nullptr && Form1->Visible()) {
                asked = true;
                sys::headless::PushQuit();
            } else if (asked && box.empty() && active != nullptr && active != F2_MENI && active != Form1) {
                box = TextsOf(active);
                sys::headless::PushKey(sys::VK_RETURN);
            }
        });
    });
    if (rc != 0 || !asked || box != AltF4Text || !MissionOver) {
        std::fprintf(stderr, "program run: exit code %d, quit %s, box \"%s\", mission %s\n", rc,
                     asked ? "asked" : "not asked", box.c_str(), MissionOver ? "over" : "not over");
        return 1;
    }
    std::printf("program run: asked to quit during a battle, the player was told, the program quit\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "battle") == 0) return QuitDuringABattle();
    return AboutPageThenQuit();
}
