#include "platform/app/app_services.h"

#include "platform/core/engine_log.h"

namespace qh {

void AppServices::Install(Engine& engine, Application& app) {
  engine.System<AppServices>().app_ = &app;
}

Application* AppServices::Of(Engine& engine) {
  if (Application* app = engine.System<AppServices>().app_) return app;
  EngineError(engine, "no application is installed: quitting and opening pages do nothing");
  return nullptr;
}

}  // namespace qh
