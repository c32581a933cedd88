/*
 * Tests what the game asks of the desktop: opening web pages, starting programs, quitting and the
 * day of the year. SystemApplication takes its launcher as a function, so the URL tests see the
 * exact argument list without opening a browser, while SpawnDetached is tried with real programs.
 * RecordingApplication notes requests in place of acting on them, and AppServices hands engine
 * code whichever application was installed last.
 */
#include <gtest/gtest.h>

#include "platform/app/app_services.h"
#include "platform/core/test_support.h"
#include "platform/services/debug_log.h"

namespace qh::test {
namespace {

TEST(OpenUrl, OnlyWebAddressesReachTheDesktopAsOneArgument) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://quiethours.example/privacy", true},
      {"http://quiethours.example", true},
      {"HTTPS://Quiethours.Example/Shop?id=3&x=%20", true},
      {"hTtP://127.0.0.1:8080/", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"; rm -rf ~", false},
      {"https://x.example; rm -rf ~", false},
      {"https://x.example/\nrm", false},
      {"ftp://quiethours.example", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {" https://leading.space", false},
      {"httpsx://quiethours.example", false},
      {"-https://quiethours.example", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    RecordingLog log;
    std::vector<std::vector<std::string>> spawned;
    SystemApplication app(&log, "com.quiethours.game",
                          [&](const std::vector<std::string>& argv, std::string&) {
                            spawned.push_back(argv);
                            return true;
                          });
    EXPECT_EQ(app.OpenURL(c.url), c.opened);
    EXPECT_EQ(IsOpenableUrl(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(spawned.size(), 1u);
      EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_EQ(log.ErrorCount(), 0u);
    } else {
      EXPECT_TRUE(spawned.empty());
      ASSERT_EQ(log.ErrorCount(), 1u);
      // rfind with position 0 tests for a prefix: the URL is pinned down, the wording of the
      // reason is not.
      EXPECT_EQ(log.Lines()[0].text.rfind("OpenURL refused \"" + std::string(c.url) + "\": ", 0), 0u)
          << log.Lines()[0].text;
    }
  }
}

TEST(OpenUrl, AFailedLaunchIsLoggedWithItsReason) {
  RecordingLog log;
  SystemApplication app(&log, "id", [](const std::vector<std::string>&, std::string& error) {
    error = "no desktop";
    return false;
  });
  EXPECT_FALSE(app.OpenURL("https://quiethours.example"));
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "OpenURL could not open \"https://quiethours.example\": no desktop");
}

TEST(SpawnDetached, StartsProgramsWithoutAShellAndReportsOnesThatAreMissing) {
  std::string error;
  // The argument would delete nothing even under a shell's eyes, but a shell would run the second command.
  EXPECT_TRUE(SpawnDetached({"true", "x; false"}, error)) << error;
  // The caller must learn of a program that cannot be started, even though a started one runs
  // detached.
  EXPECT_FALSE(SpawnDetached({"qh-no-such-program-anywhere"}, error));
  EXPECT_NE(error.find("qh-no-such-program-anywhere"), std::string::npos) << error;
  EXPECT_FALSE(SpawnDetached({}, error));
}

TEST(Application, RecordsWhatTheGameAskedFor) {
  RecordingApplication app(nullptr, "com.quiethours.test");
  EXPECT_FALSE(app.quitRequested());
  app.Quit();
  EXPECT_TRUE(app.quitRequested());
  EXPECT_TRUE(app.OpenURL("https://quiethours.example/credits"));
  EXPECT_FALSE(app.OpenURL("file:///tmp/x"));
  EXPECT_EQ(app.opened(), (std::vector<std::string>{"https://quiethours.example/credits"}));
  EXPECT_EQ(app.identifier(), "com.quiethours.test");
  EXPECT_EQ(RecordingApplication().identifier(), "com.quiethours.game");
  EXPECT_EQ(Application::version(), QH_VERSION);
  app.dayOfYear = 300;
  EXPECT_EQ(app.DayOfYear(), 300);
}

TEST(Application, DayOfYearCountsFromTheFirstOfJanuary) {
  struct Case {
    int y, m, d, day;
  };
  // 1 March is 31 + 28 + 1 = 60, or 61 in a leap year. 2100 is divisible by 100 but not by 400, so
  // it has no leap day, while 2000 has one. A date that does not exist, 29 February 2023, gives 0.
  for (Case c : {Case{2023, 1, 1, 1}, Case{2023, 3, 1, 60}, Case{2024, 3, 1, 61}, Case{2024, 12, 31, 366},
                 Case{2023, 12, 31, 365}, Case{2100, 3, 1, 60}, Case{2000, 3, 1, 61}, Case{2023, 2, 29, 0}}) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(DayOfYear(c.y, c.m, c.d), c.day);
  }
  // This reads the real clock, so only the range can be checked.
  int today = SystemApplication(nullptr).DayOfYear();
  EXPECT_GE(today, 1);
  EXPECT_LE(today, 366);
}

struct AppServicesTest : EngineFixture {};

TEST_F(AppServicesTest, EngineCodeReachesTheInstalledApplication) {
  EXPECT_EQ(AppServices::Of(engine), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1u) << "asking before one is installed says so";
  RecordingApplication first, second;
  AppServices::Install(engine, first);
  AppServices::Install(engine, second);
  // A second Install replaces the first, and the first application then receives nothing.
  ASSERT_EQ(AppServices::Of(engine), &second);
  AppServices::Of(engine)->Quit();
  EXPECT_TRUE(second.quitRequested());
  EXPECT_FALSE(first.quitRequested());
}

}  // namespace
}  // namespace qh::test
