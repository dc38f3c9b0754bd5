#include "platform/services/http/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Behaviour.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TlsLoopbackServer.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::LoopbackServer;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class HttpClientTest : public testing::WorldFixture {
 protected:
  HttpClient& Client() { return world().Get<HttpClient>(); }

  // Sends through the client and steps frames until the callback has run.
  HttpResponse SendAndWait(HttpRequest request) {
    std::optional<HttpResponse> reply;
    Client().Send(std::move(request), [&](const HttpResponse& r) { reply = r; });
    EXPECT_TRUE(host().StepUntilRealTime([&] { return reply.has_value(); }, 20.0));
    return reply.value_or(HttpResponse{});
  }

  LoopbackServer server;
};

TEST_F(HttpClientTest, GetSendsCustomHeadersAndDeliversTheReplyOnALaterFrame) {
  server.Get("/cards", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Board", "b42");
    res.set_content("[1,2,3]", "application/json");
  });
  server.Start();

  HttpRequest request;
  request.url = server.Url("/cards?limit=3");
  request.headers = {{"Authorization", "OAuth oauth_token=\"t0k3n\""}, {"X-Quillow-Build", "7"}};
  std::optional<HttpResponse> answer;
  Client().Send(request, [&](const HttpResponse& r) { answer = r; });
  EXPECT_FALSE(answer.has_value()) << "the callback waits for a frame";
  EXPECT_EQ(Client().InFlight(), 1u);
  ASSERT_TRUE(host().StepUntilRealTime([&] { return answer.has_value(); }, 20.0));
  const HttpResponse reply = *answer;

  EXPECT_TRUE(reply.Ok()) << reply.errorText;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "[1,2,3]");
  EXPECT_EQ(reply.Header("x-board"), "b42");
  EXPECT_EQ(reply.Header("Content-Type"), "application/json");
  const auto received = server.Received();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.back().method, "GET");
  EXPECT_EQ(received.back().Header("Authorization"), "OAuth oauth_token=\"t0k3n\"");
  EXPECT_EQ(received.back().Header("X-Quillow-Build"), "7");
  EXPECT_EQ(received.back().params.at("limit"), "3");
  EXPECT_EQ(Client().InFlight(), 0u);
}

TEST_F(HttpClientTest, BodiesReachTheServerWithTheirMethodAndType) {
  auto echo = [](const httplib::Request& req, httplib::Response& res) {
    res.status = 201;
    res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  };
  server.Post("/echo", echo);
  server.Put("/echo", echo);
  server.Delete("/echo", echo);
  server.Start();

  struct Case {
    HttpMethod method;
    std::string body;
    std::string contentType;
    std::string expected;
  };
  const std::string binary("a\0b\xff", 4);
  const Case cases[] = {
      {HttpMethod::Post, R"({"name":"Bug"})", "application/json", R"(POST|application/json|{"name":"Bug"})"},
      {HttpMethod::Put, "closed=true", "application/x-www-form-urlencoded",
       "PUT|application/x-www-form-urlencoded|closed=true"},
      {HttpMethod::Post, binary, "application/octet-stream", "POST|application/octet-stream|" + binary},
      {HttpMethod::Post, "", "text/plain", "POST|text/plain|"},
      {HttpMethod::Delete, "", "", "DELETE||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(HttpMethodName(c.method) + (" " + c.contentType));
    HttpRequest request;
    request.method = c.method;
    request.url = server.Url("/echo");
    request.body = c.body;
    request.contentType = c.contentType;
    const HttpResponse reply = SendAndWait(request);
    EXPECT_TRUE(reply.Ok()) << reply.errorText;
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.body, c.expected);
  }
}

TEST_F(HttpClientTest, MultipartCarriesFieldsAndFilesByteForByte) {
  server.Post("/1/cards/c1/attachments",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  server.Start();

  std::string jpeg = "\xff\xd8\xff\xe0";
  jpeg += std::string("\0\r\n--boundary\r\n", 16);
  jpeg += std::string(70000, 'j');
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.Url("/1/cards/c1/attachments");
  request.formFields = {{"name", "ScreenShot1.jpg"}, {"setCover", "false"}};
  request.files = {{"file", "ScreenShot1.jpg", "image/jpg", jpeg},
                   {"log", "Simple_Log.txt", "text/plain", "line 1\nline 2\n"}};
  const HttpResponse reply = SendAndWait(request);
  ASSERT_TRUE(reply.Ok()) << reply.errorText;

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_NE(received[0].Header("Content-Type").find("multipart/form-data; boundary="), std::string::npos);
  std::map<std::string, testing::ReceivedFile> parts;
  for (const auto& f : received[0].files) parts[f.name] = f;
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts["name"].content, "ScreenShot1.jpg");
  EXPECT_EQ(parts["name"].filename, "");
  EXPECT_EQ(parts["setCover"].content, "false");
  EXPECT_EQ(parts["file"].filename, "ScreenShot1.jpg");
  EXPECT_EQ(parts["file"].contentType, "image/jpg");
  EXPECT_EQ(parts["file"].content, jpeg);
  EXPECT_EQ(parts["log"].filename, "Simple_Log.txt");
  EXPECT_EQ(parts["log"].contentType, "text/plain");
  EXPECT_EQ(parts["log"].content, "line 1\nline 2\n");
}

