// How a renderer is drawn: a shader name, a tint colour, float properties and keywords.
// Two keywords have built-in effects on alpha:
//   "FLICKER_ON": blinks at `_FlickerRate` Hz (default 8) between full and `_FlickerAlpha` (0.2);
//   "FADE_ON":    fades to nothing over `_FadeDuration` seconds (default 1) from when it was enabled.
// Both run on scaled game time, so they stop while the game is paused.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/Color.h"

namespace rv::platform {

class Assets;

class Material {
public:
    static inline const std::string FLICKER_ON = "FLICKER_ON";
    static inline const std::string FADE_ON = "FADE_ON";
    static inline const std::string DEFAULT_SHADER = "Sprites/Default";

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    // A JSON file: {"shader": "...", "color": [r, g, b, a], "keywords": [...], "floats": {...}}.
    // Null and a logged error when it cannot be read.
    static std::shared_ptr<Material> Load(const std::filesystem::path& file);
    static std::shared_ptr<Material> LoadAsset(Assets& assets, const std::filesystem::path& file);

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    void SetKeyword(const std::string& keyword, bool on) {
        on ? EnableKeyword(keyword) : DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) > 0; }
    const std::set<std::string>& Keywords() const { return keywords; }

    float GetFloat(const std::string& property, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }

    // The alpha factor of the keyword effects at game time `now`.
    float EffectAlpha(double now) const;

    std::string name;
    std::string shader = DEFAULT_SHADER;
    Color color = Color::White();

private:
    std::set<std::string> keywords;
    std::map<std::string, double> enabledAt;
    std::map<std::string, float> floats;
};

}  // namespace rv::platform
