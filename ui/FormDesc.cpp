// Form descriptions: the registry and the reader of the description format.
#include "ui/FormDesc.h"

#include <cctype>
#include <limits>
#include <map>

namespace ui {

namespace {
// Built on the first call, so a registration made during static initialisation finds the map ready
// whatever order the source files initialise in. Types() below relies on the same thing.
std::map<std::string, std::string>& Registry() {
    static std::map<std::string, std::string> r;
    return r;
}
}  // namespace

void RegisterFormDescription(const std::string& name, std::string_view text) {
    // Registering a name again replaces the stored text, so a view handed out earlier for that
    // name must not be used afterwards.
    Registry()[name] = std::string(text);
}

// Returns a view into the string held by the registry, not a copy. An unknown name and a name
// registered with empty text give the same empty result.
std::string_view FormDescription(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return {};
    return it->second;
}

namespace {
std::map<std::string, ComponentType>& Types() {
    static std::map<std::string, ComponentType> t;
    return t;
}
}  // namespace

void RegisterComponentType(ComponentType type) {
    // The key is copied out first because the next line moves type, and type.name with it, into
    // the map.
    std::string name = type.name;
    Types().insert_or_assign(std::move(name), std::move(type));
}

// The pointer leads into a std::map node, so it stays valid while other types are added.
// Registering the same name again changes the object it points to.
const ComponentType* FindComponentType(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

// A type with an empty make is registered for its properties alone, so it can serve as a base but
// not be created.
bool IsControlType(const std::string& name) {
    const ComponentType* t = FindComponentType(name);
    return t != nullptr && t->make != nullptr;
}

bool SetDescProperty(TComponent& obj, const std::string& typeName, const std::string& property,
                     const DescValue& v, PropertyContext& ctx) {
    // A chain of bases is short; the bound keeps a registration mistake from looping.
    const ComponentType* t = FindComponentType(typeName);
    // The type itself is searched first and then its bases, so a derived type's setter hides a
    // base's setter of the same name. For a "TForm" property that means TForm's own table, then
    // that of "TCustomForm".
    for (int depth = 0; t != nullptr && depth < 32; ++depth) {
        auto it = t->properties.find(property);
        if (it != t->properties.end()) {
            // An empty setter is a refusal. It ends the walk here, so a base type that does have
            // the property is not consulted.
            if (!it->second) return false;
            it->second(obj, v, ctx);
            return true;
        }
        // A base name that is not registered ends the walk just as the root type does: the result
        // is false, not an error.
        t = t->base.empty() ? nullptr : FindComponentType(t->base);
    }
    return false;
}

std::vector<std::string> FormDescriptionNames() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Registry()) names.push_back(n);
    return names;
}

EFormError::EFormError(const std::string& form, int line, const std::string& reason)
    : std::runtime_error("Form " + form + (line > 0 ? ", line " + std::to_string(line) : "") +
                         ": " + reason),
      form_(form), line_(line), reason_(reason) {}

// ---- Reader ----------------------------------------------------------------------------
namespace {

struct Token {
    // The type decides which field counts: integer for Integer, text for Ident, String and Symbol.
    // End carries neither, only its line.
    enum Type { End, Ident, Integer, String, Symbol } type = End;
    std::string text;
    long long integer = 0;
    int line = 0;
};

class Lexer {
public:
    // Both the text and the form name are held without copying, so they must outlive the lexer.
    Lexer(std::string_view t, const std::string& form) : text_(t), form_(form) {}

