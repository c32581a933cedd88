/*
 * Looks classes, fields and operations up by their names at run time, so callers need no header of
 * the class they reach. Each lookup starts afresh, with nothing cached.
 */
#include "progress/by_class_name.h"

#include <string>

#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "progress/scene_data.h"

namespace qh {

Component* FindComponentOfClass(const GameObject& object, std::string_view className) {
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  return type ? object.GetComponent(*type) : nullptr;
}

Component* StaticInstanceOfClass(std::string_view className, std::string_view field) {
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  const FieldInfo* f = type ? type->FindField(field) : nullptr;
  if (!f || !f->isStatic) return nullptr;
  // A static field belongs to no object, hence the null owner. The value holds an object id, which
  // is resolved to a pointer and must prove to be a Component.
  const Value held = f->get(nullptr);
  const RefValue* ref = held.tryAs<RefValue>();
  return ref ? dynamic_cast<Component*>(Object::Find(ref->id)) : nullptr;
}

bool CallByName(Component& target, std::string_view operation, std::span<const Value> args, Value* result) {
  CallResult call = CallOperation(target, operation, args);
  if (!call.ok()) {
    ReportProblem(target, std::string(operation) + " failed: " + call.error);
    return false;
  }
  // After a failed call `result` keeps its old value.
  if (result) *result = call.value;
  return true;
}

}  // namespace qh
