/*
 * Slides the door with two value tweens that call it back by name. An opening ends in EndOpen,
 * which records the open position and starts the wait; the end of that wait, or CloseDoor before
 * it, starts the closing slide from the recorded position.
 */
#include "building/door.h"

#include "platform/audio/audio.h"
#include "platform/core/transform.h"

namespace qh {

void Door::Start() {
  StartlocalPos = transform().localPosition();
}

void Door::PlaySound() {
  if (auto* source = GetComponent<AudioSource>()) source->Play();
}

Vec3 Door::Axis() const {
  return transform().rotation() * direction;
}

void Door::OpenDoor() {
  OTween::ValueTo(gameObject(), ease, 0.f, -translateValue, easeTime, 0, "StartOpen", "UpdateOpenDoor",
                  "EndOpen");
  PlaySound();
  doorClosed = false;
}

// The tween runs `f` from 0 to -translateValue: with 1.5 the door ends 1.5 from its closed place,
// against the axis.
void Door::UpdateOpenDoor(float f) {
  transform().SetLocalPosition(StartlocalPos + Axis() * f);
}

void Door::EndOpen() {
  endlocalPos = transform().localPosition();
  StartCoroutine(WaitToClose());
}

Routine Door::WaitToClose() {
  co_await Seconds(waitTime);
  StartClosing();
}

void Door::StartClosing() {
  OTween::ValueTo(gameObject(), ease, 0.f, translateValue, easeTime, 0, "StartClose", "UpdateCloseDoor",
                  "EndClose");
  PlaySound();
  // Set as the slide begins, not when it ends, so a CloseDoor during the slide returns at once.
  doorClosed = true;
}

// Here `f` runs from 0 to +translateValue, so with the axis unchanged 1.5 undoes the opening's
// -1.5.
void Door::UpdateCloseDoor(float f) {
  transform().SetLocalPosition(endlocalPos + Axis() * f);
}

void Door::CloseDoor() {
  if (doorClosed) return;
  // The pending wait would close it a second time.
  StopAllCoroutines();
  StartClosing();
}

void Door::Describe(TypeBuilder<Door>& t) {
  t.Field("translateValue", &Door::translateValue)
      .Field("easeTime", &Door::easeTime)
      .Field("ease", &Door::ease)
      .Field("waitTime", &Door::waitTime)
      .Field("direction", &Door::direction)
      .Field("StartlocalPos", &Door::StartlocalPos)
      .Field("endlocalPos", &Door::endlocalPos)
      .Field("doorClosed", &Door::doorClosed)
      .Operation("OpenDoor", &Door::OpenDoor)
      .Operation("CloseDoor", &Door::CloseDoor)
      .Operation("UpdateOpenDoor", &Door::UpdateOpenDoor)
      .Operation("UpdateCloseDoor", &Door::UpdateCloseDoor)
      .Operation("EndOpen", &Door::EndOpen)
      .Operation("WaitToClose", &Door::WaitToClose);
}

}  // namespace qh
