#pragma once
// Reaching components of classes that are not part of this build yet, through the class table: the call lands
// once the class is registered and does nothing before.
#include <string_view>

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

// Calls an operation without arguments by name; a failed call is logged with the object and class. Returns
// whether the call was made.
bool CallWithoutArguments(Component& target, std::string_view operation);

}  // namespace qh
