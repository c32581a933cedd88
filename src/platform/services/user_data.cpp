/*
 * Finds the data folder by trying the environment, then the password database, then the temporary
 * folder, and creates it before returning the path. The environment lookup is passed in as a
 * function, so the order of the variables can be exercised without changing the real environment.
 */
#include "platform/services/user_data.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace qh {

namespace {

std::filesystem::path Absolute(const char* value) {
  // Null, empty and relative values all become an empty path, which makes the caller move on to
  // its next source: "saves" is dropped, "/srv/saves" is kept.
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path p(value);
  return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path ResolveUserDataDir(const EnvLookup& env) {
  if (auto p = Absolute(env("QH_DATA_DIR")); !p.empty()) return p;
  if (auto p = Absolute(env("XDG_DATA_HOME")); !p.empty()) return p / "quiet-hours";
  if (auto p = Absolute(env("HOME")); !p.empty()) return p / ".local" / "share" / "quiet-hours";
  return {};
}

std::filesystem::path UserDataDir() {
  std::filesystem::path dir = ResolveUserDataDir([](const char* name) { return std::getenv(name); });
  if (dir.empty()) {
    // No HOME (a stripped service environment): the password database still knows it.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
      dir = Absolute(pw->pw_dir);
      if (!dir.empty()) dir = dir / ".local" / "share" / "quiet-hours";
    }
  }
  std::error_code ec;
  if (dir.empty()) {
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    dir = (ec ? std::filesystem::path("/tmp") : tmp) / "quiet-hours";
  }
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace qh
