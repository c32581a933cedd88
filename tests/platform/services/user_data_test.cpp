/*
 * Checks how the user data folder is picked from environment variables and then created on disk.
 * The table test hands ResolveUserDataDir a fake lookup, so the order of preference is tested
 * without touching the process environment. The second test goes through UserDataDir with a real
 * variable, which ScopedEnv restores afterwards.
 */
#include "platform/services/user_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace qh {
namespace {

struct EnvCase {
  const char* what;
  std::map<std::string, std::string> env;
  std::string expected;
};

TEST(UserData, ResolvesFolderFromEnvironment) {
  const std::vector<EnvCase> cases = {
      {"override wins", {{"QH_DATA_DIR", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/d"},
      {"xdg next", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/quiet-hours"},
      {"home last", {{"HOME", "/home/u"}}, "/home/u/.local/share/quiet-hours"},
      {"empty xdg ignored", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/quiet-hours"},
      {"relative xdg ignored", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}, "/h/.local/share/quiet-hours"},
      {"relative override ignored", {{"QH_DATA_DIR", "rel"}, {"XDG_DATA_HOME", "/x"}}, "/x/quiet-hours"},
      {"nothing set", {}, ""},
  };
  for (const auto& c : cases) {
    // Answers as getenv does: null for an unset name, but a pointer to "" for a variable that is
    // set and empty, so the "empty xdg ignored" row differs from an unset one.
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ResolveUserDataDir(lookup), std::filesystem::path(c.expected)) << c.what;
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, because that call may invalidate the text getenv
    // returned. If there was none, old_ stays empty and the destructor unsets the variable instead
    // of leaving it as "".
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserData, CreatesTheFolderIfMissing) {
  qh::testing::TempFolder folder;
  const auto wanted = folder / "deep" / "er" / "quiet-hours";
  ScopedEnv env("QH_DATA_DIR", wanted.string());
  EXPECT_EQ(UserDataDir(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

}  // namespace
}  // namespace qh
