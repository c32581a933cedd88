#pragma once
// The menu's small screens: the two graphics options kept in stored settings and applied to the renderer
// when a scene starts, the app's version and the best score.
#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

// Lower case, as the scenes name it.
class settings : public Behaviour {
  QH_OBJECT(settings, Behaviour)

 public:
  Ref<Toggle> antialiasingToggle;
  Ref<Slider> qualitySlider;
  bool changeQuality = false;
  bool changeAntialiasing = false;
  int antialiasing = 0;  // 0 off, 1 on
  int quality = 0;       // 0 the best looking .. 2 the fastest

  // Reads both options, each brought into its range, whatever the store holds.
  void Load();
  // Stores what the toggle and the slider show; they take effect the next time a scene starts.
  void Save();

  static void Describe(TypeBuilder<settings>& t);

 protected:
  void Start() override;
};

class Version : public Behaviour {
  QH_OBJECT(Version, Behaviour)
 public:
  static void Describe(TypeBuilder<Version>& t);

 protected:
  void Start() override;
};

class LoadScoreMainMenu : public Behaviour {
  QH_OBJECT(LoadScoreMainMenu, Behaviour)
 public:
  static void Describe(TypeBuilder<LoadScoreMainMenu>& t);

 protected:
  void Start() override;
};

}  // namespace qh
