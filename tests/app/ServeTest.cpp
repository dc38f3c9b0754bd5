// quillow serve: which browser reports it takes, and how it sends them on to Trello.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <fstream>
#include <thread>

#include "app/serve/PageServer.h"
#include "app/serve/ReportGate.h"
#include "app/serve/ReportRelay.h"
#include "platform/services/http/HttpTransfer.h"
#include "platform/services/trello/FakeTrelloServer.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

using namespace std::chrono_literals;

// These tests follow a browser's bug report through three separate stages, each driven directly.
// The gate refuses by origin, body size and rate. The relay stores a report under its folder and
// sends it to a Trello server faked on this machine. The page server runs on a thread of its own,
// hands out a few files and passes reports to a callback that the fixture supplies, so neither
// gate nor relay takes part there. Requests for the gate and relay tests start from the one helper
// here, whose defaults are a small body from one local sender.
PageRequest Report(std::string origin, std::string peer = "127.0.0.1", std::size_t bytes = 100) {
  PageRequest r;
  r.origin = std::move(origin);
  r.peer = std::move(peer);
  r.bodyBytes = bytes;
  return r;
}

// The limits are small so that a test reaches them with a handful of requests. The rate count
// lives in the gate, so every call here starts from zero.
ReportGate MakeGate() {
  ReportGate::Settings s;
  s.origins = ReportGate::LoopbackOrigins(8080);
  s.maxBodyBytes = 1000;
  s.reportsPerMinute = 3;
  return ReportGate(s);
}

TEST(ReportGateTest, TakesOnlyItsOwnPagesReportsUpToTheSizeLimit) {
  struct Case {
    const char* what;
    PageRequest request;
    int status;  // 0: let through
  };
  const Case cases[] = {
      {"its page on 127.0.0.1", Report("http://127.0.0.1:8080"), 0},
      {"its page on localhost", Report("http://localhost:8080"), 0},
      {"no Origin (not a browser page)", Report(""), 403},
      {"another site", Report("https://evil.example"), 403},
      {"the same host on another port", Report("http://127.0.0.1:9090"), 403},
      {"a look-alike origin", Report("http://127.0.0.1:8080.evil.example"), 403},
      {"a body over the limit", Report("http://127.0.0.1:8080", "127.0.0.1", 1001), 413},
      {"a body at the limit", Report("http://127.0.0.1:8080", "127.0.0.1", 1000), 0},
  };
  // A new gate for each row keeps the rows apart. They all come from the same peer, and three of
  // them are let through, so on a shared gate one more good row would be answered 429 instead of
  // 0.
  for (const auto& c : cases) {
    ReportGate gate = MakeGate();
    const auto refusal = gate.Check(c.request, ReportGate::Clock::now());
    // Check gives back something only when it refuses, so an empty result is turned into the
    // table's 0.
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.what;
  }
}

TEST(ReportGateTest, AFewReportsAMinuteFromOneAddress) {
  ReportGate gate = MakeGate();
  const auto t0 = ReportGate::Clock::now();
  // Time is passed in, not read by the gate, so a minute's worth of reports is tested without
  // sleeping. These three stand at 0, 1 and 2 seconds and fill the limit.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(gate.Check(Report("http://127.0.0.1:8080"), t0 + i * 1s)) << i;
  const auto fourth = gate.Check(Report("http://127.0.0.1:8080"), t0 + 10s);
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->status, 429);
  // The oldest counted report is from t0 and stops counting 60 seconds later. Asked at 10 seconds,
  // the wait is 60 - 10 = 50.
  EXPECT_NE(fourth->body.find("\"retryAfter\":50"), std::string::npos) << fourth->body;
  // Another address has its own count; refused ones do not count.
  EXPECT_FALSE(gate.Check(Report("http://127.0.0.1:8080", "10.0.0.2"), t0 + 10s));
  // A minute after the first, one more goes.
  EXPECT_FALSE(gate.Check(Report("http://127.0.0.1:8080"), t0 + 60s));
  // The window slides and is not emptied at the minute: only the report from t0 has left it. Those
  // at 1 and 2 seconds and the one just taken at 60 make three again.
  EXPECT_TRUE(gate.Check(Report("http://127.0.0.1:8080"), t0 + 60s));
}

// Characters that are not allowed are dropped, not replaced, and leading dots go too, while the
// dot before an extension stays. A name can end up empty, as "/" does.
TEST(ReportRelayTest, AttachmentNamesCannotLeaveTheReportFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"Simple_Log.txt", "Simple_Log.txt"},
      {"../../etc/passwd", "etcpasswd"},
      {".hidden", "hidden"},
      {"a b/c\\d.jpg", "abcd.jpg"},
      {"/", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ReportRelay::SafeAttachmentName(in), out) << in;
  // 100 characters go in and 64 come out: long names are cut, not refused.
  EXPECT_EQ(ReportRelay::SafeAttachmentName(std::string(100, 'x')).size(), 64u);
}

