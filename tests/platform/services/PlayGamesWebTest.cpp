/*
 * Runs the web back-end of Play Games against HTTP servers on the loopback address. FakePlayGames
 * answers sign-in, list and unlock requests and remembers the unlocks; the fixture points Social
 * at a base URL and steps frames until the callback brings the reply. Tests start a server before
 * they ask for its Url, then call UseWeb, then SignIn. The handlers run on the server's threads
 * while the test runs on its own, so the remembered unlocks are guarded by a mutex. Several tests
 * also check that the token stays out of the log.
 */
#include "platform/services/playgames/WebPlayGamesBackend.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <set>

#include "platform/core/World.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/playgames/PlayGamesPlatform.h"
#include "platform/services/playgames/Social.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

constexpr const char* TOKEN = "ya29.t0k3n-of-the-player";

// The Play Games endpoints the game uses, on 127.0.0.1: a player with a bearer token, three
// achievements over two pages, unlocks remembered.
class FakePlayGames {
 public:
  // Only registers the handlers; a test calls server.Start() itself. The handlers hold this
  // object's address, so it must stay where it is while the server runs.
  FakePlayGames() {
    server.Get("/games/v1/players/me", [this](const httplib::Request& req, httplib::Response& res) {
      if (!Authorised(req, res)) return;
      res.set_content(R"({"kind":"games#player","playerId":"p1","displayName":"Quill"})", "application/json");
    });
    server.Get("/games/v1/players/me/achievements", [this](const httplib::Request& req, httplib::Response& res) {
      if (!Authorised(req, res)) return;
      if (!listBody.empty()) return res.set_content(listBody, "application/json");
      std::lock_guard lock(mutex);
      // Reads the unlocked set, so it may be called only with the mutex held, as it is here.
      auto state = [&](const char* id) { return unlocked.count(id) ? "UNLOCKED" : "REVEALED"; };
      // The first reply holds A and B and names "page2" as the next page. Only a client that sends
      // this back as pageToken gets C, so one that stops after the first reply ends up with two
      // achievements instead of three.
      if (req.get_param_value("pageToken") == "page2") {
        res.set_content(std::string(R"({"items":[{"id":"CgkIweb0000000000C","achievementState":")") +
                            state("CgkIweb0000000000C") + "\"}]}",
                        "application/json");
      } else {
        res.set_content(
            std::string(R"({"kind":"games#playerAchievementListResponse","nextPageToken":"page2","items":[)") +
                R"({"id":"CgkIweb0000000000A","achievementState":")" + state("CgkIweb0000000000A") + "\"}," +
                R"({"id":"CgkIweb0000000000B","achievementState":")" + state("CgkIweb0000000000B") + "\"}]}",
            "application/json");
      }
    });
    server.Post(R"(/games/v1/achievements/([A-Za-z0-9]+)/unlock)",
                [this](const httplib::Request& req, httplib::Response& res) {
                  if (!Authorised(req, res)) return;
                  std::lock_guard lock(mutex);
                  // insert reports true only when the id was not in the set, so a first unlock
                  // answers newlyUnlocked true and a repeated one false.
                  const bool fresh = unlocked.insert(req.matches[1]).second;
                  res.set_content(std::string(R"({"kind":"games#achievementUnlockResponse","newlyUnlocked":)") +
                                      (fresh ? "true" : "false") + "}",
                                  "application/json");
                });
  }
  // On a mismatch this fills in the whole 401 reply itself, so a handler only has to return when
  // it gets false.
  bool Authorised(const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("Authorization") == std::string("Bearer ") + TOKEN) return true;
    res.status = 401;
    res.set_content(R"({"error":{"code":401}})", "application/json");
    return false;
  }

  testing::LoopbackServer server;
  std::mutex mutex;
  std::set<std::string> unlocked;
  // When set, the list endpoint answers this instead.
  std::string listBody;
};

class PlayGamesWebTest : public testing::WorldFixture {
 protected:
  void UseWeb(const std::string& baseUrl, const std::string& token = TOKEN, long timeoutMs = 5000) {
    PlayGamesConfig config;
    config.backend = PlayGamesBackendKind::Web;
    config.webBaseUrl = baseUrl;
    config.accessToken = token;
    config.requestTimeoutMs = timeoutMs;
    world().Get<Social>().Configure(config);
  }
  Social& social() { return world().Get<Social>(); }

