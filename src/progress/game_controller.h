#pragma once
// The hub of a game scene: the two progress counters (calmed neighbours, eliminated noise sources), the key
// hand-over at the tenth noise source, the win trigger at the last, and the references other components reach
// through Instance.
#include <string>
#include <string_view>

#include "platform/core/describe.h"
#include "platform/core/report.h"
#include "platform/ui/widgets.h"

namespace qh {

class Achievements;
class circle;
class CodePanel;
class Food;
class ScoreFloating;
class KeyHandIK;
class KeyManager;
class Paper;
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
  Ref<circle> weaponSelector;
  Ref<Achievements> achievements;
  Ref<PlayerWeapons> playerWeapons;
  Ref<Food> food;
  Ref<SoundsOnFloor> soundsOnFloor;
  Ref<KeyManager> keyManager;
  Ref<CodePanel> codePanel;  // the keypad by the locked door; the papers give it its code
  Ref<Paper> paper;          // the paper viewer, which deals the code onto the papers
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
// Says for `asker` that the controller's reference `name` is not set, and what does not happen.
void ReportControllerGap(const Component& asker, std::string_view name, std::string_view undone);
// One of the scene controller's references, said likewise when the controller or the reference is missing.
template <class T>
T* SceneControllerPart(const Component& asker, Ref<T> GameController::*part, std::string_view name,
                       std::string_view undone) {
  GameController* controller = SceneController(asker, undone);
  if (!controller) return nullptr;
  if (T* found = (controller->*part).get()) return found;
  ReportControllerGap(asker, name, undone);
  return nullptr;
}
// The scene controller's score.
ScoreFloating* SceneScore(const Component& asker, std::string_view undone);

// The scene controller's achievements, said likewise when missing.
Achievements* SceneAchievements(const Component& asker, std::string_view undone);
// Asks the scene's achievements for achievement `index` (5 the dogs, 6 the washers, 8 the cat) on behalf of
// `asker`. Without them the request is skipped with one plain log line naming the asker and the number;
// whatever the asker does after the request still happens.
void RequestAchievement(const Component& asker, int index);

}  // namespace qh
