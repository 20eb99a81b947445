#include "tools/Products.h"

namespace gen {

void MakeMapTiles(const GameFolder&) {}

}  // namespace gen
