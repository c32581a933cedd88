/*
 * Carries a request from start to answer through a shared WebFetch: a client's Get returns it at
 * once, a worker thread or the simulation completes it, and TimedWebRequest polls it against a
 * deadline. The fetch's mutex guards the reply and its done flag together, since the two sides may
 * be on different threads.
 */
#include "platform/app/web_client.h"

#include "platform/app/app_services.h"
#include "platform/core/engine.h"

namespace qh {

bool WebFetch::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

WebResponse WebFetch::response() const {
  std::lock_guard lock(mutex_);
  return response_;
}

void WebFetch::Complete(WebResponse r) {
  std::lock_guard lock(mutex_);
  // The first reply stands, so once done() is true a later response() call reads a value that no
  // longer changes.
  if (done_) return;
  response_ = std::move(r);
  done_ = true;
}

// ----------------------------------------------------------------------------------------------------
// threads

ThreadedWebClient::~ThreadedWebClient() {
  // Destroying a std::thread that is still joinable terminates the program, so each one is joined
  // first.
  for (auto& [fetch, thread] : running_)
    thread.join();
}

void ThreadedWebClient::JoinFinished() {
  std::erase_if(running_, [](auto& entry) {
    if (!entry.first->done()) return false;
    // Hardly waits: done() turns true in the worker's last step.
    entry.second.join();
    return true;
  });
}

std::shared_ptr<WebFetch> ThreadedWebClient::Get(const std::string& url, double timeoutSeconds) {
  JoinFinished();
  auto fetch = std::make_shared<WebFetch>();
  // The thread holds its own share, so the fetch outlives an asker that stopped waiting.
  std::thread worker([fetch, url, timeoutSeconds] { fetch->Complete(WebRequest::Get(url, timeoutSeconds)); });
  running_.emplace_back(fetch, std::move(worker));
  return fetch;
}

// ----------------------------------------------------------------------------------------------------
// simulated

std::shared_ptr<WebFetch> SimulatedWebClient::Get(const std::string& url, double /*timeoutSeconds*/) {
  requested_.push_back(url);
  auto fetch = std::make_shared<WebFetch>();
  WebResponse r;
  switch (mode) {
    case Mode::Online:
      r.ok = true;
      r.status = 200;
      fetch->Complete(std::move(r));
      break;
    case Mode::Offline:
      r.error = "the device is offline";
      fetch->Complete(std::move(r));
      break;
    case Mode::Silent:
      // Still returned to the asker, whose Pending() stays true until the deadline passes.
      silent_.push_back(fetch);
      break;
  }
  return fetch;
}

// ----------------------------------------------------------------------------------------------------
// deadline

bool TimedWebRequest::Pending(const Engine& engine) const {
  return fetch_ && !fetch_->done() && engine.time().realtimeSinceStartup < deadline_;
}

bool TimedWebRequest::Succeeded() const {
  return fetch_ && fetch_->done() && fetch_->response().ok;
}

TimedWebRequest StartWebRequest(Engine& engine, const std::string& url, double timeoutSeconds) {
  WebClient* client = AppServices::WebOf(engine);
  if (!client) return {};
  // Asked at 12 s with a timeout of 5, the request stops being pending at 17 s.
  return {client->Get(url, timeoutSeconds), engine.time().realtimeSinceStartup + timeoutSeconds};
}

}  // namespace qh
