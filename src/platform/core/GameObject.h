// A scene object: name, tag, active flag, a 2D transform, components and children.
// Objects are made by a Scene (CreateObject), by CreateChild, or by Engine::Instantiate;
// they are destroyed through Engine::Destroy at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv::platform {

class Scene;
class Engine;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // --- hierarchy ---
    GameObject& CreateChild(std::string name);
    GameObject* Parent() const { return parent; }
    // Moves the object under a new parent (null: a root of its scene), keeping its world pose.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    size_t ChildCount() const { return children.size(); }
    GameObject& Child(size_t i) const { return *children[i]; }
    GameObject* FindChild(const std::string& childName) const;
    // Depth-first, the object itself first.
    GameObject* FindDescendant(const std::string& descendantName) const;
    bool IsDescendantOf(const GameObject& ancestor) const;
    Scene* GetScene() const { return scene; }
    Engine& GetEngine() const;

    // --- flags ---
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag == value; }
    bool ActiveSelf() const { return active; }
    void SetActive(bool value);
    // Active itself and all its parents.
    bool ActiveInHierarchy() const;
    // Templates stay in the scene out of play: not updated, drawn or simulated.
    bool IsTemplate() const { return isTemplate; }
    void SetTemplate(bool value);
    // Active in the hierarchy, in a scene, and under no template: its components run.
    bool InPlay() const { return live; }
    bool IsDestroyPending() const { return destroyPending; }

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(size_t i) const { return *components[i]; }

    // Of that class or one derived from it.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    // Of exactly that class.
    template <class T>
    T* GetComponentExact() const {
        for (const auto& c : components)
            if (!c->destroyed && typeid(*c) == typeid(T))
                return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // This object and its descendants, depth-first. Inactive objects only on request;
    // templates below this object never.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object and its parents, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    // Visits this object and its descendants until the visitor returns false.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy())
            return true;
        if (!visit(*this))
            return false;
        for (const auto& child : children) {
            if (child->isTemplate)
                continue;
            if (!child->VisitTree(includeInactive, visit))
                return false;
        }
        return true;
    }

    // --- transform (2D: position, z rotation in degrees, scale) ---
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, Position().z)); }
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the hierarchy.
    Vec3 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 Up() const;
    Vec2 Right() const;
    // Written by the physics step: the body is already there, so no teleport notice.
    void SetPoseFromPhysics(Vec2 worldPosition, float worldRotation);

private:
    friend class Scene;
    friend class Engine;

    void Attach(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Detach(GameObject& child);
    void SetSceneRecursive(Scene* newScene);
    // Recomputes whether the object is in play and runs the hooks of the change.
    void RefreshLive();
    void NotifyTransformChanged(bool scaleChanged);

    std::string tag = "Untagged";
    bool active = true;
    bool isTemplate = false;
    bool live = false;
    bool destroyPending = false;
    bool destroying = false;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale = Vec3::One();
};

}  // namespace rv::platform
