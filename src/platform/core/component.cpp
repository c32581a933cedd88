#include "platform/core/component.h"

#include "platform/core/by_name.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/engine_log.h"
#include "platform/core/transform.h"

namespace qh {

// This and engine() use gameObject_ unchecked, so they and the methods built on them need a
// component that is attached to an object.
Transform& Component::transform() const {
  return gameObject_->transform();
}
Engine& Component::engine() const {
  return gameObject_->engine();
}

void Component::SetEnabled(bool on) {
  // Setting the current value again is not a change, so the engine is told only of real switches,
  // and after enabled_ holds the new value.
  if (enabled_ == on) return;
  enabled_ = on;
  engine().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::Update() {
  engine().HookMissing(*this, kUpdate);
}
void Component::FixedUpdate() {
  engine().HookMissing(*this, kFixedUpdate);
}
void Component::LateUpdate() {
  engine().HookMissing(*this, kLateUpdate);
}
// An animator asks every component of its object each frame, and the physics every component of a touching
// pair's objects at every step: one that does not override these drops out.
void Component::OnAnimatorMove() {
  missingHooks_ |= kMissingAnimatorMove;
}
void Component::OnAnimatorIK(int /*layer*/) {
  missingHooks_ |= kMissingAnimatorIK;
}
void Component::OnTriggerStay(Collider&) {
  missingHooks_ |= kMissingTriggerStay;
}

// `enabled_` plays no part: a disabled component on an active object can still start routines.
bool Component::CanStartRoutines() const {
  return gameObject_->activeInHierarchy() && !destroying_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!CanStartRoutines()) {
    EngineError(engine(), "a routine of " + type().name() + " on \"" + gameObject_->Path() +
                              "\" was not started: the object is inactive");
    return {};
  }
  Engine& e = engine();
  const FrameTime& t = e.time();
  return e.routines().Start(*this, std::move(routine), t.frameCount, t.time, t.realtimeSinceStartup);
}

bool Component::StartCoroutine(std::string_view operation, std::optional<Value> argument) {
  std::span<const Value> args;
  if (argument) args = std::span<const Value>(&*argument, 1);
  std::string why;
  const OpInfo* op = FindOperationByName(type(), operation, args.size(), why);
  if (!op) {
    EngineError(engine(), "routine \"" + std::string(operation) + "\" not started: " + why);
    return false;
  }
  CallResult r = CallOperation(*this, *op, args);
  if (!r.ok()) ReportFailedCall(*this, "a routine start", *op, r.error);
  // True means the call went through, even when the operation was a plain one that returned no
  // routine.
  return r.ok();
}

RoutineHandle Component::StartNamedCoroutine(Routine routine, const std::string& operation) {
  RoutineHandle h = StartCoroutine(std::move(routine));
  if (h && engine().routines().IsRunning(h)) Book().named.push_back({h, operation});
  return h;
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (!book_) return;
  for (RoutineHandle h : book_->routines)
    if (h == handle) {
      engine().routines().Stop(h);
      return;
    }
}

void Component::StopCoroutine(std::string_view operation) {
  // Stopping one runs its destructors, which may start or stop others: stop from a copy.
  if (!book_) return;
  std::vector<RoutineHandle> named;
  for (const NamedRoutine& n : book_->named)
    if (n.operation == operation) named.push_back(n.handle);
  for (RoutineHandle h : named)
    engine().routines().Stop(h);
}

void Component::StopAllCoroutines() {
  if (!book_) return;
  std::vector<RoutineHandle> all = book_->routines;
  for (RoutineHandle h : all)
    engine().routines().Stop(h);
}

namespace {
// Takes the name as a string of its own, since the routine outlives the call to Invoke and a view
// could dangle by the time the wait ends. The name is looked up only after the wait, so a wrong
// one is reported then and not at Invoke. Only an operation without arguments can be found.
Routine DelayedCall(Component* self, std::string operation, float seconds) {
  co_await Seconds(seconds);
  std::string why;
  const OpInfo* op = FindOperationByName(self->type(), operation, 0, why);
  if (!op) {
    EngineError(self->engine(), "a delayed call on " + self->type().name() + " on \"" +
                                    self->gameObject().Path() + "\": " + why);
    co_return;
  }
  CallResult r = CallOperation(*self, *op, {});
  if (!r.ok()) ReportFailedCall(*self, "a delayed call", *op, r.error);
}
}  // namespace

void Component::Invoke(std::string_view operation, float seconds) {
  // A delayed call is a routine of its own kind: stopping the component's routines leaves it be.
  RoutineHandle h = StartCoroutine(DelayedCall(this, std::string(operation), seconds));
  if (!h || !engine().routines().IsRunning(h)) return;
  std::erase(Book().routines, h);
  --Book().running;
  Book().invokes.push_back(h);
}

void Component::CancelInvoke() {
  if (!book_) return;
  std::vector<RoutineHandle> all = book_->invokes;
  for (RoutineHandle h : all)
    engine().routines().Stop(h);
}

Component::~Component() {
  // Normally the engine has taken it out of the per-frame lists already; this keeps a component freed by any
  // other road from being called.
  if (gameObject_ && (hookSlot_[0] >= 0 || hookSlot_[1] >= 0 || hookSlot_[2] >= 0))
    engine().Unsubscribe(*this);
}

void Component::Describe(TypeBuilder<Component>& t) {
  // Writes go through SetEnabled rather than to the field, so a change made by name also reaches
  // the engine.
  t.Property("enabled", &Component::enabled, &Component::SetEnabled)
      .ReadOnly("isActiveAndEnabled", &Component::isActiveAndEnabled);
}

void Behaviour::Describe(TypeBuilder<Behaviour>&) {}

}  // namespace qh
