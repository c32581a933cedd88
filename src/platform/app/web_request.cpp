/*
 * Fetches one address with libcurl, blocking the calling thread until the exchange ends. Get
 * filters the address, sets up a handle, lets curl feed the reply through Write into the response
 * body, then turns the outcome into `ok` or an error text.
 */
#include "platform/app/web_request.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/app/application.h"

namespace qh {

namespace {

struct Sink {
  std::string* body;
  bool overflow = false;
};

// Curl calls this for each piece that arrives, so the limit is checked against the running total.
// With 8388600 bytes held, a piece of 16 would pass 8388608: none of it is added and the overflow
// is noted.
size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t bytes = size * count;
  if (sink->body->size() + bytes > WebRequest::kMaxBodyBytes) {
    sink->overflow = true;
    return 0;  // makes the transfer fail with a write error
  }
  sink->body->append(data, bytes);
  return bytes;
}

}  // namespace

WebResponse WebRequest::Get(const std::string& url, double timeoutSeconds) {
  WebResponse r;
  std::string why;
  if (!IsOpenableUrl(url, &why)) {
    r.error = "\"" + url + "\" not fetched: " + why;
    return r;
  }
  // Global set-up is not thread-safe; do it once before any handle exists.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "the HTTP client could not start";
    return r;
  }
  Sink sink{&r.body};
  char message[CURL_ERROR_SIZE] = {};
  // 2.5 seconds becomes 2500. Zero or less becomes 1 ms, because curl reads 0 as no limit.
  long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 1;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsOpenableUrl saw only the first address; this holds redirect targets to the same two schemes.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM, safe beside other threads
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);

  CURLcode code = curl_easy_perform(curl);
  // Must be read before the cleanup frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);

  // Tested before `code`, because the refused write also fails the transfer and its general
  // message would hide the real cause.
  if (sink.overflow) {
    r.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    r.body.clear();
  } else if (code != CURLE_OK) {
    // Curl may leave the buffer empty, so the code's standard text stands in.
    r.error = message[0] ? message : curl_easy_strerror(code);
  } else if (r.status < 200 || r.status >= 300) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
  return r;
}

}  // namespace qh
