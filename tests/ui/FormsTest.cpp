// Forms: building from descriptions, activation and modal loops, closing, key preview,
// painting into the backing surface and composing the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/ui/FormsTestSupport.h"

using namespace ui;
using namespace formstest;

namespace {

// ---- A form class with declared members ------------------------------------------------
const char* const kSampleDesc = R"(
object F9_SAMPLE: TF9_SAMPLE
  BorderStyle = bsNone
  ClientWidth = 400
  ClientHeight = 300
  Color = $00800000
  Font.Name = 'Arial'
  Font.Height = -13
  Font.Style = [fsBold]
  KeyPreview = True
  OnActivate = FormActivate
  OnKeyDown = FormKeyDown
  object lbTEXT: TLabel
    Left = 10
    Top = 20
    Caption = 'It''s a '#13'test' + ' line'
    Font.Color = clYellow
  end
  object btOK: TButton
    Left = 100
    Top = 200
    Width = 80
    Height = 25
    Caption = 'OK'
    OnClick = btOKClick
  end
  object Panel1: TPanel
    Left = 200
    Top = 10
    Width = 150
    Height = 100
    object LBinfo: TListBox
      Left = 5
      Top = 5
      Width = 100
      Height = 60
      Items = ( 'one' 'two' )
    end
  end
  object T1: TTimer
    Interval = 250
    Enabled = False
    OnTimer = T1Timer
  end
end
)";

// Serves the description tests as the C++ half of the sample form. Building fills the component
// pointers and connects the handlers, and the handlers then write to one log, so a test can check
// both what ran and in what order.
class TF9_SAMPLE : public TForm {
public:
    TLabel* lbTEXT = nullptr;
    TButton* btOK = nullptr;
    TListBox* LBinfo = nullptr;
    TTimer* T1 = nullptr;
    std::vector<std::string> log;
    void btOKClick(TObject*) { log.push_back("click"); }
    void FormActivate(TObject*) { log.push_back("activate"); }
    // Key arrives by reference, so a handler could change it for whoever receives the key next;
    // this one just records its number. F5, for example, is logged as "key 116".
    void FormKeyDown(TObject*, WORD& Key, TShiftState) { log.push_back("key " + std::to_string(Key)); }
    void T1Timer(TObject*) {}

protected:
    // Ties names used in the description to members of this class. A name declared here but absent
    // from the description, or present with another type, makes the build fail. The reverse is
    // allowed: Panel1 is in the description and is not declared here. LBinfo is found although it
    // is nested inside Panel1.
    void DeclareMembers(FormBinder& b) override {
        b.Component("lbTEXT", lbTEXT);
        b.Component("btOK", btOK);
        b.Component("LBinfo", LBinfo);
        b.Component("T1", T1);
        b.Handler("btOKClick", &TF9_SAMPLE::btOKClick);
        b.Handler("FormActivate", &TF9_SAMPLE::FormActivate);
        b.Handler("FormKeyDown", &TF9_SAMPLE::FormKeyDown);
        b.Handler("T1Timer", &TF9_SAMPLE::T1Timer);
    }
};

class UiFormsDescription : public HeadlessTest {};

