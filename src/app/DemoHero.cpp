#include "app/DemoHero.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

namespace rv::app {

using namespace platform;

void DemoHero::Update() {
    Input& input = Input::Of(GetEngine());
    Vec2 steer{input.GetAxisRaw(Input::HORIZONTAL), input.GetAxisRaw(Input::VERTICAL)};
    steer = steer.Normalized();
    Vec2 p = Owner().Position().XY() + steer * speed * GetEngine().GetTime().DeltaTime();
    Owner().SetPosition(p);
    if (auto* animator = Owner().GetComponent<Animator>()) animator->SetBool("Moving", steer.SqrLength() > 0);
    if (auto* sprite = Owner().GetComponent<SpriteRenderer>(); sprite && steer.x != 0) sprite->flipX = steer.x < 0;
}

void DemoHero::OnCollisionEnter(const Collision&) {
    ++bumps;
    if (auto* animator = Owner().GetComponent<Animator>()) animator->SetTrigger("Bump");
    if (auto* source = Owner().GetComponent<AudioSource>()) source->PlayOneShot(source->clip);
}

}  // namespace rv::app
