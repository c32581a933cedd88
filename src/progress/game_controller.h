#pragma once
// The hub of a game scene: the two progress counters (calmed neighbours, eliminated noise sources), the key
// hand-over at the tenth noise source, the win trigger at the last, and the references other components reach
// through Instance.
#include <string>
#include <string_view>

#include "platform/core/describe.h"
#include "platform/ui/widgets.h"
#include "progress/scene_data.h"

namespace qh {

class ScoreFloating;
class KeyHandIK;
class KeyManager;
class PlayerWeapons;

// A scene object that carries it is one noise source; the marker is all there is to it.
class NoiseSource : public Behaviour {
  QH_OBJECT(NoiseSource, Behaviour)

 public:
  static void Describe(TypeBuilder<NoiseSource>&) {}
};

class GameController : public Behaviour {
  QH_OBJECT(GameController, Behaviour)

 public:
  // The controller of the loaded scene; a later scene's controller takes over, nothing clears it.
  static inline Ref<GameController> Instance;

  Ref<ScoreFloating> scoreFloating;
  Ref<PlayerWeapons> playerWeapons;
  Ref<KeyManager> keyManager;
  Ref<Transform> player;
  Ref<GameObject> gameOverTrigger;
  int allNeighborsCount = 0;
  int calmedNeighborsCount = 0;
  Ref<Text> neighborsCountText;
  int eliminatedNoiseSourcesCount = 0;
  int allNoiseSourcesCount = 0;
  Ref<KeyHandIK> seniorKey;

  void CountCalmedNeighbor();
  void CountEliminatedNoiseSources();

  static void Describe(TypeBuilder<GameController>& t);

 protected:
  void Awake() override;
};

// The loaded scene's controller. Without one, says for `asker` what does not happen (`undone`) and returns
// null, so every caller names the same gap the same way.
GameController* SceneController(const Component& asker, std::string_view undone);
// The scene controller's reference `field` (named `name` in its table), said likewise when the controller or
// the reference is missing.
template <class T>
T* SceneHubPart(const Component& asker, Ref<T> GameController::*field, std::string_view name,
                std::string_view undone) {
  GameController* controller = SceneController(asker, undone);
  if (!controller) return nullptr;
  if (T* part = (controller->*field).get()) return part;
  ReportProblem(asker, "the GameController has no " + std::string(name) + "; " + std::string(undone));
  return nullptr;
}
// The scene controller's score, said likewise when the controller or its score is missing.
ScoreFloating* SceneScore(const Component& asker, std::string_view undone);

}  // namespace qh
