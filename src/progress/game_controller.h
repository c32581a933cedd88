#pragma once
// The hub of a game scene: the two progress counters (calmed neighbours, eliminated noise sources), the key
// hand-over at the tenth noise source, the win trigger at the last, and the references other components reach
// through Instance.
#include <string_view>

#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

class ScoreFloating;
class KeyHandIK;
class KeyManager;
class PlayerWeapons;
class SoundsOnFloor;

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
  Ref<SoundsOnFloor> soundsOnFloor;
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
// The scene controller's score, said likewise when the controller or its score is missing.
ScoreFloating* SceneScore(const Component& asker, std::string_view undone);

}  // namespace qh
