#pragma once
// The front end's two ways of showing a logo and moving on: the splash fades a logo's material in, holds it
// and fades it out, then loads the next scene; the screen fader fades a UI image and/or text in at start
// and out after a delay, and loads the next scene once it is out.
#include <string>

#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

class SplatchScreen : public Behaviour {
  QH_OBJECT(SplatchScreen, Behaviour)

 public:
  // Read and written as "_Logo", "_FadeInTime", "_WaitingTime" and "_FadeOutTime": a leading underscore
  // before a capital letter is reserved to the compiler in C++, so the members drop it.
  Ref<GameObject> Logo;
  float FadeInTime = 0;
  float WaitingTime = 0;
  float FadeOutTime = 0;
  std::string _nextScene;

  Routine Init();

  static void Describe(TypeBuilder<SplatchScreen>& t);

 protected:
  void Awake() override;
  void Start() override;
};

class ScreenFader : public Behaviour {
  QH_OBJECT(ScreenFader, Behaviour)

 public:
  float fadeSpeed = 1.5f;
  float showLogoDelay = 5;
  std::string nextLevelName;
  Ref<Image> image;
  Ref<Text> text;
  Color32 colorWhite{255, 255, 255, 0};
  Color32 colorBlack{255, 255, 255, 255};  // the shown colour: opaque white, whatever the name says
  bool up = true;
  bool isImage = false;
  bool isText = false;

  void ShowLogo() { up = false; }

  static void Describe(TypeBuilder<ScreenFader>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // An image and a text that fade out together both ask for the next scene in the same frame; a load that
  // fails (no such scene) would be asked for again every frame. One request serves.
  void LoadNextLevel();
  bool nextLevelRequested_ = false;
};

}  // namespace qh
