#pragma once
// The application object: creates the forms, runs the message loop, dispatches input,
// timers and paints, composes the visible forms onto the screen and presents it.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace ui {

class TApplication {
public:
    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t);

    // Creates a form of a registered class once and builds it from its description; the
    // first form created is the main form. The application owns the forms.
    template <class T>
    void CreateForm(T*& ref) {
        const FormClassInfo* info = FindFormClass(typeid(T));
        if (info == nullptr) throw std::logic_error("form class not registered");
        auto form = std::make_unique<T>();
        form->BuildFromDescription(info->className);
        ref = form.get();
        form->SetGlobalPointer(ref);
        Adopt(std::move(form));
    }
    void Adopt(std::unique_ptr<TForm> form);
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* f) { mainForm_ = f; }

    // Shows the main form and runs the loop until it closes, Terminate() is called or the
    // program is asked to quit.
    void Run();
    // Dispatches the pending events and due timers, paints invalid forms and presents,
    // without waiting.
    void ProcessMessages();
    // One turn of the loop: paints and presents, waits for the next event or timer
    // (blocking: no CPU used while idle), dispatches it and the due timers.
    void HandleMessage();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // The default exception handler: shows the text in a message box.
    void ShowException(const std::exception& e);
    // How ShowException shows the text; the dialogs install the message box.
    using ExceptionView = void (*)(const std::string& text);
    void SetExceptionView(ExceptionView view) { exceptionView_ = view; }
    // Runs an event handler with the default exception handler around it.
    void Guard(const std::function<void()>& fn);

    // Destroys the forms and resets the loop state (tests).
    void Reset();

private:
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    ExceptionView exceptionView_ = nullptr;
};

TApplication& Application();

// The active form: the one shown last among the visible ones (a modal form while it runs).
TForm* ActiveForm();
// Visible forms, bottom to top.
const std::vector<TForm*>& VisibleForms();

// Composes the visible forms (and the hint window) onto the screen surface.
void ComposeScreen();
// ComposeScreen, then sys::Present.
void PresentScreen();

// A busy wait: presents the screen, waits ms without dispatching anything, then drops the
// input that came meanwhile. A quit request ends it early.
void Delay(unsigned ms);
// A window-close request has arrived; it ends every wait and modal loop.
bool QuitRequested();
// Runs the message loop until done() is true, the program is asked to quit or terminated.
void WaitUntil(const std::function<bool()>& done);


}  // namespace ui
