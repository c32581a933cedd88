/*
 * Keeps the application pointer in an engine system: a second Install re-points the existing
 * system instead of adding another, and Of reads the pointer back.
 */
#include "platform/app/app_services.h"

#include "platform/core/engine_log.h"

namespace qh {

void AppServices::Install(Engine& engine, Application& app) {
  if (auto* s = engine.FindSystem<AppServices>())
    s->app_ = &app;
  else
    engine.AddSystem<AppServices>(app);
}

Application* AppServices::Of(Engine& engine) {
  if (auto* s = engine.FindSystem<AppServices>()) return s->app_;
  EngineError(engine, "no application is installed: quitting and opening pages do nothing");
  return nullptr;
}

}  // namespace qh
