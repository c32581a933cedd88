/*
 * Advances the joined components once per pass, the animators before the animation players.
 * Leaving only empties a component's slot, and the end of the pass removes empty slots, so the
 * indices stay valid while hooks change the lists.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animation_component.h"
#include "platform/animation/animator_component.h"

namespace qh {

namespace {

// Joining twice keeps one entry, so a component is not advanced twice in a pass. One that left and
// joins again goes to the end of the list, as its old slot no longer matches.
template <class T>
void JoinList(std::vector<Ref<T>>& list, T& c) {
  for (auto& r : list)
    if (r.get() == &c) return;
  list.emplace_back(&c);
}

template <class T>
void LeaveList(std::vector<Ref<T>>& list, T& c, bool& holes) {
  for (auto& r : list)
    if (r.get() == &c) {
      r = nullptr;  // a hole, closed after the pass, so a pass in progress keeps its place
      holes = true;
    }
}

template <class T>
std::size_t Count(const std::vector<Ref<T>>& list) {
  // Holes may remain until the next pass ends, so the list's size could be too high.
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return r; }));
}

}  // namespace

void AnimationSystem::Join(Animator& animator) {
  JoinList(animators_, animator);
}
void AnimationSystem::Leave(Animator& animator) {
  LeaveList(animators_, animator, holes_);
}
void AnimationSystem::Join(Animation& player) {
  JoinList(players_, player);
}
void AnimationSystem::Leave(Animation& player) {
  LeaveList(players_, player, holes_);
}
std::size_t AnimationSystem::animatorCount() const {
  return Count(animators_);
}
std::size_t AnimationSystem::playerCount() const {
  return Count(players_);
}

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  return engine.System<AnimationSystem>();
}

void AnimationSystem::AnimationPass(float dt) {
  // By index: a hook may switch animators on (appended, run this pass) or off (a hole).
  for (std::size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i].get()) a->Advance(dt);
  for (std::size_t i = 0; i < players_.size(); ++i)
    if (Animation* p = players_[i].get()) p->Advance(dt);
  // The flag saves scanning both lists after a pass when nothing has left.
  if (!holes_) return;
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(players_, [](const Ref<Animation>& r) { return !r; });
  holes_ = false;
}

}  // namespace qh