    Token Next() {
        SkipSpace();
        Token tok;
        // Taken after the white space is skipped, so the token carries the line it starts on. At
        // the end of the text the default End token is returned, again on each further call.
        tok.line = line_;
        if (pos_ >= text_.size()) return tok;
        char c = text_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = pos_;
            // Dots belong to the identifier, so Font.Style arrives as one token and becomes one
            // dotted property name.
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                    text_[pos_] == '.'))
                ++pos_;
            tok.type = Token::Ident;
            tok.text = std::string(text_.substr(start, pos_ - start));
            return tok;
        }
        // The minus comes before the dollar sign: -$10 reads as -16, while $-10 is a bad number.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '$') {
            bool neg = false;
            if (c == '-') {
                neg = true;
                ++pos_;
            }
            long long v = 0;
            bool any = false;
            // Digits accumulate while they fit; a longer number is an error, not a wrap.
            auto push = [&](int base, int digit) {
                // Tested before multiplying, so v itself cannot overflow. In base 10 the largest
                // value ends in 7: with v at 922337203685477580 a digit 7 still passes, and 8 is
                // refused. Since the sign is applied later, the most negative long long cannot be
                // written, and negating v cannot overflow.
                if (v > (std::numeric_limits<long long>::max() - digit) / base)
                    throw EFormError(form_, line_, "number out of range");
                v = v * base + digit;
                any = true;
            };
            if (pos_ < text_.size() && text_[pos_] == '$') {
                ++pos_;
                while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
                    char h = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
                    // Decimal digits sort below the letters, and the letter is already lower case,
                    // so one comparison splits the two ranges. $1F gives 1, then 1 * 16 + 15 = 31.
                    push(16, h <= '9' ? h - '0' : h - 'a' + 10);
                }
            } else {
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    push(10, text_[pos_++] - '0');
            }
            // Rejects a sign or dollar with no digits after it, and a number that runs into a
            // letter or dot. Without this 12ab would split into a number and a name, and 1.5 would
            // stop at the dot.
            if (!any || (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                                 text_[pos_] == '.')))
                throw EFormError(form_, line_, "bad number");
            tok.type = Token::Integer;
            tok.integer = neg ? -v : v;
            return tok;
        }
        if (c == '\'' || c == '#') {
            tok.type = Token::String;
            tok.text = ReadString();
            return tok;
        }
        // Other characters are passed on as one-character symbols without judging them. The parser
        // raises the error when a symbol doesn't fit where it stands.
        ++pos_;
        tok.type = Token::Symbol;
        tok.text = std::string(1, c);
        return tok;
    }

private:
    void SkipSpace() {
        for (;;) {
            while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                if (text_[pos_] == '\n') ++line_;
                ++pos_;
            }
            // The comment is skipped up to its line break but not past it, so that the white space
            // loop above consumes the break and counts the line.
            if (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
                continue;
            }
            return;
        }
    }
    // 'abc''d'#13'e': quoted runs and character codes, run together.
    std::string ReadString() {
        // Runs are joined until a character that is neither a quote nor a # turns up. The example
        // above gives seven characters: abc, a quote, d, character 13 and e.
        std::string s;
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // A quoted run cannot cross a line break, which is why line_ needs no counting
                    // in here.
                    if (pos_ >= text_.size() || text_[pos_] == '\n')
                        throw EFormError(form_, line_, "unterminated string");
                    if (text_[pos_] == '\'') {
                        // The doubled quote has to be recognised before the closing one, or
                        // 'it''s' would end after it.
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                            s += '\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    s += text_[pos_++];
                }
            } else if (text_[pos_] == '#') {
                ++pos_;
                int code = 0;
                bool any = false;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                    code = code * 10 + (text_[pos_++] - '0');
                    any = true;
                    // Checked after each digit, so code reaches at most 2559 before the error and
                    // cannot overflow however many digits follow.
                    if (code > 255) throw EFormError(form_, line_, "bad character code");
                }
                if (!any) throw EFormError(form_, line_, "bad character code");
                s += static_cast<char>(code);
            } else {
                break;
            }
        }
        return s;
    }

    std::string_view text_;
    const std::string& form_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
public:
    // tok_ is the one token of lookahead. The constructor loads the first; from then on each parse
    // method starts with tok_ on the first token of its construct and leaves it on the token after
    // the last. ParseRoot relies on this to see whether anything follows the outermost end.
    Parser(std::string_view t, const std::string& form) : lex_(t, form), form_(form) { Advance(); }

    DescObject ParseRoot() {
        DescObject o = ParseObject();
        if (tok_.type != Token::End) Fail("text after the last end");
        return o;
    }

