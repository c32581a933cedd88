/*
 * Picks the folder that holds the scenes; an empty environment variable counts as unset.
 */
#include "platform/scenario/scene_files.h"

#include <cstdlib>

namespace qh {

std::filesystem::path ProjectScenesDir() {
  if (const char* dir = std::getenv("QH_SCENES_DIR"); dir && *dir) return dir;
  return std::filesystem::path(QH_SOURCE_DIR) / "scenes";
}

}  // namespace qh
