/*
 * Ties the Animation component to the player that keeps its time and to the system that advances
 * it. Enabling joins the system and may start a clip; disabling leaves it, so the system no longer
 * steps the clip. Each play by name first copies the clip list into the player.
 */
#include "platform/animation/animation_component.h"

#include "platform/animation/animation_system.h"
#include "platform/core/engine_log.h"

namespace qh {

void AnimationClipEntry::Describe(TypeBuilder<AnimationClipEntry>& t) {
  t.Field("name", &AnimationClipEntry::name)
      .Field("length", &AnimationClipEntry::length)
      .Field("loop", &AnimationClipEntry::loop);
}

void Animation::SyncClips() {
  for (const AnimationClipEntry& c : clips)
    player_.AddClip(c.name, c.length, c.loop ? anim::WrapMode::Loop : anim::WrapMode::Once);
}

bool Animation::Play() {
  if (!defaultClip.empty()) return Play(defaultClip);
  if (!clips.empty()) return Play(clips.front().name);
  EngineError(engine(), "animation on \"" + gameObject().Path() + "\" has no clip to play");
  return false;
}

bool Animation::Play(const std::string& name) {
  SyncClips();
  if (player_.Play(name)) return true;
  EngineError(engine(), "animation on \"" + gameObject().Path() + "\" has no clip \"" + name + "\"");
  return false;
}

void Animation::Stop() {
  player_.Stop();
}

void Animation::OnActiveAndEnabledChanged(bool on) {
  if (!on) {
    // The lookup may give null, and then there is no list to leave.
    if (auto* system = engine().FindSystem<AnimationSystem>()) system->Leave(*this);
    return;
  }
  AnimationSystem::Of(engine()).Join(*this);
  // A clip interrupted by disabling goes on from where it stood, as the player still counts as
  // playing. The test for clips keeps a component without any from logging an error whenever it is
  // enabled.
  if (playAutomatically && !player_.IsPlaying() && (!defaultClip.empty() || !clips.empty())) Play();
}

void Animation::Describe(TypeBuilder<Animation>& t) {
  using A = Animation;
  t.Field("clips", &A::clips)
      .Field("defaultClip", &A::defaultClip)
      .Property("clip", &A::playingClip, &A::SetDefaultClip)
      .Field("playAutomatically", &A::playAutomatically)
      .ReadOnly("isPlaying", &A::isPlaying)
      .ReadOnly("time", &A::time)
      .Operation("Play", static_cast<bool (A::*)()>(&A::Play))
      .Operation("Play", static_cast<bool (A::*)(const std::string&)>(&A::Play))
      .Operation("Stop", &A::Stop)
      .Operation("IsPlaying", &A::IsPlaying);
}

}  // namespace qh
