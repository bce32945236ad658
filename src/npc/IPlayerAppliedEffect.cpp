/*
 * Matches effects by runtime type and tag, whatever time they have left.
 */
#include "npc/IPlayerAppliedEffect.h"

#include <typeinfo>

namespace rv {

bool IPlayerAppliedEffect::SameAs(const IPlayerAppliedEffect& other) const {
    return typeid(*this) == typeid(other) && Tag() == other.Tag();
}

}  // namespace rv
