#pragma once
// Physics asks of many components whether they are colliders or Rigidbodies: at every step, of every object
// that moved and of both sides of every trigger contact. The class table answers with a few pointer
// compares, where a dynamic_cast compares the classes' names.
#include "platform/core/game_object.h"

namespace qh {

template <class T>
T* AsKind(Object* o) {
  return o && o->type().IsA(T::StaticType()) ? static_cast<T*>(o) : nullptr;
}

template <class T>
T* FirstOfKind(const GameObject& o) {
  for (auto& c : o.components())
    if (T* t = AsKind<T>(c.get())) return t;
  return nullptr;
}

}  // namespace qh
