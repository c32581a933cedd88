#pragma once
// Reaching components of classes that are not part of this build yet, through the class table: the call lands
// once the class is registered and does nothing before.
#include <span>
#include <string_view>

#include "platform/core/value.h"

namespace qh {

class Component;
class GameObject;

// The first component on the object of the named class (or one derived from it); null when the class is not
// registered or the object carries none.
Component* FindComponentOfClass(const GameObject& object, std::string_view className);

// The component a class keeps in a static field of its own (a single instance it names itself, like the
// scene's rate prompt or the ad manager); null when the class is not registered, has no such static field,
// or the field is unset.
Component* StaticInstanceOfClass(std::string_view className, std::string_view field);

// Calls an operation by name with its arguments; a failed call is logged with the object and class. Returns
// whether the call was made; what the operation returned goes to `result` when given.
bool CallByName(Component& target, std::string_view operation, std::span<const Value> args,
                Value* result = nullptr);
inline bool CallWithoutArguments(Component& target, std::string_view operation) {
  return CallByName(target, operation, {});
}

}  // namespace qh
