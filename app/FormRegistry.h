#pragma once
// The one table of the game's forms (app/FormRegistry.cpp): each form's class, its name and
// its global pointer, in the order the program creates them. Adding a screen adds one line
// there; the registration, the creation and the tests over every form read the table.
#include <vector>
#include "ui/Forms.h"

struct TGameForm {
    const char* ClassName;       // "TF2_MENI"; its description is forms/F2_MENI.txt
    void (*Register)(const char* className);
    void (*Create)();            // creates the form once and sets its global pointer
    ui::TForm* (*Current)();     // the global pointer as it is now (null once the form is gone)
};

// The table, the main menu first (the first form created is the main form).
const std::vector<TGameForm>& GameForms();

// Registers every form class of the game with the class library (by class name) and the
// game's form descriptions. Safe to call more than once.
void RegisterGameForms();

// Creates the forms in the table's order.
void CreateGameForms();
