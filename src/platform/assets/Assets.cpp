/*
 * Finds asset files under a list of root folders and completes asynchronous loads. LoadAsync in
 * the header queues work stamped with the current frame number, and BeginFrame runs it once a
 * later frame starts.
 */
#include "platform/assets/Assets.h"

#include "platform/core/Engine.h"

namespace rv::platform {

namespace {
constexpr const char* SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu";
}

Assets& Assets::Of(Engine& engine) {
    if (auto* a = engine.GetSystem<Assets>())
        return *a;
    return engine.AddSystem<Assets>(engine);
}

Assets::Assets(Engine& engine_) : engine(engine_), roots{RAVENOUS_ASSETS_DIR, SYSTEM_FONTS} {}

std::string Assets::Normalise(const std::string& address) {
    // "Assets/demo/a.png" and "demo/a.png" become the same address and so share one cache entry
    // per type.
    static const std::string PREFIX = "Assets/";
    return address.rfind(PREFIX, 0) == 0 ? address.substr(PREFIX.size()) : address;
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& address) const {
    std::string a = Normalise(address);
    if (a.empty())
        return std::nullopt;
    std::filesystem::path p(a);
    // Passing an error code makes a file system error count as not found instead of throwing.
    std::error_code ec;
    if (p.is_absolute())
        return std::filesystem::is_regular_file(p, ec) ? std::optional(p) : std::nullopt;
    // The first root holding the file wins, so the order of roots decides between equal names.
    for (const auto& root : roots) {
        auto candidate = root / p;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

bool Assets::IsCached(const std::string& address) const {
    std::string a = Normalise(address);
    for (const auto& [key, value] : cache)
        if (key.second == a)
            return true;
    return false;
}

uint64_t Assets::RequestFrame() const {
    return engine.GetTime().FrameCount();
}

void Assets::BeginFrame(Engine& e) {
    // Only requests of earlier frames complete; those made now (or by these callbacks) wait.
    const uint64_t frame = e.GetTime().FrameCount();
    // Due requests are moved out before they run, because a callback may call LoadAsync and add to
    // pending, which must not change while it is being walked.
    std::vector<Pending> due;
    std::erase_if(pending, [&](Pending& p) {
        if (p.frame >= frame)
            return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due)
        p.run();
}

}  // namespace rv::platform
