#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"

// One object's running animator: its parameter values and, per layer, the current state and its time.
//
// Transitions are evaluated only in Update, never when a parameter is set: setting a bool and clearing it
// again before the next Update fires nothing. Per layer and per Update at most one transition fires, "any"
// transitions first, then the current state's, each group in file order. Transitions are instant (no
// blending). An "any" transition may target the current state and then
// restarts it. A trigger stays set until a fired transition uses it (it is then consumed, before later layers
// evaluate) or until ResetTrigger.

namespace qh::anim {

class AnimatorState {
 public:
  explicit AnimatorState(std::shared_ptr<const AnimatorController> controller);

  // Setters return false, changing nothing, for an unknown name or a parameter of another type.
  bool SetBool(std::string_view name, bool value);
  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  bool SetFloat(std::string_view name, float value);
  bool SetInteger(std::string_view name, int value);

  // Getters return false / 0 for an unknown name or a parameter of another type.
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name, ParameterType type) const;

  // Multiplies elapsed time for every layer (0 pauses; negative runs state time backwards).
  void SetSpeed(float speed) { speed_ = speed; }
  float Speed() const { return speed_; }

  void Update(float dt);

  const AnimatorController* Controller() const { return controller_.get(); }
  std::size_t LayerCount() const { return layers_.size(); }
  std::optional<std::size_t> LayerIndex(std::string_view layerName) const;

  // Per layer; an out-of-range layer reports no state, an empty name, hash 0 and time 0.
  const StateDef* CurrentState(std::size_t layer = 0) const;
  std::string_view CurrentStateName(std::size_t layer = 0) const;
  std::uint32_t CurrentStateHash(std::size_t layer = 0) const;
  bool IsInState(std::string_view stateName, std::size_t layer = 0) const;
  float StateTime(std::size_t layer = 0) const;  // seconds since the state was entered, scaled by speed
  // time / length: keeps growing past 1, its integer part counting loops; 1 for a zero-length state.
  float NormalizedTime(std::size_t layer = 0) const;

 private:
  struct Value {
    bool b = false;
    float f = 0.0f;
    int i = 0;
  };
  struct Layer {
    std::size_t state = 0;
    float time = 0.0f;
  };

  Value* Find(std::string_view name, ParameterType type);
  const Value* Find(std::string_view name, ParameterType type) const;
  bool Holds(const Condition& condition) const;
  bool CanFire(const TransitionDef& transition, const Layer& layer, const StateDef& state) const;
  void Fire(const TransitionDef& transition, Layer& layer);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;  // parallel to controller_->parameters
  std::vector<Layer> layers_;  // parallel to controller_->layers
  float speed_ = 1.0f;
};

}  // namespace qh::anim
