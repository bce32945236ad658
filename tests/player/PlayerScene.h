// A level scene built in code: a level with a score bar, a 10 x 8 map, and the player (body,
// collider, sprite, movement, sounds) with the look of character 1 under it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/Layers.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/ui/AxisSource.h"
#include "player/IProgressBar.h"
#include "player/Player.h"
#include "player/PlayerMove.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"

namespace rv::test {

// Reports the fixed ID "Level1", the key under which the Survive tests look up this level's stats
// in the profile.
class TestLevel : public platform::ComponentOf<TestLevel, Level> {
public:
    std::string LevelID() const override { return "Level1"; }
};

// Records calls in order instead of drawing a bar, so a test can check both the score sent and
// whether the change was animated.
class FakeBar : public platform::ComponentOf<FakeBar>, public IProgressBar {
public:
    void SetScore(int32_t score, bool animated) override { calls.push_back({score, animated}); }
    struct Call {
        int32_t score;
        bool animated;
    };
    std::vector<Call> calls;
};

// Returns whatever a test has written to h and v. Both start at zero, so the player gets no
// steering input by default.
class FakeStick : public platform::ComponentOf<FakeStick>, public platform::AxisSource {
public:
    platform::Vec2 Vector() const override { return {h, v}; }
    float h = 0.0f, v = 0.0f;
};

class PlayerScene : public EngineTest {
protected:
    static constexpr int MAP_WIDTH = 10;
    static constexpr int MAP_HEIGHT = 8;

    // Each test starts with a Story scene. One that needs another mode calls Build again, which
    // replaces this scene.
    PlayerScene() { Build(PlayMode::Story); }

    // A fresh level scene: a new run. The previous one, if any, is destroyed first.
    // `dress` gets the look of character 1 before the player exists.
    void Build(PlayMode mode, platform::Vec2 at = {5.0f, -4.0f},
               const std::function<void(platform::GameObject&)>& dress = {}) {
        // Both pointers are null on the first call, so nothing is destroyed then. On later calls,
        // pointers a test saved from the earlier scene must not be used once Build has run.
        if (levelObject)
            E().Destroy(*levelObject);
        if (mapObject)
            E().Destroy(*mapObject);
        // Lets a frame pass between destroying the old objects and creating the new ones, so that
        // the two scenes do not overlap.
        Frames(1);
        mapObject = &S().CreateObject("Map");
        auto tiled = std::make_shared<platform::TiledMap>();
        tiled->width = MAP_WIDTH;
        tiled->height = MAP_HEIGHT;
        map = &mapObject->AddComponent<platform::TiledMapComponent>(tiled);

        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<TestLevel>();
        // The mode is set before the player is added, so the player never runs in this level under
        // another mode.
        level->SetPlayMode(mode);
        level->fadedObstacleMaterial = std::make_shared<platform::Material>("Faded");
        bar = &levelObject->AddComponent<FakeBar>();
        popupTemplate = &S().CreateTemplate("Popup");
        popupTemplate->AddComponent<platform::TextRenderer>();

        // The player has to be a child of the level object. Elsewhere it logs a set-up error, as
        // SetUpFaultsStopThePlayer checks.
        platform::GameObject& p = levelObject->CreateChild("Player");
        p.SetPosition(at);
        platform::ObjectLayer::Set(p, Layers::PLAYER_LAYER);
        body = &p.AddComponent<platform::Rigidbody>();
        body->SetConstraints(platform::Rigidbody::FREEZE_ROTATION);
        p.AddComponent<platform::CircleCollider>(0.5f);
        renderer = &p.AddComponent<platform::SpriteRenderer>();
        // The child's name is the character number. It must exist before Player is added, or
        // Player reports that character 1 has no child.
        platform::GameObject& look = p.CreateChild("1");
        look.SetActive(false);
        if (dress)
            dress(look);
        p.CreateChild("11").SetActive(false);
        stick = &p.AddComponent<FakeStick>();
        move = &p.AddComponent<PlayerMove>();
        // The links of the movement script are filled in after it is added but before the frame at
        // the end of Build, so it has them when that frame runs.
        move->MapContainer = *mapObject;
        move->joystick = *stick;
        move->abilityTimer = abilityTimer;
        player = &p.AddComponent<Player>();
        player->textPopup = *popupTemplate;
        // One frame runs so that the test meets components that have already been through their
        // first update.
        Frames(1);
    }

    PlayerInfo& Profile() { return PlayerData::Instance().player; }
    platform::GameObject& PlayerObject() { return player->Owner(); }
    // Runs until the size change has reached the object (0.1 s, then 0.1 s more).
    void SettleSize() { Frames(15); }

    // Given to the movement script of the next Build.
    platform::Handle<platform::Component> abilityTimer;
    // These are plain pointers to objects the engine owns. Each Build sets them again, and they
    // are valid only as long as that scene and its engine exist.
    platform::GameObject* levelObject = nullptr;
    platform::GameObject* mapObject = nullptr;
    platform::GameObject* popupTemplate = nullptr;
    platform::TiledMapComponent* map = nullptr;
    TestLevel* level = nullptr;
    FakeBar* bar = nullptr;
    FakeStick* stick = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::SpriteRenderer* renderer = nullptr;
    PlayerMove* move = nullptr;
    Player* player = nullptr;
};

}  // namespace rv::test