// The fake server and the relays share the key, the token and the board's name. The folder belongs
// to the fixture, so a second relay made in the same test finds what the first one left there.
class ReportRelayFixture : public ::testing::Test {
 protected:
  ReportRelayFixture() : fake("relay-key", "relay-token") {
    fake.Start();
    fake.AddList(fake.AddBoard("Quillow Bugs"), "Bug");
  }
  // The address is a parameter so that a test can also point a relay at a port where nothing
  // answers.
  ReportRelay MakeRelay(std::string url) {
    return ReportRelay(folder.Path(), {"relay-key", "relay-token", "Quillow Bugs", std::move(url)}, {"Bug", "Idea"});
  }
  static PageRequest WithReport(const std::string& title) {
    PageRequest r = Report("http://127.0.0.1:8080");
    r.fields = {{"title", title}, {"description", "playername: Tester\nit broke"}, {"list", "Bug"}};
    // The second file covers two hard cases at once: a name that tries to climb out of the folder,
    // and bytes that begin with a zero. The length 5 is given because a plain literal would end at
    // that zero and leave an empty string.
    r.files = {{"text", "Simple_Log.txt", "text/plain", "log lines"},
               {"file", "../Quillow_TrelloBug.save", "application/octet-stream", std::string("\0save", 5)}};
    return r;
  }
  quillow::testing::TempFolder folder;
  FakeTrelloServer fake;
};

TEST_F(ReportRelayFixture, AReportReachesTrelloWithItsAttachments) {
  ReportRelay relay = MakeRelay(fake.BaseUrl());
  const PageAnswer answer = relay.Take(WithReport("The door sticks"));
  EXPECT_EQ(answer.status, 200) << answer.body;
  const auto cards = fake.Cards();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].name, "The door sticks");
  ASSERT_EQ(cards[0].attachments.size(), 2u);
  // The "../" is gone by the time the name reaches the card, and the bytes below must keep their
  // leading zero.
  EXPECT_EQ(cards[0].attachments[1].name, "Quillow_TrelloBug.save");
  EXPECT_EQ(cards[0].attachments[1].bytes, std::string("\0save", 5));
  EXPECT_EQ(relay.Waiting(), 0u);
}

TEST_F(ReportRelayFixture, AReportWithoutTitleOrDescriptionIsRefusedAndKeptNowhere) {
  ReportRelay relay = MakeRelay(fake.BaseUrl());
  PageRequest r = WithReport("");
  EXPECT_EQ(relay.Take(r).status, 400);
  r = WithReport("Title");
  // Index 1 is the description, by the order in which WithReport fills the fields.
  r.fields[1].second.clear();
  EXPECT_EQ(relay.Take(r).status, 400);
  EXPECT_EQ(relay.Waiting(), 0u);
  EXPECT_TRUE(fake.Cards().empty());
}

TEST_F(ReportRelayFixture, AReportTrelloDidNotTakeGoesWithTheNextOne) {
  {
    // Nothing listens there: the report stays in the server's outbox.
    ReportRelay down = MakeRelay("http://127.0.0.1:1/1");
    // 202 says the report was kept but not sent; 200 is the answer when it went through.
    EXPECT_EQ(down.Take(WithReport("First")).status, 202);
    EXPECT_EQ(down.Waiting(), 1u);
  }
  ReportRelay relay = MakeRelay(fake.BaseUrl());
  // Taking the second report also sends the one still waiting in the shared folder, so one call
  // makes two cards.
  EXPECT_EQ(relay.Take(WithReport("Second")).status, 200);
  EXPECT_EQ(relay.Waiting(), 0u);
  const auto cards = fake.Cards();
  ASSERT_EQ(cards.size(), 2u);  // each once
  // The test leaves open which card arrives first, so the names are sorted before they are
  // compared.
  std::vector<std::string> names{cards[0].name, cards[1].name};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
}