TEST_F(UiFormsDescription, BuildsComponentsWithTheirPropertiesAndHandlers) {
    TF9_SAMPLE f;
    // The first argument has to equal the class name written after the colon in the description's
    // first line, otherwise the build throws EFormError.
    f.BuildFromText("TF9_SAMPLE", kSampleDesc);
    ASSERT_NE(f.lbTEXT, nullptr);
    ASSERT_NE(f.btOK, nullptr);
    ASSERT_NE(f.LBinfo, nullptr);
    ASSERT_NE(f.T1, nullptr);
    EXPECT_EQ(f.Name(), "F9_SAMPLE");
    // Description colours hold blue in the high byte and red in the low one, so $00800000 is blue
    // 0x80 with no green or red.
    EXPECT_EQ(f.Color(), RGBColor(0, 0, 0x80));
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_EQ(f.ClientWidth(), 400);
    // Inside quotes a doubled quote stands for one quote, #13 between the strings adds a carriage
    // return, and + joins the pieces. The carriage return is what makes this a two-line caption.
    EXPECT_EQ(f.lbTEXT->Caption(), "It's a \rtest line");
    // The label keeps the form's font but its own colour; the button follows the form.
    const TControl& label = *f.lbTEXT;
    const TControl& button = *f.btOK;
    EXPECT_EQ(label.Font().Name, "Arial");
    // The description gives -13, while Height() reports the size as a positive 13.
    EXPECT_EQ(label.Font().Height(), 13);
    EXPECT_EQ(label.Font().Color, clYellow);
    EXPECT_FALSE(label.ParentFont());
    EXPECT_TRUE(button.ParentFont());
    EXPECT_EQ(button.Font().Style, static_cast<std::uint32_t>(fsBold));
    // The form's description sets name, height and style but no font colour, so the button that
    // follows it still has the default text colour.
    EXPECT_EQ(button.Font().Color, clWindowText);
    EXPECT_EQ(f.LBinfo->Parent()->Name(), "Panel1");
    EXPECT_EQ(f.LBinfo->Items().Items(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(f.T1->Enabled());
    EXPECT_EQ(f.T1->Interval(), 250u);
    // An auto-sized label measures its two lines.
    EXPECT_GT(f.lbTEXT->Height(), 2 * 12);

    f.Show();
    // The click aims at the middle of the button: half of 80 by 25 is (40, 12), which is (140,
    // 212) in the form's client area. The form is shown first so that this point converts to its
    // place on the screen.
    Click(f.btOK);
    sys::headless::PushKey(sys::VK_F5);
    // Both the click and the key wait in the queue until this call, which handles them in the
    // order they were pushed.
    Application().ProcessMessages();
    EXPECT_EQ(f.log, (std::vector<std::string>{"activate", "click", "key 116"}));
}

// Each bad description changes one line of the sample; the error names the form, the line
// and the reason.
TEST_F(UiFormsDescription, RejectsEveryKindOfError) {
    struct Case {
        const char* what;
        // The first match in the sample is replaced, so this text must be long enough to pick out
        // the intended line. The leading spaces help: "    Left = 100" matches the button and not
        // the label's "Left = 10".
        const char* from;
        const char* to;
        bool atLine;  // the error names the changed line
        const char* reason;
    };
    // The cases with atLine false fail on something other than the changed line itself: when
    // Panel1 becomes a label, the complaint is about its child LBinfo. In the hex case the low 64
    // bits are $50, so a wrapping reader would again see 80, and in the negative case it would see
    // -80.
    const Case cases[] = {
        {"unknown control type", "object btOK: TButton", "object btOK: TFancyButton", true, "unknown control type TFancyButton"},
        {"unknown property", "    Width = 80", "    Widht = 80", true, "unknown property Widht of TButton"},
        {"string for a number", "    Width = 80", "    Width = 'wide'", true, "a number expected"},
        {"unknown colour", "    Font.Color = clYellow", "    Font.Color = clMauve", true, "unknown colour clMauve"},
        {"unknown enum value", "  BorderStyle = bsNone", "  BorderStyle = bsFancy", true, "unknown value bsFancy"},
        {"unknown set member", "  Font.Style = [fsBold]", "  Font.Style = [fsBold, fsShadow]", true, "unknown set member fsShadow"},
        {"unknown handler", "    OnClick = btOKClick", "    OnClick = btOKKlick", true, "unknown handler btOKKlick"},
        {"wrong signature", "    OnClick = btOKClick", "    OnClick = FormKeyDown", true, "FormKeyDown has the wrong signature"},
        {"declared component missing", "object LBinfo: TListBox", "object LBlist: TListBox", false, "component LBinfo is not in the description"},
        {"declared component of another type", "object btOK: TButton", "object btOK: TLabel", false, "component btOK is a TLabel"},
        {"control on a control", "  object Panel1: TPanel", "  object Panel1: TLabel", false, "LBinfo cannot be placed on Panel1"},
        {"syntax", "    Left = 100", "    Left 100", true, "'=' expected after Left"},
        {"form class", "object F9_SAMPLE: TF9_SAMPLE", "object F9_SAMPLE: TF8_OTHER", true, "the description is of TF8_OTHER"},
        {"unterminated string", "    Caption = 'OK'", "    Caption = 'OK", true, "unterminated string"},
        // 2^64 + 80: a reader that wraps would take it for 80.
        {"20-digit number", "    Width = 80", "    Width = 18446744073709551696", true, "number out of range"},
        {"20-digit hex number", "    Width = 80", "    Width = $10000000000000000050", true, "number out of range"},
        {"20-digit negative number", "    Width = 80", "    Width = -18446744073709551696", true, "number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kSampleDesc;
        auto at = text.find(c.from);
        // Catches a table entry that no longer matches after the sample is edited. Without it the
        // replace would be called with npos and throw an unrelated exception.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        // A new form for each case, so that nothing a failed build has left behind can affect the
        // next one.
        TF9_SAMPLE f;
        try {
            f.BuildFromText("TF9_SAMPLE", text);
            // Records the failure without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught below and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            // The name expected is that of the object, not of its class, so it stays the same even
            // in the case that changes the class to TF8_OTHER.
            EXPECT_EQ(e.Form(), "F9_SAMPLE");
            if (c.atLine) {
                EXPECT_EQ(e.Line(), line) << e.what();
            }
            // A substring is enough, which lets the message carry more text around the expected
            // reason.
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Reads the whole file in binary mode, so line endings reach the parser as they are stored. A file
// that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every form description of the game: its syntax, types, properties and values; and every
// form class registered here builds from its description with its handlers and components.
TEST_F(UiFormsDescription, EveryDescriptionAndRegisteredFormBuilds) {
    const std::filesystem::path dir = std::filesystem::path(IRONWAKE_SOURCE_DIR) / "forms";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        // The file name without its extension serves as the form's name, both for the check and as
        // the key it is registered under.
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::string text = ReadFile(entry.path());
        EXPECT_NO_THROW(CheckFormDescription(name, text));
        // Registered in the same pass, because the loop over the form classes below looks its
        // descriptions up by these names.
        RegisterFormDescription(name, text);
        ++count;
    }
    // An empty folder would make the loop above pass without checking anything.
    EXPECT_GT(count, 0);
    RegisterFormDescription("F9_SAMPLE", kSampleDesc);
    // Makes sure the registry holds at least one class with a description, whichever other classes
    // are registered in the test program.
    RegisterFormClass<TF9_SAMPLE>("TF9_SAMPLE");
    for (const std::string& cls : RegisteredFormClasses()) {
        SCOPED_TRACE(cls);
        // Dropping the leading T turns a class name into its description's name: TF9_SAMPLE
        // becomes F9_SAMPLE.
        if (FormDescription(cls.substr(1)).empty()) continue;  // a class of another test
        EXPECT_NO_THROW(CreateRegisteredForm(cls));
    }
    // And CreateForm finds a class's name through the registry.
    TF9_SAMPLE* f = nullptr;
    Application().CreateForm(f);
    ASSERT_NE(f, nullptr);
    // The application was emptied in SetUp, so this is the first form it creates, and the first
    // one becomes the main form.
    EXPECT_EQ(Application().MainForm(), f);
    EXPECT_NE(f->btOK, nullptr);
}

// Each control file registers its own type: every type a description may name is there,
// makes an object of that type, and has the properties of its bases.
TEST_F(UiFormsDescription, EveryLibraryTypeIsRegisteredByItsOwnFile) {
    const char* const types[] = {"TLabel", "TShape", "TSpeedButton", "TButton", "TImage", "TPaintBox",
                                 "TCheckBox", "TRadioButton", "TEdit", "TStaticText", "TGroupBox",
                                 "TPanel", "TProgressBar", "TListBox", "TMemo", "TDrawGrid",
                                 "TPageControl", "TTabSheet", "TTimer", "TOpenDialog", "TSaveDialog"};
    // Acts as owner of the components made below, which is why the loop does not delete them.
    TForm owner;
    for (const char* name : types) {
        SCOPED_TRACE(name);
        // Stops the test before the next line follows the result of a lookup for a type that is
        // not registered. Timers and file dialogs count as control types here too, although they
        // are not visual.
        ASSERT_TRUE(IsControlType(name));
        TComponent* c = FindComponentType(name)->make(&owner);
        EXPECT_STREQ(c->ClassName(), name);
    }
    // The abstract ones have properties to inherit but cannot be named as a control.
    for (const char* name : {"TComponent", "TControl", "TWinControl", "TGraphicControl", "TButtonControl",
                             "TCustomForm", "TForm"}) {
        SCOPED_TRACE(name);
        // Checked separately from IsControlType, so the test tells "known but not allowed in a
        // description" apart from "not registered at all".
        ASSERT_NE(FindComponentType(name), nullptr);
        EXPECT_FALSE(IsControlType(name));
    }
}

TEST_F(UiFormsDescription, PropertiesComeFromTheTypeThenItsBases) {
    auto f = BuildForm(R"(
object TestForm: TTestForm
  Tag = 7
  object M1: TMemo
    Left = 12
    Tag = 3
    TabStop = True
    WordWrap = False
  end
  object P1: TPageControl
    object S1: TTabSheet
      Caption = 'one'
    end
  end
end
)");
    // The cast gives null both when no component is called M1 and when it has another type, so the
    // assertion after it covers both.
    auto* m = dynamic_cast<TMemo*>(f->FindComponent("M1"));
    ASSERT_NE(m, nullptr);
    // Form and memo carry different Tag values, 7 and 3, so a value applied to the wrong object
    // would show.
    EXPECT_EQ(f->Tag, 7);          // TComponent's, on the form
    EXPECT_EQ(m->Left(), 12);      // TControl's
    EXPECT_TRUE(m->TabStop());     // TWinControl's
    EXPECT_EQ(m->Tag, 3);          // TComponent's
    EXPECT_FALSE(m->WordWrap());   // its own
    // A type may refuse a property of its base: a tab sheet's visibility is its page control's.
    try {
        // The same property is accepted or refused depending on the type named: TTabSheet reports
        // Visible as unknown, exactly as it would a misspelt name.
        BuildForm("object TestForm: TTestForm\n object P1: TPageControl\n  object S1: TTabSheet\n"
                  "   Visible = False\n  end\n end\nend\n");
        ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
        EXPECT_NE(e.Reason().find("unknown property Visible of TTabSheet"), std::string::npos) << e.what();
    }
}

// ---- Activation and modal loops ----------------------------------------------------------
const char* const kPlainDesc = R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  Position = poScreenCenter
  ClientWidth = 200
  ClientHeight = 100
end
)";

// ---- Global form pointers ----------------------------------------------------------------
class UiFormsPointer : public HeadlessTest {};

TEST_F(UiFormsPointer, TheLibraryClearsAFormsPointerWhenTheFormIsDestroyed) {
    RegisterFormDescription("TestForm", kPlainDesc);
    RegisterFormClass<TTestForm>("TTestForm");
    TTestForm* first = nullptr;
    // A second form of the same class, to show that the pointer to clear is remembered for each
    // form and not once for the class.
    TTestForm* second = nullptr;
    Application().CreateForm(first);
    Application().CreateForm(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Destroys both forms while the two local pointers are still in scope, so the clearing can be
    // seen in them.
    Application().Reset();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);

    // A pointer that names another form by then is left as it is.
    TTestForm* global = nullptr;
    auto gone = std::make_unique<TTestForm>();
    global = gone.get();
    // The form remembers the variable itself and not its current value, which is how it can tell
    // at destruction whether the variable still names it.
    gone->SetGlobalPointer(global);
    auto other = std::make_unique<TTestForm>();
    global = other.get();
    // At this point global names the other form. Clearing it regardless would lose a pointer to a
    // form that is still alive.
    gone.reset();
    EXPECT_EQ(global, other.get());
}

class UiFormsModal : public HeadlessTest {};

// Form A's click runs B's modal loop, and B's first activation runs C's inside it, so three
// handlers are on the stack at once. The log fixes the order in which they unwind: a form below is
// activated again before the ShowModal call that covered it returns.
TEST_F(UiFormsModal, NestedModalLoopsUnwindInOrderAndReactivateEachFormBelow) {
    auto a = BuildForm(kPlainDesc), b = BuildForm(kPlainDesc), c = BuildForm(kPlainDesc);
    std::vector<std::string> log;
    int bActivations = 0;
    a->OnActivate = [&](TObject*) { log.push_back("A activate"); };
    a->OnClick = [&](TObject*) {
        TModalResult r = b->ShowModal();
        log.push_back("B returned " + std::to_string(r));
    };
    b->OnActivate = [&](TObject*) {
        log.push_back("B activate");
        // The second activation happens while this handler's first call is still waiting in
        // c->ShowModal(). The counter separates the two; without it B would open C again every
        // time C closed.
        if (++bActivations == 1) {
            TModalResult r = c->ShowModal();
            log.push_back("C returned " + std::to_string(r));
        } else {
            // Sets the result of B's loop from inside the nested call. B's loop can end only after
            // C's ShowModal has returned and the first activation handler has finished.
            b->SetModalResult(mrOk);
        }
    };
    c->OnActivate = [&](TObject*) {
        log.push_back("C activate");
        EXPECT_EQ(ActiveForm(), c.get());
        // Closing without setting a result gives mrCancel, logged as 2 below, while the mrOk that
        // B sets is logged as 1.
        c->Close();
    };
    a->Show();
    Click(a.get());
    Application().ProcessMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"A activate", "B activate", "C activate", "B activate",
                                             "C returned 2", "A activate", "B returned 1"}));
    EXPECT_EQ(ActiveForm(), a.get());
    EXPECT_FALSE(b->Visible());
    EXPECT_FALSE(c->Visible());
}

TEST_F(UiFormsModal, InputGoesOnlyToTheModalFormAndFormsAboveIt) {
    auto below = BuildForm(kPlainDesc), modal = BuildForm(kPlainDesc), above = BuildForm(kPlainDesc);
    // The description centres the form on the screen; poDesigned makes the bounds set next the
    // ones that count.
    below->SetPosition(poDesigned);
    below->SetBounds(0, 0, 800, 600);
    int belowClicks = 0, aboveClicks = 0;
    below->OnClick = [&](TObject*) { ++belowClicks; };
    above->OnClick = [&](TObject*) {
        ++aboveClicks;
        // The form above ends the loop of the form below it. The result belongs to the modal form,
        // so any handler that can reach that form may set it.
        modal->SetModalResult(mrOk);
    };
    above->SetPosition(poDesigned);
    above->SetBounds(10, 10, 50, 50);
    modal->OnActivate = [&](TObject*) {
        // Activation can happen more than once, and the check keeps the form from being shown
        // again.
        if (!above->Visible()) above->Show();  // shown without waiting, over the modal form
        // The modal form is centred and covers x 300 to 499 and y 250 to 349, so neither click
        // lands on it. This one is pushed first because the second ends the loop; in the other
        // order it might not be handled before ShowModal returns.
        sys::headless::PushClick(700, 550);  // on the form below: ignored
        sys::headless::PushClick(20, 20);    // on the form shown above: taken
    };
    below->Show();
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(aboveClicks, 1);
}

// ---- Closing -------------------------------------------------------------------------------
class UiFormsClose : public HeadlessTest {};

TEST_F(UiFormsClose, ClosingAnotherFormKeepsTheLoopClosingTheMainFormEndsIt) {
    auto main = BuildForm(kPlainDesc);
    TForm* mainForm = main.get();
    // Ownership moves to the application, so the raw pointer taken before is what the rest of the
    // test uses. The other form stays owned by the test.
    Application().Adopt(std::move(main));
    auto other = BuildForm(kPlainDesc);
    std::vector<std::string> log;
    bool refuse = true;
    // The action is passed by reference, and setting caNone keeps the form open. The first request
    // is refused and the later one goes through with the default action, which hides the form.
    other->OnClose = [&](TObject*, TCloseAction& a) {
        log.push_back("other close");
        if (refuse) a = caNone;
        refuse = false;
    };
    mainForm->OnClose = [&](TObject*, TCloseAction&) { log.push_back("main close"); };
    int step = 0;
    // Drives the test from inside Run(): whenever the loop is idle it takes the next step. Results
    // are looked at one step later, after the loop has gone round again. The hook captures locals
    // by reference, so it must not be called once the test body has returned; TearDown removes it.
    sys::headless::SetIdleHook([&] {
        switch (step++) {
            case 0:
                other->Show();
                other->Close();  // refused: stays
                break;
            case 1:
                log.push_back(other->Visible() ? "other shown" : "other hidden");
                other->Close();
                break;
            case 2:
                log.push_back(other->Visible() ? "other shown" : "other hidden");
                // Logged after the second form has really closed, to show that this alone leaves
                // the application running.
                log.push_back(Application().Terminated() ? "ended" : "running");
                mainForm->Close();
                break;
            // Reached if the loop becomes idle again after step 2, which means that closing the
            // main form did not end it.
            default: ADD_FAILURE() << "the loop went on after the main form closed"; break;
        }
        sys::Wake();  // keeps the script from running dry
    });
    Application().Run();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(log, (std::vector<std::string>{"other close", "other shown", "other close", "other hidden",
                                             "running", "main close"}));
}

TEST_F(UiFormsClose, ClosingAModalFormEndsItsLoopWithCancelUnlessAResultWasSet) {
    auto f = BuildForm(kPlainDesc);
    // The same form is shown modally twice, so this also checks that the first run's result and
    // closed state do not carry over into the second.
    for (TModalResult preset : {mrNone, mrYes}) {
        // Both handlers are set anew in each pass because they refer to preset and closes, which
        // exist for one pass only.
        f->OnActivate = [&](TObject*) {
            if (preset != mrNone) f->SetModalResult(preset);
            f->Close();
        };
        int closes = 0;
        f->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
        EXPECT_EQ(f->ShowModal(), preset == mrNone ? mrCancel : preset);
        // Setting a result and then calling Close still raises OnClose once, not once for each.
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(f->Visible());
    }
}

// ---- Keys ----------------------------------------------------------------------------------
class UiFormsKeys : public HeadlessTest {};

TEST_F(UiFormsKeys, KeyPreviewLetsTheFormSeeAndEatKeysFirst) {
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview);
        auto f = BuildForm(kPlainDesc);
        f->SetKeyPreview(preview);
        // The form given to the constructor owns the edit, so it is not deleted here. SetParent is
        // a separate step that places it on the form.
        auto* ed = new TEdit(f.get());
        ed->SetParent(f.get());
        std::vector<std::string> log;
        f->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { log.push_back("form " + std::to_string(k)); };
        f->OnKeyPress = [&](TObject*, char& k) {
            // Setting the character to zero swallows it, so the edit never receives the x.
            if (k == 'x') k = 0;
        };
        ed->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { log.push_back("edit " + std::to_string(k)); };
        f->Show();
        // The edit is the form's one control and gets the focus on Show, which is why the keys
        // pushed below reach it.
        EXPECT_TRUE(ed->Focused());
        // Key and character events are separate here. This one gives a key-down of 65 and adds no
        // text, and the characters pushed next add text and no key-down.
        sys::headless::PushKey('A');
        for (char ch : std::string("axb")) sys::headless::PushChar(ch);
        Application().ProcessMessages();
        if (preview) {
            EXPECT_EQ(log, (std::vector<std::string>{"form 65", "edit 65"}));
            EXPECT_EQ(ed->Text(), "ab");
        } else {
            // With preview off, neither of the form's handlers takes part: no "form 65" is logged
            // and the x stays in the text.
            EXPECT_EQ(log, (std::vector<std::string>{"edit 65"}));
            EXPECT_EQ(ed->Text(), "axb");
        }
    }
}

