/*
 * Builds the whole demo in one pass: camera, floor, walls, pads, masked window, hero and title.
 * Small helpers create the sprites and wall tiles, and everything else is set up in place. The
 * objects meet through shared values rather than direct references: sorting layer names order the
 * drawing, physics layers decide what the hero can walk through, and the hero and pads find their
 * sibling components at run time.
 */
#include "app/DemoScene.h"

#include "app/DemoHero.h"
#include "app/DemoPad.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace rv::app {

using namespace platform;

namespace {
// Wall centres lie at x = -9 and 9 and at y = -5 and 5, around an arena centred on the origin.
constexpr int HALF_WIDTH = 9;
constexpr int HALF_HEIGHT = 5;
// The see-through wall's physics layer: switched off against the hero's.
constexpr int GHOST_LAYER = 8;

// The renderer is returned so that callers can go on to change its material or masking.
SpriteRenderer& AddSprite(GameObject& o, Assets& assets, const char* address, const char* layer,
                          int order = 0) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = assets.Load<Sprite>(address);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

GameObject& AddWall(Scene& scene, GameObject& parent, Assets& assets, Vec2 at) {
    GameObject& w = scene.CreateObject("Wall", &parent);
    w.SetPosition(at);
    AddSprite(w, assets, "demo/wall.png", "Walls");
    w.AddComponent<BoxCollider>();
    return w;
}
}  // namespace

