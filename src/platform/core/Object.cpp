#include "platform/core/Object.h"

#include <atomic>

namespace rv::platform {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<LifeToken>()) {}

// A copy is a new object: same name, its own id and life.
Object::Object(const Object& other)
    : name(other.name), instanceId(nextInstanceId++), life(std::make_shared<LifeToken>()) {}

Object::~Object() {
    life->alive = false;
}

}  // namespace rv::platform
