#include "ui/LoadingScreen.h"

#include <algorithm>

#include "net/LoadingGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::GameObject;

const char* LoadingScreen::StatusKey(float progress) {
    if (progress < LoadingGame::THIRD)
        return "LOADING_LOGIN";
    if (progress < 2 * LoadingGame::THIRD)
        return "LOADING_UPLOAD";
    return "LOADING_DOWNLOAD";
}

LoadingScreen& LoadingScreen::Build(platform::Scene& scene, LoadingGame& game) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<platform::Camera>().backgroundColor = {0.05f, 0.07f, 0.06f, 1.0f};
    GameObject& root = UiFactory::Canvas(scene, LoadingGame::SCENE);
    GameObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<platform::RectTransform>().Stretch();
    backdrop.AddComponent<platform::Image>().color = {0.09f, 0.14f, 0.1f, 1.0f};
    UiFactory::Localize(
        UiFactory::Label(root, "Title", "", {0.5f, 0.5f}, {0.0f, 200.0f}, {1400.0f, 200.0f}, 150),
        "GAME_TITLE");
    auto& screen = root.AddComponent<LoadingScreen>();
    screen.loading = game;
    GameObject& track = UiFactory::Object(root, "Progress", {0.5f, 0.5f}, {0.0f, -120.0f}, {1100.0f, 44.0f});
    track.AddComponent<platform::Image>().color = {0.2f, 0.25f, 0.22f, 1.0f};
    GameObject& fill = track.CreateChild("Fill");
    fill.AddComponent<platform::RectTransform>().Stretch();
    auto& image = fill.AddComponent<platform::Image>();
    image.color = {0.45f, 0.8f, 0.35f, 1.0f};
    image.type = platform::Image::Type::filled;
    image.fillAmount = 0.0f;
    screen.bar = image;
    platform::Text& text = UiFactory::Localize(
        UiFactory::Label(root, "Status", "", {0.5f, 0.5f}, {0.0f, -210.0f}, {1400.0f, 80.0f}, 44),
        StatusKey(0.0f));
    screen.status = *text.Owner().GetComponent<platform::LocalizedLabel>();
    return screen;
}

void LoadingScreen::Update() {
    const auto* game = dynamic_cast<const LoadingGame*>(loading.Get());
    if (!game)
        return;
    const float progress = std::clamp(game->Progress(), 0.0f, 1.0f);
    if (platform::Image* image = bar.Get())
        image->fillAmount = progress;
    if (platform::LocalizedLabel* label = status.Get(); label && label->key != StatusKey(progress))
        label->SetKey(StatusKey(progress));
}

void LoadingScreen::RemapReferences(const platform::CloneMap& map) {
    map.Remap(loading);
    map.Remap(bar);
    map.Remap(status);
}

}  // namespace rv
