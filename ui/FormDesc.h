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
#include <map>
#include <stdexcept>
#include <type_traits>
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

// ---- Component types -------------------------------------------------------------------
// Every class a description may name registers itself from its own file: its type name, the
// type whose properties it also has, how to make one (abstract types cannot be made) and the
// properties it adds, each with the routine that sets it from a value.
using PropertySetter = std::function<void(TComponent& obj, const DescValue& v, PropertyContext& ctx)>;
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct ComponentType {
    std::string name;
    std::string base;  // empty for the root type
    ComponentFactory make;
    std::map<std::string, PropertySetter> properties;
};

void RegisterComponentType(ComponentType type);
const ComponentType* FindComponentType(const std::string& name);
// A type that a description may create as a component of a form.
bool IsControlType(const std::string& name);
// Sets a property of obj, an object of the registered type typeName: the type's own property
// or the nearest base type's. False when none has it (or the type refuses a base type's); a
// bad value throws std::invalid_argument.
bool SetDescProperty(TComponent& obj, const std::string& typeName, const std::string& property,
                     const DescValue& v, PropertyContext& ctx);

template <class T>
using PropertyOf = std::pair<const char*, std::function<void(T&, const DescValue&, PropertyContext&)>>;

// Registers T at static initialisation; a file keeps one of these per class it defines:
//   const ComponentRegistration<TShape> kShape("TShape", "TGraphicControl", {
//       {"Shape", [](TShape& s, const DescValue& v, PropertyContext&) { ... }}});
template <class T>
struct ComponentRegistration {
    enum Make { Creatable, Abstract };
    ComponentRegistration(const char* name, const char* base, std::initializer_list<PropertyOf<T>> props,
                          Make make = Creatable) {
        ComponentType t;
        t.name = name;
        t.base = base;
        if (make == Creatable) {
            if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
                t.make = [](TComponent* owner) -> TComponent* { return new T(owner); };
        }
        for (const auto& [prop, set] : props) {
            if (!set) {
                t.properties[prop] = nullptr;  // refused here, though a base type has it
                continue;
            }
            // Copied by name: clang before 16 cannot capture a structured binding.
            t.properties[prop] = [set = set](TComponent& obj, const DescValue& v, PropertyContext& ctx) {
                set(static_cast<T&>(obj), v, ctx);
            };
        }
        RegisterComponentType(std::move(t));
    }
};

}  // namespace ui
