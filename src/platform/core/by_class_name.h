#pragma once
// Reaching components of classes that are not part of this build yet, through the class registry: the call
// lands once the class is registered and does nothing before. A class name the registry does not know (one
// still to come, or a misspelt one) is said once per engine in the log, never silently.
#include <span>
#include <string_view>

#include "platform/core/value.h"

namespace qh {

class Component;
class GameObject;

// The first component on the object of the named class (or one derived from it); null when the object
// carries none, or when the class is not registered (said in the log the first time).
Component* FindComponentOfClass(const GameObject& object, std::string_view className);

// Adds a component of the named class to the object, as a scene file would, with the class's defaults; null
// when the class is not registered (said in the log the first time) or names no component.
Component* AddComponentOfClass(GameObject& object, std::string_view className);

// Writes a reflected field of the component by name; false with one log line naming the component when the
// class has no such field or the value does not fit it.
bool SetFieldByName(Component& target, std::string_view field, const Value& value);

// Calls an operation by name with its arguments; a failed call is logged with the object and class. Returns
// whether the call was made; what the operation returned goes to `result` when given.
bool CallByName(Component& target, std::string_view operation, std::span<const Value> args,
                Value* result = nullptr);

enum class ClassCallResult { NotCarried, Made, Failed };

// Calls an operation without arguments on the first component of the class the object carries: the call the
// class registered in the engine's hooks when it did, else the operation by name (a failed call is logged
// with the object and class).
ClassCallResult CallOnClass(GameObject& object, std::string_view className, std::string_view operation);

}  // namespace qh
