#pragma once
// The HUD's floating texts: an element that glides from one centre to another and a text that fades out, each
// prepared once and replayed from the start. They run on scaled time, advanced by their owner once a frame,
// so a frozen game freezes them too.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace qh {

class Transform;
class Text;

class FloatingMove {
 public:
  // `from` and `to` are local positions of the element (in its parent's space).
  void Prepare(Transform* element, Vec3 from, Vec3 to, float seconds);
  // Back to `from` and moving again, also while a play is still running.
  void Play();
  void Advance(float scaledSeconds);
  bool isPlaying() const { return playing_; }

 private:
  void Apply(float fraction);

  Ref<Transform> element_;
  Vec3 from_{}, to_{};
  float seconds_ = 0, elapsed_ = 0;
  bool playing_ = false;
};

class FloatingFade {
 public:
  void Prepare(Text* text, float seconds);
  // Back to fully opaque and fading again.
  void Play();
  void Advance(float scaledSeconds);
  bool isPlaying() const { return playing_; }

 private:
  void Apply(float fraction);

  Ref<Text> text_;
  float seconds_ = 0, elapsed_ = 0;
  bool playing_ = false;
};

// Where a UI element's centre is, as a local position of `element`: the two ends of a floating text's path
// are other elements that may sit under another parent.
Vec3 LocalCentreOf(const Transform& element, const Transform& marker);

}  // namespace qh
