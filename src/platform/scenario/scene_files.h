#pragma once
// Where the runner and the command-line program find the game's scenes.
#include <filesystem>

namespace qh {

// The game's scenes folder: QH_SCENES_DIR when set, else the source tree's scenes/.
std::filesystem::path ProjectScenesDir();

}  // namespace qh
