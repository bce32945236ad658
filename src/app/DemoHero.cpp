/*
 * Reads the keyboard axes once per frame into a direction, which the physics step turns into a
 * velocity, so the stored direction is the only link between the two. Collisions are counted and
 * logged, then answered with an animation trigger and a sound. Components are looked up on each
 * call, and a missing one only drops its own part of the behaviour.
 */
#include "app/DemoHero.h"

#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace rv::app {

using namespace platform;

void DemoHero::Update() {
    Input& input = Input::Of(GetEngine());
    // Normalizing keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), so the
    // length stays 1.
    steer = Vec2{input.GetAxisRaw(Input::HORIZONTAL), input.GetAxisRaw(Input::VERTICAL)}.Normalized();
    if (auto* animator = Owner().GetComponent<Animator>())
        animator->SetBool("Moving", steer.SqrLength() > 0);
    // With no sideways steering the last facing is kept, so walking straight up or down does not
    // turn the sprite.
    if (auto* sprite = Owner().GetComponent<SpriteRenderer>(); sprite && steer.x != 0)
        sprite->flipX = steer.x < 0;
}

void DemoHero::FixedUpdate() {
    if (auto* body = Owner().GetComponent<Rigidbody>())
        body->SetVelocity(steer * speed);
}

void DemoHero::OnCollisionEnter(const Collision& collision) {
    ++bumps;
    char line[96];
    // A long object name is cut to fit the buffer.
    std::snprintf(line, sizeof line, "Demo: bump into %s at x=%.2f",
                  collision.gameObject ? collision.gameObject->Name().c_str() : "?", Owner().Position().x);
    Log::Info(line);
    if (auto* animator = Owner().GetComponent<Animator>())
        animator->SetTrigger("Bump");
    if (auto* source = Owner().GetComponent<AudioSource>())
        source->PlayOneShot(source->clip);
}

}  // namespace rv::app
