#pragma once
// A photo the player can look at. The first look makes a door sound somewhere; closing the killer's photo
// lets the killer in (he wakes once he has been seen).
#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class BoxCollider;

class PhotoObj : public UsableItem {
  QH_OBJECT(PhotoObj, UsableItem)

 public:
  // The photo now open; the viewer's close button closes that one.
  static inline Ref<PhotoObj> obj;

  Ref<AudioSource> source;
  Ref<AudioClip> rustle;
  Ref<AudioClip> door;  // played a moment after the first look
  Ref<GameObject> photoPanel;
  Ref<GameObject> photo;   // this photo's picture in the viewer
  Ref<GameObject> killer;  // switched on when the photo is closed, if set
  Ref<BoxCollider> col;    // own, taken at creation
  bool read = false;       // looked at in this game

  void Use() override { OpenPhoto(); }
  void OpenPhoto();
  void ClosePhoto();

  static void Describe(TypeBuilder<PhotoObj>& t);

 protected:
  void Awake() override;

 private:
  Routine DoorSound();
};

}  // namespace qh
