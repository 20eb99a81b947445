#pragma once
// Forms: windows with their own backing surface, built from their form descriptions, and
// the binder through which a form class names its components and handlers.
#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>
#include "ui/Controls.h"
#include "ui/FormDesc.h"

namespace ui {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm;
class TButton;

// ---- The message loop, as forms see it ---------------------------------------------------
// The application's loop implements this and installs itself (InstallFormLoop also installs
// it for the controls). With none installed, forms keep no bookkeeping and modal loops end.
class FormLoop : public ControlLoop {
public:
    virtual void FormCreated(TForm* f) = 0;
    virtual void FormDestroyed(TForm* f) = 0;
    virtual void FormShown(TForm* f) = 0;
    virtual void FormHidden(TForm* f) = 0;
    virtual void FormToFront(TForm* f) = 0;
    virtual void ModalStarted(TForm* f) = 0;
    virtual void ModalEnded(TForm* f) = 0;
    virtual TForm* ActiveForm() const = 0;
    // The main form: closing it ends the program.
    virtual TForm* MainForm() const = 0;
    virtual void Terminate() = 0;
    // The program is ending (terminated, or a quit request): every modal loop ends.
    virtual bool Ending() const = 0;
    // One turn of the message loop (waits for the next event or timer).
    virtual void HandleMessage() = 0;
};

void InstallFormLoop(FormLoop* loop);  // nullptr: none
FormLoop& TheFormLoop();

// What a form class declares: its components (filled from the description by name) and its
// handlers (bound to the description's On* properties by name and signature).
class FormBinder {
public:
    explicit FormBinder(TForm* form) : form_(form) {}

    template <class T, class... A>
    void Handler(const std::string& name, void (T::*method)(A...)) {
        T* self = dynamic_cast<T*>(form_);
        if (self == nullptr) throw std::logic_error("handler " + name + " of another class");
        handlers_[name] = std::function<void(A...)>(
            [self, method](A... a) { (self->*method)(std::forward<A>(a)...); });
    }

    template <class T>
    void Component(const std::string& name, T*& ref) {
        components_.push_back({name, [&ref](TComponent* c) {
                                   T* p = dynamic_cast<T*>(c);
                                   if (p != nullptr) ref = p;
                                   return p != nullptr;
                               }});
    }

    const std::any* FindHandler(const std::string& name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    struct Slot {
        std::string name;
        std::function<bool(TComponent*)> assign;  // false: the component has another type
    };
    const std::vector<Slot>& Components() const { return components_; }

private:
    TForm* form_;
    std::map<std::string, std::any> handlers_;
    std::vector<Slot> components_;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    // Builds the form from the description registered under the form's name (the class
    // name without its leading T): the top object's type must be className. Throws
    // EFormError naming the form, the line and the reason.
    void BuildFromDescription(const std::string& className);
    void BuildFromText(const std::string& className, std::string_view text);

    // ---- Showing ----
    void Show();
    void Hide();
    void SetVisible(bool v) override;
    // Shows the form and runs a message loop until ModalResult is set, the form is closed
    // or hidden, or the program is asked to quit (mrCancel). Input goes only to this form
    // (and to forms shown above it); every visible form keeps painting and timers run.
    TModalResult ShowModal();
    // OnClose, then hide (a modal form ends its loop with mrCancel unless ModalResult was
    // set; closing the main form ends the application).
    void Close();
    void BringToFront();
    bool Active() const override;
    bool Modal() const { return modalDepth_ > 0; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) override { modalResult_ = r; }

    // ---- Properties ----
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    // The client size as set (for a maximised form, the size its description gives; its
    // surface covers the whole screen).
    int ClientWidth() const override { return clientW_; }
    int ClientHeight() const override { return clientH_; }
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    void SetBounds(int l, int t, int w, int h) override;
    void SetCaption(const std::string& s) override;

    // The form's canvas: drawing writes into its surface at once (also outside OnPaint).
    TCanvas& Canvas() { return ControlCanvas(); }
    TPoint ClientOrigin() const override;
    int FrameWidth() const;
    int TitleHeight() const;

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TNotifyEvent OnCreate;
    TCloseEvent OnClose;

    void Paint(TCanvas& c) override;
    // Draws the frame and title bar of a bordered form on a canvas of the screen.
    void PaintFrame(TCanvas& screen) const;
    bool Bordered() const { return borderStyle_ != bsNone; }
    // The close box of a bordered form's title bar, in screen coordinates (empty without a
    // border). A click on it closes the form as Close does.
    TRect CloseBoxRect() const;

    // ---- Used by the application ----
    void PaintInvalid() override;
    bool NeedsPaint() const;
    void Activate();    // runs OnActivate
    void Deactivate();  // runs OnDeactivate
    void FocusFirst();
    // Moves the focus to the next control that takes it (Tab).
    void SelectNext(bool forward);
    // The button answering Enter (Default) or Escape (Cancel), if any is showing.
    TButton* FindDefaultButton(bool cancel) const;
    // The global pointer that names this form (the one CreateForm filled): cleared when the
    // form is destroyed, so no code reaches a form that is gone through it.
    template <class T>
    void SetGlobalPointer(T*& ref) {
        clearGlobal_ = [&ref, self = static_cast<T*>(this)] {
            if (ref == self) ref = nullptr;
        };
    }

protected:
    // Form classes name their components and handlers here.
    virtual void DeclareMembers(FormBinder&) {}

private:
    friend class TApplication;
    void ResizeSurface();
    void PlaceOnScreen();
    TRect PaintTree(TWinControl* w, const TRect& inherited);
    void PaintGuarded(TControl* ctl, TCanvas& c);
    void Build(const std::string& className, std::string_view text, bool withClass);
    friend void CheckFormDescription(const std::string&, std::string_view);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    int clientW_ = 0, clientH_ = 0;
    bool keyPreview_ = false;
    TModalResult modalResult_ = mrNone;
    int modalDepth_ = 0;
    bool built_ = false;
    bool showAfterBuild_ = false;
    std::exception_ptr paintError_;
    std::function<void()> clearGlobal_;

private:
    static const ComponentRegistration<TForm> registration_;  // its type and properties
};

// ---- Registries ----------------------------------------------------------------------------
// (The control types descriptions may name register themselves with the reader, FormDesc.h.)
// Form classes by name, so a test can build every form and CreateForm knows a class's name.
struct FormClassInfo {
    std::string className;
    std::function<std::unique_ptr<TForm>()> make;  // constructs, does not build
};
void RegisterFormClassInfo(std::type_index type, FormClassInfo info);
const FormClassInfo* FindFormClass(std::type_index type);
const FormClassInfo* FindFormClass(const std::string& className);
std::vector<std::string> RegisteredFormClasses();

template <class T>
void RegisterFormClass(const std::string& className) {
    RegisterFormClassInfo(typeid(T), {className, [] { return std::unique_ptr<TForm>(new T()); }});
}

// Constructs a registered form class and builds it from its description.
std::unique_ptr<TForm> CreateRegisteredForm(const std::string& className);

// Checks a description without its form class: the syntax, the control types, every
// property and value. Handlers and declared components are not checked (they need the
// class). Throws EFormError.
void CheckFormDescription(const std::string& formName, std::string_view text);

}  // namespace ui
