#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"

namespace rv::platform {

namespace {
Engine* currentEngine = nullptr;

// Lists each object before its children, so reading the list backwards gives children before
// parents. It only collects; DestroyNow sets the flags.
void MarkSubtreeDestroying(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        MarkSubtreeDestroying(o.Child(i), out);
}
}  // namespace

Engine::Engine(EngineConfig cfg)
    : config(std::move(cfg)),
      random(config.seed),
      routines(time),
      activeScene(std::make_unique<Scene>(*this, "")),
      persistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    // A throw here means ~Engine does not run, so the first engine stays the current one.
    if (currentEngine)
        throw std::logic_error("Engine: only one engine may exist at a time");
    currentEngine = this;
    config.dataDir = DataFolder::Resolve(
        config.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(config.dataDir));
    settings = Settings::Load(config.settingsFile.empty() ? Settings::DefaultFile() : config.settingsFile);
}

// Opened on first use, and opened again by the next call after ClosePrefs.
PreferencesStore& Engine::Prefs() {
    if (!prefs)
        prefs = std::make_unique<PreferencesStore>(config.dataDir / "prefs.sqlite");
    return *prefs;
}

void Engine::ClosePrefs() {
    prefs.reset();
}

Engine::~Engine() {
    shuttingDown = true;
    // Scenes are unloaded while routines, preferences and systems still exist, because their
    // OnDisable and OnDestroy hooks may use them.
    UnloadScene(*activeScene);
    UnloadScene(*persistentScene);
    routines.StopEverything();
    graveyard.clear();
    componentGraveyard.clear();
    sceneGraveyard.clear();
    prefs.reset();
    // Systems go last: components may still talk to them while they are destroyed.
    while (!systems.empty())
        systems.pop_back();
    // Cleared at the end so that Current still works for everything destroyed above.
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (!currentEngine)
        throw std::logic_error("Engine::Current: no engine");
    return *currentEngine;
}

bool Engine::HasCurrent() {
    return currentEngine != nullptr;
}

// --- the frame ---

void Engine::Call(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // A fault stops the component that raised it; the rest of the scene goes on.
        Log::Error(std::string(hook) + " of '" + (c.HasOwner() ? c.Owner().Name() : "?") + "': " + e.what());
        // This may send OnDisable through Call again. If that hook throws too, the component is
        // already disabled and the second SetEnabled returns at once, so the nesting ends.
        c.SetEnabled(false);
    }
}

template <class Hook>
void Engine::RunPhase(Hook hook, const char* name) {
    // Components added during the pass are not started yet and wait for the next one.
    const size_t count = components.size();
    // By index, because a hook that creates objects can grow the vector and invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        // Checked at each turn, since an earlier hook in the same pass may have disabled or
        // destroyed this component.
        if (!c || !c->started || !c->IsActiveAndEnabled())
            continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            Log::Error(std::string(name) + " of '" + c->Owner().Name() + "': " + e.what());
            c->SetEnabled(false);
        }
    }
}

template <class F>
void Engine::ForEachSystem(F&& fn) {
    // By index: a system may be created lazily while another one runs.
    for (size_t i = 0; i < systems.size(); ++i)
        fn(*systems[i]);
}

void Engine::Step(float frameDelta) {
    frameDelta = std::clamp(frameDelta, 0.0f, Time::MAX_FRAME_DELTA);
    time.frameCount++;
    time.unscaledDeltaTime = frameDelta;
    time.deltaTime = frameDelta * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += frameDelta;

    ForEachSystem([this](EngineSystem& s) { s.BeginFrame(*this); });
    RunPendingStarts();

    time.accumulator += time.deltaTime;
    int steps = 0;
    // A small tolerance keeps a 50 Hz step from slipping a frame on rounding.
    while (time.accumulator + 1e-7 >= Time::FIXED_STEP && steps < config.maxFixedStepsPerFrame) {
        time.inFixedStep = true;
        time.fixedTime += Time::FIXED_STEP;
        RunPhase(&Component::FixedUpdate, "FixedUpdate");
        ForEachSystem([this](EngineSystem& s) { s.FixedStep(*this, Time::FIXED_STEP); });
        time.inFixedStep = false;
        time.accumulator -= Time::FIXED_STEP;
        ++steps;
    }
    // Past the cap the backlog is dropped: the game slows down instead of spiralling.
    if (time.accumulator >= Time::FIXED_STEP)
        time.accumulator = std::fmod(time.accumulator, Time::FIXED_STEP);

    RunPendingStarts();
    RunPhase(&Component::Update, "Update");
    routines.Tick();
    RunPhase(&Component::LateUpdate, "LateUpdate");
    ProcessDestruction();
    ForEachSystem([this](EngineSystem& s) { s.Render(*this); });
    // Last, so the next frame is the new scene's first, as for a scene loaded before any frame.
    if (pendingSceneLoad) {
        std::string name = *pendingSceneLoad;
        pendingSceneLoad.reset();
        DoLoadScene(name);
    }
}

