/*
 * Keeps the object tree, with each parent owning its children, and derives from it both world
 * poses and whether an object is in play. Only local position, rotation and scale are stored;
 * world values are worked out on each call by walking the parents. The live flag is cached
 * instead, so a change of parent, active flag or template flag has to go through RefreshLive,
 * which runs component hooks and passes the change down. Pose setters then tell live components
 * through NotifyTransformChanged, except for poses written by physics.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"

namespace rv::platform {

namespace {
// A scale of zero gives 0 instead of infinity, so a point mapped into a flattened axis lands on
// local 0 and no NaN spreads through the tree.
float SafeInverse(float s) {
    return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s;
}
}  // namespace

GameObject::GameObject(std::string objectName) {
    SetName(std::move(objectName));
}

GameObject::~GameObject() = default;

// Needs a scene: a newly constructed object has none until it is put into one.
Engine& GameObject::GetEngine() const {
    return scene->GetEngine();
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    GameObject& ref = *child;
    // The scene must be set before RefreshLive, which keeps an object without a scene out of play.
    child->scene = scene;
    Attach(std::move(child));
    ref.RefreshLive();
    return ref;
}

// Links ownership and the parent pointer only. The caller still has to set the scene and call
// RefreshLive.
void GameObject::Attach(std::unique_ptr<GameObject> child) {
    child->parent = this;
    children.push_back(std::move(child));
}

// Hands ownership to the caller, or returns null if the object is not a direct child. The detached
// object keeps its old scene pointer and live flag until the caller updates them.
std::unique_ptr<GameObject> GameObject::Detach(GameObject& child) {
    auto it =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children.erase(it);
    owned->parent = nullptr;
    return owned;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent; p; p = p->parent)
        if (p == &ancestor)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent)
        return;
    // IsDescendantOf starts at the parent, so the object itself needs its own test. A cycle would
    // make every walk up the parents endless.
    if (newParent == this || (newParent && newParent->IsDescendantOf(*this)))
        throw std::logic_error("SetParent: '" + Name() + "' cannot go under its own descendant");
    // The world pose depends on the old parent chain, so it is read before detaching.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    std::unique_ptr<GameObject> self = parent ? parent->Detach(*this) : scene->DetachRoot(*this);
    Scene* targetScene = newParent ? newParent->scene : scene;
    if (newParent)
        newParent->Attach(std::move(self));
    else
        targetScene->AttachRoot(std::move(self));
    if (targetScene != scene)
        SetSceneRecursive(targetScene);

    // Solves for the local values that give the old world pose. World scale 3 under a parent scale
    // of 2 becomes 1.5, rotation 90 under 30 becomes 60, and z 5 under 2 becomes 3. Without this
    // block the local values stay and the object moves with its new parent.
    if (keepWorldPose) {
        Vec3 parentScale = newParent ? newParent->LossyScale() : Vec3::One();
        localScale = {worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                      worldScale.z * SafeInverse(parentScale.z)};
        localRotation = worldRot - (newParent ? newParent->Rotation() : 0.0f);
        Vec2 p = newParent ? newParent->InverseTransformPoint(worldPos.XY()) : worldPos.XY();
        localPosition = Vec3(p, worldPos.z - (newParent ? newParent->Position().z : 0.0f));
    }
    // The live flag is settled first because the notice skips objects out of play.
    RefreshLive();
    NotifyTransformChanged(!keepWorldPose);
}

void GameObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& c : children)
        c->SetSceneRecursive(newScene);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (const auto& c : children)
        if (c->Name() == childName)
            return c.get();
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& descendantName) const {
    if (Name() == descendantName)
        return const_cast<GameObject*>(this);
    for (const auto& c : children)
        if (GameObject* found = c->FindDescendant(descendantName))
            return found;
    return nullptr;
}

void GameObject::SetActive(bool value) {
    if (active == value)
        return;
    active = value;
    RefreshLive();
}

// Looks at active flags alone, so it can be true for a template whose live flag is false.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->active)
            return false;
    return true;
}

void GameObject::SetTemplate(bool value) {
    isTemplate = value;
    RefreshLive();
}

// A child's state depends on its parent only through the parent's live flag, so when that flag is
// unchanged the walk can stop here. Own components are handled before children.
void GameObject::RefreshLive() {
    const bool shouldLive = scene && active && !isTemplate && !destroying && (!parent || parent->live);
    if (shouldLive == live)
        return;
    // Stored before any hook runs, so a hook that triggers another refresh compares against the
    // new state.
    live = shouldLive;
    // Snapshots: a hook may add components or children, or move this object.
    std::vector<Handle<Component>> comps;
    for (auto& c : components)
        comps.emplace_back(c.get());
    // The flag is read again for each component: if a hook takes the object out of play halfway,
    // the remaining components get Deactivate, not Activate.
    for (auto& h : comps) {
        if (Component* c = h.Get()) {
            if (live && InPlay())
                c->Activate();
            else if (!live)
                c->Deactivate();
        }
    }
    std::vector<Handle<GameObject>> kids;
    for (auto& c : children)
        kids.emplace_back(c.get());
    // Skips children that a hook has destroyed or moved to another parent.
    for (auto& h : kids)
        if (GameObject* k = h.Get(); k && k->parent == this)
            k->RefreshLive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!scene)
        throw std::logic_error("AddComponent: '" + Name() + "' is not in a scene");
    Component& ref = *component;
    ref.owner = this;
    components.push_back(std::move(component));
    // Registered even when the object is out of play; activation then waits until RefreshLive
    // brings it in.
    GetEngine().Register(ref);
    if (live)
        ref.Activate();
    return ref;
}

// --- transform ---

void GameObject::SetLocalPosition(Vec3 p) {
    localPosition = p;
    NotifyTransformChanged(false);
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation = degrees;
    NotifyTransformChanged(false);
}

void GameObject::SetLocalScale(Vec3 s) {
    localScale = s;
    NotifyTransformChanged(true);
}

// Scales, rotates, then translates, and repeats this in each parent. With scale 2, no rotation and
// position (10, 0), local (1, 2) becomes (12, 4) in the parent's space.
Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
    Vec2 inParent = localPosition.XY() + math::Rotate(scaled, localRotation);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down: the parents' transforms come off first, then
// translation, rotation and scale in that order.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vec2 rotated = math::Rotate(inParent - localPosition.XY(), -localRotation);
    return {rotated.x * SafeInverse(localScale.x), rotated.y * SafeInverse(localScale.y)};
}

Vec3 GameObject::Position() const {
    if (!parent)
        return localPosition;
    // Depth simply adds up along the parents; their scale and rotation do not affect z.
    return Vec3(parent->TransformPoint(localPosition.XY()), parent->Position().z + localPosition.z);
}

void GameObject::SetPosition(Vec3 world) {
    if (parent)
        localPosition = Vec3(parent->InverseTransformPoint(world.XY()), world.z - parent->Position().z);
    else
        localPosition = world;
    NotifyTransformChanged(false);
}

// A plain sum that is not wrapped: 350 under a parent at 20 gives 370.
float GameObject::Rotation() const {
    return parent ? parent->Rotation() + localRotation : localRotation;
}

void GameObject::SetRotation(float degrees) {
    localRotation = parent ? degrees - parent->Rotation() : degrees;
    NotifyTransformChanged(false);
}

Vec3 GameObject::LossyScale() const {
    if (!parent)
        return localScale;
    Vec3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Vec2 GameObject::Up() const {
    return math::Rotate({0.0f, 1.0f}, Rotation());
}
Vec2 GameObject::Right() const {
    return math::Rotate({1.0f, 0.0f}, Rotation());
}

// Turns the world pose into local values and leaves local z alone, since physics supplies only x
// and y.
void GameObject::SetPoseFromPhysics(Vec2 worldPosition, float worldRotation) {
    localPosition = parent ? Vec3(parent->InverseTransformPoint(worldPosition), localPosition.z)
                           : Vec3(worldPosition, localPosition.z);
    localRotation = parent ? worldRotation - parent->Rotation() : worldRotation;
}

void GameObject::NotifyTransformChanged(bool scaleChanged) {
    // Stopping here also covers the children, because none can be live under a parent that is not.
    if (!live)
        return;
    // Indexed loops, because a hook may add components or children and so invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.awoken && !c.destroyed)
            c.OnTransformChanged(scaleChanged);
    }
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->NotifyTransformChanged(scaleChanged);
}

}  // namespace rv::platform