TEST_F(UiFormsKeys, EnterAndEscapePressDefaultAndCancelButtons) {
    auto f = BuildForm(kPlainDesc);
    auto* ed = new TEdit(f.get());
    ed->SetParent(f.get());
    auto* ok = new TButton(f.get());
    ok->SetParent(f.get());
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(f.get());
    cancel->SetParent(f.get());
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // Moves the button aside, so that the two do not lie on top of each other at the default
    // position.
    cancel->SetLeft(100);
    for (auto [key, want] : {std::pair{sys::VK_RETURN, mrOk}, std::pair{sys::VK_ESCAPE, mrCancel}}) {
        // Pushed before the form is shown: the key waits in the queue until the modal loop inside
        // ShowModal takes it. No button is clicked or given the focus by the test.
        sys::headless::PushKey(key);
        EXPECT_EQ(f->ShowModal(), want);
    }
}

// ---- Painting and the screen -----------------------------------------------------------------
class UiFormsPaint : public HeadlessTest {};

TEST_F(UiFormsPaint, PaintsFormThenGraphicThenWindowedChildrenEachClipped) {
    auto f = BuildForm(kPlainDesc);
    f->SetPosition(poDesigned);
    f->SetBounds(0, 0, 200, 100);
    f->SetColor(clGray);
    // The panel is made first, yet it stands over the paint box made after it.
    auto* panel = new TPanel(f.get());
    panel->SetParent(f.get());
    // Covers x 40 to 79 and y 10 to 49. The box below covers 20 to 59 both ways, so they overlap
    // at x 40 to 59, y 20 to 49.
    panel->SetBounds(40, 10, 40, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clLime);
    auto* pb = new TPaintBox(f.get());
    pb->SetParent(f.get());
    pb->SetBounds(20, 20, 40, 40);
    std::vector<std::string> order;
    f->OnPaint = [&](TObject*) {
        order.push_back("form");
        f->Canvas().Brush.Color = clRed;
        f->Canvas().FillRect({0, 0, 10, 10});
    };
    pb->OnPaint = [&](TObject*) {
        order.push_back("box");
        pb->Canvas().Brush.Color = clBlue;
        // The coordinates are relative to the box, so unclipped this would paint the form from -80
        // up to 320 and turn every later probe blue where the panel does not cover it.
        pb->Canvas().FillRect({-100, -100, 300, 300});  // clipped to the box
    };
    f->Show();
    Application().ProcessMessages();
    // Besides the order, this shows that one pass paints each of them once, although several
    // changes came before it.
    EXPECT_EQ(order, (std::vector<std::string>{"form", "box"}));
    // Surfaces are read as Row(y)[x], row first. The reference is kept and read again after the
    // second paint below.
    const Surface& s = f->FormSurface();
    EXPECT_EQ(s.Row(5)[5], Px(clRed));
    EXPECT_EQ(s.Row(30)[30], Px(clBlue));   // box only
    EXPECT_EQ(s.Row(30)[50], Px(clLime));   // box under the panel
    EXPECT_EQ(s.Row(15)[15], Px(clGray));   // outside both
    EXPECT_EQ(s.Row(70)[30], Px(clGray));   // below the box: the fill stayed inside it

    // Drawing outside a paint stays (backing store); a label's repaint touches its area only.
    f->Canvas().Brush.Color = clYellow;
    f->Canvas().FillRect({150, 80, 160, 90});
    auto* lb = new TLabel(f.get());
    lb->SetAutoSize(false);
    // Size and place are set before the parent, so the label first appears on the form at its
    // final position.
    lb->SetBounds(150, 10, 30, 15);
    lb->SetParent(f.get());
    order.clear();
    Application().ProcessMessages();
    // The form is painted again as the background under the label. The box is not, since it ends
    // at x 59 and the label starts at x 150.
    EXPECT_EQ(order, (std::vector<std::string>{"form"}));
    EXPECT_EQ(s.Row(85)[155], Px(clYellow));
    EXPECT_EQ(s.Row(30)[30], Px(clBlue));
}

