#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The shared, read-only description of an animator: its parameters and its layers of states and transitions.
// Loaded once from the scene file's "animators" block; each animated object then runs its own AnimatorState.
//
// One animator in the scene file:
//   { "parameters": { "Open": "bool", "Easy": "trigger", "Speed": { "type": "float", "default": 1 }, "Mode":
//   "int" },
//     "layers": [ { "name": "Base", "default": "Closed",
//       "states": { "Closed": { "length": 1, "loop": true, "speed": 1 }, "Open": 1.0 },
//       "transitions": [ { "from": "Closed", "to": "Open", "conditions": [ ["Open", "true"] ], "exitTime":
//       0.5 },
//                        { "from": "any", "to": "Closed", "conditions": [ ["Speed", "less", 0.5] ] } ] } ] }
// A state may be just its length. Condition ops: "true"/"false" (bool), "trigger" (trigger), and
// "greater"/"less"/"equals"/"notEqual" with a number (float or int; compared exactly). A transition needs
// conditions, an exitTime or both. Unknown fields are errors, so a typo is never silently ignored.

namespace qh::anim {

enum class ParameterType { Bool, Trigger, Float, Int };
// "bool", "trigger", "float" or "int", as the scene file writes the type.
const char* ParameterTypeName(ParameterType type);

struct ParameterDef {
  std::string name;
  std::uint32_t hash = 0;
  ParameterType type = ParameterType::Bool;
  // Only the field matching `type` is meaningful; triggers use boolDefault.
  bool boolDefault = false;
  float floatDefault = 0.0f;
  int intDefault = 0;
};

enum class ConditionOp { True, False, Trigger, Greater, Less, Equals, NotEqual };

struct Condition {
  std::size_t parameter = 0;  // index into AnimatorController::parameters
  ConditionOp op = ConditionOp::True;
  double threshold = 0.0;  // for the comparison ops; int parameters compare as double, exactly
};

struct StateDef {
  std::string name;
  std::uint32_t hash = 0;
  float length = 0.0f;  // seconds
  bool loop = false;
  float speed = 1.0f;
};

inline constexpr int kAnyState = -1;

struct TransitionDef {
  int from = kAnyState;  // state index, or kAnyState
  std::size_t to = 0;
  std::vector<Condition> conditions;  // all must hold
  std::optional<float> exitTime;      // normalised time of the source state after which it may fire
};

struct LayerDef {
  std::string name;
  std::size_t defaultState = 0;
  std::vector<StateDef> states;
  std::vector<TransitionDef> transitions;

  std::optional<std::size_t> FindState(std::string_view stateName) const;
};

struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;

  std::optional<std::size_t> FindParameter(std::string_view parameterName) const;
  std::optional<std::size_t> FindLayer(std::string_view layerName) const;
};

struct AnimatorControllerResult {
  std::shared_ptr<const AnimatorController> controller;  // null on error
  std::string error;                                     // empty on success

  bool ok() const { return controller != nullptr; }
};

// Parses one animator's JSON object. Never throws: a malformed controller yields a message naming the
// animator, the layer and the field, e.g. `animator "door", layer "Base", transition 2: unknown state "Opn"`.
// Transitions are numbered from 0 in file order.
AnimatorControllerResult ParseAnimatorController(std::string_view name, const nlohmann::json& json);

}  // namespace qh::anim
