#pragma once
// A blocking HTTP GET for the few things the game fetches (news, a remote config). Only http and https
// addresses are fetched, so a scene or a server reply can never make the game read local files.
#include <string>

namespace qh {

struct WebResponse {
  bool ok = false;  // the transfer completed and the status is 2xx
  long status = 0;  // 0 when no reply arrived
  std::string body;
  std::string error;  // why it is not ok: the transfer's error, or the status
};

class WebRequest {
 public:
  // Bodies larger than this are cut off with an error rather than filling memory.
  static constexpr std::size_t kMaxBodyBytes = 8u << 20;
  // The whole exchange, connect included, ends after `timeoutSeconds`.
  static WebResponse Get(const std::string& url, double timeoutSeconds = 10);
};

}  // namespace qh
