/*
 * Independent scene scripts, driven either by a check on every frame or by a coroutine that waits
 * a set time and then acts. Those that need a component of their own object mostly take it in
 * Awake and test the reference again at each use, so one that is missing costs only its effect.
 * KillerAttack combines both ways: its update watches for the moment of being seen, then hands
 * over to a coroutine that ends the script.
 */
#include "items/room_scripts.h"

#include "platform/animation/nav_mesh_agent.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/kit/npc_controller.h"
#include "platform/render/render_state.h"

namespace qh {
namespace {
constexpr float kGirlSoundDelay = 3;  // scaled seconds after each switch-on
constexpr float kKillerWakes = 1;     // scaled seconds from being seen to the hunt
}  // namespace

void OpenGirlSound::OnEnable() {
  StartCoroutine(PlayLater());
}

Routine OpenGirlSound::PlayLater() {
  co_await Seconds(kGirlSoundDelay);
  if (auto* sound = GetComponent<AudioSource>())
    sound->Play();
  else
    ReportProblem(*this, "there is no AudioSource on its object; nothing plays");
}

void OpenGirlSound::Describe(TypeBuilder<OpenGirlSound>& t) {
  t.Operation("PlayLater", &OpenGirlSound::PlayLater);
}

void KillerAttack::Awake() {
  ai = GetComponent<NpcController>();
}

void KillerAttack::Update() {
  // From here on the hunt flag belongs to WakeUp. Until then the update forces it to false on each
  // frame, so a hunt started elsewhere doesn't last.
  if (go) return;
  SkinnedMeshRenderer* body = mesh.get();
  if (body && body->isVisible()) {
    go = true;
    StartCoroutine(WakeUp());
  } else if (NpcController* npc = ai.get()) {
    npc->huntPlayer = false;
  }
}

// Once seen he hunts for good, whether or not he is still in view.
Routine KillerAttack::WakeUp() {
  co_await Seconds(kKillerWakes);
  if (NpcController* npc = Need(*this, ai, "ai")) npc->huntPlayer = true;
  // Removes this script alone, not the killer: the component is passed, not its game object.
  engine().Destroy(this);
}

void KillerAttack::Describe(TypeBuilder<KillerAttack>& t) {
  QH_FIELDS(t, mesh, ai, go).Operation("WakeUp", &KillerAttack::WakeUp);
}

void MatrixRoom::Awake() {
  // The casts give both branches the common type Renderer*, which the conditional expression
  // needs.
  Renderer* walls = room ? static_cast<Renderer*>(GetComponent<MeshRenderer>())
                         : static_cast<Renderer*>(GetComponent<SkinnedMeshRenderer>());
  if (walls) mat = walls->sharedMaterial;
}

void MatrixRoom::Update() {
  // With speed -0.5 and a frame of 0.1 seconds, t goes from 1.02 to 0.97, is shown so, and then
  // becomes 1.97. A jump of one whole unit doesn't show on a repeating texture.
  t += engine().time().deltaTime * speed;
  if (Material* walls = mat.get()) walls->SetTextureOffset(std::string(Material::kMainTexture), {0, t});
  // A downward scroll stays within 1 to 2; the offset just shown keeps the value from before the wrap.
  if (t < 1) t += 1;
}

void MatrixRoom::Describe(TypeBuilder<MatrixRoom>& b) {
  QH_FIELDS(b, speed, mat, room, t);
}

void CorrectionDancer::Awake() {
  agent = GetComponent<NavMeshAgent>();
}

void CorrectionDancer::Update() {
  if (time > 0) {
    time -= engine().time().deltaTime;
    return;
  }
  // Time starts at 0 by default, so the first correction comes at the first update. Corrections
  // add up: an offset of 0.01 has raised the agent by 0.03 after three.
  time = kEvery;
  if (NavMeshAgent* walker = Need(*this, agent, "agent")) walker->baseOffset += offset;
}

void CorrectionDancer::Describe(TypeBuilder<CorrectionDancer>& t) {
  QH_FIELDS(t, agent, offset, time);
}

void Rotatefan::Awake() {
  myTransform = &transform();
}

void Rotatefan::Update() {
  // Not scaled by the frame time: the default 5 makes 300 degrees a second at 60 frames per
  // second.
  if (Transform* blades = myTransform.get()) blades->Rotate({0, 0, speed});
}

void Rotatefan::Describe(TypeBuilder<Rotatefan>& t) {
  QH_FIELDS(t, speed, myTransform);
}

void AudioTimeScale::Awake() {
  audio = GetComponent<AudioSource>();
}

void AudioTimeScale::Update() {
  // Copied on each frame to follow every change: at half speed the pitch is 0.5.
  if (AudioSource* sound = audio.get()) sound->pitch = engine().time().timeScale;
}

void AudioTimeScale::Describe(TypeBuilder<AudioTimeScale>& t) {
  QH_FIELDS(t, audio);
}

void Frags::Start() {
  StartCoroutine(Vanish());
}

Routine Frags::Vanish() {
  co_await Seconds(delay);
  for (const Ref<GameObject>& piece : frags)
    if (GameObject* o = piece.get()) o->SetActive(false);
}

void Frags::Describe(TypeBuilder<Frags>& t) {
  QH_FIELDS(t, frags, delay).Operation("Vanish", &Frags::Vanish);
}

void Projectile::Awake() {
  // Life starts at kLife, whatever value the field held before.
  timer = kLife;
}

void Projectile::Update() {
  if (timer > 0)
    timer -= engine().time().deltaTime;
  else
    engine().Destroy(&gameObject());
}

void Projectile::Describe(TypeBuilder<Projectile>& t) {
  QH_FIELDS(t, timer);
}

}  // namespace qh
