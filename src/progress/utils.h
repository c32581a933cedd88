#pragma once
// What the buttons of the menu and of the game's panels do: load a scene, quit, pause and resume, send an
// analytics event, open a page or the store's rate page, ask for ads, hide a panel after a while.
#include <string>

#include "platform/core/describe.h"

namespace qh {

class Utils : public Behaviour {
  QH_OBJECT(Utils, Behaviour)

 public:
  // Names with anything but letters, digits, spaces, '-' and '_' are refused by the engine with a logged
  // error; a name that matches no scene leaves the current one in place, also with an error.
  void LoadScene(std::string name);
  // Only web pages are opened, never through a shell.
  void OpenUrl(std::string url);
  void RateAppGP();
  void Analytics(std::string name);
  void Quit();
  void SetPause();
  void SetUnpause();
  void ShowAds();
  void ShowAdsMissionEnd();
  void WatchVideoForSuperPower();
  // Hides this object `delay` seconds of scaled time later (never at once, even for 0), so a paused game
  // keeps the panel until it is resumed.
  void CloseSceneObjectDelay(float delay);
  Routine CloseSceneObject(float delay);

  static void Describe(TypeBuilder<Utils>& t);
};

}  // namespace qh
