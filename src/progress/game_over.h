#pragma once
// The end of a run: the win trigger that opens once the building is silent (also the panel of the bomb
// ending), and a simpler trigger that ends the run when two scene-set counts agree.
#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

class GameOver1 : public Behaviour {
  QH_OBJECT(GameOver1, Behaviour)

 public:
  Ref<GameObject> gameOverGui;
  Ref<Text> scoreTxt;
  Ref<Text> text;

  // Freezes the game and shows the panel with the final score; `a` writes the win message into it first.
  void GameOver(bool a);

  static void Describe(TypeBuilder<GameOver1>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

class GameOver : public Behaviour {
  QH_OBJECT(GameOver, Behaviour)

 public:
  int soundsEliminated = 0;
  int amountSounds = 0;
  Ref<GameObject> gameOverGui;
  Ref<Text> scoreTxt;

  static void Describe(TypeBuilder<GameOver>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace qh
