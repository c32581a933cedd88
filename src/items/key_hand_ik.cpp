#include "items/key_hand_ik.h"

#include "items/keys.h"
#include "platform/animation/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "player/hand_ik.h"

namespace qh {
namespace {
constexpr const char* kSilent = "Silent";
}  // namespace

void KeyHandIK::OnEnable() {
  if (!anim) anim = GetComponent<Animator>();
  if (Animator* animator = anim.get()) animator->SetBool(kSilent, silent);
}

void KeyHandIK::EnableKeyHand() {
  // His hands leave their fixed goals and his head turns to the player before the key hand takes over.
  if (auto* hands = GetComponent<HandIK>()) hands->dis = true;
  if (auto* head = GetComponent<MoveHead>()) head->dis = false;
  silent = true;
  dis = false;
  if (Animator* animator = anim.get()) animator->SetBool(kSilent, silent);
  if (GameObject* hook = key1.get()) hook->SetActive(false);
  if (GameObject* inHand = Need(*this, key2, "key2")) inHand->SetActive(true);
  if (GameObject* hint = sprite.get()) hint->SetActive(false);
  Need(*this, left, "left");
  Need(*this, a, "a");
  Need(*this, b, "b");
}

void KeyHandIK::Reverse() {
  t = 0;
  giveKey = !giveKey;
}

void KeyHandIK::ChangeGiving() {
  Reverse();
}

void KeyHandIK::Update() {
  if (dis) return;
  Transform* hand = left.get();
  Transform* pose = (giveKey ? b : a).get();
  float dt = engine().time().deltaTime;
  if (hand && pose) {
    float blend = curve.Evaluate(t);
    // Out through the door the hand follows the raw phase, back to rest the curve; it turns on the curve both
    // ways. Each frame blends from where the hand is, so it eases in and lands on the pose once the factor
    // reaches 1.
    float reach = giveKey ? t : blend;
    hand->SetPosition(Lerp(hand->position(), pose->position(), Clamp01(reach)));
    hand->SetRotation(Quat::Slerp(hand->rotation(), pose->rotation(), blend));
  }
  t += speed * dt;
  if (change) {
    change = false;
    Reverse();
  }
  // Key taken and the hand home: nothing is left to hand over.
  if (!giveKey && KeyManager::keyHave && t > 1) dis = true;
}

void KeyHandIK::OnAnimatorIK(int) {
  if (dis) return;
  Animator* animator = anim.get();
  Transform* hand = left.get();
  if (animator && hand) PinIKGoal(*animator, AvatarIKGoal::LeftHand, *hand);
}

void KeyHandIK::Describe(TypeBuilder<KeyHandIK>& t) {
  t.Field("anim", &KeyHandIK::anim)
      .Field("left", &KeyHandIK::left)
      .Field("dis", &KeyHandIK::dis)
      .Field("a", &KeyHandIK::a)
      .Field("b", &KeyHandIK::b)
      .Field("curve", &KeyHandIK::curve)
      .Field("speed", &KeyHandIK::speed)
      .Field("key1", &KeyHandIK::key1)
      .Field("key2", &KeyHandIK::key2)
      .Field("sprite", &KeyHandIK::sprite)
      .Field("giveKey", &KeyHandIK::giveKey)
      .Field("change", &KeyHandIK::change)
      .Field("silent", &KeyHandIK::silent)
      .Field("t", &KeyHandIK::t)
      .Operation("EnableKeyHand", &KeyHandIK::EnableKeyHand)
      .Operation("ChangeGiving", &KeyHandIK::ChangeGiving);
}

}  // namespace qh
