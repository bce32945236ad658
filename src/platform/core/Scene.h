// A scene: a named set of root objects. Built by a registered builder when loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace rv::platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    Engine& GetEngine() const { return engine; }

    // A new active object; a root of this scene when no parent is given.
    GameObject& CreateObject(std::string objectName, GameObject* parent = nullptr);
    // A new object out of play, to be copied with Instantiate.
    GameObject& CreateTemplate(std::string objectName, GameObject* parent = nullptr);

    size_t RootCount() const { return roots.size(); }
    GameObject& Root(size_t i) const { return *roots[i]; }

    // Depth-first over every root; templates are skipped, inactive objects only on request.
    template <class F>
    void VisitObjects(bool includeInactive, F&& visit) const {
        for (const auto& r : roots) {
            if (r->IsTemplate())
                continue;
            if (!r->VisitTree(includeInactive, visit))
                return;
        }
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // First active object of that name, at any depth.
    GameObject* Find(const std::string& objectName) const;
    GameObject* FindWithTag(const std::string& objectTag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& objectTag) const;

private:
    friend class GameObject;
    friend class Engine;

    void AttachRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject& root);

    Engine& engine;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace rv::platform