  SignInStatus SignIn() {
    std::optional<SignInStatus> status;
    PlayGamesPlatform::Instance().Authenticate([&](SignInStatus s) { status = s; });
    // The reply comes over a real socket, so the wait is bounded by real time and not by a number
    // of frames. The 20 seconds lie above every request timeout used here, so the client's own
    // timeout ends a stalled request first.
    EXPECT_TRUE(host().StepUntilRealTime([&] { return status.has_value(); }, 20.0));
    return status.value_or(SignInStatus::InternalError);
  }
  std::optional<std::vector<AchievementRecord>> List() {
    bool answered = false;
    std::optional<std::vector<AchievementRecord>> list;
    social().LoadAchievements([&](const std::vector<AchievementRecord>* records) {
      answered = true;
      if (records) list = *records;
    });
    EXPECT_TRUE(host().StepUntilRealTime([&] { return answered; }, 20.0));
    return list;
  }
  // Keeps the three outcomes apart: true, false for a report that was answered as failed, and
  // nullopt for a callback that never ran.
  std::optional<bool> Report(const std::string& id) {
    std::optional<bool> ok;
    social().ReportProgress(id, 100.0, [&](bool success) { ok = success; });
    EXPECT_TRUE(host().StepUntilRealTime([&] { return ok.has_value(); }, 20.0));
    return ok;
  }
  void ExpectTokenNeverLogged() {
    // Searches for a piece from the middle of TOKEN, so a log line that quotes only part of the
    // token is caught too if it holds that piece.
    for (const auto& line : world().Log().Messages()) EXPECT_EQ(line.find("t0k3n"), std::string::npos) << line;
  }

  FakePlayGames fake;
};

TEST_F(PlayGamesWebTest, SignsInListsEveryPageAndUnlocksWithTheTokenInTheHeader) {
  fake.server.Start();
  UseWeb(fake.server.Url(""));
  ASSERT_EQ(SignIn(), SignInStatus::Success);
  EXPECT_TRUE(social().LocalUserAuthenticated());

  // Unlocking B before listing makes the list prove that the unlock reached the server: B comes
  // back completed while A does not.
  EXPECT_EQ(Report("CgkIweb0000000000B"), std::optional<bool>(true));
  const auto list = List();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].id, "CgkIweb0000000000A");
  EXPECT_FALSE((*list)[0].completed);
  EXPECT_TRUE((*list)[1].completed);
  EXPECT_EQ((*list)[1].percentCompleted, 100.0);
  EXPECT_EQ((*list)[2].id, "CgkIweb0000000000C") << "the second page is read too";

  // Covers the sign-in, the unlock and both list pages, so a request that leaves out the header,
  // such as the one for the second page, fails here.
  for (const auto& request : fake.server.Received()) {
    SCOPED_TRACE(request.method + " " + request.path);
    EXPECT_EQ(request.Header("Authorization"), std::string("Bearer ") + TOKEN);
    EXPECT_TRUE(request.params.count("access_token") == 0 && request.params.count("key") == 0) << "never in the URL";
  }
  ExpectTokenNeverLogged();
}

TEST_F(PlayGamesWebTest, AWrongOrMissingTokenIsASignInFailure) {
  fake.server.Start();
  for (const std::string token : {"not-the-token", ""}) {
    SCOPED_TRACE(token);
    UseWeb(fake.server.Url(""), token);
    EXPECT_EQ(SignIn(), SignInStatus::NotAuthenticated);
    EXPECT_FALSE(social().LocalUserAuthenticated());
  }
}

