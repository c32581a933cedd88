/*
 * Turns a wheel of weapon models step by step and keeps each weapon's progress in the settings
 * store. Next and Prev go through StartTurn, which picks the new index and hides the buttons;
 * Update then rotates the wheel every frame until the chosen model is nearest the rest point, and
 * CheckLock brings back the fitting button. FindWeapon writes the Find mark and RewardUnlock the
 * Open mark. OnEnable reads them again, so a mark set while the wheel was disabled shows once it
 * is enabled.
 */
#include "player/weapon_selector.h"

#include "ads/ad_requests.h"
#include "items/object_locked.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/kit/weapon_pickup.h"
#include "platform/services/settings_store.h"

namespace qh {
namespace {
// The reward type of a rewarded video that unlocks the wheel's current weapon.
constexpr int kUnlockWeaponReward = 0;
}  // namespace

std::string WeaponFoundKey(int id) {
  return "Weapon" + std::to_string(id) + "Find";
}
std::string WeaponOpenKey(int id) {
  return "Weapon" + std::to_string(id) + "Open";
}

void circle::Awake() {
  for (auto& model : objects)
    SetModelScale(model.get(), minSize);
  SetModelScale(Current(), maxSize);
}

void circle::OnEnable() {
  CheckAvailability();
  CheckLock();
}

Transform* circle::Current() const {
  // The index can lie outside the list: stepping back through an empty list leaves curNum at -1.
  // Callers must expect null.
  if (curNum < 0 || curNum >= static_cast<int>(objects.size())) return nullptr;
  return objects[static_cast<size_t>(curNum)].get();
}

ObjectLocked* circle::LockOf(Transform* model) const {
  return model ? model->GetComponentInChildren<ObjectLocked>(true) : nullptr;
}

bool circle::Stored(const std::string& key) const {
  return engine().settings().GetInt(key) == 1;
}

void circle::SetModelScale(Transform* model, float size) {
  if (model) model->SetLocalScale({size, size, size});
}

void circle::SetButton(const Ref<GameObject>& button, bool on) {
  if (GameObject* b = button.get()) b->SetActive(on);
}

// Refreshes every model, not just the current one, and touches no button. The hidden flag is only
// cleared, never set, so a model that starts out visible needs no Find mark.
void circle::CheckAvailability() {
  for (auto& model : objects) {
    ObjectLocked* lock = LockOf(model.get());
    if (!lock) continue;
    if (lock->isObjectHidden) {
      lock->isObjectHidden = !Stored(WeaponFoundKey(lock->objectId));
      if (lock->isObjectHidden) {
        lock->SetBlackMaterial();
        continue;
      }
    }
    lock->SetOriginMaterial();
  }
}

// Decides the buttons for the current model alone, testing hidden before locked. A weapon with its
// Find mark but no Open mark, and both flags set, ends with only btnUnlock on. A model without an
// ObjectLocked leaves the buttons as they were.
void circle::CheckLock() {
  ObjectLocked* lock = LockOf(Current());
  if (!lock) return;
  if (lock->isObjectHidden) {
    lock->isObjectHidden = !Stored(WeaponFoundKey(lock->objectId));
    // These settings stand only if the weapon is still not found; otherwise the code after the
    // return overwrites the three buttons and the material.
    SetButton(btnSelect, false);
    SetButton(btnUnlock, false);
    SetButton(btnUnavailable, true);
    lock->SetBlackMaterial();
    if (lock->isObjectHidden) return;
  }
  if (lock->isObjectLocked) lock->isObjectLocked = !Stored(WeaponOpenKey(lock->objectId));
  SetButton(btnSelect, !lock->isObjectLocked);
  SetButton(btnUnlock, lock->isObjectLocked);
  SetButton(btnUnavailable, false);
  lock->SetOriginMaterial();
}

void circle::StartTurn(Vec3 rotation, int step) {
  // A press during a turn is dropped, so curNum cannot run ahead of the wheel.
  if (move) return;
  tmpDirection = rotation;
  // Must come before curNum changes, or the model being left would stay large.
  SetModelScale(Current(), minSize);
  const int count = static_cast<int>(objects.size());
  curNum += step;
  // The index wraps both ways: with five models, 0 - 1 becomes 4 and 4 + 1 becomes 0.
  if (curNum < 0) curNum = count - 1;
  if (curNum >= count) curNum = 0;
  // Infinity lets the first frame count as an approach from any distance, so goAway cannot end the
  // turn before the second frame.
  minDistance = std::numeric_limits<float>::infinity();
  move = true;
  goAway = false;
  SetButton(btnSelect, false);
  SetButton(btnUnlock, false);
  SetButton(btnUnavailable, false);
}

void circle::Next() {
  // The sign of the step has to match the turning direction; otherwise the chosen model would move
  // away from the rest point and the turn would end early.
  StartTurn(direction, -1);
}

void circle::Prev() {
  StartTurn(-direction, +1);
}

void circle::Update() {
  if (!move) return;
  Transform* wheel = selectorWheel.get();
  Transform* model = Current();
  Transform* rest = etalon.get();
  if (wheel) wheel->Rotate(tmpDirection * speed * engine().time().deltaTime);
  // Without a model or a reference point there is nothing to bring to rest: the wheel stops at once rather
  // than spinning for good with its buttons hidden.
  const float d = model && rest ? (model->position() - rest->position()).SqrLength() : 0;
  sqrMagnitude = d;
  if (d < minDistance)
    minDistance = d;
  else
    goAway = true;
  // A frame's step can jump over the narrow stop zone, so a growing distance also ends the turn.
  // With threshold 0.01 the squared limit is 0.0001: readings of 0.03, 0.002 and 0.004 never reach
  // it, but the third exceeds the minimum and stops the wheel just past the nearest point.
  if (d <= threshold * threshold || goAway) {
    move = false;
    CheckLock();
    SetModelScale(model, maxSize);
  }
}

void circle::Choose() {
  Transform* model = Current();
  if (!model) return;
  if (auto* pickup = model->GetComponentInChildren<WeaponPickup>()) pickup->PickUpItem();
}

void circle::OnBtnUnlock() {
  AskForRewardedVideo(*this, kUnlockWeaponReward);
}

void circle::RewardUnlock() {
  // The mark has to be stored before CheckLock runs, because CheckLock reads it back to swap the
  // unlock button for the select button.
  if (ObjectLocked* lock = LockOf(Current())) engine().settings().SetInt(WeaponOpenKey(lock->objectId), 1);
  CheckLock();
  objectSelected.Invoke();
}

void circle::Describe(TypeBuilder<circle>& t) {
  t.Field("selectorWheel", &circle::selectorWheel)
      .Field("speed", &circle::speed)
      .Field("direction", &circle::direction)
      .Field("threshold", &circle::threshold)
      .Field("objects", &circle::objects)
      .Field("etalon", &circle::etalon)
      .Field("btnSelect", &circle::btnSelect)
      .Field("btnUnlock", &circle::btnUnlock)
      .Field("btnUnavailable", &circle::btnUnavailable)
      .Field("objectSelected", &circle::objectSelected)
      .Field("minSize", &circle::minSize)
      .Field("maxSize", &circle::maxSize)
      .Field("tmpDirection", &circle::tmpDirection)
      .Field("curNum", &circle::curNum)
      .Field("move", &circle::move)
      .Field("minDistance", &circle::minDistance)
      .Field("goAway", &circle::goAway)
      .Field("sqrMagnitude", &circle::sqrMagnitude)
      .Operation("Next", &circle::Next)
      .Operation("Prev", &circle::Prev)
      .Operation("Choose", &circle::Choose)
      .Operation("OnBtnUnlock", &circle::OnBtnUnlock)
      .Operation("RewardUnlock", &circle::RewardUnlock)
      .Operation("CheckAvailability", &circle::CheckAvailability)
      .Operation("CheckLock", &circle::CheckLock);
}

void FindWeapon::WeaponFind(int _num) {
  engine().settings().SetInt(WeaponFoundKey(_num), 1);
}

void FindWeapon::Describe(TypeBuilder<FindWeapon>& t) {
  // WeaponFind is overloaded, so each cast picks one form: the first takes the id from the caller,
  // the second uses num.
  t.Field("num", &FindWeapon::num)
      .Operation("WeaponFind", static_cast<void (FindWeapon::*)(int)>(&FindWeapon::WeaponFind))
      .Operation("WeaponFind", static_cast<void (FindWeapon::*)()>(&FindWeapon::WeaponFind));
}

}  // namespace qh
