#pragma once
// The weapon selector wheel (`circle`) and weapon finding (`FindWeapon`). The wheel turns its models past a
// reference point with two buttons; the model that comes to rest there is the current one, drawn larger.
// A model not yet found in the building is a black silhouette with an unavailable marker; a found but locked
// one offers an unlock by rewarded video; an open one hands its weapon over through the kit's pickup. Both
// marks are stored per weapon id, so they last from one game to the next.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class ObjectLocked;
class SettingsStore;

// The stored marks of weapon `id`: "Weapon3Find" and "Weapon3Open" for weapon 3.
std::string WeaponFoundKey(int id);
std::string WeaponOpenKey(int id);

class circle : public Behaviour {
  QH_OBJECT(circle, Behaviour)

 public:
  Ref<Transform> selectorWheel;
  float speed = 100;  // degrees per second per unit of `direction`
  Vec3 direction{0, 0, 1};
  float threshold = 0.01f;  // stop distance, compared squared
  std::vector<Ref<Transform>> objects;
  Ref<Transform> etalon;  // where the chosen model comes to rest
  Ref<GameObject> btnSelect;
  Ref<GameObject> btnUnlock;
  Ref<GameObject> btnUnavailable;
  Event objectSelected;  // after an ad unlock
  float minSize = 0.2f;
  float maxSize = 0.3f;
  Vec3 tmpDirection{};
  int curNum = 0;
  bool move = false;
  float minDistance = std::numeric_limits<float>::infinity();
  bool goAway = false;
  float sqrMagnitude = 0;

  void Next();
  void Prev();
  void Choose();
  void OnBtnUnlock();
  void RewardUnlock();
  void CheckAvailability();
  void CheckLock();

  static void Describe(TypeBuilder<circle>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Transform* Current() const;
  ObjectLocked* LockOf(Transform* model) const;
  bool Stored(const std::string& key) const;
  void SetModelScale(Transform* model, float size);
  void SetButton(const Ref<GameObject>& button, bool on);
  void StartTurn(Vec3 rotation, int step);
};

// Marks a weapon as found in the building; the scene binds it to the moment of finding (a world pickup's
// pick-up).
class FindWeapon : public Behaviour {
  QH_OBJECT(FindWeapon, Behaviour)

 public:
  int num = 0;

  void WeaponFind(int _num);
  void WeaponFind() { WeaponFind(num); }

  static void Describe(TypeBuilder<FindWeapon>& t);
};

}  // namespace qh
