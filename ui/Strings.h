#pragma once
// The string lists of list boxes and memos.
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    const std::string& Strings(int i) const { return (*this)[i]; }
    void SetStrings(int i, const std::string& s);
    int Add(const std::string& s);
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear();
    int IndexOf(const std::string& s) const;
    // Lines joined with "\n"; SetText splits on "\r\n", "\n" and "\r".
    std::string Text() const;
    void SetText(const std::string& text);
    void Assign(const std::vector<std::string>& lines);
    const std::vector<std::string>& Items() const { return items_; }
    std::function<void()> OnChange;  // the owning control's repaint hook

private:
    void Changed() {
        if (OnChange) OnChange();
    }
    std::vector<std::string> items_;
};

}  // namespace ui
