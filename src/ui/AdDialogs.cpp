#include "ui/AdDialogs.h"

#include "ads/AdManagerDialogs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};
// Over the level's own panels, under the stand-in video.
constexpr int ORDER = 50;

GameObject& Panel(GameObject& root, const char* name, const char* textKey) {
    GameObject& panel = root.CreateChild(name);
    panel.AddComponent<platform::RectTransform>().Stretch();
    GameObject& box = UiFactory::Object(panel, "Box", CENTRE, {0.0f, 0.0f}, {1200.0f, 560.0f});
    box.AddComponent<platform::Image>().color = {0.1f, 0.16f, 0.12f, 0.97f};
    UiFactory::Localize(UiFactory::Label(panel, "Text", "", CENTRE, {0.0f, 90.0f}, {1100.0f, 260.0f}, 44),
                        textKey)
        .wrap = true;
    panel.SetActive(false);
    return panel;
}

}  // namespace

GameObject& AdDialogs::BuildTemplate(platform::Scene& scene) {
    GameObject& root = scene.CreateTemplate("AdManagerDialogs");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.sortingOrder = ORDER;
    root.AddComponent<platform::RectTransform>();
    GameObject& dim = root.CreateChild("Dim");
    dim.AddComponent<platform::RectTransform>().Stretch();
    dim.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};
    auto& dialogs = root.AddComponent<AdManagerDialogs>();
    auto button = [](GameObject& panel, const char* name, const char* key, float x) {
        return platform::Handle<platform::Button>(UiFactory::Localize(
            UiFactory::Button(panel, name, "", CENTRE, {x, -160.0f}, {400.0f, 110.0f}, 40), key));
    };
    // The two offers: watch, or decline (the panel goes and the requester hears "no").
    for (auto [field, name, key] :
         {std::tuple{&dialogs.watchAdAlert, "WatchAdAlert", "AD_UNLOCK_OFFER"},
          std::tuple{&dialogs.alertNoEnergy, "AlertNoEnergy", "AD_NO_ENERGY_OFFER"}}) {
        GameObject& panel = Panel(root, name, key);
        *field = panel;
        dialogs.watchButtons.push_back(button(panel, WATCH_BUTTON, "AD_WATCH", -240.0f));
        dialogs.closeButtons.push_back(button(panel, DECLINE_BUTTON, "AD_DECLINE", 240.0f));
    }
    for (auto [field, name] : {std::pair{&dialogs.watchAdNoInternet, "WatchAdNoInternet"},
                               std::pair{&dialogs.alertNoInternet, "AlertNoInternet"}}) {
        GameObject& panel = Panel(root, name, "CHECK_INTERNET_CONNECTION");
        *field = panel;
        dialogs.closeButtons.push_back(button(panel, OK_BUTTON, "OK_BUTTON", 0.0f));
    }
    GameObject& loading = Panel(root, "LoadingAd", "AD_LOADING");
    dialogs.loadingAd = loading;
    dialogs.closeButtons.push_back(button(loading, CANCEL_BUTTON, "AD_CANCEL", 0.0f));
    return root;
}

}  // namespace rv
