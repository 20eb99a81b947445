#include "tools/Products.h"

namespace gen {

void MakeMarksAndFlags(const GameFolder&) {}

}  // namespace gen
