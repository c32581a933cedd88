/*
 * Turns one animator's JSON into a read-only controller in which parameters and states are
 * referred to by index instead of by name. ParseController works downwards through parameters,
 * layers, states, transitions and conditions, and names are looked up in what has already been
 * stored, so parameters must be parsed before layers and a layer's states before its transitions.
 * A "where" string grows on the way down, and Fail throws it with the first problem found.
 * ParseAnimatorController catches that and returns either a complete controller or a message.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/animation/string_hash.h"

namespace qh::anim {

// Linear scan returning the first match. State names within a parsed layer are unique because they
// come from the keys of one JSON object, and the returned index is what transitions and
// defaultState store.
std::optional<std::size_t> LayerDef::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindLayer(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == layerName) return i;
  }
  return std::nullopt;
}

const char* ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
  }
  return "?";
}

namespace {

using nlohmann::json;

// Thrown only inside this file and turned into the result's message; the parser's callers never see it.
struct ParseError {
  std::string message;
};

// Built by appending: g++ 12 at -O3 raises a false -Wrestrict on "\"" + std::string(s) (GCC bug 105329).
std::string Quoted(std::string_view s) {
  std::string quoted;
  quoted.reserve(s.size() + 2);
  quoted.push_back('"');
  quoted.append(s);
  quoted.push_back('"');
  return quoted;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ParseError{where + ": " + what};
}

// A typo in a key ("exitTim") would otherwise silently drop the setting, so unknown keys are refused.
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where) {
  // Callers test is_object first; on an array items() would yield the indices as keys and report
  // "0" as an unknown field.
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view name : allowed)
      known = known || key == name;
    if (!known) Fail(where, "unknown field " + Quoted(key));
  }
}

std::optional<ParameterType> ParseParameterType(std::string_view text) {
  if (text == "bool") return ParameterType::Bool;
  if (text == "trigger") return ParameterType::Trigger;
  if (text == "float") return ParameterType::Float;
  if (text == "int") return ParameterType::Int;
  return std::nullopt;
}

// The operators are strings even for booleans: ["Open", "true"] parses, while ["Open", true] is
// refused by ParseCondition before it gets here.
std::optional<ConditionOp> ParseOp(std::string_view text) {
  if (text == "true") return ConditionOp::True;
  if (text == "false") return ConditionOp::False;
  if (text == "trigger") return ConditionOp::Trigger;
  if (text == "greater") return ConditionOp::Greater;
  if (text == "less") return ConditionOp::Less;
  if (text == "equals") return ConditionOp::Equals;
  if (text == "notEqual") return ConditionOp::NotEqual;
  return std::nullopt;
}

bool IsComparison(ConditionOp op) {
  return op == ConditionOp::Greater || op == ConditionOp::Less || op == ConditionOp::Equals ||
         op == ConditionOp::NotEqual;
}

ParameterDef ParseParameter(const std::string& name, const json& value, const std::string& animatorWhere) {
  const std::string where = animatorWhere + ", parameter " + Quoted(name);
  ParameterDef def;
  def.name = name;
  def.hash = StringToHash(name);

  // The short form "Open": "bool" is the type itself, so typeJson starts at the whole value and
  // moves to the "type" field for the object form. A null defaultJson leaves the defaults from
  // ParameterDef: false, 0 and 0.
  const json* typeJson = &value;
  const json* defaultJson = nullptr;
  if (value.is_object()) {
    CheckKeys(value, {"type", "default"}, where);
    if (!value.contains("type")) Fail(where, "missing \"type\"");
    typeJson = &value.at("type");
    if (value.contains("default")) defaultJson = &value.at("default");
  }
  if (!typeJson->is_string()) Fail(where, "type must be one of \"bool\", \"trigger\", \"float\", \"int\"");
  const auto type = ParseParameterType(typeJson->get<std::string>());
  if (!type) Fail(where, "unknown type " + Quoted(typeJson->get<std::string>()));
  def.type = *type;

  if (defaultJson != nullptr) {
    switch (def.type) {
      case ParameterType::Bool:
      case ParameterType::Trigger:
        // A trigger accepts a boolean default too; true makes it start out set, ready for the
        // first Update.
        if (!defaultJson->is_boolean()) Fail(where, "default must be true or false");
        def.boolDefault = defaultJson->get<bool>();
        break;
      case ParameterType::Float:
        if (!defaultJson->is_number()) Fail(where, "default must be a number");
        def.floatDefault = defaultJson->get<float>();
        break;
      case ParameterType::Int: {
        // A number written with a fraction part, such as 2.0, is stored as floating point by the
        // JSON library and refused here, even though its value is whole.
        if (!defaultJson->is_number_integer()) Fail(where, "default must be an integer");
        // Read in 64 bits so the range test sees the real value: 3000000000 arrives intact and is
        // refused, whereas reading it straight into an int would give -1294967296.
        const auto wide = defaultJson->get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
          Fail(where, "default is out of range for an int");
        }
        def.intDefault = static_cast<int>(wide);
        break;
      }
    }
  }
  return def;
}

StateDef ParseState(const std::string& name, const json& value, const std::string& layerWhere) {
  const std::string where = layerWhere + ", state " + Quoted(name);
  // ParseTransition reads "any" as the wildcard, so a state with that name could not be named as a
  // source.
  if (name == "any") Fail(where, "\"any\" is reserved for any-state transitions");
  StateDef def;
  def.name = name;
  def.hash = StringToHash(name);

  // A bare number is the length itself and leaves loop false and speed 1; an object redirects the
  // pointer to its "length" field, so both forms share the check below.
  const json* lengthJson = &value;
  if (value.is_object()) {
    CheckKeys(value, {"length", "loop", "speed"}, where);
    if (!value.contains("length")) Fail(where, "missing \"length\"");
    lengthJson = &value.at("length");
    if (value.contains("loop")) {
      if (!value.at("loop").is_boolean()) Fail(where, "loop must be true or false");
      def.loop = value.at("loop").get<bool>();
    }
    if (value.contains("speed")) {
      if (!value.at("speed").is_number()) Fail(where, "speed must be a number");
      def.speed = value.at("speed").get<float>();
    }
  } else if (!value.is_number()) {
    Fail(where, "must be a length in seconds or an object with \"length\"");
  }
  // The type test must come first because get<double>() throws the library's own exception on a
  // non-number. Zero is allowed; AnimatorState treats such a state as already played through.
  if (!lengthJson->is_number() || lengthJson->get<double>() < 0.0) {
    Fail(where, "length must be a number >= 0");
  }
  def.length = lengthJson->get<float>();
  return def;
}

// Resolves the parameter first, then the op, and then checks that the two fit together. For
// ["Speed", "less", 0.5] with Speed a float at index 3, the result is parameter 3, op Less,
// threshold 0.5. AnimatorState::Holds depends on these checks, since for the boolean ops it reads
// the boolean field without looking at the type again.
Condition ParseCondition(const json& value, const AnimatorController& controller, const std::string& where) {
  // The size is tested before the elements because indexing a const JSON array past its end is
  // undefined.
  if (!value.is_array() || value.size() < 2 || value.size() > 3 || !value[0].is_string() ||
      !value[1].is_string()) {
    Fail(where, "must be [parameter, op] or [parameter, op, value]");
  }
  const auto paramName = value[0].get<std::string>();
  const auto paramIndex = controller.FindParameter(paramName);
  if (!paramIndex) Fail(where, "unknown parameter " + Quoted(paramName));
  const auto opName = value[1].get<std::string>();
  const auto op = ParseOp(opName);
  if (!op) Fail(where, "bad op " + Quoted(opName));

  const ParameterDef& param = controller.parameters[*paramIndex];
  // Ends in Fail and so always throws; the switch below goes on only for a matching type.
  const auto wrongType = [&](const char* wanted) {
    Fail(where, "op " + Quoted(opName) + " needs a " + wanted + " parameter, " + Quoted(paramName) + " is " +
                    ParameterTypeName(param.type));
  };
  switch (*op) {
    case ConditionOp::True:
    case ConditionOp::False:
      if (param.type != ParameterType::Bool) wrongType("bool");
      break;
    case ConditionOp::Trigger:
      if (param.type != ParameterType::Trigger) wrongType("trigger");
      break;
    // Covers the four comparison ops; a new ConditionOp without its own case would be treated as
    // numeric here.
    default:
      if (param.type != ParameterType::Float && param.type != ParameterType::Int) wrongType("float or int");
      break;
  }

  Condition condition;
  condition.parameter = *paramIndex;
  condition.op = *op;
  if (IsComparison(*op)) {
    if (value.size() != 3 || !value[2].is_number()) {
      Fail(where, "op " + Quoted(opName) + " needs a number to compare with");
    }
    condition.threshold = value[2].get<double>();
  } else if (value.size() == 3) {
    Fail(where, "op " + Quoted(opName) + " takes no value");
  }
  return condition;
}

std::size_t StateIndex(const LayerDef& layer, const json& value, std::string_view field,
                       const std::string& where) {
  if (!value.is_string()) Fail(where, std::string(field) + " must be a state name");
  const auto name = value.get<std::string>();
  const auto index = layer.FindState(name);
  if (!index) Fail(where, "unknown state " + Quoted(name));
  return *index;
}

TransitionDef ParseTransition(const json& value, const LayerDef& layer, const AnimatorController& controller,
                              const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
  CheckKeys(value, {"from", "to", "conditions", "exitTime"}, where);
  TransitionDef def;
  if (!value.contains("from")) Fail(where, "missing \"from\"");
  if (!value.contains("to")) Fail(where, "missing \"to\"");
  const json& from = value.at("from");
  // Tested before the lookup, which would report "any" as an unknown state. The same word as a
  // target does fail that way, because ParseState refuses a state with that name.
  if (from.is_string() && from.get<std::string>() == "any") {
    def.from = kAnyState;
  } else {
    // Stored as int because the field must also be able to hold kAnyState, which is -1.
    def.from = static_cast<int>(StateIndex(layer, from, "from", where));
  }
  def.to = StateIndex(layer, value.at("to"), "to", where);

  if (value.contains("conditions")) {
    const json& conditions = value.at("conditions");
    if (!conditions.is_array()) Fail(where, "conditions must be an array");
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      def.conditions.push_back(
          ParseCondition(conditions[i], controller, where + ", condition " + std::to_string(i)));
    }
  }
  if (value.contains("exitTime")) {
    const json& exitTime = value.at("exitTime");
    // Measured in multiples of the source state's length: 0.5 on a 2-second state means 1 second,
    // and 2.5 means two and a half passes.
    if (!exitTime.is_number() || exitTime.get<double>() < 0.0) Fail(where, "exitTime must be a number >= 0");
    def.exitTime = exitTime.get<float>();
  }
  // Without either it would fire on every update, which is never what a designer meant.
  if (def.conditions.empty() && !def.exitTime) Fail(where, "needs conditions or an exitTime");
  return def;
}

LayerDef ParseLayer(const json& value, std::size_t index, const AnimatorController& controller,
                    const std::string& animatorWhere) {
  // Errors use the layer's number until its name has been read; the key check waits for the name
  // so that its message can carry it.
  std::string where = animatorWhere + ", layer " + std::to_string(index);
  if (!value.is_object()) Fail(where, "must be an object");
  if (!value.contains("name") || !value.at("name").is_string()) Fail(where, "missing \"name\"");
  LayerDef layer;
  layer.name = value.at("name").get<std::string>();
  where = animatorWhere + ", layer " + Quoted(layer.name);
  CheckKeys(value, {"name", "default", "states", "transitions"}, where);

  if (!value.contains("states") || !value.at("states").is_object() || value.at("states").empty()) {
    Fail(where, "states must be a non-empty object");
  }
  // The JSON object iterates in sorted key order, not file order, so states written as "Open",
  // "Closed" get the indices Closed 0 and Open 1. Index 0 therefore says nothing about which state
  // was written first, and the default has to be named.
  for (const auto& [stateName, stateJson] : value.at("states").items()) {
    layer.states.push_back(ParseState(stateName, stateJson, where));
  }

  if (!value.contains("default")) Fail(where, "missing \"default\"");
  if (!value.at("default").is_string()) Fail(where, "default must be a state name");
  const auto defaultName = value.at("default").get<std::string>();
  const auto defaultState = layer.FindState(defaultName);
  if (!defaultState) Fail(where, "default: unknown state " + Quoted(defaultName));
  layer.defaultState = *defaultState;

  if (value.contains("transitions")) {
    const json& transitions = value.at("transitions");
    if (!transitions.is_array()) Fail(where, "transitions must be an array");
    // Array order is kept, since AnimatorState::Update takes the first transition that qualifies
    // within each of its passes, which makes the order a priority.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      layer.transitions.push_back(
          ParseTransition(transitions[i], layer, controller, where + ", transition " + std::to_string(i)));
    }
  }
  return layer;
}

AnimatorController ParseController(std::string_view name, const json& value) {
  const std::string where = "animator " + Quoted(name);
  if (!value.is_object()) Fail(where, "must be an object");
  CheckKeys(value, {"parameters", "layers"}, where);
  AnimatorController controller;
  controller.name = std::string(name);

  if (value.contains("parameters")) {
    const json& parameters = value.at("parameters");
    if (!parameters.is_object()) Fail(where, "parameters must be an object of name: type");
    // Sorted key order here too; conditions store these indices and AnimatorState lays out its
    // values in the same order.
    for (const auto& [paramName, paramJson] : parameters.items()) {
      controller.parameters.push_back(ParseParameter(paramName, paramJson, where));
    }
  }

  if (!value.contains("layers") || !value.at("layers").is_array() || value.at("layers").empty()) {
    Fail(where, "layers must be a non-empty array");
  }
  const json& layers = value.at("layers");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    LayerDef layer = ParseLayer(layers[i], i, controller, where);
    // Layers come from an array, so unlike states their names can repeat, and FindLayer would then
    // never reach the second. The test runs before the push, or each layer would find itself.
    if (controller.FindLayer(layer.name)) Fail(where, "duplicate layer " + Quoted(layer.name));
    controller.layers.push_back(std::move(layer));
  }
  return controller;
}

}  // namespace

AnimatorControllerResult ParseAnimatorController(std::string_view name, const nlohmann::json& json) {
  AnimatorControllerResult result;
  try {
    // The controller is assigned only when the whole parse has succeeded, so a failure leaves it
    // null and ok() false. Being const, it can be shared by many AnimatorStates without its
    // indices going stale.
    result.controller = std::make_shared<const AnimatorController>(ParseController(name, json));
  } catch (const ParseError& e) {
    result.error = e.message;
  } catch (const std::exception& e) {
    // Every access above is type-checked first; this only guards against a check we missed.
    result.error = "animator " + Quoted(name) + ": " + e.what();
  }
  return result;
}

}  // namespace qh::anim
