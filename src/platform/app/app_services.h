#pragma once
// How engine code and scripts reach the application (quit, open a page, the date) and the web: the launcher
// installs its Application and its web client once, and anything holding the engine asks for them.
#include "platform/app/application.h"
#include "platform/core/engine.h"

namespace qh {

class WebClient;

class AppServices : public EngineSystem {
 public:
  AppServices() = default;
  // Installs (or replaces) the application the engine's code reaches; the caller keeps it alive.
  static void Install(Engine& engine, Application& app);
  // The installed application, or null (with a logged error) when none is.
  static Application* Of(Engine& engine);
  // The same for web requests.
  static void InstallWeb(Engine& engine, WebClient& web);
  static WebClient* WebOf(Engine& engine);

 private:
  Application* app_ = nullptr;
  WebClient* web_ = nullptr;
};

}  // namespace qh