TEST_F(PlayGamesWebTest, StalledRefusedOrMalformedRepliesAreFailedAnswersNotCrashes) {
  // One server plays three kinds of failure, chosen by the path prefix in the base URL: /slow
  // holds its replies, /garbage sends bodies that cannot be used, and /error sends bare status
  // codes.
  testing::LoopbackServer broken;
  broken.Get("/slow/games/v1/players/me", [&](const httplib::Request&, httplib::Response& res) {
    broken.HoldUntilReleased();
    res.set_content("{}", "application/json");
  });
  broken.Get("/slow/games/v1/players/me/achievements", [&](const httplib::Request&, httplib::Response& res) {
    broken.HoldUntilReleased();
    res.set_content("{}", "application/json");
  });
  broken.Post(R"(/slow/games/v1/achievements/(\w+)/unlock)", [&](const httplib::Request&, httplib::Response& res) {
    broken.HoldUntilReleased();
    res.set_content("{}", "application/json");
  });
  // The handler keeps only the pointer to the body, which is enough because the bodies passed in
  // are string literals and live as long as the program.
  auto garbage = [](const char* body) {
    return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); };
  };
  broken.Get("/garbage/games/v1/players/me", garbage("<html>sign in</html>"));
  // This body is valid JSON with the wrong type for items, whereas the sign-in body above is not
  // JSON and the unlock body below breaks off halfway.
  broken.Get("/garbage/games/v1/players/me/achievements", garbage(R"({"items":"none"})"));
  broken.Post(R"(/garbage/games/v1/achievements/(\w+)/unlock)", garbage("{\"kind\":"));
  broken.Get("/error/games/v1/players/me", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  broken.Get("/error/games/v1/players/me/achievements",
             [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  broken.Post(R"(/error/games/v1/achievements/(\w+)/unlock)",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  broken.Start();

  struct Case {
    const char* what;
    std::string base;
    SignInStatus signIn;
  };
  // The expected status depends on whether a reply arrived: none at all, through a timeout or a
  // refused connection, is NetworkError, while a reply that cannot be used is InternalError.
  const Case cases[] = {
      {"stalled", broken.Url("/slow"), SignInStatus::NetworkError},
      {"refused", "http://127.0.0.1:" + std::to_string(testing::LoopbackServer::UnusedPort()),
       SignInStatus::NetworkError},
      {"malformed", broken.Url("/garbage"), SignInStatus::InternalError},
      {"error status", broken.Url("/error"), SignInStatus::InternalError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the stalled server is meant to run out of time; the replies of the others must arrive
    // however loaded the machine is.
    const bool stalled = c.base == broken.Url("/slow");
    UseWeb(c.base, TOKEN, stalled ? 300 : 10000);
    EXPECT_EQ(SignIn(), c.signIn);
    // The calls are made even though the sign-in failed. Each still has to run its callback, with
    // null for the list and false for the report, so that a caller is not left waiting.
    EXPECT_FALSE(List().has_value());
    EXPECT_EQ(Report("CgkIweb0000000000A"), std::optional<bool>(false));
    EXPECT_TRUE(world().Log().Contains("Play Games: "));
  }
  ExpectTokenNeverLogged();
}

}  // namespace
}  // namespace quillow

namespace quillow {
namespace {

TEST_F(PlayGamesWebTest, TheTokenTravelsOverPlainHttpOnlyToThisMachine) {
  // A proxy on this machine that would see whatever goes to another host in clear.
  testing::LoopbackServer proxy;
  // The pattern matches any GET path, and the reply is a valid player, so a sign-in that did go
  // through the proxy would look like a success.
  proxy.Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"kind":"games#player","playerId":"p1"})", "application/json");
  });
  proxy.Start();
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
  ::setenv("http_proxy", proxyUrl.c_str(), 1);
  // Names under .invalid are reserved and do not resolve, so the proxy is the only way this
  // request could get an answer.
  UseWeb("http://games.quillow.invalid");
  // The status is kept and checked only after the variable is unset, so the sign-in to the local
  // server below runs without the proxy.
  const SignInStatus status = SignIn();
  ::unsetenv("http_proxy");
  EXPECT_NE(status, SignInStatus::Success);
  EXPECT_TRUE(proxy.Received().empty()) << "the bearer token went out over plain http";
  EXPECT_TRUE(LogContains("Play Games: sign-in failed"));
  ExpectTokenNeverLogged();

  // To this machine plain http is fine (the fake service of tests and demos).
  fake.server.Start();
  UseWeb(fake.server.Url(""));
  EXPECT_EQ(SignIn(), SignInStatus::Success);
}

}  // namespace
}  // namespace quillow
