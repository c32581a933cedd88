/*
 * Runs the weapon slots frame by frame: Start gathers the camera, player and weapon references and
 * selects the first slot, then Update polls input and turns it into drops and switches. Slot
 * changes go through StartSelectWeapon, which runs SelectWeapon as a coroutine that lowers the old
 * weapon, may wait, and then activates the new one. Until that last part `currentWeapon` still
 * names the outgoing slot. DropWeapon leaves `dropWeapon` set when other weapons remain,
 * PlayerInput answers it with NextWeapon, and SelectWeapon clears it. `switchTime` is stamped by
 * SelectWeapon and read by Timers, which holds input back through `switching`.
 */
#include "player/player_weapons.h"

#include <array>

#include "platform/animation/animator_component.h"
#include "platform/audio/audio.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_input.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/fps_walker.h"
#include "platform/kit/weapon_aim.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/services/random.h"
#include "player/link_physics_object.h"

namespace qh {
namespace {

// Accepts null, so callers can pass the animator of a slot that is empty or has none.
void Trigger(Animator* animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace

// ----------------------------------------------------------------------------------------------------
// slots

GameObject* PlayerWeapons::SlotObject(int slot) const {
  // Any index is allowed: out of range gives null, which SlotWeapon and SlotAnimator pass on and
  // Owned and CycleSelectable turn into false.
  if (slot < 0 || slot >= SlotCount()) return nullptr;
  return weaponOrder[static_cast<size_t>(slot)].get();
}

WeaponBehavior* PlayerWeapons::SlotWeapon(int slot) const {
  GameObject* o = SlotObject(slot);
  return o ? o->GetComponent<WeaponBehavior>() : nullptr;
}

Animator* PlayerWeapons::SlotAnimator(int slot) const {
  GameObject* o = SlotObject(slot);
  // Slots not in hand wait switched off; their animators are still the ones to reach.
  return o ? o->GetComponentInChildren<Animator>(true) : nullptr;
}

bool PlayerWeapons::Owned(int slot) const {
  WeaponBehavior* w = SlotWeapon(slot);
  return w && w->haveWeapon;
}

bool PlayerWeapons::CycleSelectable(int slot) const {
  WeaponBehavior* w = SlotWeapon(slot);
  return w && w->cycleSelect;
}

// Clock for the stamps compared in Timers; SinceLoad below serves the start-up thresholds of 1 and
// 2 seconds instead.
float PlayerWeapons::Now() const {
  return static_cast<float>(engine().time().time);
}

float PlayerWeapons::SinceLoad() const {
  return static_cast<float>(engine().time().timeSinceLevelLoad);
}

// ----------------------------------------------------------------------------------------------------
// creation

void PlayerWeapons::Start() {
  myTransform = &transform();
  if (Camera* cam = Camera::Main(engine())) {
    mainCamTransform = &cam->transform();
    cameraControlComponent = cam->GetComponent<CameraControl>();
  } else {
    // Start goes on without a camera; the references stay unassigned here and their users test
    // them for null.
    ReportProblem(*this, "the scene has no main camera");
  }
  // The player is reached only through the camera control, so the input, walker, player and aim
  // components below depend on it too.
  if (cameraControlComponent) {
    playerObj = cameraControlComponent->playerObj;
    cameraObj = cameraControlComponent->gameObject().parent();
  }
  if (playerObj) {
    inputComponent = playerObj->GetComponent<FPSInput>();
    walkerComponent = playerObj->GetComponent<FPSWalker>();
    playerComponent = playerObj->GetComponent<FPSPlayer>();
    aimingComponent = playerObj->GetComponent<WeaponAim>();
  }

  weaponBehaviorComponent = SlotWeapon(firstWeapon);
  backupWeaponBehaviorComponent = SlotWeapon(backupWeapon);
  // Slot 0 is empty hands, so a grenade slot of 0 counts as none.
  if (WeaponBehavior* g = SlotWeapon(grenadeWeapon); g && grenadeWeapon != 0)
    grenadeWeaponBehaviorComponent = g;

  weaponBehaviors.clear();
  for (WeaponBehavior* w : GetComponentsInChildren<WeaponBehavior>(true))
    weaponBehaviors.emplace_back(w);

  aSources.clear();
  for (AudioSource* s : gameObject().GetComponents<AudioSource>())
    aSources.emplace_back(s);
  // The change sound gets a source of its own on the player. The holder's second source is stopped
  // by DropWeapon and paused by AudioPause, which would otherwise cut the sound off.
  if (playerObj) {
    auto& source = playerObj->AddComponent<AudioSource>();
    source.spatialBlend = 0;
    source.playOnAwake = false;
    aSource = &source;
  }

  // Each weapon must know its own slot index, because CameraToggle selects again by
  // `weaponNumber`.
  for (int i = 0; i < SlotCount(); ++i)
    if (WeaponBehavior* w = SlotWeapon(i)) w->weaponNumber = i;

  // Slot 0 is the fallback because SelectWeapon accepts it without ownership.
  StartSelectWeapon(Owned(firstWeapon) ? firstWeapon : 0);

  // The backup is left out of the total, so a total of 0 can mean that only the backup remains,
  // which is what DropWeapon tests. This has to come before the count below.
  if (WeaponBehavior* backup = SlotWeapon(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();

  // A light that is already assigned wins. The search also returns inactive objects, hence the
  // activeInHierarchy test; the first active directional light is taken.
  if (!sunLightObj)
    for (Light* light : engine().FindObjectsOfType<Light>(true))
      if (light->lightType == LightType::Directional && light->gameObject().activeInHierarchy()) {
        sunLightObj = &light->transform();
        break;
      }
}

// ----------------------------------------------------------------------------------------------------
// each frame

void PlayerWeapons::Update() {
  // Polled first so that everything below reads this frame's input.
  if (inputComponent) inputComponent->Poll();
  MobileButtons();
  CameraToggle();
  // After an offhand throw the weapon held before it comes back. SelectWeapon's first step runs
  // inside this call and reads `offhandThrowActive` to keep the change sound silent, so clearing
  // that flag earlier would let the sound play.
  if (grenadeThrownState) {
    StartSelectWeapon(prevWepToGrenIndex, false, true);
    offhandThrowActive = false;
    pullGrenadeState = false;
    grenadeThrownState = false;
  }
  PlayerInput();
  // Timers comes after PlayerInput, so a switch started this frame has `switching` set before the
  // next frame's input is read.
  Timers();
  AudioPause();
}

void PlayerWeapons::LateUpdate() {
  // Only the position follows the camera; rotation is not touched here.
  if (myTransform && mainCamTransform) myTransform->SetPosition(mainCamTransform->position());
}

void PlayerWeapons::SetButtonsActive(const std::vector<Ref<GameObject>>& buttons, bool on) {
  for (auto& b : buttons)
    if (b) b->SetActive(on);
}

// `cantAttack` also remembers which state the buttons were last put in, so they are set only when
// the cake is taken up or put away, not every frame.
void PlayerWeapons::MobileButtons() {
  // The cake needs both hands: no attacking and no switching while it is carried.
  if (currentWeapon == kCakeSlot && !cantAttack) {
    cantAttack = true;
    SetButtonsActive(actionButtons, false);
    SetButtonsActive(selectButtons, false);
  } else if (currentWeapon != kCakeSlot && cantAttack) {
    cantAttack = false;
    SetButtonsActive(actionButtons, true);
    SetButtonsActive(selectButtons, true);
  }
}

// Handles a requested view change once: the weapon in hand is selected again, its animator goes to
// idle, and the gun and camera angles left from the old view are zeroed. The request flag is
// cleared at the end.
void PlayerWeapons::CameraToggle() {
  if (!cameraToggleState) return;
  WeaponBehavior* current = weaponBehaviorComponent.get();
  int number = current ? current->weaponNumber : currentWeapon;
  StartSelectWeapon(number);
  // SelectWeapon's loop moves this reference through every slot, so it is looked up again for the
  // weapon in hand.
  CurWeaponObjAnimatorComponent = SlotAnimator(number);
  Trigger(CurWeaponObjAnimatorComponent.get(), "IdleForward");
  if (current) current->gunAnglesTarget = {};
  if (cameraControlComponent) cameraControlComponent->animationAngles = {};
  if (current) {
    if (current->bulletsToReload <= 1 && current->weaponNumber != 0)
      Trigger(current->weaponAnimator.get(), "Neutral");
    if (Animator* camAnim = current->cameraAnimator.get()) {
      camAnim->speed = 1;
      camAnim->SetTrigger("CamIdle");
    }
  }
  cameraToggleState = false;
}

// Turns this frame's input into at most a drop followed by a switch. Order matters: drops come
// first because they can leave `dropWeapon` set, which the switching part below answers in the
// same frame.
void PlayerWeapons::PlayerInput() {
  const FrameTime& t = engine().time();
  FPSWalker* walker = walkerComponent.get();
  FPSPlayer* player = playerComponent.get();
  FPSInput* input = inputComponent.get();
  WeaponBehavior* current = weaponBehaviorComponent.get();
  const bool sprinting = walker && walker->sprintActive;
  const bool dying = player && player->hitPoints < 1;
  // Input waits out the first 2 seconds of the level, a stopped clock, a running switch, a held
  // object and a sprint in the air. A shot in progress blocks it too, except when the player is
  // dying, so that firing cannot hold up the death drop.
  const bool allowed = t.timeSinceLevelLoad > 2 && t.timeScale > 0 &&
                       ((walker && walker->grounded) || !sprinting) && !switching &&
                       !(input && input->camToggleHold) && (!(current && current->shooting) || dying) &&
                       !(walker && walker->holdingObject) && !sprintSwitching;
  if (!allowed) return;

  if (input && (input->dropPress || input->dpadDownPress) && currentWeapon != 0 && !pullGrenadeState &&
      !sprinting && current && current->droppable && !current->dropWillDupe)
    DropWeapon(currentWeapon);

  // If input is blocked at the moment of death, this is tried again in later frames; `deadDropped`
  // then keeps it to a single drop.
  if (dying && !deadDropped) {
    if (current) {
      current->droppable = true;
      if (current->muzzleFlash)
        if (auto* flash = current->muzzleFlash->GetComponent<Renderer>()) flash->SetEnabled(false);
    }
    // Set before the call, because DropWeapon reads it to choose the throw strength and to end
    // with empty hands.
    deadDropped = true;
    DropWeapon(currentWeapon);
  }

  // A rotating camera takes the wheel away from weapon switching, while the buttons keep working.
  const bool rotating = cameraControlComponent && cameraControlComponent->rotating;
  const float wheel = input ? input->mouseWheel : 0;
  // Wheel down or a previous press wins over a pending drop; the drop is answered by NextWeapon
  // only while counted weapons remain.
  if ((wheel < 0 && !rotating) || (input && (input->selectPrevPress || input->dpadLeftPress)))
    PrevWeapon();
  else if ((wheel > 0 && !rotating) || (input && (input->selectNextPress || input->dpadRightPress)) ||
           (dropWeapon && totalWeapons != 0))
    NextWeapon();

  if (!input) return;
  // Holstering ends the frame's input, so a slot key pressed at the same time cannot override it.
  if (input->holsterPress) {
    if (currentWeapon != 0) StartSelectWeapon(0);
    return;
  }
  // Key index k stands for slot k + 1, since slot 0 belongs to the holster key. With 5 slots,
  // indexes 0 to 3 reach slots 1 to 4 and higher ones are skipped. The first pressed key in range
  // decides, even if its slot is already in hand; an unowned slot is refused later by
  // SelectWeapon.
  std::array<bool, FPSInput::kSlotKeys> keys = input->SlotPresses();
  for (int k = 0; k < FPSInput::kSlotKeys; ++k) {
    const int slot = k + 1;
    if (!keys[static_cast<size_t>(k)] || slot > SlotCount() - 1) continue;
    if (slot != currentWeapon) StartSelectWeapon(slot);
    break;
  }
}

// Derives the flags from their time stamps. A switch stamped at 10.0 blocks input until 10.87, a
// sprint switch at 10.0 until 10.44.
void PlayerWeapons::Timers() {
  const float now = Now();
  switching = switchTime + kSwitchBlock > now;
  if (grenDisplayTime + kGrenadeDisplay < now) displayingGrenade = false;
  sprintSwitching = sprintSwitchTime + kSprintSwitchBlock > now;
}

// Pauses the holder's second source when the time scale reaches 0. `audioPaused` records that this
// method did it, so only a source it paused is resumed.
void PlayerWeapons::AudioPause() {
  AudioSource* second = aSources.size() > 1 ? aSources[1].get() : nullptr;
  const float scale = engine().time().timeScale;
  if (scale > 0 && audioPaused) {
    if (second) second->UnPause();
    audioPaused = false;
  }
  if (scale == 0 && !audioPaused && second && second->isPlaying()) {
    second->Pause();
    audioPaused = true;
  }
}

// ----------------------------------------------------------------------------------------------------
// choosing

void PlayerWeapons::NextWeapon() {
  // Searches upwards from the current slot, then wraps to the start. With 5 slots, slot 3 in hand
  // and only 1 and 3 owned, it tries 3 and 4, wraps and selects 1. With no candidate nothing is
  // started.
  const int n = SlotCount();
  auto candidate = [&](int i) {
    return Owned(i) && CycleSelectable(i) && i != currentWeapon && !(dropWeapon && i == backupWeapon);
  };
  if (currentWeapon < n - 1)
    for (int i = currentWeapon; i <= n - 1; ++i)
      if (candidate(i)) return StartSelectWeapon(i);
  // The wrap can stop at n - 2: the last slot was either tried above or is the one in hand.
  for (int i = 0; i <= n - 2; ++i)
    if (candidate(i)) return StartSelectWeapon(i);
}

// The mirror of NextWeapon, without its exception for the backup. With 5 slots, slot 1 in hand and
// only 1 and 4 owned, it tries 1 and 0, then starts again from the top and selects 4.
void PlayerWeapons::PrevWeapon() {
  const int n = SlotCount();
  auto candidate = [&](int i) { return Owned(i) && CycleSelectable(i) && i != currentWeapon; };
  if (currentWeapon != 0)
    for (int i = std::min(currentWeapon, n - 1); i >= 0; --i)
      if (candidate(i)) return StartSelectWeapon(i);
  for (int i = n - 1; i >= 0; --i)
    if (candidate(i)) return StartSelectWeapon(i);
}

// Counts from slot 1, so empty hands never add to the total. The result is stored, so it has to be
// refreshed after ownership changes.
void PlayerWeapons::UpdateTotalWeapons() {
  int total = 0;
  for (int i = 1; i < SlotCount(); ++i)
    if (Owned(i) && SlotWeapon(i)->addsToTotalWeaps) ++total;
  totalWeapons = total;
}

void PlayerWeapons::ShowMobileActionButtons() {
  SetButtonsActive(actionButtons, true);
}

void PlayerWeapons::ShowMobileSelectButtons() {
  SetButtonsActive(selectButtons, true);
}

// Uses the list Start gathered from the holder's children, which includes weapons that are
// switched off.
void PlayerWeapons::GiveAllWeaponsAndAmmo() {
  for (auto& w : weaponBehaviors)
    if (w) {
      w->haveWeapon = true;
      w->ammo = w->maxAmmo;
    }
}

// Returns to the weapon held before the grenade after one second, with the shortened input block
// of an ended offhand throw.
Routine PlayerWeapons::DisplayGrenadeSwitch() {
  co_await Seconds(1);
  StartSelectWeapon(prevWepToGrenIndex, false, true);
}

// ----------------------------------------------------------------------------------------------------
// dropping

GameObject* PlayerWeapons::DropWeapon(int weapon) {
  // Ownership is given up before anything else, so neither the count nor the selection below can
  // still find the dropped weapon. A slot that is empty or not owned is left alone.
  WeaponBehavior* dropped = SlotWeapon(weapon);
  if (!dropped || !dropped->haveWeapon) return nullptr;
  dropped->haveWeapon = false;
  if (aSources.size() > 1 && aSources[1]) aSources[1]->Stop();

  // The throw is strongest when moving forward: 8, against 4 standing still and 2 moving back.
  // After death it is 4 moving forward and 2 otherwise.
  const float forwardInput = walkerComponent ? walkerComponent->inputY : 0;
  float strength;
  if (deadDropped)
    strength = forwardInput > 0 ? 4.f : 2.f;
  else
    strength = forwardInput > 0 ? 8.f : forwardInput < 0 ? 2.f : 4.f;

  // Asks for another weapon. If the selection at the end of this method does not clear the
  // request, PlayerInput meets it with NextWeapon.
  if ((currentWeapon != backupWeapon || deadDropped) && currentWeapon != 0) dropWeapon = true;
  UpdateTotalWeapons();

  GameObject* copy = nullptr;
  // Without a drop object the weapon still leaves the inventory, and the method returns null.
  if (GameObject* drop = dropped->weaponDropObj.get()) {
    const bool thirdPerson = cameraControlComponent && cameraControlComponent->thirdPersonActive;
    // In third person the camera stands away from the player, so the copy starts from the player
    // instead.
    Vec3 origin = thirdPerson && playerObj ? playerObj->transform().position()
                  : mainCamTransform       ? mainCamTransform->position()
                                           : transform().position();
    Vec3 forward = playerObj ? playerObj->transform().forward() : transform().forward();
    Quat rotation = mainCamTransform ? mainCamTransform->rotation() : transform().rotation();
    // Starts slightly ahead of and below the origin: from (0, 1.6, 0) facing (0, 0, 1) the copy
    // appears at (0, 1.35, 0.25).
    copy = &engine().Instantiate(*drop, origin + forward * 0.25f + Vec3::up() * -0.25f, rotation);
    if (auto* body = copy->GetComponent<Rigidbody>()) {
      body->AddForce(forward * strength, ForceMode::Impulse);
      Random& random = engine().random();
      // Two separate draws choose the spin direction about each axis, giving four possible
      // tumbles.
      body->AddRelativeTorque(Vec3::up() * (random.Value() > 0.5f ? 7.f : -7.f), ForceMode::Impulse);
      body->AddRelativeTorque(Vec3::right() * (random.Value() > 0.5f ? 7.f : -7.f), ForceMode::Impulse);
    }
  }

  // Death always asks for empty hands. Otherwise a choice is made here only when the last counted
  // weapon is gone: the backup if it is owned and the player has more than 1 hit point, else slot
  // 0. With counted weapons left, `dropWeapon` stays set for PlayerInput.
  if (deadDropped) {
    StartSelectWeapon(0);
  } else if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
    const bool backupReady = Owned(backupWeapon) && playerComponent && playerComponent->hitPoints > 1;
    StartSelectWeapon(backupReady ? backupWeapon : 0);
  }

  // The link casts its ray when it is enabled, so the parent is the surface under the point of
  // release, not where the copy comes to rest.
  if (copy) copy->AddComponent<LinkPhysicsObject>();
  return copy;
}

// ----------------------------------------------------------------------------------------------------
// switching

void PlayerWeapons::StartSelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  // With the holder inactive no coroutine is started and a pending `dropWeapon` is kept.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(SelectWeapon(index, isOffhandThrow, endOffhandThrow));
}

Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  if (mainCamTransform) CameraAnimatorComponent = mainCamTransform->gameObject().GetComponent<Animator>();
  WeaponObjAnimatorComponent = SlotAnimator(currentWeapon);
  // Cleared before the checks, so even a refused selection answers the request and PlayerInput
  // does not repeat it every frame.
  dropWeapon = false;

  if (index < 0 || index >= SlotCount()) {
    ReportProblem(*this, "slot " + std::to_string(index) + " asked for, weaponOrder has " +
                             std::to_string(SlotCount()));
    co_return;
  }
  FPSWalker* walker = walkerComponent.get();
  // Slot 0 passes without ownership, since it is marked unowned below whenever a weapon is taken
  // up. An offhand throw may reach a slot that cycling leaves out.
  if ((!Owned(index) && index != 0) || (!CycleSelectable(index) && !isOffhandThrow) ||
      (walker && walker->hideWeapon) || pullGrenadeState)
    co_return;

  // Makes NextWeapon and PrevWeapon pass over empty hands while a weapon is held.
  if (index != 0)
    if (WeaponBehavior* empty = SlotWeapon(0)) empty->haveWeapon = false;
  if (playerComponent) playerComponent->zoomed = false;

  // The light parts go off before the wait, so they do not shine while the weapon is lowered.
  WeaponBehavior* outgoing = SlotWeapon(currentWeapon);
  if (outgoing && outgoing->useLight) {
    if (outgoing->lightConeMesh) outgoing->lightConeMesh->SetEnabled(false);
    if (outgoing->spot) outgoing->spot->SetEnabled(false);
    if (outgoing->point) outgoing->point->SetEnabled(false);
  }
  // Ends a reload in progress: the aim flag is cleared and the coroutine stopped by name, so it
  // does not run on after the switch.
  if (outgoing) {
    if (outgoing->bulletsPerClip != outgoing->bulletsToReload && aimingComponent &&
        aimingComponent->reloading) {
      Trigger(WeaponObjAnimatorComponent.get(), "Neutral");
      outgoing->bulletsReloaded = 0;
    }
    if (aimingComponent) aimingComponent->reloading = false;
    outgoing->StopCoroutine("Reload");
  }

  switchTime = Now();
  // The selection made at level start stays silent and leaves the camera still.
  if (SinceLoad() > 1) {
    if (!offhandThrowActive && !displayingGrenade && aSource) {
      aSource->clip = changesnd;
      aSource->volume = 1;
      aSource->Play();
    }
    if (CameraAnimatorComponent) {
      CameraAnimatorComponent->speed = 1;
      CameraAnimatorComponent->SetTrigger("CamSwitch");
    }
  }

  GameObject* outgoingObj = SlotObject(currentWeapon);
  // A weapon that is already switched off has nothing to lower. While sprinting or moving prone
  // the sprint animation takes the place of the switch one.
  if (outgoingObj && outgoingObj->activeSelf()) {
    if (walker && (walker->sprintActive || walker->proneMove)) {
      Trigger(WeaponObjAnimatorComponent.get(), "SprintBack");
      if (weaponBehaviorComponent) weaponBehaviorComponent->sprintAnim = true;
    } else {
      Trigger(WeaponObjAnimatorComponent.get(), "Switch");
    }
  }

  // In the first 2 seconds there is no wait, so the whole switch completes within the starting
  // call. Later the aim offset dips while the old weapon goes down, further for a vertical weapon,
  // and returns to 0 in the loop below.
  if (SinceLoad() > 2) {
    if (aimingComponent)
      aimingComponent->switchMove = outgoing && outgoing->verticalWeapon && !isOffhandThrow ? -1.2f : -0.4f;
    co_await Seconds(kSwitchLowerTime);
  }

  // The list may have changed while the old weapon went down.
  for (int i = 0; i < SlotCount(); ++i) {
    GameObject* slot = SlotObject(i);
    CurWeaponObjAnimatorComponent = SlotAnimator(i);
    if (!slot) continue;
    WeaponBehavior* w = slot->GetComponent<WeaponBehavior>();
    if (i == index) {
      // The aim, player and camera components are pointed at the new weapon before it is activated
      // and initialized, so code run by those steps already finds it there.
      if (aimingComponent) {
        aimingComponent->gun = &slot->transform();
        aimingComponent->gunObj = slot;
        aimingComponent->weaponBehavior = w;
      }
      if (playerComponent) playerComponent->weaponBehavior = w;
      if (cameraControlComponent) cameraControlComponent->gunObj = slot;
      weaponBehaviorComponent = w;
      slot->SetActive(true);
      if (endOffhandThrow) {
        if (w) w->offhandThrow = true;
        // Backdating the stamp by 0.5 shortens the input block from 0.87 to 0.37 seconds.
        switchTime = Now() - 0.5f;
      }
      if (w) w->InitializeWeapon();
      currentWeapon = index;
      // The height is added to itself, so the result depends on where the slot waited: a local y
      // of 0 ends at -0.3, and 0.1 ends at -0.1.
      Vec3 local = slot->transform().localPosition();
      slot->transform().SetLocalPosition(local + Vec3{0, local.y - kRaiseDrop, 0});  // height 2y - 0.3
      Animator* anim = CurWeaponObjAnimatorComponent.get();
      if (SinceLoad() > 2) {
        if (aimingComponent) aimingComponent->switchMove = 0;
        if (walker && (walker->sprintActive || walker->proneMove)) {
          Trigger(anim, "SprintBack");
          if (weaponBehaviorComponent) weaponBehaviorComponent->sprintAnim = true;
        } else {
          Trigger(anim, "SwitchReverse");
        }
      } else {
        Trigger(anim, "IdleForward");
      }
    } else {
      // Returning idle slots to the holder's position removes the offset of their last raise,
      // which would otherwise be doubled into the next one.
      if (myTransform) slot->transform().SetPosition(myTransform->position());
      if (slot->activeSelf()) {
        Trigger(CurWeaponObjAnimatorComponent.get(), "SprintBack");
        if (weaponBehaviorComponent) weaponBehaviorComponent->sprintAnim = true;
      }
      if (w) w->sprintState = true;
      slot->SetActive(false);
    }
  }
}

// ----------------------------------------------------------------------------------------------------

void PlayerWeapons::Describe(TypeBuilder<PlayerWeapons>& t) {
  using P = PlayerWeapons;
  // Operations are reached by their string names, so a renamed method must keep its string.
  // DropWeapon is bound to the wrapper that returns a reference.
  QH_FIELDS(t, playerObj, cameraObj, inputComponent, walkerComponent, playerComponent,
            weaponBehaviorComponent, aimingComponent, cameraControlComponent, WeaponObjAnimatorComponent,
            CurWeaponObjAnimatorComponent, CameraAnimatorComponent, firstWeapon, maxWeapons, backupWeapon,
            grenadeWeapon, totalWeapons, currentWeapon, currentGrenade, weaponOrder, weaponBehaviors,
            grenadeOrder, myTransform, mainCamTransform, waterMuzzleFlashColor, switchTime, sprintSwitchTime,
            switching, displayingGrenade, grenDisplayTime, sprintSwitching, proneMove, cameraToggleState,
            cameraToggleTime, dropWeapon, deadDropped, changesnd, audioPaused, aSources, aSource, sunLightObj,
            shadeColor, prevWepToGrenIndex, pullGrenadeState, grenadeThrownState, offhandThrowActive,
            grenadeWeaponBehaviorComponent, shellParentTime, shellDzParentTime, shellBtParentTime,
            actionButtons, selectButtons, cantAttack, backupWeaponBehaviorComponent)
      .Operation("SelectWeapon", &P::SelectWeapon)
      .Operation("PrevWeapon", &P::PrevWeapon)
      .Operation("NextWeapon", &P::NextWeapon)
      .Operation("DropWeapon", &P::DropWeaponRef)
      .Operation("UpdateTotalWeapons", &P::UpdateTotalWeapons)
      .Operation("ShowMobileActionButtons", &P::ShowMobileActionButtons)
      .Operation("ShowMobileSelectButtons", &P::ShowMobileSelectButtons)
      .Operation("DisplayGrenadeSwitch", &P::DisplayGrenadeSwitch)
      .Operation("GiveAllWeaponsAndAmmo", &P::GiveAllWeaponsAndAmmo);
}

}  // namespace qh
