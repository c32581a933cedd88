/*
 * Plays a shared controller for one object, keeping parameter values, a speed and each layer's
 * current state and time. Setters just store values through Find; Update then advances the time,
 * tests transitions with CanFire and Holds, and lets Fire switch state and clear the triggers
 * used. Both vectors are filled in the constructor in the controller's order, so the controller's
 * indices apply to them as well. With a null controller they stay empty, and Update has nothing to
 * do.
 */
#include "platform/animation/animator_state.h"

#include <utility>

namespace qh::anim {

namespace {
// A zero-length state counts as played through the moment it is entered.
float Normalized(float time, const StateDef& state) {
  // Not wrapped or clamped, whatever the state's loop flag says: 3 seconds into a 2-second state
  // gives 1.5. The test also keeps the division away from zero.
  return state.length <= 0.0f ? 1.0f : time / state.length;
}
}  // namespace

AnimatorState::AnimatorState(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  if (!controller_) return;
  for (const ParameterDef& def : controller_->parameters) {
    Value value;
    value.b = def.boolDefault;
    value.f = def.floatDefault;
    value.i = def.intDefault;
    values_.push_back(value);
  }
  for (const LayerDef& def : controller_->layers) {
    layers_.push_back(Layer{def.defaultState, 0.0f});
  }
}

AnimatorState::Value* AnimatorState::Find(std::string_view name, ParameterType type) {
  return const_cast<Value*>(std::as_const(*this).Find(name, type));
}

const AnimatorState::Value* AnimatorState::Find(std::string_view name, ParameterType type) const {
  if (!controller_) return nullptr;
  const auto index = controller_->FindParameter(name);
  // A wrong type is treated like an unknown name. Bools and triggers share the field b, so this is
  // what keeps SetBool from setting a trigger.
  if (!index || controller_->parameters[*index].type != type) return nullptr;
  return &values_[*index];
}

bool AnimatorState::SetBool(std::string_view name, bool value) {
  Value* v = Find(name, ParameterType::Bool);
  if (v != nullptr) v->b = value;
  return v != nullptr;
}

bool AnimatorState::SetTrigger(std::string_view name) {
  Value* v = Find(name, ParameterType::Trigger);
  if (v != nullptr) v->b = true;
  return v != nullptr;
}

bool AnimatorState::ResetTrigger(std::string_view name) {
  Value* v = Find(name, ParameterType::Trigger);
  if (v != nullptr) v->b = false;
  return v != nullptr;
}

bool AnimatorState::SetFloat(std::string_view name, float value) {
  Value* v = Find(name, ParameterType::Float);
  if (v != nullptr) v->f = value;
  return v != nullptr;
}

bool AnimatorState::SetInteger(std::string_view name, int value) {
  Value* v = Find(name, ParameterType::Int);
  if (v != nullptr) v->i = value;
  return v != nullptr;
}

bool AnimatorState::GetBool(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Bool);
  return v != nullptr && v->b;
}

bool AnimatorState::IsTriggerSet(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Trigger);
  return v != nullptr && v->b;
}

float AnimatorState::GetFloat(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Float);
  return v != nullptr ? v->f : 0.0f;
}

int AnimatorState::GetInteger(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Int);
  return v != nullptr ? v->i : 0;
}

bool AnimatorState::HasParameter(std::string_view name, ParameterType type) const {
  return Find(name, type) != nullptr;
}

std::optional<std::size_t> AnimatorState::LayerIndex(std::string_view layerName) const {
  if (!controller_) return std::nullopt;
  return controller_->FindLayer(layerName);
}

const StateDef* AnimatorState::CurrentState(std::size_t layer) const {
  if (layer >= layers_.size()) return nullptr;
  // The state index gets no check of its own: the parser stores only indices it found in the
  // layer. The pointer refers into the shared controller, not to a copy.
  return &controller_->layers[layer].states[layers_[layer].state];
}