void Engine::RunFrames(int count, float frameDelta) {
    for (int i = 0; i < count; ++i)
        Step(frameDelta);
}

void Engine::RunPendingStarts() {
    // The size is read on each turn: a Start hook may queue more components, and they start in
    // this same pass.
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Handle<Component> h = pendingStarts[i];
        Component* c = h.Get();
        // A component that is switched off now is dropped from the queue. Since it is not marked
        // started, SetEnabled or Activate queues it again later. The started check also skips
        // duplicates.
        if (!c || c->started || !c->IsActiveAndEnabled())
            continue;
        c->started = true;
        Call(*c, "Start", [c] { c->Start(); });
    }
    pendingStarts.clear();
}

void Engine::QueueStart(Component& c) {
    pendingStarts.emplace_back(&c);
}

void Engine::Register(Component& c) {
    c.listIndex = components.size();
    components.push_back(&c);
}

void Engine::Unregister(Component& c) {
    // A component that was never registered has index 0, which may be another's slot, so the
    // pointer is compared too. The slot is set to null and not erased, because erasing would shift
    // the indexes under a running pass.
    if (c.listIndex < components.size() && components[c.listIndex] == &c)
        components[c.listIndex] = nullptr;
}

size_t Engine::LiveComponentCount() const {
    return static_cast<size_t>(
        std::count_if(components.begin(), components.end(), [](auto* c) { return c; }));
}

// --- scenes ---

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders[name] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: unknown scene '" + name + "'");
        return false;
    }
    DoLoadScene(name);
    return true;
}

bool Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: unknown scene '" + name + "'");
        return false;
    }
    // A second request before the next Step replaces the first.
    pendingSceneLoad = name;
    return true;
}

void Engine::DoLoadScene(const std::string& name) {
    const std::string previous = activeScene->Name();
    UnloadScene(*activeScene);
    ForEachSystem([this](EngineSystem& s) { s.SceneUnloaded(*this); });
    sceneGraveyard.push_back(std::move(activeScene));
    activeScene = std::make_unique<Scene>(*this, name);
    if (Deterministic()) {
        // A scene plays the same whatever came before it in the process: the random source
        // and the fixed-step phase start as they do in a fresh run.
        random.Seed(config.seed);
        time.accumulator = 0.0;
        time.fixedTime = time.time;
    }
    sceneBuilders.at(name)(*activeScene);
    activeSceneChanged.Raise(previous, name);
}

void Engine::UnloadScene(Scene& scene) {
    // Roots one at a time: a hook may destroy or create other roots.
    while (scene.RootCount() > 0)
        DestroyNow(scene.Root(0));
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (object.Parent()) {
        Log::Warning("DontDestroyOnLoad: '" + object.Name() + "' is not a root; keeping its root");
        while (root->Parent())
            root = root->Parent();
    }
    if (root->GetScene() == persistentScene.get())
        return;
    auto owned = root->GetScene()->DetachRoot(*root);
    persistentScene->AttachRoot(std::move(owned));
    // Attaching moves only the root; the descendants still have to be told their new scene.
    root->SetSceneRecursive(persistentScene.get());
}

// --- objects ---

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& src, CloneMap& map,
                                              std::vector<Component*>& copies) {
    // The copy is built outside any scene and runs no engine hooks yet. The map and the list of
    // copies are shared by the whole recursion, so both cover the full tree when the outermost
    // call returns.
    auto copy = std::make_unique<GameObject>(src.Name());
    copy->tag = src.tag;
    copy->active = src.active;
    copy->isTemplate = src.isTemplate;
    copy->localPosition = src.localPosition;
    copy->localRotation = src.localRotation;
    copy->localScale = src.localScale;
    map.Add(src, *copy);
    for (const auto& c : src.components) {
        if (c->destroyed)
            continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner = copy.get();
        map.Add(*c, *cc);
        // A parent's components come before those of its children, and InstantiateAt registers
        // them in this order.
        copies.push_back(cc.get());
        copy->components.push_back(std::move(cc));
    }
    for (const auto& child : src.children)
        if (!child->destroying)
            copy->Attach(CloneTree(*child, map, copies));
    return copy;
}

