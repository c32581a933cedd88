#pragma once

#include <filesystem>
#include <functional>

namespace qh {

// Looks up an environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;

// Where the user's data folder is, from the environment, without touching the disk:
// $QH_DATA_DIR (tests and portable installs) wins, then $XDG_DATA_HOME/quiet-hours, then
// $HOME/.local/share/quiet-hours. Relative values are ignored, as the XDG rules ask, so a game
// started from another folder never scatters saves. Empty when nothing usable is set.
std::filesystem::path ResolveUserDataDir(const EnvLookup& env);

// The user's data folder, created if missing. Never throws: if it cannot be created, the stores
// that write there report the failure with the path when they first try.
std::filesystem::path UserDataDir();

}  // namespace qh