// The page server itself on a free port over a folder that looks like build/web.
class PageServerTest : public ::testing::Test {
 protected:
  // The settings are filled in completely before the thread starts, because the server reads them
  // from there. Port 0 lets the system pick a free port, which onListening reports back.
  void SetUp() override {
    for (const char* name : {"index.html", "quillow.js", "quillow.wasm", "CMakeCache.txt", "libquillow_game.a"})
      std::ofstream(folder.Path() / name) << "contents of " << name;
    std::filesystem::create_directories(folder.Path() / "fonts");
    std::ofstream(folder.Path() / "fonts" / "a.js") << "nested";
    std::filesystem::create_directories(folder.Path() / "sounds" / "deeper");
    for (const char* name : {"sounds/music-study.ogg", "sounds/notes.txt", "sounds/deeper/a.ogg"})
      std::ofstream(folder.Path() / name) << "contents of " << name;
    settings.folder = folder.String();
    settings.port = 0;
    settings.maxBodyBytes = 4096;
    settings.onListening = [this](int p) { port = p; };
    // The request is copied into a plain field without a lock. Tests read it only after the
    // transfer that triggered this callback has returned.
    settings.onReport = [this](const PageRequest& r) {
      received = r;
      return PageAnswer{202, R"({"kept":true})"};
    };
    server = std::thread([this] { served = QuillowPageServerFunctions()->Serve(settings, &stop, error); });
    // Up to 20 s for the server thread to listen on a loaded machine; it is usually at once.
    for (int i = 0; i < 2000 && port.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A failure here skips the test's body, but TearDown still runs and joins the thread.
    ASSERT_NE(port.load(), 0) << error;
  }
  // The flag must be set before the join, which otherwise waits for a server that was never told
  // to end. A thread destroyed without being joined would end the whole program.
  void TearDown() override {
    stop = true;
    server.join();
  }
  HttpResponse Get(const std::string& path) {
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port.load()) + path;
    return HttpTransfer::Perform(r, {});
  }
  quillow::testing::TempFolder folder;
  PageServerSettings settings;
  std::atomic<int> port{0};
  std::atomic<bool> stop{false};
  std::thread server;
  bool served = false;
  std::string error;
  PageRequest received;
};

TEST_F(PageServerTest, ServesThePagesFilesAndNothingElseOfTheBuildFolder) {
  // Most of the 404 rows name files that do exist, so the refusal comes from the rule and not from
  // a missing file. A .js counts only at the top and an .ogg only directly in sounds. "%2e%2e" is
  // an encoded "..": resolved, the sounds row would lead to quillow.js, which is served under its
  // own path.
  const std::pair<const char*, long> cases[] = {
      {"/", 200},
      {"/index.html", 200},
      {"/quillow.js", 200},
      {"/quillow.wasm", 200},
      {"/CMakeCache.txt", 404},
      {"/libquillow_game.a", 404},
      {"/fonts/a.js", 404},
      {"/sounds/music-study.ogg", 200},
      {"/sounds/notes.txt", 404},
      {"/sounds/deeper/a.ogg", 404},
      {"/sounds/%2e%2e/quillow.js", 404},
      {"/%2e%2e/index.html", 404},
      {"/api/nothing", 404},
  };
  for (const auto& [path, status] : cases) EXPECT_EQ(Get(path).status, status) << path;
  const HttpResponse wasm = Get("/quillow.wasm");
  // Browsers compile WebAssembly while it streams in only when it comes with this type.
  EXPECT_EQ(wasm.Header("content-type"), "application/wasm");
  EXPECT_EQ(wasm.body, "contents of quillow.wasm");
  EXPECT_EQ(Get("/sounds/music-study.ogg").Header("content-type"), "audio/ogg");
}

TEST_F(PageServerTest, AReportArrivesWithItsFieldsFilesAndSenderAndTheAnswerGoesBack) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = "http://127.0.0.1:" + std::to_string(port.load()) + "/api/report";
  r.headers = {{"Origin", "http://127.0.0.1:8080"}};
  r.formFields = {{"title", "Door"}, {"description", "stuck"}};
  r.files = {{"text", "Simple_Log.txt", "text/plain", "line 1"}};
  const HttpResponse answer = HttpTransfer::Perform(r, {});
  EXPECT_EQ(answer.status, 202);
  // Status and body are the ones the fixture's callback returned, so the server passes them on
  // unchanged.
  EXPECT_EQ(answer.body, R"({"kept":true})");
  EXPECT_EQ(received.origin, "http://127.0.0.1:8080");
  EXPECT_EQ(received.peer, "127.0.0.1");
  ASSERT_EQ(received.files.size(), 1u);
  EXPECT_EQ(received.files[0].field, "text");
  EXPECT_EQ(received.files[0].filename, "Simple_Log.txt");
  EXPECT_EQ(received.files[0].bytes, "line 1");
  // Over the size limit: refused before the program sees it.
  received = {};
  // 8192 bytes in the file alone are twice the fixture's limit of 4096.
  r.files[0].bytes = std::string(8192, 'x');
  EXPECT_EQ(HttpTransfer::Perform(r, {}).status, 413);
  // The field was reset just above, so an empty list shows that the callback did not run again.
  EXPECT_TRUE(received.files.empty());
}

}  // namespace
}  // namespace quillow::app
