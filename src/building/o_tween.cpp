/*
 * Drives numbers from a start to an end and reports them by message to the object they belong to.
 * The ValueTo calls all lead to Launch, which fills a new component, lists it in tweens and starts
 * LaunchEase to wait out the delay. Update then measures elapsed real time, puts it through the
 * chosen easing and sends the result until the duration is over. Finish, StopTween and OnDestroy
 * each take the tween off the shared list, and a lookup by id depends on that list.
 */
#include "building/o_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/services/random.h"

namespace qh {
namespace {

constexpr float kTwoPi = 6.2831855f;

// The fraction of the bounce curve at u in 0..1: four parabolas, each landing lower than the last.
float BounceFraction(float u) {
  // The pieces meet at 1: at u = 1 / 2.75 this one gives 7.5625 / 7.5625, and the next starts from
  // the same height.
  if (u < 0.36363637f) return 7.5625f * u * u;
  if (u < 0.72727275f) {
    // The shift is the middle of the piece, so the curve dips there to the added constant. At u =
    // 0.545 it gives 0.75, and at both ends, 0.182 away, 0.25 + 0.75 = 1.
    float v = u - 0.54545456f;
    return 7.5625f * v * v + 0.75f;
  }
  // This boundary is tested in double precision, as the curve always has been: 2.5 / 2.75 as a float would
  // move the step by a rounding unit.
  if (static_cast<double>(u) < 2.5 / 2.75) {
    float v = u - 0.8181818f;
    return 7.5625f * v * v + 0.9375f;
  }
  // The last dip is to 0.984375; at u = 1 the square adds 0.015625, which brings the curve to 1.
  float v = u - 0.95454544f;
  return 7.5625f * v * v + 0.984375f;
}

}  // namespace

// Like the other easings it divides by d. Update ends a tween of zero duration before it gets to
// an easing, so a direct caller has to keep d above zero itself.
float OTween::Linear(float t, float start, float end, float d) {
  return (end - start) * t / d + start;
}

// Slow at first: halfway from 0 to 10, u is 0.5 and its cube 0.125, which gives 1.25.
float OTween::CubicIn(float t, float start, float end, float d) {
  float u = t / d;
  return (end - start) * u * u * u + start;
}

float OTween::CubicOut(float t, float start, float end, float d) {
  // u runs from -1 to 0, so its cube plus 1 climbs from 0 to 1 and flattens at the end. Halfway
  // from 0 to 10 this gives 8.75.
  float u = t / d - 1;
  return (end - start) * (u * u * u + 1) + start;
}

float OTween::BounceOut(float t, float start, float end, float d) {
  return (end - start) * BounceFraction(t / d) + start;
}

float OTween::BounceIn(float t, float start, float end, float d) {
  float c = end - start;
  // BounceOut played backwards and turned over. It is asked for a curve from 0, so that start is
  // added once, here; at t = 0 it returns c and the result is start.
  return c - BounceOut(d - t, 0, c, d) + start;
}

float OTween::ElasticIn(float t, float start, float end, float d) {
  // The formula misses the start by about a two-thousandth of the range at time 0, so the start is
  // returned as given.
  if (t == 0) return start;
  float c = end - start;
  float u = t / d;
  if (u == 1) return start + c;
  float p = d * 0.3f;
  // A quarter of the period p. It puts the sine at -1 when u reaches 1, where the formula then
  // meets start + c.
  float s = p * 0.25f;
  return start - c * std::pow(2.f, 10 * (u - 1)) * std::sin(((u - 1) * d - s) * kTwoPi / p);
}

float OTween::ElasticOut(float t, float start, float end, float d) {
  if (t == 0) return start;
  float c = end - start;
  float u = t / d;
  if (u == 1) return start + c;
  float p = d * 0.3f;
  float s = p * 0.25f;
  // The swing dies away around the end value and goes beyond it: at 15% of the time the sine is 1
  // and the result lies about 35% of the range past the end. A receiver must cope with values
  // outside start to end.
  return c * std::pow(2.f, -10 * u) * std::sin((u * d - s) * kTwoPi / p) + c + start;
}

float OTween::UpdateTween(float start, float end, float time) const {
  switch (easeType) {
    case EaseType::Linear:
      return Linear(time, start, end, duration);
    case EaseType::CubicIn:
      return CubicIn(time, start, end, duration);
    case EaseType::CubicOut:
      return CubicOut(time, start, end, duration);
    case EaseType::BounceIn:
      return BounceIn(time, start, end, duration);
    case EaseType::BounceOut:
      return BounceOut(time, start, end, duration);
    case EaseType::ElasticIn:
      return ElasticIn(time, start, end, duration);
    case EaseType::ElasticOut:
      return ElasticOut(time, start, end, duration);
  }
  return 0;  // a number from a scene that names no easing
}

std::string OTween::Launch(GameObject& obj, EaseType easeType, VariableType type, Vec3 startValue,
                           Vec3 endValue, float duration, float delay, const std::string& startCallBack,
                           const std::string& updateCallBack, const std::string& endCallBack) {
  // Each call adds a component of its own, so several tweens can run on one object side by side,
  // and a new one does not replace an earlier one.
  OTween& tween = obj.AddComponent<OTween>();
  tween.target = &obj;
  tween.easeType = easeType;
  tween.delayToStart = delay;
  tween.duration = duration;
  // Holds Update back until LaunchEase has waited out the delay.
  tween.isStart = false;
  tween.startCallBack = startCallBack;
  tween.updateCallBack = updateCallBack;
  tween.endCallBack = endCallBack;
  tween.id = NewGuid(obj.engine().random());
  tween.variableType = type;
  tween.startValue1 = startValue.x;
  tween.startValue2 = startValue.y;
  tween.startValue3 = startValue.z;
  tween.endValue1 = endValue.x;
  tween.endValue2 = endValue.y;
  tween.endValue3 = endValue.z;
  // Listed before the delay begins, so a waiting tween can already be retargeted by id or stopped.
  tweens.emplace_back(&tween);
  tween.StartEase();
  return tween.id;
}

std::string OTween::ValueTo(GameObject& obj, EaseType easeType, float startValue, float endValue,
                            float duration, float delaytToStart, const std::string& startCallBack,
                            const std::string& updateCallBack, const std::string& endCallBack) {
  // All three forms store three components. The unused ones are zero, and the type decides what
  // shape the update message carries.
  return Launch(obj, easeType, VariableType::Float, {startValue, 0, 0}, {endValue, 0, 0}, duration,
                delaytToStart, startCallBack, updateCallBack, endCallBack);
}

std::string OTween::ValueTo(GameObject& obj, EaseType easeType, Vec2 startValue, Vec2 endValue,
                            float duration, float delaytToStart, const std::string& startCallBack,
                            const std::string& updateCallBack, const std::string& endCallBack) {
  return Launch(obj, easeType, VariableType::V2, {startValue.x, startValue.y, 0}, {endValue.x, endValue.y, 0},
                duration, delaytToStart, startCallBack, updateCallBack, endCallBack);
}

std::string OTween::ValueTo(GameObject& obj, EaseType easeType, Vec3 startValue, Vec3 endValue,
                            float duration, float delaytToStart, const std::string& startCallBack,
                            const std::string& updateCallBack, const std::string& endCallBack) {
  return Launch(obj, easeType, VariableType::V3, startValue, endValue, duration, delaytToStart, startCallBack,
                updateCallBack, endCallBack);
}

// Null for an id that has ended or never existed, which makes UpdateEndValue do nothing in that
// case.
OTween* OTween::Running(const std::string& tweenId) {
  for (const Ref<OTween>& t : tweens)
    if (t && t->id == tweenId) return t.get();
  return nullptr;
}

void OTween::UpdateEndValue(const std::string& tweenId, float endValue) {
  // The curve is rescaled from its start, not bent from where it is. Halfway through a linear
  // tween from 0 to 10, a new end of 20 makes the next value about 10 instead of 5, so a receiver
  // can see a jump.
  if (OTween* t = Running(tweenId)) t->endValue1 = endValue;
}

void OTween::UpdateEndValue(const std::string& tweenId, Vec2 endValue) {
  if (OTween* t = Running(tweenId)) {
    t->endValue1 = endValue.x;
    t->endValue2 = endValue.y;
  }
}

void OTween::UpdateEndValue(const std::string& tweenId, Vec3 endValue) {
  if (OTween* t = Running(tweenId)) {
    t->endValue1 = endValue.x;
    t->endValue2 = endValue.y;
    t->endValue3 = endValue.z;
  }
}

void OTween::StopTween(GameObject& obj) {
  for (size_t i = 0; i < tweens.size();) {
    OTween* t = tweens[i].get();
    if (t && t->target.get() == &obj) {
      // Ends a LaunchEase that is still waiting, so no start message comes later either.
      t->StopAllCoroutines();
      // Keeps Update silent if it is still called before the component is gone.
      t->finished_ = true;
      tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(i));
      obj.engine().Destroy(t);
      continue;  // the next one has moved into this place
    }
    ++i;
  }
}

