#pragma once
// Form descriptions: one readable text per form (forms/*.txt), compiled into the binary
// and read when the form is created.
#include <string>
#include <string_view>

namespace ui {

// Registers the description of a form under its name (the form's name, e.g. "F2_MENI").
void RegisterFormDescription(const std::string& name, std::string_view text);
// The registered description; empty when none.
std::string_view FormDescription(const std::string& name);

}  // namespace ui
