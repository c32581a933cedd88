#pragma once

namespace qh {

// The front end's classes (splash and fader, settings, version and best score, the rate prompt, the store
// switches, the menu's walking figure) in the class table.
void RegisterFrontendTypes();

}  // namespace qh
