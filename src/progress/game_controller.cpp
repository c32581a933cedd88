/*
 * Counts the player's progress and gives other components one place to find the scene's main
 * objects. Awake publishes the controller through Instance and fills in its references; from then
 * on the free functions below read them on behalf of an asker. When something is absent they log
 * who asked and what is left undone, then return null or skip the step, so callers have to check
 * the pointers they get. The two Count methods raise a counter first and act on the new value.
 */
#include "progress/game_controller.h"

#include <string>

#include "achievements/achievements.h"
#include "building/sounds_on_floor.h"
#include "items/code_panel.h"
#include "items/key_hand_ik.h"
#include "items/keys.h"
#include "items/paper.h"
#include "neighbours/food.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/services/debug_log.h"
#include "player/player_weapons.h"
#include "player/weapon_selector.h"
#include "progress/score.h"

namespace qh {
namespace {
// The senior neighbour gives up his key once this many noise sources are gone.
constexpr int kKeyHandOverAt = 10;
}  // namespace

void GameController::Awake() {
  Instance = this;
  // A reference set in the scene wins; the search fills only the empty ones. It may find nothing
  // and leave the reference null, which is why later readers test it.
  if (!scoreFloating) scoreFloating = engine().FindObjectOfType<ScoreFloating>();
  if (!weaponSelector) weaponSelector = engine().FindObjectOfType<circle>();
  if (!achievements) achievements = engine().FindObjectOfType<Achievements>();
  if (!playerWeapons) playerWeapons = engine().FindObjectOfType<PlayerWeapons>();
  if (!food) food = engine().FindObjectOfType<Food>();
  if (!soundsOnFloor) soundsOnFloor = engine().FindObjectOfType<SoundsOnFloor>();
  if (!keyManager) keyManager = engine().FindObjectOfType<KeyManager>();
  if (!codePanel) codePanel = engine().FindObjectOfType<CodePanel>();
  if (!paper) paper = engine().FindObjectOfType<Paper>();
  if (!player)
    if (GameObject* p = engine().FindWithTag("Player")) player = &p->transform();
}

// The count goes up even when the text is missing, which only costs a log line. With 3 of 8 calmed
// the text reads "3/8 neighbors are calmed down".
void GameController::CountCalmedNeighbor() {
  ++calmedNeighborsCount;
  if (Text* text = Need(*this, neighborsCountText, "neighborsCountText"))
    text->text = std::to_string(calmedNeighborsCount) + "/" + std::to_string(allNeighborsCount) +
                 " neighbors are calmed down";
}

// Both tests use equality, so each step happens once as the counter climbs past its number. With
// 12 sources the key comes at 10 and the trigger at 12; with 8 the trigger opens at 8 and the key
// is not reached.
void GameController::CountEliminatedNoiseSources() {
  ++eliminatedNoiseSourcesCount;
  if (eliminatedNoiseSourcesCount == kKeyHandOverAt)
    if (KeyHandIK* key = Need(*this, seniorKey, "seniorKey")) key->EnableKeyHand();
  // After the key, so that with exactly ten sources the key is out before the way to the end opens.
  if (eliminatedNoiseSourcesCount == allNoiseSourcesCount)
    if (GameObject* trigger = Need(*this, gameOverTrigger, "gameOverTrigger")) trigger->SetActive(true);
}

GameController* SceneController(const Component& asker, std::string_view undone) {
  if (GameController* controller = GameController::Instance.get()) return controller;
  ReportProblem(asker, "no GameController in the scene; " + std::string(undone));
  return nullptr;
}

void ReportControllerGap(const Component& asker, std::string_view name, std::string_view undone) {
  ReportProblem(asker, "the GameController has no " + std::string(name) + "; " + std::string(undone));
}

ScoreFloating* SceneScore(const Component& asker, std::string_view undone) {
  // The member pointer selects the reference, while the string serves only the log line, so the
  // two must be kept in step by hand.
  return SceneControllerPart(asker, &GameController::scoreFloating, "scoreFloating", undone);
}

Achievements* SceneAchievements(const Component& asker, std::string_view undone) {
  return SceneControllerPart(asker, &GameController::achievements, "achievements", undone);
}

void RequestAchievement(const Component& asker, int index) {
  // Built up front because both messages below end with it; index 5 gives "achievement 5 is not
  // requested".
  const std::string undone = "achievement " + std::to_string(index) + " is not requested";
  // This goes to the controller directly instead of through SceneAchievements, which would report
  // missing achievements as a problem. A missing controller is still reported as one.
  GameController* controller = SceneController(asker, undone);
  if (!controller) return;
  if (Achievements* found = controller->achievements.get()) return found->GetAch(index);
  // A scene may well go without the panel (a test room, a menu): a plain line, not a fault of the scene.
  asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                           "\": no achievements in the scene; " + undone);
}

void GameController::Describe(TypeBuilder<GameController>& t) {
  t.ExecutionOrder(-1000)
      .StaticField("Instance", &GameController::Instance)
      .Field("scoreFloating", &GameController::scoreFloating)
      .Field("weaponSelector", &GameController::weaponSelector)
      .Field("achievements", &GameController::achievements)
      .Field("playerWeapons", &GameController::playerWeapons)
      .Field("food", &GameController::food)
      .Field("soundsOnFloor", &GameController::soundsOnFloor)
      .Field("keyManager", &GameController::keyManager)
      .Field("codePanel", &GameController::codePanel)
      .Field("paper", &GameController::paper)
      .Field("player", &GameController::player)
      .Field("gameOverTrigger", &GameController::gameOverTrigger)
      .Field("allNeighborsCount", &GameController::allNeighborsCount)
      .Field("calmedNeighborsCount", &GameController::calmedNeighborsCount)
      .Field("neighborsCountText", &GameController::neighborsCountText)
      .Field("eliminatedNoiseSourcesCount", &GameController::eliminatedNoiseSourcesCount)
      .Field("allNoiseSourcesCount", &GameController::allNoiseSourcesCount)
      .Field("seniorKey", &GameController::seniorKey)
      .Operation("CountCalmedNeighbor", &GameController::CountCalmedNeighbor)
      .Operation("CountEliminatedNoiseSources", &GameController::CountEliminatedNoiseSources);
}

}  // namespace qh
