#include "tools/Products.h"

namespace gen {

void MakeUnitPictures(const GameFolder&) {}

}  // namespace gen
