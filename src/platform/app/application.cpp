/*
 * Filters web addresses, starts the program that opens them, and works out days of the year.
 * OpenURL runs the filter first and calls the virtual Launch only for an address that passed;
 * either failure ends in one error line and false. On the desktop, Launch goes through the stored
 * spawner, which is SpawnDetached by default.
 */
#include "platform/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#include "platform/services/debug_log.h"

extern char** environ;

namespace qh {

namespace {

// Only `s` is lowered, so `prefix` must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* why) {
  if (url.empty()) return Refuse(why, "the address is empty");
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return Refuse(why, "only http:// and https:// addresses are opened");
  if (url.size() == rest || url[rest] == '/') return Refuse(why, "the address names no host");
  // Read as unsigned so that bytes of 0x80 and above pass; as signed chars they would be negative
  // and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return Refuse(why, "the address holds a space or a control character");
  return true;
}

int DayOfYear(int year, int month, int day) {
  using namespace std::chrono;
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // An impossible date, such as 30 February, gives 0, which no real day has.
  if (!date.ok()) return 0;
  // 1 March 2024 is 60 days after 1 January, and the added 1 makes it day 61.
  return static_cast<int>((sys_days(date) - sys_days(std::chrono::year(year) / January / 1)).count()) + 1;
}

// ---------------------------------------------------------------------------------------------------- base

Application::Application(DebugLog* log, std::string identifier)
    : log_(log), identifier_(std::move(identifier)) {}

std::string Application::version() {
  return QH_VERSION;
}

bool Application::OpenURL(const std::string& url) {
  std::string why;
  if (!IsOpenableUrl(url, &why)) {
    // The address itself is in the line, so whoever wired the link sees what went wrong.
    std::string line = "OpenURL refused \"" + url + "\": " + why;
    if (log_)
      log_->Error(line);
    else
      std::cerr << "error: " << line << "\n";
    return false;
  }
  if (Launch(url, why)) return true;
  std::string line = "OpenURL could not open \"" + url + "\": " + why;
  if (log_)
    log_->Error(line);
  else
    std::cerr << "error: " << line << "\n";
  return false;
}

// ---------------------------------------------------------------------------------------------------- system

bool SpawnDetached(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty()) {
    error = "no program given";
    return false;
  }
  // These pointers borrow the strings in `argv`, which must stay unchanged until the spawn
  // returns. The list has to end in a null pointer.
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, so `rc` is what strerror
  // needs.
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  // The game never waits on the browser; a thread collects the exit so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child has exited; only that case is tried again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

SystemApplication::SystemApplication(DebugLog* log, std::string identifier, Spawner spawn)
    : Application(log, std::move(identifier)), spawn_(std::move(spawn)) {}

bool SystemApplication::Launch(const std::string& url, std::string& error) {
  // One argv element, no shell: nothing in the address is ever interpreted as a command.
  return spawn_({"xdg-open", url}, error);
}

int SystemApplication::DayOfYear() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0 on the first of January.
  return local.tm_yday + 1;
}

}  // namespace qh
