#pragma once
// Web requests as the game makes them: started, then looked at frame after frame by a routine, so the frame
// loop never waits on the network. The launcher installs one client per launch (the real network in play,
// a simulated one in scenarios).
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/web_request.h"

namespace qh {

class Engine;

// One request in flight, shared by whoever asked and whatever completes it (maybe another thread).
class WebFetch {
 public:
  bool done() const;
  // Once done: the reply, or why there is none.
  WebResponse response() const;
  void Complete(WebResponse r);

 private:
  mutable std::mutex mutex_;
  bool done_ = false;
  WebResponse response_;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  // Starts a GET of `url`, never waiting for it. The client gives up on its own after `timeoutSeconds`.
  virtual std::shared_ptr<WebFetch> Get(const std::string& url, double timeoutSeconds) = 0;
};

// The real network: every request runs on a thread of its own; when the client goes it waits for those
// still running, which their own timeout bounds.
class ThreadedWebClient : public WebClient {
 public:
  ThreadedWebClient() = default;
  ~ThreadedWebClient() override;
  ThreadedWebClient(const ThreadedWebClient&) = delete;
  ThreadedWebClient& operator=(const ThreadedWebClient&) = delete;
  std::shared_ptr<WebFetch> Get(const std::string& url, double timeoutSeconds) override;

 private:
  void JoinFinished();
  std::vector<std::pair<std::shared_ptr<WebFetch>, std::thread>> running_;
};

// The network as a test or a scenario sets it. Online, a request completes without error; offline, it
// reports an error as a device without a connection does; silent, it never completes (a server that
// never answers), so only the asker's own deadline ends the wait. Requests complete when they are made.
class SimulatedWebClient : public WebClient {
 public:
  enum class Mode { Online, Offline, Silent };
  Mode mode = Mode::Online;
  std::shared_ptr<WebFetch> Get(const std::string& url, double timeoutSeconds) override;
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  std::vector<std::string> requested_;
  std::vector<std::shared_ptr<WebFetch>> silent_;  // kept so that they stay pending, never completed
};

// A request with a deadline on the engine's real-time clock: one that has not completed by then has failed,
// however long the network would still take. A routine waits on it a frame at a time:
//   TimedWebRequest check = StartWebRequest(engine(), url, 5);
//   while (check.Pending(engine())) co_await NextFrame();
//   if (!check.Succeeded()) ...
class TimedWebRequest {
 public:
  TimedWebRequest() = default;
  TimedWebRequest(std::shared_ptr<WebFetch> fetch, double deadline)
      : fetch_(std::move(fetch)), deadline_(deadline) {}
  bool Pending(const Engine& engine) const;
  // Completed in time without error; false while pending, after the deadline, or with no client.
  bool Succeeded() const;

 private:
  std::shared_ptr<WebFetch> fetch_;
  double deadline_ = 0;
};

// Through the client installed in the engine (AppServices); without one the request fails at once, with a
// logged error.
TimedWebRequest StartWebRequest(Engine& engine, const std::string& url, double timeoutSeconds);

}  // namespace qh
