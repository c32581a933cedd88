// Web requests the frame loop never waits on: started in one frame, looked at in the next ones, given up at
// a deadline of the engine's own real-time clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/app_services.h"
#include "platform/app/loopback_server.h"
#include "platform/app/web_client.h"
#include "platform/core/test_support.h"

namespace qh {
namespace {

using test::EngineFixture;
using test::LoopbackServer;
using test::Reply;

// Polls up to 500 times with 10 ms between, so it waits about five seconds at most. A request that
// never ends gives false and fails the test instead of hanging it.
bool WaitUntilDone(const WebFetch& fetch) {
  for (int i = 0; i < 500 && !fetch.done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fetch.done();
}

TEST(ThreadedWebClient, AnswersLaterWithoutHoldingUpTheCaller) {
  ThreadedWebClient client;
  // This server's destructor joins a thread that keeps reading until the client hangs up, so the
  // test can leave only after the request has ended.
  LoopbackServer silent("");
  auto start = std::chrono::steady_clock::now();
  auto pending = client.Get(silent.Url("/slow"), 0.3);
  EXPECT_FALSE(pending->done()) << "a server that has not answered leaves the request in flight";
  // The 250 ms bound lies under the 300 ms timeout, so a Get that blocked until its timeout would
  // be caught here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250))
      << "starting the request does not wait for the network";
  ASSERT_TRUE(WaitUntilDone(*pending));
  EXPECT_FALSE(pending->response().ok) << "the client's own timeout ends a silent request";

  LoopbackServer server(Reply("200 OK", "up"));
  auto answered = client.Get(server.Url("/ping"), 5);
  ASSERT_TRUE(WaitUntilDone(*answered));
  EXPECT_TRUE(answered->response().ok) << answered->response().error;
  EXPECT_EQ(answered->response().body, "up");
}

TEST(SimulatedWebClient, IsOnlineOfflineOrSilentAsTheTestSays) {
  SimulatedWebClient web;
  auto online = web.Get("https://example.org/", 5);
  // No waiting is needed: the simulated client has settled the request by the time Get returns.
  EXPECT_TRUE(online->done());
  EXPECT_TRUE(online->response().ok);
  web.mode = SimulatedWebClient::Mode::Offline;
  auto offline = web.Get("https://example.org/", 5);
  EXPECT_TRUE(offline->done());
  EXPECT_FALSE(offline->response().ok);
  EXPECT_FALSE(offline->response().error.empty());
  web.mode = SimulatedWebClient::Mode::Silent;
  EXPECT_FALSE(web.Get("https://example.org/", 5)->done());
  // The offline and the silent request are recorded as well as the answered one.
  EXPECT_EQ(web.requested().size(), 3u);
}

struct TimedWebRequestTest : EngineFixture {
  SimulatedWebClient web;
};

TEST_F(TimedWebRequestTest, ARequestNotAnsweredByItsDeadlineHasFailed) {
  AppServices::InstallWeb(engine, web);
  web.mode = SimulatedWebClient::Mode::Silent;
  TimedWebRequest check = StartWebRequest(engine, "https://example.org/", 1);
  Frames(50, 0.01);
  EXPECT_TRUE(check.Pending(engine)) << "half a second of a one-second deadline";
  // Real time counts, not scaled time: a paused game still reaches the deadline.
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  // With the 50 frames before, 110 frames of 0.01 s make 1.1 s, just past the one-second deadline.
  Frames(60, 0.01);
  EXPECT_FALSE(check.Pending(engine));
  EXPECT_FALSE(check.Succeeded());

  web.mode = SimulatedWebClient::Mode::Online;
  TimedWebRequest answered = StartWebRequest(engine, "https://example.org/", 1);
  // No frame runs between start and check, and the time scale is still frozen: an answer that is
  // already there needs neither.
  EXPECT_FALSE(answered.Pending(engine));
  EXPECT_TRUE(answered.Succeeded());
}

TEST_F(TimedWebRequestTest, WithoutAClientARequestFailsAtOnceAndSaysSo) {
  TimedWebRequest check = StartWebRequest(engine, "https://example.org/", 1);
  EXPECT_FALSE(check.Pending(engine));
  EXPECT_FALSE(check.Succeeded());
  // One request logs one line; asking for its state afterwards adds no more.
  EXPECT_EQ(log.Count("no web client is installed: web requests fail at once"), 1u);
}

}  // namespace
}  // namespace qh
