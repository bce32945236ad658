/*
 * Compares runtime types and, where the Itanium C++ ABI is available, climbs the class records
 * from the creature's type towards the template's.
 */
#include "map/NPCClass.h"

#if defined(__GXX_ABI_VERSION)
#include <cxxabi.h>
#endif

#include "npc/NPC.h"

namespace rv {

bool NPCClass::Matches(const NPC& creature, const NPC& proto) {
    return IsSameOrDerived(typeid(creature), typeid(proto));
}

bool NPCClass::IsSameOrDerived(const std::type_info& type, const std::type_info& base) {
    if (type == base)
        return true;
#if defined(__GXX_ABI_VERSION)
    // The Itanium ABI's class records list their direct bases; walk them up.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return IsSameOrDerived(*single->__base_type, base);
    // Classes with several or virtual bases use this record; each base is searched to its root
    // before the next.
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            if (IsSameOrDerived(*multiple->__base_info[i].__base_type, base))
                return true;
    }
#endif
    // Without that ABI, only an exact type match succeeds.
    return false;
}

}  // namespace rv
