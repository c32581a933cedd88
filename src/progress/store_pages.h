#pragma once
// Where the rate link sends the player, by store. The addresses come from the build (CMakeLists.txt), so
// another store or app identity changes them there alone.
#include <string>

namespace qh {

// Google Play's details page of the application with this identifier.
std::string GooglePlayDetailsPage(const std::string& applicationIdentifier);
// The game's product page in the Amazon store.
std::string AmazonProductPage();

}  // namespace qh
