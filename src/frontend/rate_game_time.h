#pragma once
// The rate prompt: after a stretch of real play time, on the next floor the player walks onto, it shows the
// rate panel, if the device is online. At most once a day, never again once the player has followed the
// rate link, never on the App Store build.
#include "platform/core/describe.h"

namespace qh {

class RateGameTime : public Behaviour {
  QH_OBJECT(RateGameTime, Behaviour)

 public:
  static Ref<RateGameTime> inst;  // the scene's rate prompt

  bool rateTime = false;  // the countdown is over: the next floor entry may show the panel
  float timer = 0;        // seconds of real time left
  Ref<GameObject> ratePause;
  Ref<GameObject> thanksPanel;
  bool already = false;  // the countdown is over or not needed

  // A floor entry: when the prompt is due, checks the connection again and shows the panel if online.
  void StartRatePanel();
  // The rate button: remembered at once, thanked a moment later.
  void ClickOnLink();

  static void Describe(TypeBuilder<RateGameTime>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Routine ShowPanelIfOnline();
  Routine ThankLater();
  int Today() const;
  RoutineHandle rate_;
};

}  // namespace qh
