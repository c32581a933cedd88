/*
 * Both installed pointers live in one engine system and start out null, so a lookup made before
 * its install logs an error and returns null. Callers must check the result, as StartWebRequest
 * does before using its client.
 */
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

void AppServices::InstallWeb(Engine& engine, WebClient& web) {
  engine.System<AppServices>().web_ = &web;
}

WebClient* AppServices::WebOf(Engine& engine) {
  if (WebClient* web = engine.System<AppServices>().web_) return web;
  EngineError(engine, "no web client is installed: web requests fail at once");
  return nullptr;
}

}  // namespace qh
