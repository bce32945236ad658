#include "player/PlayerAbilities.h"

#include <functional>
#include <map>

#include "platform/core/GameObject.h"
#include "player/PlayerAbility.h"
#include "player/PlayerAbility100000.h"
#include "player/PlayerAbility111.h"
#include "player/PlayerAbility1111.h"
#include "player/PlayerAbility11111.h"
#include "player/PlayerAbility11112.h"
#include "player/PlayerAbility112.h"
#include "player/PlayerAbility1121.h"
#include "player/PlayerAbility11211.h"
#include "player/PlayerAbility11212.h"
#include "player/PlayerAbility12.h"
#include "player/PlayerAbility1211.h"

namespace rv {

namespace {

using Maker = std::function<PlayerAbility&(platform::GameObject&)>;

template <class T>
Maker Make() {
    return [](platform::GameObject& o) -> PlayerAbility& { return o.AddComponent<T>(); };
}

const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers{
        {"PlayerAbility", Make<PlayerAbility>()},
        {"PlayerAbility12", Make<PlayerAbility12>()},
        {"PlayerAbility121", Make<PlayerAbility121>()},
        {"PlayerAbility1211", Make<PlayerAbility1211>()},
        {"PlayerAbility111", Make<PlayerAbility111>()},
        {"PlayerAbility1111", Make<PlayerAbility1111>()},
        {"PlayerAbility11111", Make<PlayerAbility11111>()},
        {"PlayerAbility112", Make<PlayerAbility112>()},
        {"PlayerAbility1121", Make<PlayerAbility1121>()},
        {"PlayerAbility11212", Make<PlayerAbility11212>()},
        {"PlayerAbility11112", Make<PlayerAbility11112>()},
        {"PlayerAbility11211", Make<PlayerAbility11211>()},
        {"PlayerAbility100000", Make<PlayerAbility100000>()},
    };
    return makers;
}

}  // namespace

PlayerAbility* PlayerAbilities::Add(platform::GameObject& character, const std::string& className) {
    auto it = Makers().find(className);
    return it == Makers().end() ? nullptr : &it->second(character);
}

bool PlayerAbilities::Has(const std::string& className) {
    return Makers().count(className) != 0;
}

}  // namespace rv
