#include "game/drawing_rules.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/kit/character_damage.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/scene/level_check.h"

namespace qh {
namespace {

std::string Size(const Vec3& v) {
  std::ostringstream out;
  out << v.x << " x " << v.y << " x " << v.z;
  return out.str();
}

bool SameSize(const Vec3& a, const Vec3& b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

// Whether anything on the object or under it draws a mesh: a wall may be drawn by its parts (a façade by
// its piers and panes).
bool Drawn(const GameObject& object) {
  std::vector<Renderer*> renderers;
  object.GetComponentsInChildren(renderers, true);
  for (const Renderer* r : renderers)
    if (r->mesh != PrimitiveMesh::None) return true;
  return false;
}

}  // namespace

void CheckSolidBoxesDrawn(LevelCheck& check) {
  for (BoxCollider* box : check.engine().FindObjectsOfType<BoxCollider>(true)) {
    const GameObject& object = box->gameObject();
    // Usable items (on their own layer) often take a collider larger than their look, to be easier to aim
    // at; what this rule is for is the solid building the player walks in and bumps into.
    if (box->isTrigger || object.layer != 0) continue;
    if (const auto* r = object.GetComponent<MeshRenderer>();
        r && r->mesh == PrimitiveMesh::Box && !SameSize(r->boundsSize, box->size)) {
      check.Warning(&object, "MeshRenderer.boundsSize",
                    "draws a box of " + Size(r->boundsSize) + " where its BoxCollider is " + Size(box->size));
      continue;
    }
    // Bodies that move (props, pickups, characters) may be drawn by a model the level does not hold.
    if (box->hasRigidbody() || object.GetComponent<CharacterDamage>()) continue;
    if (!Drawn(object))
      check.Warning(&object, "BoxCollider",
                    "a solid box of " + Size(box->size) + " that nothing draws: the player meets it unseen");
  }
}

}  // namespace qh
