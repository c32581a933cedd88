#pragma once
// Runs anim::Tween and anim::Sequence objects each frame for scripts that fire and forget them (the splash
// screen's fades). A tween runs on scaled time unless asked for real time (menus while the game is paused).
//
// Tweens call back into scripts, so a tween can be tied to an owner: once the owner is destroyed the tween is
// dropped before it would call into it. Every tween is dropped when the scene unloads, for the same reason.
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace qh {

enum class TweenClock { Scaled, Real };

struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

class TweenRunner : public EngineSystem {
 public:
  explicit TweenRunner(Engine& engine) : engine_(engine) {}
  // Gets the engine's runner, adding it on first use.
  static TweenRunner& Of(Engine& engine);

  TweenHandle Run(std::unique_ptr<anim::Playable> playable, TweenClock clock = TweenClock::Scaled,
                  Object* owner = nullptr);
  template <class P>
  requires std::derived_from<std::remove_cvref_t<P>, anim::Playable> TweenHandle
  Run(P&& playable, TweenClock clock = TweenClock::Scaled, Object* owner = nullptr) {
    return Run(std::make_unique<std::remove_cvref_t<P>>(std::forward<P>(playable)), clock, owner);
  }

  // Stops it where it is; its on-complete never fires. Unknown or finished handles are ignored.
  void Kill(TweenHandle handle);
  void KillAll();
  // True until it completes or is killed.
  bool IsRunning(TweenHandle handle) const;
  std::size_t runningCount() const;

  void AnimationPass(float dt) override;
  void SceneUnloaded() override { KillAll(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::unique_ptr<anim::Playable> playable;
    TweenClock clock;
    bool owned;
    ObjectId owner;
    bool dead = false;
  };
  const Entry* Find(TweenHandle handle) const;

  Engine& engine_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace qh
