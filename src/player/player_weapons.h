#pragma once
// The player's weapon inventory on the weapons holder: the ordered weapon slots (0 is empty hands), the
// selected slot, switching (next, previous, slot keys, holster), dropping with a throw, the automatic choice
// after a drop or a death, the swap back after an offhand throw, the on-screen attack and select buttons,
// and the pause of the holder's second audio source. The holder follows the main camera.
#include <vector>

#include "platform/kit/weapon_inventory.h"

namespace qh {

class Animator;
class AudioClip;
class AudioSource;
class CameraControl;
class FPSInput;
class FPSPlayer;
class FPSWalker;
class WeaponAim;
class WeaponBehavior;

class PlayerWeapons : public WeaponInventory {
  QH_OBJECT(PlayerWeapons, WeaponInventory)
 public:
  static constexpr float kSwitchBlock = 0.87f;        // input blocked after a switch starts
  static constexpr float kSprintSwitchBlock = 0.44f;  // ... after a sprint switch
  static constexpr float kGrenadeDisplay = 2;
  static constexpr float kSwitchLowerTime = 0.2f;  // the outgoing weapon goes down before the new one
  // The new weapon comes up from below: its local height y becomes 2y - kRaiseDrop (y is added again, less
  // this), and its animator brings it up into the hand.
  static constexpr float kRaiseDrop = 0.3f;

  // The slots of the items the player carries rather than swings.
  static constexpr int kSausageSlot = 12;      // the sausage for the guard dogs
  static constexpr int kCakeSlot = 15;         // the cake, carried in both hands
  static constexpr int kBombBoxItemSlot = 18;  // what opens the lid of the bomb box

  Ref<GameObject> playerObj;
  Ref<GameObject> cameraObj;
  Ref<FPSInput> inputComponent;
  Ref<FPSWalker> walkerComponent;
  Ref<FPSPlayer> playerComponent;
  Ref<WeaponBehavior> weaponBehaviorComponent;  // the selected weapon
  Ref<WeaponAim> aimingComponent;
  Ref<CameraControl> cameraControlComponent;
  Ref<Animator> WeaponObjAnimatorComponent;
  Ref<Animator> CurWeaponObjAnimatorComponent;
  Ref<Animator> CameraAnimatorComponent;
  int firstWeapon = 0;
  int maxWeapons = 10;
  int backupWeapon = 1;
  int grenadeWeapon = 0;
  int totalWeapons = 0;
  int currentWeapon = 0;
  int currentGrenade = 0;
  std::vector<Ref<GameObject>> weaponOrder;
  std::vector<Ref<WeaponBehavior>> weaponBehaviors;
  std::vector<Ref<GameObject>> grenadeOrder;
  Ref<Transform> myTransform;
  Ref<Transform> mainCamTransform;
  Color waterMuzzleFlashColor{1, 1, 1, 1};
  float switchTime = 0;
  float sprintSwitchTime = 0;
  bool switching = false;
  bool displayingGrenade = false;
  float grenDisplayTime = 0;
  bool sprintSwitching = false;
  bool proneMove = false;
  bool cameraToggleState = false;
  float cameraToggleTime = 0;
  bool dropWeapon = false;
  bool deadDropped = false;
  Ref<AudioClip> changesnd;
  bool audioPaused = false;
  std::vector<Ref<AudioSource>> aSources;
  Ref<AudioSource> aSource;
  Ref<Transform> sunLightObj;
  Color shadeColor{1, 1, 1, 1};
  int prevWepToGrenIndex = 0;
  bool pullGrenadeState = false;
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;
  Ref<WeaponBehavior> grenadeWeaponBehaviorComponent;
  float shellParentTime = 0.5f;
  float shellDzParentTime = 0.1f;
  float shellBtParentTime = 0.2f;
  std::vector<Ref<GameObject>> actionButtons;
  std::vector<Ref<GameObject>> selectButtons;
  bool cantAttack = false;
  Ref<WeaponBehavior> backupWeaponBehaviorComponent;

  // Switches to slot `index`: the outgoing weapon goes down, then (0.2 s later once the scene has run 2 s)
  // the new one comes up. A refused selection changes nothing but `dropWeapon` and the animator references.
  Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
  // Starts SelectWeapon; its first step runs at once.
  void StartSelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
  void PrevWeapon();
  // The next owned, selectable slot after the current one, wrapping; skips the backup right after a drop.
  void NextWeapon();
  // Takes the slot out of the inventory and throws its drop copy; returns the copy, or null.
  GameObject* DropWeapon(int weapon);
  void UpdateTotalWeapons();
  void ShowMobileActionButtons();
  void ShowMobileSelectButtons();
  Routine DisplayGrenadeSwitch();
  void GiveAllWeaponsAndAmmo();

  // The weapon inventory as the kit sees it.
  int SlotCount() const override { return static_cast<int>(weaponOrder.size()); }
  WeaponBehavior* SlotWeapon(int slot) const override;
  int CurrentSlot() const override { return currentWeapon; }
  int TotalWeapons() const override { return totalWeapons; }
  int MaxWeapons() const override { return maxWeapons; }
  void RecountWeapons() override { UpdateTotalWeapons(); }
  void TakeIntoHand(int slot) override { StartSelectWeapon(slot); }
  GameObject* DropSlot(int slot) override { return DropWeapon(slot); }

  static void Describe(TypeBuilder<PlayerWeapons>& t);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  GameObject* SlotObject(int slot) const;
  Animator* SlotAnimator(int slot) const;
  bool Owned(int slot) const;
  bool CycleSelectable(int slot) const;
  float Now() const;
  float SinceLoad() const;
  void MobileButtons();
  void CameraToggle();
  void PlayerInput();
  void Timers();
  void AudioPause();
  void SetButtonsActive(const std::vector<Ref<GameObject>>& buttons, bool on);
  // DropWeapon for by-name callers, who hold the copy by reference.
  Ref<GameObject> DropWeaponRef(int weapon) { return DropWeapon(weapon); }
};

}  // namespace qh
