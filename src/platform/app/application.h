#pragma once
// What the game asks of the application around it: quit, open a web page, its version and identifier, and
// today's date. A real form talks to the desktop; a recording form keeps what was asked, for tests and the
// scenario runner.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

class DebugLog;

// Only web pages leave the game: http and https addresses (scheme in any case) with something after the
// "//" and no spaces or control characters. Anything else (file:, javascript:, a shell fragment) is refused
// with the reason in `why`.
bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);

// 1 for the first of January, up to 366. Month 1..12.
int DayOfYear(int year, int month, int day);

class Application {
 public:
  static constexpr const char* kDefaultIdentifier = "com.quiethours.game";

  explicit Application(DebugLog* log, std::string identifier = kDefaultIdentifier);
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Asks the host loop to end after this frame; it reads quitRequested().
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens a web page in the player's browser; refuses (false, a log line) anything IsOpenableUrl refuses.
  bool OpenURL(const std::string& url);

  static std::string version();
  const std::string& identifier() const { return identifier_; }
  // Today in the player's own time zone.
  virtual int DayOfYear() const = 0;

 protected:
  // Hands an address that passed the filter to the desktop; false with the reason when it could not.
  virtual bool Launch(const std::string& url, std::string& error) = 0;

 private:
  DebugLog* log_;
  std::string identifier_;
  bool quitRequested_ = false;
};

// Starts a program with these arguments (argv[0] is the program, looked up in PATH) without a shell and
// without waiting for it; its exit is collected in the background. False with the reason if it did not start.
using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);

// The desktop: pages open through xdg-open, the date is the local clock's.
class SystemApplication : public Application {
 public:
  explicit SystemApplication(DebugLog* log, std::string identifier = kDefaultIdentifier,
                             Spawner spawn = SpawnDetached);
  int DayOfYear() const override;

 protected:
  bool Launch(const std::string& url, std::string& error) override;

 private:
  Spawner spawn_;
};

// Keeps every address it was asked to open; the date is whatever the test says.
class RecordingApplication : public Application {
 public:
  explicit RecordingApplication(DebugLog* log = nullptr, std::string identifier = kDefaultIdentifier)
      : Application(log, std::move(identifier)) {}
  int DayOfYear() const override { return dayOfYear; }
  const std::vector<std::string>& opened() const { return opened_; }

  int dayOfYear = 1;

 protected:
  bool Launch(const std::string& url, std::string&) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace qh
