#pragma once
// Rooms' small scripts that run by time or by what the player sees: a sound a few seconds after a flat comes
// on, the killer who wakes once seen, the matrix room's scrolling walls, the party's dancers kept on the
// floor, a fan, a stereo that slows with the game, fragments that vanish and leaves that fall away.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class AudioSource;
class Material;
class NavMeshAgent;
class NpcController;
class SkinnedMeshRenderer;

class OpenGirlSound : public Behaviour {
  QH_OBJECT(OpenGirlSound, Behaviour)

 public:
  Routine PlayLater();

  static void Describe(TypeBuilder<OpenGirlSound>& t);

 protected:
  void OnEnable() override;
};

class KillerAttack : public Behaviour {
  QH_OBJECT(KillerAttack, Behaviour)

 public:
  Ref<SkinnedMeshRenderer> mesh;
  Ref<NpcController> ai;  // on the killer, taken at creation; only its wait flag is the game's
  bool go = false;        // the wake-up has begun

  Routine WakeUp();

  static void Describe(TypeBuilder<KillerAttack>& t);

 protected:
  void Awake() override;
  void Update() override;
};

class MatrixRoom : public Behaviour {
  QH_OBJECT(MatrixRoom, Behaviour)

 public:
  float speed = 0;    // texture units per second
  Ref<Material> mat;  // the shared material of its own renderer, taken at creation
  bool room = true;   // the renderer is a mesh renderer; else a skinned one
  float t = 2;        // the scroll

  static void Describe(TypeBuilder<MatrixRoom>& b);

 protected:
  void Awake() override;
  void Update() override;
};

class CorrectionDancer : public Behaviour {
  QH_OBJECT(CorrectionDancer, Behaviour)

 public:
  static constexpr float kEvery = 10;  // scaled seconds between corrections

  Ref<NavMeshAgent> agent;  // on its own object, taken at creation
  float offset = 0;         // added to the agent's base offset at each correction
  float time = 0;           // to the next correction

  static void Describe(TypeBuilder<CorrectionDancer>& t);

 protected:
  void Awake() override;
  void Update() override;
};

class Rotatefan : public Behaviour {
  QH_OBJECT(Rotatefan, Behaviour)

 public:
  float speed = 5;  // degrees per frame about its own z axis
  Ref<Transform> myTransform;

  static void Describe(TypeBuilder<Rotatefan>& t);

 protected:
  void Awake() override;
  void Update() override;
};

class AudioTimeScale : public Behaviour {
  QH_OBJECT(AudioTimeScale, Behaviour)

 public:
  Ref<AudioSource> audio;  // on its own object, taken at creation

  static void Describe(TypeBuilder<AudioTimeScale>& t);

 protected:
  void Awake() override;
  void Update() override;
};

class Frags : public Behaviour {
  QH_OBJECT(Frags, Behaviour)

 public:
  std::vector<Ref<GameObject>> frags;
  float delay = 20;  // scaled seconds

  Routine Vanish();

  static void Describe(TypeBuilder<Frags>& t);

 protected:
  void Start() override;
};

class Projectile : public Behaviour {
  QH_OBJECT(Projectile, Behaviour)

 public:
  static constexpr float kLife = 5;  // scaled seconds

  float timer = 0;  // life left

  static void Describe(TypeBuilder<Projectile>& t);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace qh
