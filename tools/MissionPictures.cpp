#include "tools/Products.h"

namespace gen {

void MakeMissionPictures(const GameFolder&) {}

}  // namespace gen
