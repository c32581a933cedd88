/*
 * Finds a component's death event through its class table and disables one listener by editing a
 * copy of the event's value. Failures come back as text.
 */
#include "neighbours/kit_character.h"

#include <variant>

#include "platform/core/reflection.h"

namespace qh {
namespace {

// A field named "onDeath" that is not an event is passed over, and the first non-static event
// field is taken instead.
const FieldInfo* DeathField(const Component& character) {
  const TypeInfo& type = character.type();
  if (const FieldInfo* named = type.FindField("onDeath"); named && named->desc.kind == Kind::Event)
    return named;
  for (const FieldInfo* f : type.AllFields())
    if (f->desc.kind == Kind::Event && !f->isStatic) return f;
  return nullptr;
}

}  // namespace

std::string DeathEventFieldOf(const Component& character) {
  const FieldInfo* f = DeathField(character);
  return f ? f->name : std::string();
}

std::string SwitchOffDeathListener(Component& character, size_t index) {
  const FieldInfo* f = DeathField(character);
  if (!f) return character.type().name() + " has no death event";
  // The class table hands events out as copies: change the copy and store it back whole.
  Object* self = &character;
  Value listeners = f->get(self);
  auto* list = std::get_if<ValueList>(&listeners.v);
  // Indexes start at 0, so with two listeners index 2 is refused.
  if (!list || index >= list->size()) return f->name + " has no listener " + std::to_string(index);
  auto* listener = std::get_if<ValueRecord>(&(*list)[index].v);
  if (!listener) return f->name + " listener " + std::to_string(index) + " is not a listener record";
  bool found = false;
  for (auto& [name, value] : *listener)
    if (name == "enabled") {
      value = Value(false);
      found = true;
    }
  // A record may lack the key; adding it makes the listener explicitly disabled.
  if (!found) listener->emplace_back("enabled", Value(false));
  // Until this call the character itself is unchanged.
  std::string err = f->set(self, listeners);
  return err.empty() ? err : f->name + ": " + err;
}

}  // namespace qh
