// Small scenes built in code for the physics tests: a contact journal per object, a component
// that keeps pushing its body, and exact fixed steps.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace rv::test {

// Writes "<kind> <phase> <other object>" for every contact callback, e.g. "trigger enter wall".
class ContactJournal : public platform::ComponentOf<ContactJournal> {
public:
    std::vector<std::string> lines;
    // Also written here when set: outlives the object.
    std::vector<std::string>* mirror = nullptr;
    platform::Collision lastCollision;

    void OnCollisionEnter(const platform::Collision& c) override {
        lastCollision = c;
        Note("collision enter", *c.gameObject);
    }
    void OnCollisionStay(const platform::Collision& c) override { Note("collision stay", *c.gameObject); }
    void OnCollisionExit(const platform::Collision& c) override { Note("collision exit", *c.gameObject); }
    void OnTriggerEnter(platform::Collider& c) override { Note("trigger enter", c.Owner()); }
    void OnTriggerStay(platform::Collider& c) override { Note("trigger stay", c.Owner()); }
    void OnTriggerExit(platform::Collider& c) override { Note("trigger exit", c.Owner()); }

    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines)
            n += l == line;
        return n;
    }
    // The lines other than stays: the story of a contact.
    std::vector<std::string> Changes() const { return ChangesIn(lines); }
    static std::vector<std::string> ChangesIn(const std::vector<std::string>& from) {
        std::vector<std::string> out;
        for (const auto& l : from)
            if (l.find(" stay ") == std::string::npos)
                out.push_back(l);
        return out;
    }

private:
    void Note(const char* what, const platform::GameObject& other) {
        lines.push_back(std::string(what) + " " + other.Name());
        if (mirror)
            mirror->push_back(lines.back());
    }
};

// Moves its body towards `target` at `speed` with move-position every fixed step.
class Pusher : public platform::ComponentOf<Pusher> {
public:
    platform::Vec2 target;
    float speed = 5.0f;
    void FixedUpdate() override {
        auto* rb = Owner().GetComponent<platform::Rigidbody>();
        const float dt = platform::Time::FIXED_STEP;
        platform::Vec2 p = rb->Position(), d = target - p;
        const float len = d.Length();
        rb->MovePosition(len <= speed * dt ? target : p + d / len * speed * dt);
    }
};

class PhysicsTest : public EngineTest {
protected:
    platform::PhysicsWorld& World() { return platform::PhysicsWorld::Of(E()); }
    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            E().Step(platform::Time::FIXED_STEP);
    }

    // A dynamic (or other) body with a circle and a contact journal.
    platform::GameObject& Ball(const std::string& name, platform::Vec2 at, float radius = 0.5f,
                               platform::Rigidbody::BodyType type = platform::Rigidbody::BodyType::Dynamic) {
        platform::GameObject& o = S().CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<platform::Rigidbody>(type);
        o.AddComponent<platform::CircleCollider>(radius);
        o.AddComponent<ContactJournal>();
        return o;
    }
    // A box on no body: static.
    platform::GameObject& Wall(const std::string& name, platform::Vec2 at, platform::Vec2 size,
                               bool trigger = false) {
        platform::GameObject& o = S().CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<platform::BoxCollider>(size).SetTrigger(trigger);
        o.AddComponent<ContactJournal>();
        return o;
    }
    static ContactJournal& J(platform::GameObject& o) { return *o.GetComponent<ContactJournal>(); }
};

}  // namespace rv::test
