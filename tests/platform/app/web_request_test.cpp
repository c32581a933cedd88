/*
 * Fetches over real loopback sockets and checks the four fields of the response: ok, status, body
 * and error. A LoopbackServer serves a single connection, so each test makes one Get per server.
 * When no HTTP reply arrives, the status stays 0 and the error text tells what happened.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/app/loopback_server.h"
#include "platform/app/web_request.h"

namespace qh {
namespace {

using test::LoopbackServer;
using test::Reply;

TEST(WebRequest, GetsTheBodyOfAnOkReply) {
  LoopbackServer server(Reply("200 OK", "{\"news\":3}"));
  WebResponse r = WebRequest::Get(server.Url("/news.json"), 5);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"news\":3}");
  EXPECT_EQ(r.error, "");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // request begins with this line. The server has stored the request before it replies.
  EXPECT_EQ(server.request().rfind("GET /news.json HTTP/1.1\r\n", 0), 0u) << server.request();
}

TEST(WebRequest, AnErrorStatusIsNotOkButKeepsTheBody) {
  LoopbackServer server(Reply("404 Not Found", "gone"));
  WebResponse r = WebRequest::Get(server.Url("/old"), 5);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "gone");
  EXPECT_EQ(r.error, "HTTP status 404");
}

TEST(WebRequest, AClosedPortIsRefused) {
  // Take a free port and let it go again, so nothing listens there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // The port number lives on in addr after the socket is closed.
  close(fd);
  WebResponse r = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", 5);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST(WebRequest, ASilentServerTimesOut) {
  LoopbackServer server("");
  WebResponse r = WebRequest::Get(server.Url("/slow"), 0.2);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
}

TEST(WebRequest, OnlyWebAddressesAreFetched) {
  // The empty address has no scheme at all and is turned down with the same error.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", ""}) {
    SCOPED_TRACE(url);
    WebResponse r = WebRequest::Get(url, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("not fetched"), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace qh