void OTween::StartEase() {
  StartCoroutine(LaunchEase());
}

Routine OTween::LaunchEase() {
  // The wait runs on scaled time and the tween itself on real time, so halting the game clock
  // holds up the start but not a tween already running.
  co_await Seconds(delayToStart);
  isStart = true;
  // Taken after the delay, so the wait does not count towards the duration.
  startTime = engine().time().realtimeSinceStartup;
  Send(startCallBack);
}

void OTween::Send(const std::string& message, const std::optional<Value>& value) {
  if (message.empty()) return;
  // A target that has gone simply gets no message.
  if (GameObject* to = target.get()) SendMessage(*to, message, value);
}

void OTween::SendUpdate(float p, float q, float r) {
  switch (variableType) {
    case VariableType::Float:
      Send(updateCallBack, Value(p));
      break;
    case VariableType::V3:
      Send(updateCallBack, Value(Vec3{p, q, r}));
      break;
    case VariableType::V2:
      Send(updateCallBack, Value(Vec2{p, q}));
      break;
  }
}

void OTween::Update() {
  if (!isStart || finished_) return;
  // Subtracted in double and only then narrowed. Around 100000 seconds a float can only step by
  // about 0.008, which would make the motion uneven.
  float elapsed = static_cast<float>(engine().time().realtimeSinceStartup - startTime);
  if (elapsed >= duration) {
    // The last update carries the end values themselves, not an eased result, so the target lands
    // on them even when a frame runs past the duration. The end message follows it, and only then
    // is the tween removed.
    SendUpdate(endValue1, endValue2, endValue3);
    Send(endCallBack);
    Finish();
    return;
  }
  float p = UpdateTween(startValue1, endValue1, elapsed);
  float q = variableType == VariableType::Float ? 0 : UpdateTween(startValue2, endValue2, elapsed);
  float r = variableType == VariableType::V3 ? UpdateTween(startValue3, endValue3, elapsed) : 0;
  SendUpdate(p, q, r);
}

