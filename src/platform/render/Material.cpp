/*
 * Builds materials from JSON and turns their keywords into an alpha factor over time. Enabling a
 * keyword stores the game time beside it, and EffectAlpha measures from that time, so its caller
 * passes only the current time. Keywords and their start times are changed together and must stay
 * in step, because EffectAlpha looks the time up with at().
 */
#include "platform/render/Material.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv::platform {

namespace {
// Reads 0 without a current engine, so a material can be made before one exists.
double GameNow() {
    return Engine::HasCurrent() ? Engine::Current().GetTime().Now() : 0.0;
}
}  // namespace

std::shared_ptr<Material> Material::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Material: cannot open '" + file.string() + "'");
        return nullptr;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        auto m = std::make_shared<Material>(j.value("shader", DEFAULT_SHADER));
        m->name = j.value("name", file.stem().string());
        if (j.contains("color")) {
            const auto& c = j["color"];
            // Three channels are required, as at() throws on a shorter array; alpha defaults to 1.
            m->color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                        c.size() > 3 ? c.at(3).get<float>() : 1.0f};
        }
        if (auto f = j.find("floats"); f != j.end())
            for (auto it = f->begin(); it != f->end(); ++it)
                m->SetFloat(it.key(), it->get<float>());
        // A keyword from the file starts its clock at load.
        if (auto k = j.find("keywords"); k != j.end())
            for (const auto& word : *k)
                m->EnableKeyword(word.get<std::string>());
        return m;
    } catch (const std::exception& e) {
        Log::Error("Material: bad file '" + file.string() + "': " + e.what());
        return nullptr;
    }
}

void Material::EnableKeyword(const std::string& keyword) {
    // Re-enabling keeps the effect's clock running, so a per-frame "keep it on" does not restart it.
    if (keywords.insert(keyword).second)
        enabledAt[keyword] = GameNow();
}

void Material::DisableKeyword(const std::string& keyword) {
    keywords.erase(keyword);
    enabledAt.erase(keyword);
}

float Material::GetFloat(const std::string& property, float defaultValue) const {
    auto it = floats.find(property);
    return it == floats.end() ? defaultValue : it->second;
}

float Material::EffectAlpha(double now) const {
    float alpha = 1.0f;
    if (IsKeywordEnabled(FLICKER_ON)) {
        double rate = std::max(0.01f, GetFloat("_FlickerRate", 8.0f));
        double t = (now - enabledAt.at(FLICKER_ON)) * rate;
        // The first half of each cycle is full, the second dim: at 8 Hz, 0.1 s gives t = 0.8, so
        // alpha becomes 0.2.
        if (t - std::floor(t) >= 0.5)
            alpha *= GetFloat("_FlickerAlpha", 0.2f);
    }
    if (IsKeywordEnabled(FADE_ON)) {
        float duration = GetFloat("_FadeDuration", 1.0f);
        // A duration of 0 or less counts as finished; with 2 seconds, 0.5 s in gives t = 0.25 and
        // a factor of 0.75.
        float t = duration > 0 ? static_cast<float>(now - enabledAt.at(FADE_ON)) / duration : 1.0f;
        alpha *= std::clamp(1.0f - t, 0.0f, 1.0f);
    }
    return alpha;
}

std::shared_ptr<Material> Material::LoadAsset(Assets&, const std::filesystem::path& file) {
    return Load(file);
}

}  // namespace rv::platform
