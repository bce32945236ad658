#include "levels/Level5Outro.h"

#include "levels/Level.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/IntroCanvas.h"
#include "ui/IntroScene.h"
#include "ui/UiFactory.h"

namespace rv {

void Level5Outro::Build(platform::Scene& scene) {
    IntroCanvas& outro = IntroScene::Build(scene, TEXT_KEY, Level::NEXT_SCENE, Level::NEXT_SCENE);
    // Only onward from here.
    if (platform::Button* back = outro.goBack.Get())
        back->Owner().SetActive(false);
    if (platform::Button* next = outro.goNext.Get())
        UiFactory::Localize(*next, "CONTINUE");
    // A missing picture leaves the text on its own.
    if (auto texture = platform::Assets::Of(scene.GetEngine()).Load<platform::Texture>(ART)) {
        platform::GameObject& art = outro.Owner().CreateChild("Art");
        auto& rect = art.AddComponent<platform::RectTransform>();
        rect.anchoredPosition = {0.0f, 390.0f};
        rect.sizeDelta = {250.0f, 250.0f};
        art.AddComponent<platform::Image>().sprite = std::make_shared<platform::Sprite>(texture);
    }
}

}  // namespace rv
