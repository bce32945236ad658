#include "traps/MovingTrapsStart.h"

#include "traps/MobChain.h"
#include "traps/Rockfall.h"

namespace rv {

void MovingTrapsStart::Update() {
    if (!ready || !ready())
        return;
    Rockfall::StartBands(GetEngine());
    MobChain::StartChains(GetEngine());
    SetEnabled(false);
}

}  // namespace rv
