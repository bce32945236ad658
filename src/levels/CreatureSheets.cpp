#include "levels/CreatureSheets.h"

#include <string_view>

#include "levels/FighterAnimations.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace rv {

using namespace platform;
using nlohmann::json;

namespace {

const json& Need(const json& object, const char* key, const std::string& sheet) {
    if (!object.is_object() || !object.contains(key))
        throw std::runtime_error("sheet \"" + sheet + "\" has no \"" + key + "\"");
    return object.at(key);
}

}  // namespace

std::shared_ptr<Sprite> Sheet::Frame(const std::string& name) const {
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : it->second;
}

Sheet SheetSet::Cut(const std::string& name, float pixelsPerUnit) const {
    if (!Has(name))
        throw std::runtime_error("unknown sheet \"" + name + "\"");
    const json& layout = layouts.at(name);
    const auto own = folders.find(name);
    const std::string& in = own == folders.end() ? folder : own->second;
    auto texture = assets.Load<Texture>(in + Need(layout, "file", name).get<std::string>());
    if (!texture)
        throw std::runtime_error("sheet \"" + name + "\" has no image");
    const int w = Need(layout, "frameWidth", name).get<int>();
    const int h = Need(layout, "frameHeight", name).get<int>();
    const int columns = Need(layout, "columns", name).get<int>();
    if (w <= 0 || h <= 0 || columns <= 0)
        throw std::runtime_error("sheet \"" + name + "\" has a bad layout");
    Sheet sheet;
    int i = 0;
    for (const json& frame : Need(layout, "frames", name)) {
        const std::string frameName = frame.get<std::string>();
        auto sprite =
            std::make_shared<Sprite>(texture, Sprite::PixelRect{(i % columns) * w, (i / columns) * h, w, h},
                                     Vec2{0.5f, 0.5f}, pixelsPerUnit);
        sprite->name = name + "/" + frameName;
        sheet.frames[frameName] = sprite;
        sheet.order.push_back(frameName);
        ++i;
    }
    if (sheet.order.empty())
        throw std::runtime_error("sheet \"" + name + "\" has no frames");
    return sheet;
}

std::shared_ptr<AnimatorController> CreatureSheets::Controller(const Sheet& sheet, const std::string& name) {
    // A fighter's sheet has its aim and strike too.
    if (auto fighter = FighterAnimations::Controller(sheet.frames, name))
        return fighter;
    static_assert(std::string_view(FighterAnimations::REMOVED_STATE) == REMOVED_STATE);
    using Params = std::vector<AnimatorController::Parameter>;
    using T = AnimatorController::ParameterType;
    using Mode = AnimatorController::Condition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    auto frames = [&](std::initializer_list<const char*> names) {
        std::vector<std::shared_ptr<Sprite>> out;
        for (const char* n : names)
            if (auto s = sheet.Frame(n))
                out.push_back(s);
        return out;
    };
    auto removed = [&](std::initializer_list<const char*> names) {
        c->states.push_back({REMOVED_STATE, 0.3f, false, 1.0f, frames(names)});
        c->transitions.push_back(
            {AnimatorController::ANY_STATE, REMOVED_STATE, {{"Remove"}}, std::nullopt, false});
    };
    if (sheet.Frame("fly0")) {
        // The raven: flying by default, standing once down.
        c->parameters =
            Params{{"Remove", T::trigger, 0.0f}, {"GoDown", T::trigger, 0.0f}, {"GoUp", T::trigger, 0.0f}};
        c->states.push_back({"Fly", 0.5f, true, 1.0f, frames({"fly0", "fly1", "fly2", "fly3"})});
        c->states.push_back({"Stand", 1.0f, true, 1.0f, frames({"stand"})});
        c->transitions.push_back({"Fly", "Stand", {{"GoDown"}}, std::nullopt, false});
        c->transitions.push_back({"Stand", "Fly", {{"GoUp"}}, std::nullopt, false});
        c->states.push_back({REMOVED_STATE, 0.5f, false, 1.0f, frames({"stand"})});
        c->transitions.push_back(
            {AnimatorController::ANY_STATE, REMOVED_STATE, {{"Remove"}}, std::nullopt, false});
        c->defaultState = "Fly";
        c->Validate();
        return c;
    }
    c->parameters = Params{{"Remove", T::trigger, 0.0f}, {"InFlight", T::boolean, 0.0f}};
    c->states.push_back({"Walk", 0.4f, true, 1.0f, frames({"walk0", "walk1", "walk2", "walk3"})});
    // A hopper's flight and a mole's time underground have frames of their own.
    auto toggled = [&](const char* boolean, const char* state, float length,
                       std::vector<std::shared_ptr<Sprite>> f) {
        if (f.empty())
            return;
        if (std::string(boolean) != "InFlight")
            c->parameters.push_back({boolean, T::boolean, 0.0f});
        c->states.push_back({state, length, true, 1.0f, std::move(f)});
        c->transitions.push_back({"Walk", state, {{boolean, Mode::isTrue, 0.0f}}, std::nullopt, false});
        c->transitions.push_back({state, "Walk", {{boolean, Mode::isFalse, 0.0f}}, std::nullopt, false});
    };
    toggled("InFlight", "Flight", 0.25f, frames({"flight0", "flight1", "flight2", "flight3"}));
    toggled("InGround", "Underground", 0.8f, frames({"ground0", "ground1"}));
    removed({"hit"});
    c->defaultState = "Walk";
    c->Validate();
    return c;
}

}  // namespace rv