GameObject& Engine::InstantiateAt(const GameObject& original, GameObject* parent, const Vec2* position,
                                  const float* rotation) {
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, copies);
    GameObject& ref = *copy;
    ref.isTemplate = false;

    // Without a given parent the copy becomes a sibling of the original. The scene is the
    // parent's, else the original's, else the active one, which serves an original that belongs to
    // no scene.
    GameObject* target = parent ? parent : original.Parent();
    Scene* scene = target                ? target->GetScene()
                   : original.GetScene() ? original.GetScene()
                                         : activeScene.get();
    ref.SetSceneRecursive(scene);
    if (target)
        target->Attach(std::move(copy));
    else
        scene->AttachRoot(std::move(copy));
    // Placed before its hooks run, as an object made at that spot would be.
    if (position)
        ref.SetPosition(Vec3(*position, ref.Position().z));
    if (rotation)
        ref.SetRotation(*rotation);

    for (Component* c : copies)
        Register(*c);
    // The map is complete by now, so a reference can point to any part of the tree, earlier or
    // later.
    for (Component* c : copies)
        c->RemapReferences(map);
    // Last, so the hooks it sets off find the copy attached, placed, registered and with its
    // references remapped.
    ref.RefreshLive();
    return ref;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, Vec2 position, float rotation,
                                GameObject* parent) {
    return InstantiateAt(original, parent, &position, &rotation);
}

void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroyPending || object.destroying)
        return;
    if (delay > 0.0f) {
        // Kept as a due time: a delay of 2.5 requested at 10 is met by the first
        // ProcessDestruction at or after 12.5. The object is not marked pending, so a plain
        // Destroy can still take it sooner.
        delayedDestroy.push_back({Handle<GameObject>(object), time.Now() + delay});
        return;
    }
    object.destroyPending = true;
    pendingDestroy.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending || component.destroyed)
        return;
    component.destroyPending = true;
    pendingComponentDestroy.emplace_back(&component);
}

// Works in stages over the whole subtree: mark, switch off, send OnDestroy, invalidate, detach,
// bury.
void Engine::DestroyNow(GameObject& object) {
    if (object.destroying)
        return;
    std::vector<GameObject*> subtree;
    MarkSubtreeDestroying(object, subtree);
    // Marked before any hook runs, so a hook that calls DestroyNow on a part of this subtree
    // returns at once and does not destroy it twice.
    for (GameObject* o : subtree)
        o->destroying = true;
    object.RefreshLive();  // disabled hooks, routines end

    // OnDestroy, children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject& o = **it;
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            if (c.destroyed)
                continue;
            // Set before the hook, so a Destroy call on this component from its own OnDestroy is
            // ignored.
            c.destroyed = true;
            c.StopRoutines();
            // A component that never had Awake gets no OnDestroy either.
            if (c.awoken)
                Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
    }
    // Waits until every OnDestroy has run, so those hooks still find the subtree whole.
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            c->MarkDestroyed();
            Unregister(*c);
        }
        o->MarkDestroyed();
    }
    // Only the top object is detached; its descendants stay attached to it and are buried with it.
    std::unique_ptr<GameObject> owned =
        object.parent ? object.parent->Detach(object) : object.scene->DetachRoot(object);
    if (owned)
        Bury(std::move(owned));
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed)
        return;
    // Before the destroyed mark, so OnDisable is sent and routines end ahead of OnDestroy.
    c.Deactivate();
    c.destroyed = true;
    if (c.awoken)
        Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.MarkDestroyed();
    Unregister(c);
    auto& list = c.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Ownership moves out before the erase, which would otherwise free the component while its
        // own hook may still be on the call stack.
        componentGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::Bury(std::unique_ptr<GameObject> object) {
    graveyard.push_back(std::move(object));
}

void Engine::ProcessDestruction() {
    for (auto& d : delayedDestroy) {
        GameObject* o = d.object.Get();
        if (o && time.Now() >= d.at) {
            // With no delay this joins pendingDestroy, so the object goes in this same call.
            Destroy(*o);
            d.object.Reset();
        }
    }
    std::erase_if(delayedDestroy, [](const DelayedDestroy& d) { return !d.object; });

    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
        // The lists are taken over first, so hooks can add to the members while these are walked;
        // what they add forms the next round.
        auto objects = std::move(pendingDestroy);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
        pendingDestroy.clear();
        for (auto& h : objects)
            if (GameObject* o = h.Get())
                DestroyNow(*o);
        auto comps = std::move(pendingComponentDestroy);
        pendingComponentDestroy.clear();
        for (auto& h : comps)
            if (Component* c = h.Get())
                DestroyComponentNow(*c);
    }

    routines.Sweep();
    // Memory is freed only here, after the frame's phases have returned from their hooks.
    graveyard.clear();
    componentGraveyard.clear();
    sceneGraveyard.clear();

    // Closes the gaps in order and renumbers: A, null, C becomes A, C, and C's index goes from 2
    // to 1, where Unregister will look for it.
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->listIndex = i;
}

// Shorthand for game code without an engine at hand; like the two below, it throws when no engine
// exists.
GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::Current().Instantiate(original, parent);
}

void Destroy(GameObject& object, float delay) {
    Engine::Current().Destroy(object, delay);
}

void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}

}  // namespace rv::platform
