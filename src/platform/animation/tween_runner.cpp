#include "platform/animation/tween_runner.h"

#include <algorithm>

namespace qh {

TweenRunner& TweenRunner::Of(Engine& engine) {
  return engine.System<TweenRunner>();
}

TweenHandle TweenRunner::Run(std::unique_ptr<anim::Playable> playable, TweenClock clock, Object* owner) {
  // A null playable gives the empty handle, id 0. nextId_ starts at 1, so that handle matches no
  // entry.
  if (!playable) return {};
  std::uint64_t id = nextId_++;
  entries_.push_back({id, std::move(playable), clock, owner != nullptr, owner ? owner->id() : ObjectId{}});
  return {id};
}

const TweenRunner::Entry* TweenRunner::Find(TweenHandle handle) const {
  for (const Entry& e : entries_)
    if (e.id == handle.id && !e.dead) return &e;
  return nullptr;
}

void TweenRunner::Kill(TweenHandle handle) {
  if (auto* e = const_cast<Entry*>(Find(handle))) {
    e->playable->Kill();
    e->dead = true;
  }
}

void TweenRunner::KillAll() {
  for (Entry& e : entries_) {
    e.playable->Kill();
    e.dead = true;
  }
}

bool TweenRunner::IsRunning(TweenHandle handle) const {
  return Find(handle) != nullptr;
}

std::size_t TweenRunner::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void TweenRunner::AnimationPass(float dt) {
  if (entries_.empty()) return;  // the pass runs every frame; most have no tween
  const float real = engine_.time().unscaledDeltaTime;
  // By index and through a pointer to the playable: a callback may start tweens (appended, growing the list)
  // or kill them (marked, removed after the pass).
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead) continue;
    if (entries_[i].owned && !Object::Find(entries_[i].owner)) {
      entries_[i].dead = true;
      continue;
    }
    anim::Playable* p = entries_[i].playable.get();
    p->Update(entries_[i].clock == TweenClock::Real ? real : dt);
    if (p->IsComplete() || p->IsKilled()) entries_[i].dead = true;
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace qh
