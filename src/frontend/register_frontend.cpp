/*
 * Enters the front end's behaviour classes in the class table, one RegisterType call for each; a
 * class added to the front end needs its own line here.
 */
#include "frontend/register_frontend.h"

#include "frontend/presentation.h"
#include "frontend/rate_game_time.h"
#include "frontend/settings.h"
#include "frontend/splash_screen.h"
#include "frontend/store_switchers.h"

namespace qh {

void RegisterFrontendTypes() {
  RegisterType<SplatchScreen>();
  RegisterType<ScreenFader>();
  RegisterType<settings>();
  RegisterType<Version>();
  RegisterType<LoadScoreMainMenu>();
  RegisterType<RateGameTime>();
  RegisterType<MarketSwitcher>();
  RegisterType<AmazonSwitcher>();
  RegisterType<IOSSwitcher>();
  RegisterType<Presentation>();
}

}  // namespace qh