TEST_F(UiFormsPaint, ComposesVisibleFormsInOrderAndLeavesUncoveredScreenBlack) {
    const char* maxDesc = R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  WindowState = wsMaximized
  ClientWidth = 800
  ClientHeight = 575
  Color = clSilver
end
)";
    auto menu = BuildForm(maxDesc);
    auto msg = BuildForm(kPlainDesc);
    // The size changes after the description was read, and the form is still centred with its new
    // size when shown.
    msg->SetClientWidth(346);
    msg->SetClientHeight(240);
    msg->SetColor(clNavy);
    auto dlg = BuildForm(kPlainDesc);
    dlg->SetBorderStyle(bsDialog);
    dlg->SetCaption("Dialog");
    dlg->SetColor(clWhite);
    msg->Show();
    Application().ProcessMessages();
    EXPECT_EQ(ScreenAt(10, 10), 0u);                  // no form there
    EXPECT_EQ(ScreenAt(227, 180), Px(clNavy));        // centred: (800-346)/2, (600-240)/2
    EXPECT_EQ(ScreenAt(226, 180), 0u);
    // Right and bottom edges are exclusive: 227 + 346 = 573 and 180 + 240 = 420, so (572, 419) is
    // the last pixel of the form and x 573 is already outside.
    EXPECT_EQ(ScreenAt(572, 419), Px(clNavy));
    EXPECT_EQ(ScreenAt(573, 419), 0u);

    menu->Show();  // a maximised form covers the screen, the menu's description height aside
    Application().ProcessMessages();
    EXPECT_EQ(menu->ClientHeight(), 575);
    // The surface takes the height of the screen while ClientHeight keeps the described 575. The
    // probe at y 590 lies in that extra strip.
    EXPECT_EQ(menu->FormSurface().Height(), 600);
    EXPECT_EQ(ScreenAt(10, 590), Px(clSilver));
    EXPECT_EQ(ScreenAt(300, 300), Px(clSilver));  // the menu is above the message now

    dlg->Show();  // a bordered form: title bar above its client area
    Application().ProcessMessages();
    TPoint o = dlg->ClientOrigin();
    EXPECT_EQ(ScreenAt(o.X + 5, o.Y + 5), Px(clWhite));
    // The navy message form cannot be the source of this colour, since the silver menu covers it.
    // The pixel is 8 above the client area, inside the title bar.
    EXPECT_EQ(ScreenAt(o.X, o.Y - 8), Px(clNavy));  // the left end of the active title bar
    sys::SaveScreenPng(OutDir() + "/forms-stacked.png");
}

}  // namespace

