/*
 * Plays slides and fades on widgets through one shared list of raw pointers, which the system owns
 * and each animation reaches by a weak pointer. Play writes the start value and joins the list;
 * each AnimationPass steps the listed animations and drops those whose Step returns false. Stop
 * and destruction take an animation out early, so the list keeps no pointer to a destroyed one.
 */
#include "platform/ui/ui_animation_components.h"

#include <algorithm>

namespace qh {

struct UiAnimation::Playing {
  std::vector<UiAnimation*> list;  // null: left during a pass, closed afterwards
  bool holes = false;

  // Play on a running animation must not list it twice, or it would advance twice per pass.
  void Add(UiAnimation* a) {
    if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
  }
  void Remove(UiAnimation* a) {
    for (auto& p : list)
      if (p == a) {
        // Nulled rather than erased: erasing during a pass would shift later entries under its
        // index and skip one.
        p = nullptr;
        holes = true;
      }
  }
};

UiAnimation::UiAnimation(Engine& engine) : registry_(UiAnimationSystem::Of(engine).playing_) {}

UiAnimation::~UiAnimation() {
  if (auto r = registry_.lock()) r->Remove(this);
}

void UiAnimation::Play() {
  Restart();
  auto r = registry_.lock();
  // With the system gone nothing would step it, so it shows the start value but does not count as
  // playing.
  playing_ = r != nullptr;
  if (r) r->Add(this);
}

void UiAnimation::Stop() {
  playing_ = false;
  if (auto r = registry_.lock()) r->Remove(this);
}

bool UiAnimation::isPlaying() const {
  return playing_;
}

// ---------------------------------------------------------------------------------------------------- move

UiMoveAnimation::UiMoveAnimation(Engine& engine, Ref<Transform> target, Vec2 fromCentre, Vec2 toCentre,
                                 float seconds, anim::Ease ease)
    : UiAnimation(engine), target_(target), move_(fromCentre, toCentre, seconds, ease) {}

Vec2 UiMoveAnimation::centre() const {
  return move_.Value();
}

void UiMoveAnimation::Show() {
  if (Transform* t = target_.get()) {
    Vec3 p = t->localPosition();
    Vec2 c = centre();
    t->SetLocalPosition({c.x, c.y, p.z});
  }
}

void UiMoveAnimation::Restart() {
  move_.Play();
  Show();
}

bool UiMoveAnimation::Step(float dt) {
  if (!target_) return false;
  move_.Update(dt);
  Show();
  return move_.IsPlaying();
}

// ---------------------------------------------------------------------------------------------------- fade

UiFadeAnimation::UiFadeAnimation(Engine& engine, Ref<Text> target, float seconds, float fromAlpha,
                                 float toAlpha, anim::Ease ease)
    : UiAnimation(engine), text_(target), fade_(fromAlpha, toAlpha, seconds, ease) {}

UiFadeAnimation::UiFadeAnimation(Engine& engine, Ref<Image> target, float seconds, float fromAlpha,
                                 float toAlpha, anim::Ease ease)
    : UiAnimation(engine), image_(target), fade_(fromAlpha, toAlpha, seconds, ease) {}

// False tells Step that neither a text nor an image is left to fade.
bool UiFadeAnimation::Show() {
  if (Text* t = text_.get()) {
    t->color.a = fade_.Value();
    return true;
  }
  if (Image* i = image_.get()) {
    i->color.a = fade_.Value();
    return true;
  }
  return false;
}

void UiFadeAnimation::Restart() {
  fade_.Play();
  Show();
}

bool UiFadeAnimation::Step(float dt) {
  fade_.Update(dt);
  // Show runs first, so the final value is still written on the step that ends the fade.
  return Show() && fade_.IsPlaying();
}

// ---------------------------------------------------------------------------------------------------- system

UiAnimationSystem::UiAnimationSystem() : playing_(std::make_shared<UiAnimation::Playing>()) {}

UiAnimationSystem::~UiAnimationSystem() {
  // Animations outliving the engine see their weak hold expire; tell them they stopped.
  for (UiAnimation* a : playing_->list)
    if (a) a->playing_ = false;
}

UiAnimationSystem& UiAnimationSystem::Of(Engine& engine) {
  return engine.System<UiAnimationSystem>();
}

void UiAnimationSystem::AnimationPass(float dt) {
  auto& list = playing_->list;
  // Entries are reached by index and the size is read again each turn, so an Add during the pass
  // may grow the vector; the newcomer is then stepped in this same pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    UiAnimation* a = list[i];
    if (!a) continue;
    if (!a->Step(dt)) {
      a->playing_ = false;
      list[i] = nullptr;
      playing_->holes = true;
    }
  }
  if (!playing_->holes) return;
  std::erase(list, nullptr);
  playing_->holes = false;
}

std::size_t UiAnimationSystem::playingCount() const {
  return static_cast<std::size_t>(std::count_if(playing_->list.begin(), playing_->list.end(),
                                                [](UiAnimation* a) { return a != nullptr; }));
}

}  // namespace qh
