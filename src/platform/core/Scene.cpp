/*
 * Owns the root objects of a scene and searches their trees. Objects with a parent are owned
 * through that parent and do not appear in the root list. The searches share VisitObjects, which
 * skips root templates, and here they ask for active objects only.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace rv::platform {

Scene::Scene(Engine& e, std::string sceneName) : engine(e), name(std::move(sceneName)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent) {
    if (parent)
        return parent->CreateChild(std::move(objectName));
    auto object = std::make_unique<GameObject>(std::move(objectName));
    // The reference is taken now because the pointer is empty once AttachRoot has taken ownership.
    GameObject& ref = *object;
    object->scene = this;
    AttachRoot(std::move(object));
    // This comes last, when the object already has its scene and its place among the roots.
    ref.RefreshLive();
    return ref;
}

GameObject& Scene::CreateTemplate(std::string objectName, GameObject* parent) {
    GameObject& t = CreateObject(std::move(objectName), parent);
    t.SetTemplate(true);
    return t;
}

void Scene::AttachRoot(std::unique_ptr<GameObject> root) {
    root->parent = nullptr;
    roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& root) {
    // Matches by address, not by name, since names may repeat. An object that is not a root of
    // this scene gives null and leaves the list unchanged.
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots.end())
        return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    return owned;
}

GameObject* Scene::Find(const std::string& objectName) const {
    GameObject* found = nullptr;
    VisitObjects(false, [&](const GameObject& o) {
        if (o.Name() == objectName)
            found = const_cast<GameObject*>(&o);
        // Returning false ends the walk, so the first match in visiting order wins and later
        // objects of the same name are not looked at.
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::FindWithTag(const std::string& objectTag) const {
    GameObject* found = nullptr;
    VisitObjects(false, [&](const GameObject& o) {
        if (o.CompareTag(objectTag))
            found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& objectTag) const {
    std::vector<GameObject*> out;
    VisitObjects(false, [&](const GameObject& o) {
        if (o.CompareTag(objectTag))
            out.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    return out;
}

}  // namespace rv::platform