namespace {

// A sample form with every control, saved for a person to look at; a few probes check the
// standard look (silver faces, white fields, navy selection).
const char* const kLookDesc = R"(
object TestForm: TTestForm
  BorderStyle = bsDialog
  Position = poScreenCenter
  Caption = 'Ironwake  controls'
  ClientWidth = 600
  ClientHeight = 440
  object Label1: TLabel
    Left = 12
    Top = 10
    Caption = 'Player name:'
  end
  object edNAME: TEdit
    Left = 90
    Top = 6
    Width = 150
    Height = 21
    Text = 'Captain Hook'
  end
  object btOK: TButton
    Left = 250
    Top = 5
    Width = 75
    Height = 23
    Caption = 'OK'
    Default = True
  end
  object btCANCEL: TButton
    Left = 330
    Top = 5
    Width = 75
    Height = 23
    Caption = 'Cancel'
    Enabled = False
  end
  object SBtFLAT: TSpeedButton
    Left = 415
    Top = 5
    Width = 80
    Height = 23
    Caption = 'FLAT'
    Flat = True
  end
  object SBtUP: TSpeedButton
    Left = 500
    Top = 5
    Width = 80
    Height = 23
    Caption = 'RAISED'
  end
  object GBox1: TGroupBox
    Left = 12
    Top = 40
    Width = 180
    Height = 100
    Caption = 'SELECT SIDE'
    object RBt1: TRadioButton
      Left = 10
      Top = 20
      Width = 150
      Height = 17
      Caption = 'USA'
      Checked = True
    end
    object RBt2: TRadioButton
      Left = 10
      Top = 42
      Width = 150
      Height = 17
      Caption = 'Germany'
    end
    object CheckBox1: TCheckBox
      Left = 10
      Top = 66
      Width = 150
      Height = 17
      Caption = 'Fog of war'
      Checked = True
    end
  end
  object LBinfo: TListBox
    Left = 200
    Top = 40
    Width = 180
    Height = 100
    Items = ( 'Destroyer repaired' 'Contact: submarine' 'Port captured' 'Aircraft lost' 'Convoy sighted' 'Cruiser hit' 'Battleship sunk' )
    ItemIndex = 1
  end
  object Memo1: TMemo
    Left = 390
    Top = 40
    Width = 198
    Height = 100
    ScrollBars = ssVertical
    Lines = ( 'A memo with several lines of text that wrap at the edge of the control.' 'Second line.' )
  end
  object Panel1: TPanel
    Left = 12
    Top = 150
    Width = 180
    Height = 60
    Caption = 'Panel caption'
    BevelInner = bvLowered
  end
  object StaticText1: TStaticText
    Left = 12
    Top = 220
    Caption = ' Static text, sunken '
    BorderStyle = sbsSunken
  end
  object Shape1: TShape
    Left = 12
    Top = 245
    Width = 40
    Height = 30
    Brush.Color = clYellow
  end
  object Shape2: TShape
    Left = 60
    Top = 245
    Width = 30
    Height = 30
    Shape = stCircle
    Brush.Color = clRed
  end
  object ProgressBar1: TProgressBar
    Left = 100
    Top = 250
    Width = 90
    Height = 16
    Position = 60
  end
  object DG1: TDrawGrid
    Left = 200
    Top = 150
    Width = 388
    Height = 130
    ColCount = 4
    RowCount = 12
    DefaultRowHeight = 18
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    OnDrawCell = DG1DrawCell
  end
  object PC: TPageControl
    Left = 12
    Top = 290
    Width = 576
    Height = 140
    object papir0: TTabSheet
      Caption = 'main'
      object Label2: TLabel
        Left = 10
        Top = 10
        Caption = ' UNITS OF BOTH PLAYERS ARE ON THE SAME MAP (GRID) '
        Color = clNavy
        Font.Color = clWhite
      end
    end
    object papir1: TTabSheet
      Caption = 'map'
    end
    object papir2: TTabSheet
      Caption = 'find enemy'
    end
  end
end
)";

