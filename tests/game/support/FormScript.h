#pragma once
// A scripted player for tests that drive the game's forms on the headless backend, with the
// click and the picture its steps take.
//
//   gametest::FormScript script;
//   script.Play({{F04_SIDE, [] { gametest::Click(F04_SIDE->SBtBACK); }}});
//   ui::Application().ProcessMessages();
//   EXPECT_EQ(script.next, script.Steps());
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace gametest {

// The text of a message box: its labels, in order.
inline std::string QuestionText(ui::TForm* box) {
    std::string text;
    for (int i = 0; i < box->ComponentCount(); ++i)
        if (auto* l = dynamic_cast<ui::TLabel*>(box->Components(i))) text += l->Caption();
    return text;
}

// The screen as it stands, written to OutDir(sub)/name.
inline void Picture(const std::string& name, const std::string& sub = "") {
    ui::ComposeScreen();
    sys::SaveScreenPng(OutDir(sub) + "/" + name);
}

// Each step waits until its form is the active one (nullptr: the question box), then acts
// once; the texts of the question boxes met are noted. When the script is done an open window
// is left alone, so the test's loop ends on the headless backend's quit.
class FormScript {
public:
    struct Step {
        ui::TForm* form;
        std::function<void()> act;
    };
    // Runs from the idle hook; pauseMs moves the clock on before each step (1000: never a
    // double click).
    void Play(std::vector<Step> steps, std::uint32_t pauseMs = 0) {
        steps_ = std::move(steps);
        next = 0;
        questions.clear();
        sys::headless::SetIdleHook([this, pauseMs] {
            if (next >= steps_.size()) return;
            ui::TForm* active = ui::ActiveForm();
            const bool box = active != nullptr && active->Caption() == "Confirm";
            if (box) questions.push_back(QuestionText(active));
            if (steps_[next].form == nullptr ? !box : active != steps_[next].form) return;
            if (pauseMs != 0) sys::headless::Advance(pauseMs);
            steps_[next++].act();
        });
    }
    std::size_t Steps() const { return steps_.size(); }

    std::size_t next = 0;                // the step to run next
    std::vector<std::string> questions;  // the question boxes' texts, as met

private:
    std::vector<Step> steps_;
};

}  // namespace gametest
