#pragma once
// The event lists of the ad clients: a subscriber gets a token back and leaves with it, so a component can
// come and go while the client lives on. A list called while one of its handlers subscribes or leaves calls
// the handlers that were there when it began.
#include <functional>
#include <utility>
#include <vector>

namespace qh {

template <class... Args>
class AdListeners {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    const int token = ++lastToken_;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }
  void Remove(int token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  void Call(Args... args) const {
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now)
      if (IsStill(e.token)) e.handler(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  bool IsStill(int token) const {
    for (const Entry& e : handlers_)
      if (e.token == token) return true;
    return false;
  }
  std::vector<Entry> handlers_;
  int lastToken_ = 0;
};

}  // namespace qh