class TLookForm : public TForm {
public:
    TDrawGrid* DG1 = nullptr;
    // Draws the grid's text: row 0 takes the headings, column 0 the row number, column 1 a fixed
    // word and the rest row times column, so row 3, column 2 shows 6. There are four headings to
    // match ColCount = 4; raising that count in the description without adding headings would read
    // past the array.
    void DG1DrawCell(TObject*, int c, int r, TRect rect, TGridDrawState) {
        static const char* heads[] = {"#", "Class", "Speed", "Armor"};
        std::string t = r == 0 ? heads[c] : c == 0 ? std::to_string(r) : c == 1 ? "Destroyer" : std::to_string(r * c);
        DG1->Canvas().TextOut(rect.Left + 4, rect.Top + 2, t);
    }

protected:
    // The description names DG1DrawCell, so leaving out its registration would make the build fail
    // with an unknown handler.
    void DeclareMembers(FormBinder& b) override {
        b.Component("DG1", DG1);
        b.Handler("DG1DrawCell", &TLookForm::DG1DrawCell);
    }
};

class UiFormsLook : public HeadlessTest {};

TEST_F(UiFormsLook, SampleFormWithEveryControl) {
    auto menu = BuildForm(R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  WindowState = wsMaximized
  Color = clTeal
end
)");
    TLookForm f;
    // The name is compared with the text of the description and not with the C++ type, so a
    // TLookForm can be built from a description of TTestForm.
    f.BuildFromText("TTestForm", kLookDesc);
    // Shown first so that it fills the screen behind the sample form in the saved picture.
    menu->Show();
    f.Show();
    Application().ProcessMessages();
    // The point (450, 15) lies inside the flat button, which spans x 415 to 494 and y 5 to 27. The
    // move is pushed after the form has been shown and painted, and the next ProcessMessages draws
    // the hovered state.
    sys::headless::PushEvent({sys::EventType::MouseMove, f.ClientOrigin().X + 450, f.ClientOrigin().Y + 15});
    Application().ProcessMessages();
    sys::SaveScreenPng(OutDir() + "/forms-every-control.png");
    // Reads the form's own surface, whose origin is the client area, so the probes use the
    // coordinates of the description without the title bar or the form's place on the screen.
    auto at = [&](int x, int y) { return f.FormSurface().Row(y)[x]; };
    EXPECT_EQ(at(287, 16), Px(clSilver));   // button face
    // Near the right end of the field, which spans x 90 to 239, to stay clear of the text.
    EXPECT_EQ(at(235, 22), Px(clWhite));    // edit field
    EXPECT_EQ(at(250, 5), Px(clBlack));     // default button's frame
    // From the list's top at 40, this skips 2 for the edge and 13 for the first item, then goes 3
    // into the second, which ItemIndex = 1 selects.
    EXPECT_EQ(at(300, 40 + 2 + 13 + 3), Px(clNavy));  // the selected list item
    EXPECT_EQ(at(415, 5), Px(clWhite));     // the hovered flat button's raised edge
}

}  // namespace
