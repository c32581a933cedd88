#include "progress/breakable_damage.h"

#include "items/room_reactions.h"
#include "platform/render/render_state.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh {

// Every hit does all of this: there is no guard against a second hit; breaking switches the colliders off, so
// a second hit only lands on a prop that is its own broken form.
void DamageBreakable(BreakableObject& object, float, Vec3, Ref<GameObject>) {
  object.Break();

  if (auto* score = object.GetComponent<ScoreBreakable>()) score->ShowScore(1);

  if (auto* effect = object.GetComponentInChildren<ParticleSystem>()) effect->gameObject().SetActive(false);

  if (auto* painting = object.GetComponent<Painting>()) painting->LetsPaint();

  if (object.GetComponent<NoiseSource>())
    if (GameController* controller = SceneController(object, "the broken noise source is not counted"))
      controller->CountEliminatedNoiseSources();
}

}  // namespace qh
