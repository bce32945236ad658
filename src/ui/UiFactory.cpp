#include "ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;

GameObject& UiFactory::Canvas(platform::Scene& scene, const std::string& name, Vec2 reference, int order) {
    GameObject& o = scene.CreateObject(name);
    auto& canvas = o.AddComponent<platform::Canvas>();
    canvas.referenceResolution = reference;
    canvas.sortingOrder = order;
    o.AddComponent<platform::RectTransform>();
    return o;
}

GameObject& UiFactory::Object(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                              Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<platform::RectTransform>().AnchorAt(anchor, position, size);
    return o;
}

platform::Text& UiFactory::Label(GameObject& parent, const std::string& name, const std::string& text,
                                 Vec2 anchor, Vec2 position, Vec2 size, int fontSize) {
    auto& t = Object(parent, name, anchor, position, size).AddComponent<platform::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

platform::Button& UiFactory::Button(GameObject& parent, const std::string& name, const std::string& label,
                                    Vec2 anchor, Vec2 position, Vec2 size, int fontSize) {
    GameObject& o = Object(parent, name, anchor, position, size);
    o.AddComponent<platform::Image>().color = {0.2f, 0.45f, 0.25f, 1.0f};
    auto& b = o.AddComponent<platform::Button>();
    // The caption is a text on a child of its own, stretched over the button, so it needs no size
    // or position here. Localize for buttons relies on finding it below the button.
    GameObject& l = o.CreateChild("Label");
    l.AddComponent<platform::RectTransform>().Stretch();
    auto& t = l.AddComponent<platform::Text>();
    t.text = label;
    t.fontSize = fontSize;
    return b;
}

GameObject& UiFactory::MenuScreen(platform::Scene& scene, const std::string& name,
                                  const std::string& titleKey, platform::Color backdrop) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<platform::Camera>().backgroundColor = {0.06f, 0.09f, 0.07f, 1.0f};
    GameObject& root = Canvas(scene, name);
    root.SetActive(false);
    GameObject& back = root.CreateChild("Backdrop");
    back.AddComponent<platform::RectTransform>().Stretch();
    back.AddComponent<platform::Image>().color = backdrop;
    Localize(Label(root, "Title", "", {0.5f, 1.0f}, {0.0f, -40.0f}, {1200.0f, 100.0f}, 72), titleKey);
    return root;
}

platform::Button& UiFactory::BackButton(GameObject& menu) {
    return Localize(Button(menu, "Back", "", {0.0f, 1.0f}, {40.0f, -40.0f}, {280.0f, 100.0f}, 44), "BACK");
}

platform::Text& UiFactory::Localize(platform::Text& text, const std::string& key) {
    platform::GameObject& o = text.Owner();
    auto* label = o.GetComponent<platform::LocalizedLabel>();
    // An existing label is reused, so a second call on the same text replaces the key and does not
    // add a second component writing to that text.
    if (!label)
        label = &o.AddComponent<platform::LocalizedLabel>();
    label->SetKey(key);
    return text;
}

platform::Button& UiFactory::Localize(platform::Button& button, const std::string& key) {
    // A button without a text is returned unchanged. For one made by Button above, the text found
    // is that of its "Label" child.
    if (auto* text = button.Owner().GetComponentInChildren<platform::Text>(true))
        Localize(*text, key);
    return button;
}

}  // namespace rv