private:
    void Advance() { tok_ = lex_.Next(); }
    // The line is that of the current token, so for something missing it is where the next token
    // was found, which may be further down.
    [[noreturn]] void Fail(const std::string& why) { throw EFormError(form_, tok_.line, why); }
    // Only the token is folded to lower case, so w must be passed in lower case.
    bool IsWord(const char* w) const {
        if (tok_.type != Token::Ident) return false;
        std::string a = tok_.text;
        for (auto& ch : a) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return a == w;
    }
    bool IsSymbol(char c) const { return tok_.type == Token::Symbol && tok_.text[0] == c; }

    DescObject ParseObject() {
        // Both words are handled alike, and the result does not record which one was used.
        if (!IsWord("object") && !IsWord("inherited")) Fail("'object' expected");
        DescObject o;
        o.line = tok_.line;
        Advance();
        if (tok_.type != Token::Ident) Fail("object name expected");
        o.name = tok_.text;
        Advance();
        if (!IsSymbol(':')) Fail("':' expected after the object name");
        Advance();
        if (tok_.type != Token::Ident) Fail("type name expected");
        o.type = tok_.text;
        Advance();
        for (;;) {
            if (tok_.type == Token::End) Fail("'end' missing for object " + o.name);
            // The keywords are tested before a property name is accepted, so a property cannot be
            // called end, object or inherited.
            if (IsWord("end")) {
                Advance();
                return o;
            }
            if (IsWord("object") || IsWord("inherited")) {
                // Properties and child objects may be mixed in the text. They go to separate lists
                // that keep their own order, but the order between a property and a child is lost.
                o.children.push_back(ParseObject());
                continue;
            }
            if (tok_.type != Token::Ident) Fail("property name expected");
            DescProperty p;
            p.name = tok_.text;
            p.line = tok_.line;
            Advance();
            if (!IsSymbol('=')) Fail("'=' expected after " + p.name);
            Advance();
            p.value = ParseValue();
            o.properties.push_back(std::move(p));
        }
    }

    DescValue ParseValue() {
        DescValue v;
        v.line = tok_.line;
        switch (tok_.type) {
            case Token::Integer:
                v.kind = DescValue::Kind::Integer;
                v.integer = tok_.integer;
                Advance();
                return v;
            case Token::String:
                v.kind = DescValue::Kind::String;
                v.text = tok_.text;
                Advance();
                // Joining needs the plus sign: a second string directly after the first is not a
                // value of its own and fails in ParseObject as a missing property name.
                while (IsSymbol('+')) {
                    Advance();
                    if (tok_.type != Token::String) Fail("string expected after '+'");
                    v.text += tok_.text;
                    Advance();
                }
                return v;
            case Token::Ident:
                v.kind = DescValue::Kind::Identifier;
                v.text = tok_.text;
                Advance();
                return v;
            case Token::Symbol:
                if (IsSymbol('[')) {
                    v.kind = DescValue::Kind::Set;
                    Advance();
                    // An empty set is accepted, and so is a comma before the closing bracket,
                    // because the loop tests for ] again after the comma. Two members without a
                    // comma are refused.
                    while (!IsSymbol(']')) {
                        if (tok_.type != Token::Ident) Fail("set member expected");
                        v.items.push_back(tok_.text);
                        Advance();
                        if (IsSymbol(',')) Advance();
                        else if (!IsSymbol(']')) Fail("',' or ']' expected");
                    }
                    Advance();
                    return v;
                }
                if (IsSymbol('(')) {
                    v.kind = DescValue::Kind::List;
                    Advance();
                    // List strings have no separator, so a new string starts a new item unless a
                    // plus joins it to the last: ( 'a' + 'b' 'c' ) gives two items, ab and c.
                    while (!IsSymbol(')')) {
                        if (tok_.type != Token::String) Fail("string expected in list");
                        std::string s = tok_.text;
                        Advance();
                        while (IsSymbol('+')) {
                            Advance();
                            if (tok_.type != Token::String) Fail("string expected after '+'");
                            s += tok_.text;
                            Advance();
                        }
                        v.items.push_back(std::move(s));
                    }
                    Advance();
                    return v;
                }
                break;
            case Token::End:
                break;
        }
        // Reached for the end of the text and for symbols that open no value. Fail does not
        // return, so no result is needed here.
        Fail("value expected");
    }

    Lexer lex_;
    const std::string& form_;
    Token tok_;
};

}  // namespace

