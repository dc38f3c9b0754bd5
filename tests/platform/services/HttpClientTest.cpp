// The HTTP client: requests with their headers, bodies and multipart files, failures as replies without secrets,
// headers that would split a request.
#include "platform/services/http/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/services/HttpClientTestSupport.h"

namespace quillow {
namespace {

using testing::HttpClientTest;
using testing::LoopbackServer;

// Sends requests to a server on this machine and compares both ends: the reply the client hands
// back and what the server logged as received. The first test calls Send and steps the frames by
// hand, because the callback runs only while frames are stepped; the others take the finished
// reply from SendAndWait. Failures arrive as replies too, with error naming the kind, and an empty
// server log proves that a refused request was never sent. Handlers are registered before the
// server starts, and its address is asked for afterwards.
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
  // A request counts as in flight from Send until its reply is delivered: 1 here, and 0 again at
  // the end of the test.
  EXPECT_EQ(Client().InFlight(), 1u);
  ASSERT_TRUE(host().StepUntilRealTime([&] { return answer.has_value(); }, 20.0));
  const HttpResponse reply = *answer;

  EXPECT_TRUE(reply.Ok()) << reply.errorText;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "[1,2,3]");
  // The server sent X-Board, so this lookup also shows that header names match whatever their
  // case.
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
  // Puts method, type and body into one string, so a single comparison covers all three. The 201
  // shows that Ok() accepts a success status other than 200.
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
  // The explicit length keeps all four bytes, a, NUL, b and 0xFF; without it the string would end
  // at the NUL and hold only a.
  const std::string binary("a\0b\xff", 4);
  // The last two rows have no body. The POST must still carry its type, while the DELETE, given
  // none, must arrive with nothing between the bars: the client may not fill in a type of its own.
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
  // The count of 16 takes in the 15 bytes written here and the literal's closing NUL, which makes
  // the file 4 + 16 + 70000 = 70020 bytes. The NULs and the line that looks like a boundary would
  // cut the part short if the body were treated as text or split on dashes.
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
  // Keyed by name, so the order of the parts does not matter. Plain fields arrive in the same list
  // as files.
  std::map<std::string, testing::ReceivedFile> parts;
  for (const auto& f : received[0].files) parts[f.name] = f;
  // Two fields and two files. This has to stop the test on a mismatch, since the lookups below
  // would quietly create an empty entry for a missing part.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts["name"].content, "ScreenShot1.jpg");
  // A field sent with a file name would look like an upload to the server.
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
  // An empty text would pass both searches below and prove nothing, so it has to say something
  // first.
  EXPECT_FALSE(reply.errorText.empty());
  EXPECT_EQ(reply.errorText.find("s3cr3t"), std::string::npos) << reply.errorText;
  // Catches an address quoted with its query even when the value itself has been masked.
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
    // A chunked reply announces no length, so the cap can only be applied as the bytes arrive:
    // with a cap of 1000 the first chunk still fits and the second goes over.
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
  // The first five addresses carry the secret in their query, and the loop adds it as a header to
  // every request, so an error text that quotes either is caught. The file address matters because
  // libcurl can read local files itself, so the client has to refuse the scheme.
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
    // The part of a reply that came in before the cap or the timeout is dropped, not handed over
    // as if it were whole.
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
  // error alone does not mean success: a 404 leaves it at None while Ok() is false, so callers
  // have to look at Ok() or the status.
  EXPECT_EQ(missingReply.error, HttpError::None);
  EXPECT_EQ(missingReply.status, 404);
  EXPECT_FALSE(missingReply.Ok());
}

TEST_F(HttpClientTest, HeadersThatWouldSplitTheRequestAreRefusedBeforeSending) {
  server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Start();
  // Each row is the whole header list of one request. Written out as it stands, the first would
  // become two headers, X-Name and X-Injected, and the last would reach the server as X-A with the
  // value b: c.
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
  // Checked once after the loop, so it covers all four requests. The handler for /x is there so
  // that one sent by mistake would be answered normally and show up here.
  EXPECT_TRUE(server.Received().empty());
}

}  // namespace
}  // namespace quillow