// A tween without an end message ends the same way: out of the list and off its object.
void OTween::Finish() {
  finished_ = true;
  std::erase_if(tweens, [this](const Ref<OTween>& t) { return t.id() == Object::id(); });
  engine().Destroy(this);
}

void OTween::OnDestroy() {
  // Its object went away under it: the list holds running tweens only.
  std::erase_if(tweens, [this](const Ref<OTween>& t) { return t.id() == Object::id(); });
}

void OTween::Describe(TypeBuilder<OTween>& t) {
  // startTime is exposed read-only as a float, while the tween goes on reckoning with its double.
  t.StaticField("tweens", &OTween::tweens)
      .Field("id", &OTween::id)
      .Field("target", &OTween::target)
      .Field("easeType", &OTween::easeType)
      .Field("delayToStart", &OTween::delayToStart)
      .Field("duration", &OTween::duration)
      .Field("isStart", &OTween::isStart)
      .Field("startCallBack", &OTween::startCallBack)
      .Field("updateCallBack", &OTween::updateCallBack)
      .Field("endCallBack", &OTween::endCallBack)
      .Field("startValue1", &OTween::startValue1)
      .Field("startValue2", &OTween::startValue2)
      .Field("startValue3", &OTween::startValue3)
      .Field("endValue1", &OTween::endValue1)
      .Field("endValue2", &OTween::endValue2)
      .Field("endValue3", &OTween::endValue3)
      .ReadOnly("startTime", &OTween::StartTimeSeconds)
      .Field("variableType", &OTween::variableType)
      .Operation("UpdateTween", &OTween::UpdateTween)
      .Operation("SendUpdate", &OTween::SendUpdate)
      .Operation("StartEase", &OTween::StartEase);
}

}  // namespace qh
