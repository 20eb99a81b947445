// The whole program on the headless backend, in a process of its own: it starts as the player
// starts it, opens the about page from the main menu and is asked to quit (as closing the
// window does) while that page is open. The process then ends as the real one does, static
// objects and all, so a fault on the way out fails the run in the sanitizer build.
#include <cstdio>

#include "app/ProgramEntry.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "sys/Headless.h"
#include "ui/Application.h"

int main() {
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
