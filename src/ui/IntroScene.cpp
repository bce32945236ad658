#include "ui/IntroScene.h"

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/IntroCanvas.h"
#include "ui/UiFactory.h"

namespace rv {

IntroCanvas& IntroScene::Build(platform::Scene& scene, const std::string& textKey,
                               const std::string& nextScene, const std::string& prevScene,
                               const std::string& picture) {
    platform::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<platform::Camera>().backgroundColor = {0.05f, 0.07f, 0.06f, 1.0f};
    platform::GameObject& root = UiFactory::Canvas(scene, "IntroCanvas");
    root.SetActive(false);
    platform::GameObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<platform::RectTransform>().Stretch();
    backdrop.AddComponent<platform::Image>().color = {0.09f, 0.14f, 0.1f, 1.0f};
    if (!picture.empty()) {
        platform::GameObject& art =
            UiFactory::Object(root, "Picture", {0.5f, 0.5f}, {0.0f, 230.0f}, {760.0f, 380.0f});
        auto& image = art.AddComponent<platform::Image>();
        image.sprite = platform::Assets::Of(scene.GetEngine()).Load<platform::Sprite>(picture);
        image.raycastTarget = false;
        // A missing picture leaves its place empty rather than a white box.
        if (!image.sprite)
            art.SetActive(false);
    }
    const platform::Vec2 textAt =
        picture.empty() ? platform::Vec2{0.0f, 120.0f} : platform::Vec2{0.0f, -90.0f};
    const platform::Vec2 textSize =
        picture.empty() ? platform::Vec2{1500.0f, 400.0f} : platform::Vec2{1600.0f, 240.0f};
    platform::Text& text =
        UiFactory::Localize(UiFactory::Label(root, "Text", "", {0.5f, 0.5f}, textAt, textSize, 44), textKey);
    text.wrap = true;
    auto& intro = root.AddComponent<IntroCanvas>();
    intro.nextScene = nextScene;
    intro.prevScene = prevScene;
    intro.goNext = UiFactory::Localize(
        UiFactory::Button(root, "Confirm", "", {0.5f, 0.5f}, {0.0f, -320.0f}, {420.0f, 120.0f}, 52), "PLAY");
    intro.goBack = UiFactory::Localize(
        UiFactory::Button(root, "Back", "", {0.0f, 1.0f}, {40.0f, -40.0f}, {280.0f, 100.0f}, 44), "BACK");
    root.SetActive(true);
    return intro;
}

}  // namespace rv
