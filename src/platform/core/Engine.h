// The frame loop and what it owns: time, the scenes, routines, the random source, the
// engine systems, and creation, copying and destruction of objects.
//
// Order of one frame: systems' BeginFrame; first-frame hooks; fixed steps (fixed updates,
// then systems' FixedStep); first-frame hooks of new objects; frame updates; routines; late
// updates; delayed and deferred destruction; Render; the pending async scene load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferencesStore.h"

namespace rv::platform {

struct EngineConfig {
    // No window, no sound; worker results released in the order their work started.
    bool headless = true;
    uint64_t seed = 1;
    // Catch-up cap: fixed steps run at most this many times in one frame.
    int maxFixedStepsPerFrame = 8;
    // Empty: the per-user data folder.
    std::filesystem::path dataDir;
    // Empty: the shipped settings file.
    std::filesystem::path settingsFile;
    // Threads each kind of background work (grid mapping, path searches) may run at once.
    static constexpr int DEFAULT_WORKERS = 10;
    int workers = DEFAULT_WORKERS;
    // Developer aids on screen (the level HUD's debug switch); off for players.
    bool debugTools = false;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; there is one at a time.
    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& Config() const { return config; }
    bool Headless() const { return config.headless; }
    // Worker results must be released in start order (see ResultQueue); every scene starts
    // from the seed.
    bool Deterministic() const { return config.headless; }
    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Random& GetRandom() { return random; }
    RoutineScheduler& Routines() { return routines; }
    const std::filesystem::path& DataDir() const { return config.dataDir; }
    Settings& GetSettings() { return settings; }
    // The preferences store in the data folder, opened on first use.
    PreferencesStore& Prefs();
    // Closes the store (flushing it); the next Prefs() reopens it from disk.
    void ClosePrefs();

    // Asks the application to end after this frame (the back key on the start screen).
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // One frame of `frameDelta` unscaled seconds.
    void Step(float frameDelta);
    void RunFrames(int count, float frameDelta = 1.0f / 60.0f);

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return sceneBuilders.count(name) > 0; }
    // Leaves the active scene (every hook runs) and builds the named one now.
    bool LoadScene(const std::string& name);
    // The same at the end of this frame (or of the next one, called between frames).
    bool LoadSceneAsync(const std::string& name);
    Scene& ActiveScene() { return *activeScene; }
    // Holds the objects that survive scene loads.
    Scene& PersistentScene() { return *persistentScene; }
    void DontDestroyOnLoad(GameObject& object);
    // (previous scene name, new scene name)
    Event<const std::string&, const std::string&> activeSceneChanged;

    // --- objects ---
    // Deep copy of the tree under the original's parent (or `parent`), out-of-play flag dropped.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec2 position, float rotation,
                            GameObject* parent = nullptr);
    // Destroyed at the end of this frame, or once `delay` seconds of game time have passed.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (T* t = activeScene->FindObjectOfType<T>(includeInactive))
            return t;
        return persistentScene->FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        auto out = activeScene->FindObjectsOfType<T>(includeInactive);
        for (T* t : persistentScene->FindObjectsOfType<T>(includeInactive))
            out.push_back(t);
        return out;
    }

    // --- systems ---
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    // Components in creation order; entries of destroyed ones are null until the frame ends.
    size_t LiveComponentCount() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    template <class Hook>
    void RunPhase(Hook hook, const char* name);
    void Call(Component& c, const char* hook, const std::function<void()>& fn);
    template <class F>
    void ForEachSystem(F&& fn);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestruction();
    void UnloadScene(Scene& scene);
    void DoLoadScene(const std::string& name);
    void Bury(std::unique_ptr<GameObject> object);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map,
                                                 std::vector<Component*>& copies);
    GameObject& InstantiateAt(const GameObject& original, GameObject* parent, const Vec2* position,
                              const float* rotation);

    EngineConfig config;
    Time time;
    Random random;
    RoutineScheduler routines;
    Settings settings;
    std::unique_ptr<PreferencesStore> prefs;
    std::map<std::string, SceneBuilder> sceneBuilders;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::optional<std::string> pendingSceneLoad;
    std::vector<Component*> components;
    std::vector<Handle<Component>> pendingStarts;
    std::vector<Handle<GameObject>> pendingDestroy;
    std::vector<Handle<Component>> pendingComponentDestroy;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroy;
    // Destroyed objects and left scenes, freed at the end of the frame: a hook that destroyed
    // them may still be running.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    bool shuttingDown = false;
    bool quitRequested = false;
};

// Shorthands on the live engine, as the game rules read.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component);

}  // namespace rv::platform
