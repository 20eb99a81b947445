// The string lists of list boxes and memos.
#include "ui/Strings.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

// Keeps an ordered list of strings in one vector and converts it to and from a single text. Each
// edit changes items_ first and then calls Changed, so an OnChange hook reads the finished list. A
// rejected index throws before either happens.
void TStrings::SetStrings(int i, const std::string& s) {
    items_.at(static_cast<std::size_t>(i)) = s;
    Changed();
}
int TStrings::Add(const std::string& s) {
    items_.push_back(s);
    Changed();
    return Count() - 1;
}
void TStrings::Insert(int i, const std::string& s) {
    // An index equal to Count() is allowed and appends.
    if (i < 0 || i > Count()) throw std::out_of_range("List index out of bounds");
    items_.insert(items_.begin() + i, s);
    Changed();
}
void TStrings::Delete(int i) {
    if (i < 0 || i >= Count()) throw std::out_of_range("List index out of bounds");
    items_.erase(items_.begin() + i);
    Changed();
}
void TStrings::Clear() {
    items_.clear();
    Changed();
}
int TStrings::IndexOf(const std::string& s) const {
    auto it = std::find(items_.begin(), items_.end(), s);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}
std::string TStrings::Text() const {
    std::string t;
    for (const auto& s : items_) t += s + "\n";
    return t;
}
void TStrings::SetText(const std::string& text) {
    items_.clear();
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.push_back(cur);
            cur.clear();
            // Takes the pair as one break, so "a\r\nb" gives two lines, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Keeps an unterminated last line; after "a\n" cur is empty, so no extra empty line appears.
    if (!cur.empty()) items_.push_back(cur);
    Changed();
}
void TStrings::Assign(const std::vector<std::string>& lines) {
    items_ = lines;
    Changed();
}

}  // namespace ui
