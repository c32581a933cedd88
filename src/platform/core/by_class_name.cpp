#include "platform/core/by_class_name.h"

#include <string>

#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/debug_log.h"

namespace qh {

Component* FindComponentOfClass(const GameObject& object, std::string_view className) {
  if (const TypeInfo* type = TypeRegistry::Get().Find(className)) return object.GetComponent(*type);
  Engine& engine = object.engine();
  if (engine.hooks().classCalls.FirstTimeMissing(className))
    engine.log().Log("class \"" + std::string(className) +
                     "\" is called by name but is not registered; calls to it do nothing");
  return nullptr;
}

Component* StaticInstanceOfClass(std::string_view className, std::string_view field) {
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  const FieldInfo* f = type ? type->FindField(field) : nullptr;
  if (!f || !f->isStatic) return nullptr;
  const Value held = f->get(nullptr);
  const RefValue* ref = held.tryAs<RefValue>();
  return ref ? dynamic_cast<Component*>(Object::Find(ref->id)) : nullptr;
}

Component* ReferencedComponent(const Component& owner, std::string_view field) {
  const FieldInfo* f = owner.type().FindField(field);
  if (!f || f->isStatic) return nullptr;
  const Value held = f->get(static_cast<const Object*>(&owner));
  const RefValue* ref = held.tryAs<RefValue>();
  return ref ? dynamic_cast<Component*>(Object::Find(ref->id)) : nullptr;
}

bool CallByName(Component& target, std::string_view operation, std::span<const Value> args, Value* result) {
  CallResult call = CallOperation(target, operation, args);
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
  if (const ClassCalls::Call* call = object.engine().hooks().classCalls.Find(className, operation)) {
    (*call)(*target);
    return ClassCallResult::Made;
  }
  return CallByName(*target, operation, {}) ? ClassCallResult::Made : ClassCallResult::Failed;
}

}  // namespace qh
