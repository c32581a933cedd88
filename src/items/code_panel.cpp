/*
 * Collects keyed digits in currentCode, mirrors them on numberScreen and compares the whole entry
 * with code on OK. OpenPanel starts with an empty entry until a match sets open; from then on it
 * skips the keypad and goes straight to the door.
 */
#include "items/code_panel.h"

#include "ads/ad_requests.h"
#include "building/rotate_door.h"
#include "items/optional_refs.h"
#include "platform/audio/audio.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"

namespace qh {

void CodePanel::Awake() {
  source = GetComponent<AudioSource>();
  bc = GetComponent<BoxCollider>();
}

void CodePanel::Play(const Ref<AudioClip>& clip) {
  PlayOnce(source, clip);
}

void CodePanel::ClearEntry() {
  currentCode.clear();
  for (const Ref<Text>& digit : numberScreen)
    if (Text* t = digit.get()) t->text.clear();
}

void CodePanel::OpenPanel() {
  if (open) {
    // Solved: the keypad has done its work and only opens the door now.
    if (RotateDoor* d = Need(*this, door, "door")) d->Open(true);
    return;
  }
  if (BoxCollider* c = bc.get()) c->SetEnabled(false);
  if (GameObject* panel = Need(*this, codePanel, "codePanel")) panel->SetActive(true);
  ClearEntry();
}

void CodePanel::Number(std::string number) {
  // The length before the append is also the screen position: with two digits keyed, p is 2 and
  // the third goes to numberScreen[2]. Number must be a single character, because Delete takes off
  // one at a time.
  const size_t p = currentCode.size();
  if (p >= kCodeLength) {
    Play(error);
    return;
  }
  currentCode += number;
  // A numberScreen shorter than the code is tolerated: the digit counts but is not shown.
  if (p < numberScreen.size())
    if (Text* t = numberScreen[p].get()) t->text = number;
  Play(click);
}

void CodePanel::Delete() {
  if (currentCode.empty()) {
    Play(error);
    return;
  }
  const size_t last = currentCode.size() - 1;
  currentCode.pop_back();
  if (last < numberScreen.size())
    if (Text* t = numberScreen[last].get()) t->text.clear();
  Play(click);
}

void CodePanel::OK() {
  // A short entry has no check of its own; it fails by differing from code.
  if (currentCode != code) {
    Play(error);
    ClearEntry();
    AskForInterstitial(*this);
    return;
  }
  // The zombie and its room move before the door is told to open, so they are in place by then.
  if (GameObject* into = needEnable.get()) {
    if (GameObject* z = zombie.get()) z->SetParent(into, true);
    if (GameObject* room = zombieRoom.get()) room->SetParent(into, true);
  }
  ClosePanel();
  open = true;
  if (RotateDoor* d = Need(*this, door, "door")) d->Open(true);
  Play(success);
}

void CodePanel::ClosePanel() {
  // The collider comes back after a solved code too, since later uses still open the door through
  // OpenPanel.
  if (BoxCollider* c = bc.get()) c->SetEnabled(true);
  Show(codePanel, false);
}

void CodePanel::OpenClosed() {
  if (RotateDoor* d = Need(*this, door, "door")) {
    d->openByTrigger = true;
    d->closeByTrigger = true;
  }
}

void CodePanel::Describe(TypeBuilder<CodePanel>& t) {
  QH_FIELDS(t, door, codePanel, numberScreen, code, currentCode, click, error, success, zombie, zombieRoom,
            needEnable, source, bc, open)
      .Operation("OpenPanel", &CodePanel::OpenPanel)
      .Operation("Number", &CodePanel::Number)
      .Operation("Delete", &CodePanel::Delete)
      .Operation("OK", &CodePanel::OK)
      .Operation("ClosePanel", &CodePanel::ClosePanel)
      .Operation("OpenClosed", &CodePanel::OpenClosed);
}

}  // namespace qh