std::string_view AnimatorState::CurrentStateName(std::size_t layer) const {
  const StateDef* state = CurrentState(layer);
  return state != nullptr ? std::string_view(state->name) : std::string_view();
}

std::uint32_t AnimatorState::CurrentStateHash(std::size_t layer) const {
  const StateDef* state = CurrentState(layer);
  return state != nullptr ? state->hash : 0u;
}

bool AnimatorState::IsInState(std::string_view stateName, std::size_t layer) const {
  const StateDef* state = CurrentState(layer);
  return state != nullptr && state->name == stateName;
}

float AnimatorState::StateTime(std::size_t layer) const {
  return layer < layers_.size() ? layers_[layer].time : 0.0f;
}

float AnimatorState::NormalizedTime(std::size_t layer) const {
  const StateDef* state = CurrentState(layer);
  return state != nullptr ? Normalized(layers_[layer].time, *state) : 0.0f;
}

bool AnimatorState::Holds(const Condition& condition) const {
  const Value& v = values_[condition.parameter];
  const bool isInt = controller_->parameters[condition.parameter].type == ParameterType::Int;
  // An int converts to double without loss, so both kinds compare at full precision. Equality is
  // exact: a float 0.5 equals a threshold of 0.5, but 0.1f widens to about 0.1000000015 and does
  // not equal 0.1.
  const double number = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
  switch (condition.op) {
    case ConditionOp::True:
    case ConditionOp::Trigger:
      return v.b;
    case ConditionOp::False:
      return !v.b;
    case ConditionOp::Greater:
      return number > condition.threshold;
    case ConditionOp::Less:
      return number < condition.threshold;
    case ConditionOp::Equals:
      return number == condition.threshold;
    case ConditionOp::NotEqual:
      return number != condition.threshold;
  }
  return false;
}

bool AnimatorState::CanFire(const TransitionDef& transition, const Layer& layer,
                            const StateDef& state) const {
  // kAnyState is ruled out before the cast, which would turn -1 into a huge index that matches no
  // state.
  if (transition.from != kAnyState && static_cast<std::size_t>(transition.from) != layer.state) return false;
  if (transition.exitTime && Normalized(layer.time, state) < *transition.exitTime) return false;
  for (const Condition& condition : transition.conditions) {
    if (!Holds(condition)) return false;
  }
  return true;
}

void AnimatorState::Fire(const TransitionDef& transition, Layer& layer) {
  // Triggers are cleared here and not in Holds, so a transition whose other conditions fail leaves
  // them set.
  for (const Condition& condition : transition.conditions) {
    if (condition.op == ConditionOp::Trigger) values_[condition.parameter].b = false;
  }
  layer.state = transition.to;
  // Time past the exit point is dropped: leaving a 1-second state at 1.2 seconds starts the next
  // one at 0, not 0.2.
  layer.time = 0.0f;
}

void AnimatorState::Update(float dt) {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    Layer& layer = layers_[i];
    // Uses the speed of the state held before any transition below: dt 0.1 with speed_ 2 and state
    // speed 0.5 adds 0.1 second.
    layer.time += dt * speed_ * controller_->layers[i].states[layer.state].speed;
  }
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const LayerDef& def = controller_->layers[i];
    Layer& layer = layers_[i];
    const StateDef& state = def.states[layer.state];
    const TransitionDef* chosen = nullptr;
    // The first pass looks at "any" transitions alone, the second at the rest, where CanFire drops
    // those leaving another state. A match ends both loops.
    for (const bool anyPass : {true, false}) {
      for (const TransitionDef& transition : def.transitions) {
        if ((transition.from == kAnyState) != anyPass) continue;
        if (CanFire(transition, layer, state)) {
          chosen = &transition;
          break;
        }
      }
      if (chosen != nullptr) break;
    }
    // Fires once, after the search, so with A to B and B to C both ready the layer reaches C on
    // the second Update.
    if (chosen != nullptr) Fire(*chosen, layer);
  }
}

}  // namespace qh::anim
