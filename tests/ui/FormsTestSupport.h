#pragma once
// Helpers of the forms, controls and application tests: a headless screen with a fresh
// application, form classes built from inline descriptions, and pixel probes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sys/Headless.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace formstest {

// Every test starts on a fresh headless backend and an empty application.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        sys::Init(sys::Backend::Headless);
        ui::Application().Reset();
        sys::ClearQuitRequest();
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();
        sys::ClearQuitRequest();
    }
};

// A form class whose description is given in the test: the class name is T + name.
class TTestForm : public ui::TForm {};

inline std::unique_ptr<ui::TForm> BuildForm(const std::string& text, const std::string& className = "TTestForm") {
    auto f = std::make_unique<TTestForm>();
    f->BuildFromText(className, text);
    return f;
}

inline std::uint32_t ScreenAt(int x, int y) { return sys::ScreenPixels()[y * sys::ScreenWidth + x]; }
inline std::uint32_t Px(ui::TColor c) { return ui::ColorToPixel(c); }

// The folder the tests write their pictures to, where a person can look at them
// (IRONWAKE_TEST_OUT, else test-out in the build folder), with sub appended; created when
// missing.
inline std::string OutDir(const std::string& sub = "") {
    const char* d = std::getenv("IRONWAKE_TEST_OUT");
    std::string dir = (d ? std::string(d) : std::string(IRONWAKE_BINARY_DIR) + "/test-out") + sub;
    std::filesystem::create_directories(dir);
    return dir;
}

// The active form's button with this caption (message boxes are built in code).
inline ui::TButton* FindButton(ui::TForm* f, const std::string& caption) {
    if (!f) return nullptr;
    for (int i = 0; i < f->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<ui::TButton*>(f->Components(i)))
            if (ui::look::StripAccel(b->Caption()) == caption) return b;
    return nullptr;
}

// The centre of a control on the screen.
inline ui::TPoint CentreOf(const ui::TControl* c) {
    return c->ClientToScreen({c->Width() / 2, c->Height() / 2});
}

// Pushes a click at the centre of a control; the message loop handles it.
inline void Click(const ui::TControl* c) {
    ui::TPoint p = CentreOf(c);
    sys::headless::PushClick(p.X, p.Y);
}

}  // namespace formstest
