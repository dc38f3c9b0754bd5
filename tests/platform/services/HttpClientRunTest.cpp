// The HTTP client in a run: a routine awaiting the reply, a run ending mid-request, HTTPS trust, and the environment's
// proxy.
#include "platform/services/http/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "tests/platform/services/HttpClientTestSupport.h"
#include "tests/support/TlsLoopbackServer.h"

namespace quillow {
namespace {

using testing::HttpClientTest;
using testing::LoopbackServer;
using testing::ScopedEnv;

// Runs the HTTP client inside a world against servers on this machine, stepping frames until a
// reply or a server's log shows that the awaited moment has come. FetchingBehaviour suspends its
// routine on Fetch and stores the reply when it resumes, so a filled reply means the routine got
// past the wait. Each test registers its handlers before it starts a server and asks for the
// address or port afterwards.
class FetchingBehaviour : public Behaviour {
 public:
  std::string url;
  std::optional<HttpResponse> reply;
  // The test fills in url after AddComponent has returned, so the request has to wait for Start;
  // sent during AddComponent it would have no address.
  void Start() override { StartCoroutine(Fetch()); }
  Routine Fetch() {
    HttpRequest request;
    request.url = url;
    reply = co_await World::Current().Get<HttpClient>().Fetch(request);
  }
};

TEST_F(HttpClientTest, ARoutineAwaitsTheReply) {
  server.Get("/list", [](const httplib::Request&, httplib::Response& res) { res.set_content("list", "text/plain"); });
  server.Start();
  FetchingBehaviour* fetcher = nullptr;
  LoadScene("Fetch", [&](World& w) {
    fetcher = &w.CreateObject("Fetcher").AddComponent<FetchingBehaviour>();
    fetcher->url = server.Url("/list");
  });
  ASSERT_TRUE(host().StepUntilRealTime([&] { return fetcher->reply.has_value(); }, 20.0));
  EXPECT_EQ(fetcher->reply->body, "list");
}

TEST_F(HttpClientTest, ARunEndingMidRequestCutsItShortWithoutCallingBack) {
  // Atomic because the handler sets it on a server thread while the test reads it.
  std::atomic<bool> answered{false};
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.HoldUntilReleased(std::chrono::seconds(60));
    answered = true;
    res.set_content("late", "text/plain");
  });
  server.Start();
  bool called = false;
  HttpRequest request;
  request.url = server.Url("/slow");
  // Twice the 60 seconds the handler may hold the reply, so the client's own timeout cannot be
  // what ends the request.
  request.totalTimeoutMs = 120000;
  Client().Send(request, [&](const HttpResponse&) { called = true; });
  // The request must have reached the server before the world goes, or nothing would be under way
  // to cut short.
  ASSERT_TRUE(host().StepUntilRealTime([&] { return !server.Received().empty(); }, 20.0));
  NewWorld();
  EXPECT_FALSE(answered) << "the run's end waited for the server instead of cutting the request short";
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, HttpsTrustsOnlyCertificatesThatCheckOut) {
  testing::TlsLoopbackServer tls;
  tls.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  tls.Start();
  HttpRequest request;
  request.url = tls.Url("/secure");

  // Self-signed and not trusted: refused, and nothing reaches the handler.
  const HttpResponse untrusted = SendAndWait(request);
  EXPECT_EQ(untrusted.error, HttpError::Tls) << untrusted.errorText;
  EXPECT_TRUE(tls.Received().empty());

  // The same server with its certificate trusted through the setting.
  Client().Settings().caFile = tls.CertificateFile().string();
  const HttpResponse trusted = SendAndWait(request);
  EXPECT_TRUE(trusted.Ok()) << trusted.errorText;
  EXPECT_EQ(trusted.body, "secure");
}

TEST_F(HttpClientTest, LoopbackRequestsNeverGoThroughTheProxyOfTheEnvironmentAndOthersDo) {
  server.Get("/cards",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("direct", "text/plain"); });
  server.Start();
  LoopbackServer proxy;
  // Answers every path itself and forwards nothing, so the body alone tells which way a request
  // went.
  proxy.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("via proxy", "text/plain"); });
  proxy.Start();
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
  ScopedEnv httpProxy("http_proxy", proxyUrl);
  ScopedEnv allProxy("ALL_PROXY", proxyUrl);
  // Both spellings are overridden, so an exemption list on the machine running the test cannot
  // decide the route.
  ScopedEnv noProxy("no_proxy", "");
  ScopedEnv noProxyUpper("NO_PROXY", "");

  for (const std::string& url :
       {server.Url("/cards"), "http://localhost:" + std::to_string(server.Port()) + "/cards"}) {
    SCOPED_TRACE(url);
    HttpRequest request;
    request.url = url;
    request.headers = {{"Authorization", "OAuth oauth_token=\"t0k3n\""}};
    const HttpResponse reply = SendAndWait(request);
    EXPECT_TRUE(reply.Ok()) << reply.errorText;
    EXPECT_EQ(reply.body, "direct");
  }
  EXPECT_TRUE(proxy.Received().empty()) << "a request to this machine, and its header, went to the proxy";

  // Anywhere else the proxy is used, as libcurl does with http_proxy.
  HttpRequest away;
  // Names under .invalid never resolve, so this reply can only come through the proxy, which is
  // handed the host name as it stands.
  away.url = "http://cards.quillow.invalid/cards";
  const HttpResponse reply = SendAndWait(away);
  EXPECT_TRUE(reply.Ok()) << reply.errorText;
  EXPECT_EQ(reply.body, "via proxy");
  ASSERT_EQ(proxy.Received().size(), 1u);
  EXPECT_EQ(proxy.Received()[0].Header("Host"), "cards.quillow.invalid");
}

}  // namespace
}  // namespace quillow
