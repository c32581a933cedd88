#pragma once
// The kit's damageable character, as the yell sees it: a component whose death event has listeners set in the
// scene. The kit's own class is not in this build yet, so it is reached through its class table; everything
// that knows how lives here, so the kit's arrival changes this header and its source only.
#include <string>

#include "platform/core/component.h"

namespace qh {

class Event;

// Stands for the kit's damage component until it lands.
using KitCharacter = Behaviour;

// The scene-set death event of the character, read through the class table: the event field named
// "onDeath", else the first event field of the class. Empty when the class has none.
std::string DeathEventFieldOf(const Component& character);

// Switches the death event's listener `index` off on the character itself. Returns an empty string on
// success, else why not (no event field, no such listener, the event refused the change).
std::string SwitchOffDeathListener(Component& character, size_t index = 0);

}  // namespace qh
