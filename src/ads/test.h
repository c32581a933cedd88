#pragma once
// A diagnostic that takes a roll of everything the engine holds when it starts: every object of the loaded
// scene and of those kept across loads, and every spawn template, inactive ones included. Nothing in the game
// reads the roll; it is there to be looked at (a scenario's `expect` or a debugger) and placed by hand.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class Test : public Behaviour {
  QH_OBJECT(Test, Behaviour)

 public:
  std::vector<Ref<GameObject>> go;

  static void Describe(TypeBuilder<Test>& t);

 protected:
  void Start() override;
};

}  // namespace qh
