#include "neighbours/washer.h"

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr float kSettleSpeed = 2;  // units per second at which a resting machine settles onto its end
constexpr float kWalkTurn = 10;    // how much faster a walking machine turns than a resting one
}  // namespace

void Washer::Awake() {
  anim = GetComponentInChildren<Animator>();
  hashStay = Animator::StringToHash("Stay");
  hashWalk = Animator::StringToHash("Walk");
  hashWalk1 = Animator::StringToHash("Walk 1");
}

void Washer::TurnTowards(const Vec3& target, float factor) {
  q = Quat::LookRotation(target - ch->position());
  t = Quat::Lerp(ch->rotation(), q, Clamp01(factor));
  tmpV3.y = t.ToEuler().y;
  ch->SetEulerAngles(tmpV3);
}

void Washer::Rest(float dt) {
  GameController* controller = GameController::Instance.get();
  if (Transform* player = controller ? controller->player.get() : nullptr)
    TurnTowards(player->position(), dt);
  if (change) {
    // The end just reached is where the next walk starts.
    change = false;
    point0 = !point0;
  }
  Transform* end = (point0 ? points[1] : points[0]).get();
  if (end) ch->SetPosition(MoveTowards(ch->position(), end->position(), kSettleSpeed * dt));
}

void Washer::Walk(float fraction) {
  change = true;
  Transform* from = (point0 ? points[1] : points[0]).get();
  Transform* to = (point0 ? points[0] : points[1]).get();
  if (!from || !to) return;
  TurnTowards(to->position(), kWalkTurn * engine().time().deltaTime);
  ch->SetPosition(Lerp(from->position(), to->position(), Clamp01(fraction)));
}

void Washer::Update() {
  Animator* a = anim.get();
  if (!a || !ch || points.size() < 2) {
    if (!reported_)
      ReportProblem(*this, "needs its animator, the body ch and two points; the machine stays put");
    reported_ = true;
    return;
  }
  const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  const float dt = engine().time().deltaTime;
  // Each walk from one end to the other is "Walk" for its first half and "Walk 1" for its second.
  if (state.shortNameHash == hashStay)
    Rest(dt);
  else if (state.shortNameHash == hashWalk)
    Walk(0.5f * state.normalizedTime);
  else if (state.shortNameHash == hashWalk1)
    Walk(0.5f * state.normalizedTime + 0.5f);
}

// q and t are worked out afresh from the body and its target every frame before they are used, so nothing a
// scene or a script could write into them would last; they stay out of the table.
void Washer::Describe(TypeBuilder<Washer>& t) {
  t.Field("anim", &Washer::anim)
      .Field("ch", &Washer::ch)
      .Field("points", &Washer::points)
      .Field("hashStay", &Washer::hashStay)
      .Field("hashWalk", &Washer::hashWalk)
      .Field("hashWalk1", &Washer::hashWalk1)
      .Field("point0", &Washer::point0)
      .Field("change", &Washer::change)
      .Field("tmpV3", &Washer::tmpV3);
}

}  // namespace qh
