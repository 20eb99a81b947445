#include "app/ProgramEntry.h"

#include <cstdio>
#include <exception>

#include "app/StartUp.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "campaign/U130_TEKST.h"
#include "campaign/U44_JPG.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U_SUBMIT.h"
#include "campaign/U_FKARA.h"
#include "campaign/U_TUTOR.h"
#include "sys/Sys.h"
#include "ui/Application.h"

namespace game {
void RegisterGameForms();  // the embedded descriptions of forms/
}

void RegisterGameForms() {
    static bool done = false;
    if (done) return;
    done = true;
    game::RegisterGameForms();
    ui::RegisterFormClass<TF2_MENI>("TF2_MENI");
    ui::RegisterFormClass<TF0_KARA>("TF0_KARA");
    ui::RegisterFormClass<TForm1>("TForm1");
    ui::RegisterFormClass<TF70_PORUKA>("TF70_PORUKA");
    ui::RegisterFormClass<TF88_SKOR>("TF88_SKOR");
    ui::RegisterFormClass<TF130_TEKST>("TF130_TEKST");
    ui::RegisterFormClass<TFSUBMIT>("TFSUBMIT");
    ui::RegisterFormClass<TF_JPG>("TF_JPG");
    ui::RegisterFormClass<TFTUTOR>("TFTUTOR");
}

void CreateGameForms() {
    ui::TApplication& app = ui::Application();
    app.CreateForm(F2_MENI);
    app.CreateForm(F0_KARA);
    app.CreateForm(Form1);
    app.CreateForm(F70_PORUKA);
    app.CreateForm(F88_SKOR);
    app.CreateForm(F130_TEKST);
    app.CreateForm(FSUBMIT);
    app.CreateForm(F_JPG);
    app.CreateForm(FTUTOR);
}

int RunProgram(sys::Backend backend, const std::function<void()>& ready) {
    try {
        sys::Init(backend);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ironwake: %s\n", e.what());
        return 1;
    }
    RegisterGameForms();
    // The main menu's module initialisation.
    InitProgramSettings();
    ui::TApplication& app = ui::Application();
    app.Initialize();
    app.SetTitle("Ironwake");
    CreateGameForms();
    if (ready) ready();
    app.Run();
    sys::Shutdown();
    return 0;
}
