/*
 * Ends a run when the player walks into a trigger, or when GameOver1::GameOver is called directly.
 * Both classes finish in EndRun, which stops time, opens the panel and fills in the score from the
 * scene's controller.
 */
#include "progress/game_over.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/services/analytics.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh {
namespace {

constexpr const char* kWinMessage = "all noise sources eliminated,\nI can sleep sweetly !!! (Forever)";

// Both endings freeze the game and show the panel with the run's score.
void EndRun(Component& owner, const Ref<GameObject>& gameOverGui, const Ref<Text>& scoreTxt) {
  // Freezing comes first and depends on no reference, so the game stops even when the panel, the
  // text or the score is missing.
  owner.engine().SetTimeScale(FrameTime::kFrozenTimeScale);
  if (GameObject* panel = Need(owner, gameOverGui, "gameOverGui")) panel->SetActive(true);
  Text* score = Need(owner, scoreTxt, "scoreTxt");
  if (!score) return;
  ScoreFloating* floating = SceneScore(owner, "the final score is not shown");
  if (!floating) return;
  score->text = "你的分数: " + std::to_string(floating->overallScore);
}

}  // namespace

void GameOver1::GameOver(bool a) {
  // With `a` false the message text stays as the scene set it, as happens on the trigger's path.
  if (a)
    if (Text* message = Need(*this, text, "text")) message->text = kWinMessage;
  EndRun(*this, gameOverGui, scoreTxt);
}

void GameOver1::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine().analytics().Send("Congratulations GameOver");
  GameOver(false);
}

void GameOver1::Describe(TypeBuilder<GameOver1>& t) {
  t.Field("gameOverGui", &GameOver1::gameOverGui)
      .Field("scoreTxt", &GameOver1::scoreTxt)
      .Field("text", &GameOver1::text)
      .Operation("GameOver", &GameOver1::GameOver);
}

void GameOver::OnTriggerEnter(Collider& other) {
  // The counts must be equal, not merely reached: 5 of 5 ends the run, 6 of 5 does not, and two
  // counts left at 0 agree.
  if (!other.CompareTag("Player") || soundsEliminated != amountSounds) return;
  EndRun(*this, gameOverGui, scoreTxt);
}

void GameOver::Describe(TypeBuilder<GameOver>& t) {
  t.Field("soundsEliminated", &GameOver::soundsEliminated)
      .Field("amountSounds", &GameOver::amountSounds)
      .Field("gameOverGui", &GameOver::gameOverGui)
      .Field("scoreTxt", &GameOver::scoreTxt);
}

}  // namespace qh
