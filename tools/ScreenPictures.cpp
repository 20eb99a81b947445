#include "tools/Products.h"

namespace gen {

void MakeScreenPictures(const GameFolder&) {}

}  // namespace gen
