#pragma once
// Form descriptions: one readable text per form (forms/*.txt), compiled into the binary
// and read when the form is created.
//
//   object F2_MENI: TF2_MENI
//     ClientWidth = 800
//     Font.Style = [fsBold]
//     OnActivate = FormActivate
//     object BTsSCEN: TSpeedButton
//       Caption = 'NEW MISSION'
//     end
//   end
//
// Values: integers (also $hex and negative), 'strings' ('' is a quote; #13 a character
// code; parts joined with +), identifiers (True, clYellow, bsNone), sets [a, b] and string
// lists ( 'a' 'b' ). Comments run from // to the end of the line.
#include <any>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "ui/Graphics.h"

namespace ui {

class TComponent;

// Registers the description of a form under its name (the form's name, e.g. "F2_MENI").
void RegisterFormDescription(const std::string& name, std::string_view text);
// The registered description; empty when none.
std::string_view FormDescription(const std::string& name);
// Names of every registered description.
std::vector<std::string> FormDescriptionNames();

struct DescValue {
    enum class Kind { Integer, String, Identifier, Set, List };
    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string text;                // string or identifier
    std::vector<std::string> items;  // set members or list strings
    int line = 0;
};

struct DescProperty {
    std::string name;  // may be dotted: "Font.Color"
    DescValue value;
    int line = 0;
};

struct DescObject {
    std::string name;
    std::string type;
    int line = 0;
    std::vector<DescProperty> properties;
    std::vector<DescObject> children;
};

// An error in a form description or in binding it to its form class.
class EFormError : public std::runtime_error {
public:
    EFormError(const std::string& form, int line, const std::string& reason);
    const std::string& Form() const { return form_; }
    int Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string form_;
    int line_;
    std::string reason_;
};

// Parses a description; throws EFormError naming the form and line.
DescObject ParseFormDescription(std::string_view text, const std::string& formName);

// ---- Reading values (throw std::invalid_argument with the reason) ----
int DescInt(const DescValue& v);
bool DescBool(const DescValue& v);
std::string DescString(const DescValue& v);
TColor DescColor(const DescValue& v);
std::vector<std::string> DescStrings(const DescValue& v);  // a list, or one string
const std::string& DescIdent(const DescValue& v);
int DescEnum(const DescValue& v, std::initializer_list<std::pair<const char*, int>> names);
// A set of names, each giving a bit.
std::uint32_t DescSet(const DescValue& v, std::initializer_list<std::pair<const char*, std::uint32_t>> names);

// What a control needs while its properties are set from a description: the form class's
// handlers (for On* properties) and a way to resolve component names once all exist.
class PropertyContext {
public:
    virtual ~PropertyContext() = default;
    // The handler registered under name, held as the std::function of its signature.
    virtual const std::any* FindHandler(const std::string& name) const = 0;
    // Runs after every component of the form exists.
    virtual void Defer(std::function<void()> fixup) = 0;
    virtual TComponent* FindByName(const std::string& name) const = 0;
    // False while checking a description without its form class: handlers are not bound.
    virtual bool BindsHandlers() const { return true; }

    // Binds an event property to the handler the value names; the handler must have the
    // event's signature exactly.
    template <class Fn>
    void BindEvent(const DescValue& v, Fn& target) {
        const std::string& name = DescIdent(v);
        if (!BindsHandlers()) return;
        const std::any* h = FindHandler(name);
        if (h == nullptr) throw std::invalid_argument("unknown handler " + name);
        const Fn* fn = std::any_cast<Fn>(h);
        if (fn == nullptr) throw std::invalid_argument("handler " + name + " has the wrong signature");
        target = *fn;
    }
};

}  // namespace ui
