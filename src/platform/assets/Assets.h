// Assets by address: a path relative to one of the asset folders ("demo/hero.png"; a leading
// "Assets/" is dropped). Loaded once and kept; synchronously, or asynchronously on a later
// frame with failure reported as a null result.
//
// An asset type T provides `static std::shared_ptr<T> LoadAsset(Assets&, const std::filesystem::path&)`
// (Texture, Sprite, Material, Font, AudioClip, AnimatorController do).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/AssetRequest.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"

namespace rv::platform {

class Engine;

class Assets final : public EngineSystem {
public:
    static Assets& Of(Engine& engine);
    // Searches the game's asset folder, then the system's DejaVu fonts.
    explicit Assets(Engine& engine);

    Engine& GetEngine() const { return engine; }
    // Searched before the others.
    void AddRoot(std::filesystem::path root) { roots.insert(roots.begin(), std::move(root)); }
    const std::vector<std::filesystem::path>& Roots() const { return roots; }
    std::optional<std::filesystem::path> Resolve(const std::string& address) const;

    // Null (and a logged error) when the address names nothing loadable.
    template <class T>
    std::shared_ptr<T> Load(const std::string& address) {
        const Key key{std::type_index(typeid(T)), Normalise(address)};
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<T>(it->second);
        auto file = Resolve(key.second);
        if (!file) {
            Log::Error("Asset not found: '" + address + "'");
            return nullptr;
        }
        std::shared_ptr<T> asset = T::LoadAsset(*this, *file);
        if (asset)
            cache[key] = asset;
        return asset;
    }

    // Completes at the start of a later frame; `done` gets the asset, or null on failure.
    template <class T>
    std::shared_ptr<const AssetRequest<T>> LoadAsync(const std::string& address,
                                                     std::function<void(std::shared_ptr<T>)> done = {}) {
        auto request = std::make_shared<AssetRequest<T>>(address);
        pending.push_back({RequestFrame(), [this, request, done = std::move(done)] {
                               request->result = Load<T>(request->address);
                               request->done = true;
                               if (done)
                                   done(request->result);
                           }});
        return request;
    }

    size_t PendingCount() const { return pending.size(); }
    bool IsCached(const std::string& address) const;
    // Drops every cached asset (live users keep theirs).
    void ClearCache() { cache.clear(); }

    void BeginFrame(Engine&) override;

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::string Normalise(const std::string& address);
    uint64_t RequestFrame() const;
    struct Pending {
        uint64_t frame;
        std::function<void()> run;
    };

    Engine& engine;
    std::vector<std::filesystem::path> roots;
    std::map<Key, std::shared_ptr<void>> cache;
    std::vector<Pending> pending;
};

}  // namespace rv::platform
