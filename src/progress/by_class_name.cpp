#include "progress/by_class_name.h"

#include <string>

#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"

namespace qh {

Component* FindComponentOfClass(const GameObject& object, std::string_view className) {
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  return type ? object.GetComponent(*type) : nullptr;
}

bool CallWithoutArguments(Component& target, std::string_view operation) {
  CallResult result = CallOperation(target, operation, {});
  if (!result.ok()) ReportProblem(target, std::string(operation) + " failed: " + result.error);
  return result.ok();
}

}  // namespace qh
