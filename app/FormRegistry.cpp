/*
 * Builds one table that drives both registering and creating the forms, so the two cannot disagree
 * on which forms exist. Registration has to come before creation and does its work once; creation
 * has no such guard.
 */
#include "app/FormRegistry.h"

#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/U_SERVIS.h"
#include "campaign/U00_MENI.h"
#include "campaign/U04_SIDE.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U130_TEKST.h"
#include "campaign/U44_JPG.h"
#include "campaign/U85_KRAJ.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U90_FLOTA.h"
#include "campaign/U95_HQ.h"
#include "campaign/U_FKARA.h"
#include "campaign/U_SUBMIT.h"
#include "campaign/U_TUTOR.h"
#include "campaign/u80_UVOD.h"
#include "ui/Application.h"

namespace game {
void RegisterGameForms();  // the embedded descriptions of forms/
}

namespace {

// The global's address is a template argument, so the lambdas capture nothing and convert to the
// plain function pointers of TGameForm.
template <class T, T** Global>
TGameForm Form(const char* className) {
    return {className, [](const char* name) { ui::RegisterFormClass<T>(name); },
            [] { ui::Application().CreateForm(*Global); }, []() -> ui::TForm* { return *Global; }};
}

}  // namespace

const std::vector<TGameForm>& GameForms() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TGameForm> forms = {
        Form<TF2_MENI, &F2_MENI>("TF2_MENI"),
        Form<TF0_KARA, &F0_KARA>("TF0_KARA"),
        Form<TForm1, &Form1>("TForm1"),
        Form<TFservis, &Fservis>("TFservis"),
        Form<TF70_PORUKA, &F70_PORUKA>("TF70_PORUKA"),
        Form<TF85_KRAJ, &F85_KRAJ>("TF85_KRAJ"),
        Form<TF90_FLOTA, &F90_FLOTA>("TF90_FLOTA"),
        Form<TF95_HQ, &F95_HQ>("TF95_HQ"),
        Form<TF88_SKOR, &F88_SKOR>("TF88_SKOR"),
        Form<TF130_TEKST, &F130_TEKST>("TF130_TEKST"),
        Form<TF04_SIDE, &F04_SIDE>("TF04_SIDE"),
        Form<TF08_UVOD, &F08_UVOD>("TF08_UVOD"),
        Form<TFSUBMIT, &FSUBMIT>("TFSUBMIT"),
        Form<TF_JPG, &F_JPG>("TF_JPG"),
        Form<TFTUTOR, &FTUTOR>("TFTUTOR"),
        Form<TF6_KUPI, &F6_KUPI>("TF6_KUPI"),
    };
    return forms;
}

void RegisterGameForms() {
    static bool done = false;
    if (done) return;
    done = true;
    // The prefix selects the routine for the embedded descriptions; without it the name would mean
    // this function.
    game::RegisterGameForms();
    for (const TGameForm& f : GameForms()) f.Register(f.ClassName);
}

void CreateGameForms() {
    for (const TGameForm& f : GameForms()) f.Create();
}