void BuildDemoScene(Scene& scene) {
    Engine& engine = scene.GetEngine();
    Assets& assets = Assets::Of(engine);
    RenderSystem& render = RenderSystem::Of(engine);
    // Every sortingLayerName used below has to be one of these names.
    render.Layers().Set({"Background", "Default", "Walls", "Actors", "Overlay"});

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    auto& camera = cam.AddComponent<Camera>();
    // This is half the visible height, so the view spans 12 units and leaves one unit beyond the
    // wall centres above and below.
    camera.orthographicSize = 6.0f;
    camera.backgroundColor = {0.08f, 0.09f, 0.12f, 1.0f};

    GameObject& floor = scene.CreateObject("Floor");
    auto& floorSprite = floor.AddComponent<SpriteRenderer>();
    // The floor is 18 by 10, the distance between opposite wall centres, so its edges end beneath
    // the wall tiles.
    floorSprite.size = {2.0f * HALF_WIDTH, 2.0f * HALF_HEIGHT};
    floorSprite.color = {0.16f, 0.24f, 0.17f, 1.0f};
    floorSprite.sortingLayerName = "Background";

    // The arena: a ring of wall tiles and two blocks inside.
    GameObject& walls = scene.CreateObject("Walls");
    // The top and bottom rows include the corners: 19 columns, 38 tiles.
    for (int x = -HALF_WIDTH; x <= HALF_WIDTH; ++x) {
        AddWall(scene, walls, assets, {static_cast<float>(x), static_cast<float>(HALF_HEIGHT)});
        AddWall(scene, walls, assets, {static_cast<float>(x), static_cast<float>(-HALF_HEIGHT)});
    }
    // The side columns run from -4 to 4 because the rows already hold the corners; starting at -5
    // would stack two walls there.
    for (int y = -HALF_HEIGHT + 1; y < HALF_HEIGHT; ++y) {
        AddWall(scene, walls, assets, {static_cast<float>(-HALF_WIDTH), static_cast<float>(y)});
        AddWall(scene, walls, assets, {static_cast<float>(HALF_WIDTH), static_cast<float>(y)});
    }
    for (Vec2 at : {Vec2{-2, 1}, Vec2{-2, 0}, Vec2{-1, 0}, Vec2{5, -2}, Vec2{6, -2}})
        AddWall(scene, walls, assets, at);

    // A see-through wall the creature walks through: a layer pair that does not collide.
    PhysicsWorld::Of(engine).IgnoreLayerCollision(GHOST_LAYER, DemoHero::LAYER);
    GameObject& ghosts = scene.CreateObject("GhostWall");
    for (int y = -1; y <= 2; ++y) {
        GameObject& g = scene.CreateObject("Ghost", &ghosts);
        g.SetPosition(Vec2{2.0f, static_cast<float>(y)});
        AddSprite(g, assets, "demo/ghost.png", "Walls");
        // The layer has to be the one named in the ignored pair, or these colliders would block
        // the hero like any other wall.
        ObjectLayer::Set(g, GHOST_LAYER);
        g.AddComponent<BoxCollider>();
    }

    auto flash = assets.Load<Material>("demo/flash.mat");
    for (Vec2 at : {Vec2{-5, 3}, Vec2{0, -2.5f}, Vec2{6, 2}}) {
        GameObject& pad = scene.CreateObject("Pad");
        pad.SetPosition(at);
        pad.SetLocalScale({1.5f, 1.5f, 1.0f});
        // The material is loaded once and handed to all three pads.
        AddSprite(pad, assets, "demo/pad.png", "Default").SetSharedMaterial(flash);
        // As a trigger the circle reports the hero to DemoPad::OnTriggerEnter without stopping it.
        pad.AddComponent<CircleCollider>(0.45f).SetTrigger(true);
        pad.AddComponent<DemoPad>();
    }

    // A window in the corner shows a striped pattern only inside its mask.
    GameObject& window = scene.CreateObject("MaskWindow");
    window.SetPosition(Vec2{6.5f, -3.5f});
    auto& mask = window.AddComponent<SpriteMask>();
    mask.size = {3.0f, 1.4f};
    GameObject& pattern = scene.CreateObject("Pattern", &window);
    // The pattern is scaled beyond the 3 by 1.4 mask, so that the mask does the cutting.
    pattern.SetLocalScale({5.0f, 3.0f, 1.0f});
    auto& stripes = AddSprite(pattern, assets, "demo/stripes.png", "Background", 1);
    stripes.maskInteraction = Renderer::MaskInteraction::visibleInsideMask;
    // The window's outline, one edge per turn. Around the centre (6.5, -3.5) the half size (1.5,
    // 0.7) gives corners from (5, -4.2) to (8, -2.8), and the modulo joins the last corner back to
    // the first. The points are computed once here, so moving the window later would leave the
    // outline behind.
    for (int i = 0; i < 4; ++i) {
        Vec2 h = mask.size * 0.5f;
        Vec2 c = window.Position().XY();
        Vec2 corners[4] = {c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y},
                           c + Vec2{-h.x, h.y}};
        render.Debug().AddToList({Vec3(corners[i]), Vec3(corners[(i + 1) % 4]), Color::Yellow()});
    }

    GameObject& hero = scene.CreateObject("Hero");
    hero.SetPosition(Vec2{-6.0f, -1.5f});
    // This is the other half of the ignored layer pair; on another layer the hero would bump into
    // the ghost wall.
    ObjectLayer::Set(hero, DemoHero::LAYER);
    hero.SetLocalScale({1.4f, 1.4f, 1.0f});
    AddSprite(hero, assets, "demo/hero_idle0.png", "Actors");
    hero.AddComponent<Animator>(assets.Load<AnimatorController>("demo/hero.controller.json"));
    auto& sound = hero.AddComponent<AudioSource>();
    // DemoHero plays whatever clip is set here when it bumps into something.
    sound.clip = assets.Load<AudioClip>("demo/bump.wav");
    auto& body = hero.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
    // Without this, an off-centre bump could set the round body spinning and turn the sprite with
    // it.
    body.SetConstraints(Rigidbody::FREEZE_ROTATION);
    hero.AddComponent<CircleCollider>(0.4f);
    hero.AddComponent<DemoHero>();

    GameObject& title = scene.CreateObject("Title");
    // At 5.75 the title sits above the top row of walls and still within the camera's upper edge
    // at 6.
    title.SetPosition(Vec2{0.0f, 5.75f});
    auto& text = title.AddComponent<TextRenderer>();
    text.font = assets.Load<Font>("DejaVuSans.ttf");
    text.text = "Ravenous demo: arrows or WASD to steer";
    text.fontSize = 40;
    text.characterSize = 0.1f;
    text.sortingLayerName = "Overlay";
}

}  // namespace rv::app