// Error texts go to the log, and the bug reporter uploads the log: no token may be in them.
void ExpectNoSecret(const HttpResponse& reply) {
  EXPECT_FALSE(reply.errorText.empty());
  EXPECT_EQ(reply.errorText.find("s3cr3t"), std::string::npos) << reply.errorText;
  EXPECT_EQ(reply.errorText.find("token="), std::string::npos) << reply.errorText;
}

TEST_F(HttpClientTest, FailuresAreRepliesWithAReasonAndNoSecret) {
  server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.HoldUntilReleased();
    res.set_content("late", "text/plain");
  });
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'x'), "text/plain");
  });
  server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
      const std::string chunk(1000, 'y');
      for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
      sink.done();
      return true;
    });
  });
  server.Get("/fits", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(1000, 'z'), "text/plain");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.Start();

  struct Case {
    const char* what;
    std::string url;
    HttpError error;
    long status;
  };
  const Case cases[] = {
      {"stalled reply", server.Url("/slow?token=s3cr3t"), HttpError::Timeout, 0},
      {"refused connection", "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/x?token=s3cr3t",
       HttpError::CouldNotConnect, 0},
      {"reply over the cap", server.Url("/big?token=s3cr3t"), HttpError::TooLarge, 0},
      {"chunked reply over the cap", server.Url("/big-chunked?token=s3cr3t"), HttpError::TooLarge, 0},
      {"not a web address", "file:///etc/passwd?token=s3cr3t", HttpError::InvalidRequest, 0},
      {"no address at all", "", HttpError::InvalidRequest, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpRequest request;
    request.url = c.url;
    request.headers = {{"Authorization", "OAuth oauth_token=\"s3cr3t\""}};
    // Only the stalled reply is meant to run out of time; the others must be answered within it
    // however loaded the machine is.
    request.totalTimeoutMs = c.error == HttpError::Timeout ? 300 : 10000;
    request.maxResponseBytes = 1000;
    const HttpResponse reply = SendAndWait(request);
    EXPECT_EQ(reply.error, c.error) << reply.errorText;
    EXPECT_FALSE(reply.Ok());
    EXPECT_TRUE(reply.body.empty());
    ExpectNoSecret(reply);
  }

  // At the cap exactly is still a reply; an error status is a reply, not a transport failure.
  HttpRequest fits;
  fits.url = server.Url("/fits");
  fits.maxResponseBytes = 1000;
  const HttpResponse fitsReply = SendAndWait(fits);
  EXPECT_TRUE(fitsReply.Ok()) << fitsReply.errorText;
  EXPECT_EQ(fitsReply.body.size(), 1000u);
  HttpRequest missing;
  missing.url = server.Url("/missing");
  const HttpResponse missingReply = SendAndWait(missing);
  EXPECT_EQ(missingReply.error, HttpError::None);
  EXPECT_EQ(missingReply.status, 404);
  EXPECT_FALSE(missingReply.Ok());
}

TEST_F(HttpClientTest, HeadersThatWouldSplitTheRequestAreRefusedBeforeSending) {
  server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Start();
  const std::vector<std::pair<std::string, std::string>> bad[] = {
      {{"X-Name", "a\r\nX-Injected: 1"}},
      {{"X-Name\n", "a"}},
      {{"", "a"}},
      {{"X-A: b", "c"}},
  };
  for (const auto& headers : bad) {
    HttpRequest request;
    request.url = server.Url("/x");
    request.headers = headers;
    EXPECT_EQ(SendAndWait(request).error, HttpError::InvalidRequest);
  }
  EXPECT_TRUE(server.Received().empty());
}

class FetchingBehaviour : public Behaviour {
 public:
  std::string url;
  std::optional<HttpResponse> reply;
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
  request.totalTimeoutMs = 120000;
  Client().Send(request, [&](const HttpResponse&) { called = true; });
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

}  // namespace
}  // namespace quillow

namespace quillow {
namespace {

TEST_F(HttpClientTest, LoopbackRequestsNeverGoThroughTheProxyOfTheEnvironmentAndOthersDo) {
  server.Get("/cards",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("direct", "text/plain"); });
  server.Start();
  LoopbackServer proxy;
  proxy.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("via proxy", "text/plain"); });
  proxy.Start();
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
  ScopedEnv httpProxy("http_proxy", proxyUrl);
  ScopedEnv allProxy("ALL_PROXY", proxyUrl);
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
  away.url = "http://cards.quillow.invalid/cards";
  const HttpResponse reply = SendAndWait(away);
  EXPECT_TRUE(reply.Ok()) << reply.errorText;
  EXPECT_EQ(reply.body, "via proxy");
  ASSERT_EQ(proxy.Received().size(), 1u);
  EXPECT_EQ(proxy.Received()[0].Header("Host"), "cards.quillow.invalid");
}

}  // namespace
}  // namespace quillow
