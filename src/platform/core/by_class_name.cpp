/*
 * Resolves a class name through the type registry, then finds, adds, writes or calls a component
 * by what its type info offers. A name the registry lacks ends as null for the caller, with the
 * log line coming from one shared helper. A call on a class takes one of two routes: the function
 * registered in the engine's hooks, run directly, or the operation looked up by name through
 * CallOperation.
 */
#include "platform/core/by_class_name.h"

#include <memory>
#include <string>

#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/debug_log.h"

namespace qh {

namespace {

// The registered class of that name; a missing one is said once per engine.
const TypeInfo* RegisteredClass(Engine& engine, std::string_view className) {
  if (const TypeInfo* type = TypeRegistry::Get().Find(className)) return type;
  if (engine.hooks().classCalls.FirstTimeMissing(className))
    engine.log().Log("class \"" + std::string(className) +
                     "\" is called by name but is not registered; calls to it do nothing");
  return nullptr;
}

}  // namespace

Component* FindComponentOfClass(const GameObject& object, std::string_view className) {
  const TypeInfo* type = RegisteredClass(object.engine(), className);
  return type ? object.GetComponent(*type) : nullptr;
}

Component* AddComponentOfClass(GameObject& object, std::string_view className) {
  const TypeInfo* type = RegisteredClass(object.engine(), className);
  if (!type || !type->create) return nullptr;
  std::unique_ptr<Object> made = type->create();
  // The cast comes before the release: an object that is no component still belongs to `made` and
  // is freed on return, while a component is handed over to a unique_ptr of its own type.
  auto* component = dynamic_cast<Component*>(made.get());
  if (!component) return nullptr;
  made.release();
  return &object.AddComponent(std::unique_ptr<Component>(component));
}

bool SetFieldByName(Component& target, std::string_view field, const Value& value) {
  const FieldInfo* f = target.type().FindField(field);
  if (!f || f->isStatic) {
    ReportProblem(target, "has no field " + std::string(field) + " to set");
    return false;
  }
  // The setter answers with the reason for refusing, so an empty string means the value was
  // written.
  if (std::string why = f->set(&target, value); !why.empty()) {
    ReportProblem(target, std::string(field) + " cannot be set: " + why);
    return false;
  }
  return true;
}

bool CallByName(Component& target, std::string_view operation, std::span<const Value> args, Value* result) {
  CallResult call = CallOperation(target, operation, args);
  // An operation that returns a routine also fails here when the object is inactive, as
  // CallOperation then refuses to start it. `*result` is left as it was on a failure.
  if (!call.ok()) {
    ReportProblem(target, std::string(operation) + " failed: " + call.error);
    return false;
  }
  if (result) *result = call.value;
  return true;
}

ClassCallResult CallOnClass(GameObject& object, std::string_view className, std::string_view operation) {
  Component* target = FindComponentOfClass(object, className);
  if (!target) return ClassCallResult::NotCarried;
  // Nothing is read back from a registered call, so this route counts as Made; Failed can only
  // come from the route by name.
  if (const ClassCalls::Call* call = object.engine().hooks().classCalls.Find(className, operation)) {
    (*call)(*target);
    return ClassCallResult::Made;
  }
  return CallByName(*target, operation, {}) ? ClassCallResult::Made : ClassCallResult::Failed;
}

}  // namespace qh
