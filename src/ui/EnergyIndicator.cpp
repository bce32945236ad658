#include "ui/EnergyIndicator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "profile/EnergyManager.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 BAR_SIZE{70.0f, 360.0f};
constexpr Vec2 BOTTOM{0.5f, 0.0f};

std::shared_ptr<const platform::AnimatorController> Controller() {
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        using T = platform::AnimatorController::ParameterType;
        c->parameters = {{EnergyIndicator::PULSATE, T::boolean, 0.0f},
                         {EnergyIndicator::FADE_OUT, T::trigger, 0.0f}};
        c->states = {{"Idle", 1.0f, true, 1.0f, {}},
                     {"FadeOut", EnergyIndicator::FADE_SECONDS, false, 1.0f, {}}};
        c->defaultState = "Idle";
        platform::AnimatorController::Transition fade{
            platform::AnimatorController::ANY_STATE, "FadeOut", {}, {}, true};
        fade.conditions.push_back({EnergyIndicator::FADE_OUT});
        c->transitions = {fade, {"FadeOut", "Idle", {}, 1.0f, false}};
        c->Validate();
        return c;
    }();
    return controller;
}

platform::RectTransform* Rect(const platform::Handle<GameObject>& o) {
    GameObject* object = o.Get();
    return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

EnergyIndicator& EnergyIndicator::Build(GameObject& parent, Vec2 anchor, Vec2 position) {
    GameObject& root =
        UiFactory::Object(parent, OBJECT_NAME, anchor, position, {BAR_SIZE.x, BAR_SIZE.y + 140.0f});
    auto& indicator = root.AddComponent<EnergyIndicator>();
    GameObject& frame = UiFactory::Object(root, "Bar", BOTTOM, {0.0f, 0.0f}, BAR_SIZE);
    frame.AddComponent<platform::Image>().color = {0.12f, 0.12f, 0.16f, 0.9f};
    auto mask = [&](const char* name) -> GameObject& {
        GameObject& m = frame.CreateChild(name);
        auto& rect = m.AddComponent<platform::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = BOTTOM;
        rect.sizeDelta = BAR_SIZE;
        m.AddComponent<platform::RectMask2D>();
        return m;
    };
    GameObject& fill = mask("FillMask");
    GameObject& fillPicture = UiFactory::Object(fill, "Fill", BOTTOM, {0.0f, 0.0f}, BAR_SIZE);
    fillPicture.GetComponent<platform::RectTransform>()->pivot = BOTTOM;
    auto& fillImage = fillPicture.AddComponent<platform::Image>();
    fillImage.color = {0.3f, 0.85f, 0.95f, 1.0f};
    GameObject& fade = mask("FadeMask");
    GameObject& fadePicture = fade.CreateChild("Fade");
    fadePicture.AddComponent<platform::RectTransform>().Stretch();
    auto& fadeImage = fadePicture.AddComponent<platform::Image>();
    fadeImage.color = {1.0f, 0.95f, 0.6f, 1.0f};
    GameObject& iconObject = UiFactory::Object(root, "Icon", {0.5f, 1.0f}, {0.0f, -30.0f}, {60.0f, 60.0f});
    auto& iconImage = iconObject.AddComponent<platform::Image>();
    iconImage.color = {1.0f, 0.85f, 0.2f, 1.0f};
    indicator.valueText =
        UiFactory::Label(root, "Value", "", {0.5f, 1.0f}, {0.0f, -95.0f}, {160.0f, 60.0f}, 44);
    indicator.fillMask = fill;
    indicator.fillImage = fillImage;
    indicator.fadeMask = fade;
    indicator.fadeImage = fadeImage;
    indicator.icon = iconImage;
    root.AddComponent<platform::Animator>(Controller()).AddStateHook<EnergyFadeOut>("FadeOut");
    return indicator;
}

float EnergyIndicator::Height() const {
    const platform::RectTransform* rect = Rect(fillMask);
    if (!rect)
        return 0.0f;
    // The fill mask's full height is its picture's.
    const platform::Image* picture = fillImage.Get();
    const platform::RectTransform* full =
        picture ? picture->Owner().GetComponent<platform::RectTransform>() : nullptr;
    return full ? full->sizeDelta.y : rect->sizeDelta.y;
}

void EnergyIndicator::Draw() {
    const float scale = Owner().LocalScale().y;
    const float h = Height();
    topPadding = h * scale - h * scale / 100.0f * static_cast<float>(currentEnergy * PercentPerValue);
    if (platform::RectTransform* rect = Rect(fillMask))
        rect->sizeDelta.y = std::max(0.0f, h - topPadding / (scale == 0.0f ? 1.0f : scale));
}

void EnergyIndicator::WriteNumber() {
    if (platform::Text* text = valueText.Get())
        text->text = std::to_string(currentEnergy);
}

void EnergyIndicator::UpdateIndicator() {
    const EnergyManager* energy = EnergyManager::Instance();
    if (!energy)
        return;
    currentEnergy = energy->PlayerEnergy().energy;
    Draw();
    WriteNumber();
}

void EnergyIndicator::Start() {
    if (!EnergyManager::Instance())
        return;
    if (GameObject* fade = fadeMask.Get())
        fade->SetActive(false);
    UpdateIndicator();
}

void EnergyIndicator::Update() {
    const EnergyManager* energy = EnergyManager::Instance();
    if (energy && energy->PlayerEnergy().energy != currentEnergy)
        UpdateIndicator();
    const auto* animator = Owner().GetComponent<platform::Animator>();
    if (platform::Image* picture = icon.Get()) {
        // A pulse of the icon while a video is offered for missing energy.
        const bool pulsate = animator && animator->GetBool(PULSATE);
        const float t = static_cast<float>(GetEngine().GetTime().UnscaledNow());
        picture->color.a = pulsate ? 0.5f + 0.5f * std::fabs(std::sin(t * 6.0f)) : 1.0f;
    }
    if (platform::Image* fade = fadeImage.Get(); fade && animator && animator->IsInState("FadeOut"))
        fade->color.a = std::clamp(1.0f - animator->NormalizedTime(), 0.0f, 1.0f);
}

void EnergyIndicator::ReduceEnergy(int32_t amount) {
    const float oldTop = topPadding;
    currentEnergy = std::max(0, currentEnergy - amount);
    if (EnergyManager* energy = EnergyManager::Instance())
        energy->SetPlayerEnergy(currentEnergy);
    Draw();
    StartRoutine(WriteNumberLater());
    // The band between the old and the new level.
    if (platform::RectTransform* band = Rect(fadeMask)) {
        const float h = Height();
        band->sizeDelta.y = std::max(0.0f, topPadding - oldTop);
        band->anchoredPosition.y = h - topPadding;
        fadeMask->SetActive(true);
        if (platform::Image* fade = fadeImage.Get())
            fade->color.a = 1.0f;
    }
    if (auto* animator = Owner().GetComponent<platform::Animator>())
        animator->SetTrigger(FADE_OUT);
}

platform::Routine EnergyIndicator::WriteNumberLater() {
    co_await platform::WaitSeconds(NUMBER_DELAY);
    WriteNumber();
}

void EnergyIndicator::Recharge() {
    currentEnergy = EnergyManager::MAX_ENERGY;
    if (EnergyManager* energy = EnergyManager::Instance())
        energy->SetPlayerEnergy(currentEnergy);
    WriteNumber();
    Draw();
}

void EnergyIndicator::RemapReferences(const platform::CloneMap& map) {
    map.Remap(fadeMask);
    map.Remap(fadeImage);
    map.Remap(fillMask);
    map.Remap(fillImage);
    map.Remap(valueText);
    map.Remap(icon);
}

void EnergyFadeOut::OnStateExit(platform::Animator& animator, const platform::StateInfo&) {
    if (const auto* indicator = animator.Owner().GetComponent<EnergyIndicator>())
        if (GameObject* mask = indicator->fadeMask.Get())
            mask->SetActive(false);
}

}  // namespace rv
