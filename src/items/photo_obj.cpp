/*
 * Opens a photo in a viewer panel and closes it again. OpenPhoto records itself in the static
 * `obj`, and ClosePhoto uses that to hide the right picture, switch its collider back on and show
 * its `killer`, whichever instance the call comes to.
 */
#include "items/photo_obj.h"

#include "items/optional_refs.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/services/analytics.h"

namespace qh {
namespace {
constexpr double kDoorAfter = 0.5;
constexpr float kDoorVolume = 1.5f;
}  // namespace

void PhotoObj::Awake() {
  col = GetComponent<BoxCollider>();
}

void PhotoObj::OpenPhoto() {
  if (!read) {
    read = true;
    engine().analytics().Send("Open Killer Photo");
    // Inside the `read` check and tied to `killer`: the sound comes once, and only for a photo
    // with a killer set.
    if (killer) StartCoroutine(DoorSound());
  }
  PlayOnce(source, rustle);
  if (GameObject* panel = Need(*this, photoPanel, "photoPanel")) panel->SetActive(true);
  obj = this;
  Show(photo, true);
  if (BoxCollider* c = col.get()) c->SetEnabled(false);
}

Routine PhotoObj::DoorSound() {
  // The wait sits in a coroutine so that OpenPhoto can go on and show the panel at once.
  co_await Seconds(kDoorAfter);
  PlayOnce(source, door, kDoorVolume);
}

void PhotoObj::ClosePhoto() {
  PlayOnce(source, rustle);
  Show(photoPanel, false);
  if (PhotoObj* open = obj.get()) {
    Show(open->photo, false);
    if (BoxCollider* c = open->col.get()) c->SetEnabled(true);
    Show(open->killer, true);
  }
}

void PhotoObj::Describe(TypeBuilder<PhotoObj>& t) {
  t.StaticField("obj", &PhotoObj::obj);
  QH_FIELDS(t, source, rustle, door, photoPanel, photo, killer, col, read)
      .Operation("OpenPhoto", &PhotoObj::OpenPhoto)
      .Operation("ClosePhoto", &PhotoObj::ClosePhoto);
}

}  // namespace qh
