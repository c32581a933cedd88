#pragma once
// Trigger calls hand over a Collider; the game only needs it as a component (its tag, its object).

namespace qh {

class Collider;
class Component;

// The collider as a component, or null in a build whose physics has no collider classes.
Component* ColliderComponent(Collider& collider);

}  // namespace qh
