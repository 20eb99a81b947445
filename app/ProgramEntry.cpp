/*
 * Runs the program from system start to shutdown; form classes are registered, hooks bound and
 * settings made before the first form is created.
 */
#include "app/ProgramEntry.h"

#include <cstdio>
#include <exception>

#include "app/BattleHooks.h"
#include "app/FormRegistry.h"
#include "app/StartUp.h"
#include "battle/U1_GLAVNI.h"
#include "sys/Sys.h"
#include "ui/Application.h"

int RunProgram(sys::Backend backend, const std::function<void()>& ready) {
    try {
        sys::Init(backend);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ironwake: %s\n", e.what());
        // Nothing has been registered or created yet, so a failed start leaves without Shutdown.
        return 1;
    }
    RegisterGameForms();
    BindBattleHooks();
    // The main menu's module initialisation.
    InitProgramSettings();
    ui::TApplication& app = ui::Application();
    app.Initialize();
    app.SetTitle("Ironwake");
    CreateGameForms();
    if (ready) ready();
    app.Run();
    EndBattleOnWindowClose();
    sys::Shutdown();
    return 0;
}
