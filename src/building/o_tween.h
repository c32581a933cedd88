#pragma once
// The building's own small value tween: one, two or three numbers driven from a start to an end over a span
// of real time with one of seven easings, reported every frame by a by-name message to a target object, with
// a message at the start and one at the end. Each running tween is a component on its target for the life of
// that tween, and one process-wide list holds the running ones. The sliding doors move themselves with it.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/describe.h"

namespace qh {

enum class EaseType {
  Linear = 0,
  CubicIn = 1,
  CubicOut = 2,
  BounceIn = 3,
  BounceOut = 4,
  ElasticIn = 5,
  ElasticOut = 6,
};

enum class VariableType {
  Float = 0,
  V3 = 1,
  V2 = 2,
};

class OTween : public Behaviour {
  QH_OBJECT(OTween, Behaviour)

 public:
  // Every running tween, in start order.
  static inline std::vector<Ref<OTween>> tweens;

  std::string id;
  Ref<GameObject> target;
  EaseType easeType = EaseType::Linear;
  float delayToStart = 0;  // scaled seconds
  float duration = 0;      // real seconds
  bool isStart = false;
  std::string startCallBack;
  std::string updateCallBack;
  std::string endCallBack;
  float startValue1 = 0, startValue2 = 0, startValue3 = 0;
  float endValue1 = 0, endValue2 = 0, endValue3 = 0;
  // Real time since the app started, kept in double so a tween late in a long session keeps its pace.
  double startTime = 0;
  float StartTimeSeconds() const { return static_cast<float>(startTime); }
  VariableType variableType = VariableType::Float;

  // Starts a tween on `obj` and returns its id. The callbacks are message names; empty sends nothing.
  static std::string ValueTo(GameObject& obj, EaseType easeType, float startValue, float endValue,
                             float duration, float delaytToStart, const std::string& startCallBack,
                             const std::string& updateCallBack, const std::string& endCallBack);
  static std::string ValueTo(GameObject& obj, EaseType easeType, Vec2 startValue, Vec2 endValue,
                             float duration, float delaytToStart, const std::string& startCallBack,
                             const std::string& updateCallBack, const std::string& endCallBack);
  static std::string ValueTo(GameObject& obj, EaseType easeType, Vec3 startValue, Vec3 endValue,
                             float duration, float delaytToStart, const std::string& startCallBack,
                             const std::string& updateCallBack, const std::string& endCallBack);
  // Retargets a running tween; it keeps its start time, so the next frame heads for the new end.
  static void UpdateEndValue(const std::string& tweenId, float endValue);
  static void UpdateEndValue(const std::string& tweenId, Vec2 endValue);
  static void UpdateEndValue(const std::string& tweenId, Vec3 endValue);
  // Stops every tween on `obj` where it is: no update or end message follows.
  static void StopTween(GameObject& obj);

  // The easings, each (time, start, end, duration), as the classic curves with this game's constants.
  static float Linear(float t, float start, float end, float d);
  static float CubicIn(float t, float start, float end, float d);
  static float CubicOut(float t, float start, float end, float d);
  static float BounceIn(float t, float start, float end, float d);
  static float BounceOut(float t, float start, float end, float d);
  static float ElasticIn(float t, float start, float end, float d);
  static float ElasticOut(float t, float start, float end, float d);

  // One component of the value `time` seconds after the start, on this tween's easing and duration.
  float UpdateTween(float start, float end, float time) const;
  void SendUpdate(float p, float q, float r);
  void StartEase();
  Routine LaunchEase();

  static void Describe(TypeBuilder<OTween>& t);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static std::string Launch(GameObject& obj, EaseType easeType, VariableType type, Vec3 startValue,
                            Vec3 endValue, float duration, float delay, const std::string& startCallBack,
                            const std::string& updateCallBack, const std::string& endCallBack);
  static OTween* Running(const std::string& tweenId);
  void Send(const std::string& message, const std::optional<Value>& value = std::nullopt);
  void Finish();
  bool finished_ = false;
};

}  // namespace qh
