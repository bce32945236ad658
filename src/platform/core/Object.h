// Base of scene objects and components: a name, a unique id and a life token that weak
// handles watch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rv::platform {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    uint64_t InstanceId() const { return instanceId; }
    // False once the object has been destroyed (at the end of the frame of its Destroy call).
    bool Exists() const { return life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

private:
    friend class Engine;
    void MarkDestroyed() { life->alive = false; }

    std::string name;
    uint64_t instanceId;
    std::shared_ptr<LifeToken> life;
};

}  // namespace rv::platform
