#include "level/Level.h"

namespace rv {

// The pre-computed paths of the run are dropped here once the run exists.
void Level::OnGridViewReady() {}

}  // namespace rv
