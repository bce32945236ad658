/*
 * Holds texts in order of arrival and turns the front one into a scene object when no earlier one
 * is left. ShowNext shows at most one text per call, so it has to be called repeatedly to empty
 * the queue.
 */
#include "player/PlayerPopUps.h"

#include "fx/PopUp.h"
#include "platform/core/Engine.h"
#include "platform/render/TextRenderer.h"

namespace rv {

void PlayerPopUps::Queue(std::string text, platform::Color color) {
    queue.emplace_back(std::move(text), color);
}

void PlayerPopUps::ShowNext(platform::GameObject& player, const platform::GameObject* prototype) {
    if (queue.empty() || current)
        return;
    auto [text, color] = std::move(queue.front());
    // The text leaves the queue before the prototype is checked, so without a prototype it is
    // dropped.
    queue.pop_front();
    if (!prototype)
        return;
    platform::GameObject& copy = player.GetEngine().Instantiate(*prototype, player.Position().XY(), 0.0f);
    if (auto* label = copy.GetComponentInChildren<platform::TextRenderer>()) {
        label->text = text;
        label->color = color;
    }
    PopUp* popUp = copy.GetComponent<PopUp>();
    if (!popUp)
        popUp = &copy.AddComponent<PopUp>();
    popUp->target = player;
    current = copy;
}

}  // namespace rv