DescObject ParseFormDescription(std::string_view text, const std::string& formName) {
    Parser p(text, formName);
    return p.ParseRoot();
}

// ---- Values ----------------------------------------------------------------------------
namespace {
const char* KindName(DescValue::Kind k) {
    switch (k) {
        case DescValue::Kind::Integer: return "a number";
        case DescValue::Kind::String: return "a string";
        case DescValue::Kind::Identifier: return "a name";
        case DescValue::Kind::Set: return "a set";
        case DescValue::Kind::List: return "a list";
    }
    return "?";
}
[[noreturn]] void Expected(const char* what, const DescValue& v) {
    // Carries no form or line, since a value reader does not know the form. ApplyProperties in
    // Forms.cpp catches it and adds both.
    throw std::invalid_argument(std::string(what) + " expected, not " + KindName(v.kind));
}
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together; without this test Tru would pass for True.
    return i == a.size() && b[i] == 0;
}
}  // namespace

int DescInt(const DescValue& v) {
    if (v.kind != DescValue::Kind::Integer) Expected("a number", v);
    // The range is checked on the 64-bit value before narrowing: $FFFFFFFF is 4294967295 and is
    // refused, not turned into -1.
    if (v.integer < -2147483647LL - 1 || v.integer > 2147483647LL)
        throw std::invalid_argument("number out of range");
    return static_cast<int>(v.integer);
}

bool DescBool(const DescValue& v) {
    // Only the bare words count, in either case of letter; 1, 0 and a quoted 'True' are refused.
    if (v.kind == DescValue::Kind::Identifier) {
        if (SameName(v.text, "True")) return true;
        if (SameName(v.text, "False")) return false;
    }
    throw std::invalid_argument("True or False expected");
}

std::string DescString(const DescValue& v) {
    if (v.kind != DescValue::Kind::String) Expected("a string", v);
    return v.text;
}

TColor DescColor(const DescValue& v) {
    if (v.kind == DescValue::Kind::Integer) {
        // Wider than DescInt: values from $80000000 to $FFFFFFFF are accepted as colours too.
        if (v.integer < 0 || v.integer > 0xFFFFFFFFLL) throw std::invalid_argument("bad colour");
        return static_cast<TColor>(v.integer);
    }
    if (v.kind != DescValue::Kind::Identifier) Expected("a colour", v);
    try {
        return ColorFromName(v.text);
    } catch (const std::exception&) {
        // Whatever standard exception the lookup throws leaves as std::invalid_argument, the type
        // callers of these readers are promised.
        throw std::invalid_argument("unknown colour " + v.text);
    }
}

std::vector<std::string> DescStrings(const DescValue& v) {
    if (v.kind == DescValue::Kind::List) return v.items;
    if (v.kind == DescValue::Kind::String) return {v.text};
    Expected("a list of strings", v);
}

// The reference points into v and lives no longer than v does.
const std::string& DescIdent(const DescValue& v) {
    if (v.kind != DescValue::Kind::Identifier) Expected("a name", v);
    return v.text;
}

int DescEnum(const DescValue& v, std::initializer_list<std::pair<const char*, int>> names) {
    const std::string& id = DescIdent(v);
    for (const auto& [n, val] : names)
        if (SameName(id, n)) return val;
    throw std::invalid_argument("unknown value " + id);
}

std::uint32_t DescSet(const DescValue& v,
                      std::initializer_list<std::pair<const char*, std::uint32_t>> names) {
    if (v.kind != DescValue::Kind::Set) Expected("a set", v);
    // An empty set gives 0, and naming a member twice changes nothing, since the bits are ORed.
    // With biMinimize as 2 and biHelp as 8, [biMinimize, biHelp] gives 10.
    std::uint32_t bits = 0;
    for (const auto& item : v.items) {
        bool found = false;
        for (const auto& [n, b] : names)
            if (SameName(item, n)) {
                bits |= b;
                found = true;
            }
        if (!found) throw std::invalid_argument("unknown set member " + item);
    }
    return bits;
}

}  // namespace ui
