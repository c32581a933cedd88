#pragma once
// How engine code and scripts reach the application (quit, open a page): the launcher installs its
// Application once, and anything holding the engine asks for it.
#include "platform/app/application.h"
#include "platform/core/engine.h"

namespace qh {

class AppServices : public EngineSystem {
 public:
  AppServices() = default;
  // Installs (or replaces) the application the engine's code reaches; the caller keeps it alive.
  static void Install(Engine& engine, Application& app);
  // The installed application, or null (with a logged error) when none is.
  static Application* Of(Engine& engine);

 private:
  Application* app_ = nullptr;
};

}  // namespace qh
