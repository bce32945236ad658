/*
 * Builds an intro scene from nothing but its arguments: a camera, a stretched backdrop, a wrapped
 * text and two localised buttons, all handed to one IntroCanvas. Scene names and buttons are
 * stored on that component, which is returned by reference.
 */
#include "ui/IntroScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/IntroCanvas.h"
#include "ui/UiFactory.h"

namespace rv {

IntroCanvas& IntroScene::Build(platform::Scene& scene, const std::string& textKey,
                               const std::string& nextScene, const std::string& prevScene) {
    platform::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<platform::Camera>().backgroundColor = {0.05f, 0.07f, 0.06f, 1.0f};
    platform::GameObject& root = UiFactory::Canvas(scene, "IntroCanvas");
    // The canvas stays inactive while it is filled. It is switched on again at the end, once both
    // scene names and both buttons are set, so activation finds IntroCanvas fully wired. Keep new
    // children and fields between the two calls.
    root.SetActive(false);
    platform::GameObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<platform::RectTransform>().Stretch();
    backdrop.AddComponent<platform::Image>().color = {0.09f, 0.14f, 0.1f, 1.0f};
    platform::Text& text = UiFactory::Localize(
        UiFactory::Label(root, "Text", "", {0.5f, 0.5f}, {0.0f, 120.0f}, {1500.0f, 400.0f}, 48), textKey);
    text.wrap = true;
    auto& intro = root.AddComponent<IntroCanvas>();
    intro.nextScene = nextScene;
    intro.prevScene = prevScene;
    intro.goNext = UiFactory::Localize(
        UiFactory::Button(root, "Confirm", "", {0.5f, 0.5f}, {0.0f, -240.0f}, {420.0f, 120.0f}, 52), "PLAY");
    intro.goBack = UiFactory::Localize(
        UiFactory::Button(root, "Back", "", {0.0f, 1.0f}, {40.0f, -40.0f}, {280.0f, 100.0f}, 44), "BACK");
    root.SetActive(true);
    return intro;
}

}  // namespace rv
