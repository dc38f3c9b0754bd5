#include "platform/services/playgames/WebPlayGamesBackend.h"

#include <cctype>
#include <optional>

#include "platform/core/World.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/http/WebAddress.h"
#include "platform/services/playgames/PlayGamesReplies.h"
#include "platform/services/playgames/Social.h"

namespace quillow {

namespace {

std::string EscapePathPart(const std::string& text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned because isalnum requires it for bytes above 127, and because a negative value
  // would index HEX out of range.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits come first: a slash is 0x2F, so "a/b" becomes "a%2Fb" and stays a
      // single path segment.
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

}  // namespace

// Shared by the callbacks of one list request, so it lives until the last page is answered and two
// lists loading at once do not mix.
struct WebPlayGamesBackend::Listing {
  std::vector<AchievementRecord> records;
  std::string pageToken;
  int pages = 0;
  ListCallback done;
};

WebPlayGamesBackend::WebPlayGamesBackend(World& world, PlayGamesConfig config)
    : world_(world), config_(std::move(config)) {}

WebPlayGamesBackend::~WebPlayGamesBackend() = default;

HttpRequest WebPlayGamesBackend::Request(const std::string& path) const {
  HttpRequest request;
  // Trailing slashes are cut because each path begins with one; otherwise the address would hold a
  // double slash.
  std::string base = config_.webBaseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  request.url = base + path;
  request.headers = {{"Authorization", "Bearer " + config_.accessToken}, {"Accept", "application/json"}};
  request.connectTimeoutMs = config_.connectTimeoutMs;
  request.totalTimeoutMs = config_.requestTimeoutMs;
  request.maxResponseBytes = 1024 * 1024;
  return request;
}

void WebPlayGamesBackend::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  std::weak_ptr<int> alive = alive_;
  // The bearer token goes over plain http only to this machine; anywhere else it is not sent.
  if (!WebAddress::MayCarryCredentials(request.url)) {
    HttpResponse refused;
    refused.error = HttpError::InvalidRequest;
    refused.errorText = request.Describe() + ": the address must be https (plain http only to this machine)";
    world_.Get<Social>().Post([alive, refused, done = std::move(done)] {
      if (!alive.expired()) done(refused);
    });
    return;
  }
  world_.Get<HttpClient>().Send(std::move(request), [alive, done = std::move(done)](const HttpResponse& reply) {
    if (!alive.expired()) done(reply);
  });
}

void WebPlayGamesBackend::Failed(const char* what, const HttpResponse& reply) {
  // errorText never holds the token or the query; the status says enough otherwise.
  const std::string why = reply.error != HttpError::None ? reply.errorText
                          : reply.Ok()                   ? std::string("the reply did not read")
                                                         : "status " + std::to_string(reply.status);
  world_.Log().Warning(std::string("Play Games: ") + what + " failed: " + why);
}

void WebPlayGamesBackend::SignIn(SignInCallback done) {
  if (config_.accessToken.empty()) {
    world_.Log().Warning("Play Games: no access token configured");
    // Posted instead of called directly, to keep the promise that no callback runs inside the call
    // that asked.
    world_.Get<Social>().Post([done = std::move(done)] {
      if (done) done(SignInStatus::NotAuthenticated);
    });
    return;
  }
  Send(Request("/games/v1/players/me"), [this, done = std::move(done)](const HttpResponse& reply) {
    SignInStatus status = SignInStatus::Success;
    // Transport errors are tested first, since the status means something only when a reply
    // arrived. A 200 whose body is not a JSON object ends as InternalError.
    if (reply.error != HttpError::None) status = SignInStatus::NetworkError;
    else if (reply.status == 401 || reply.status == 403) status = SignInStatus::NotAuthenticated;
    else if (!reply.Ok() || !PlayGamesReplies::IsObject(reply.body)) status = SignInStatus::InternalError;
    if (status != SignInStatus::Success) Failed("sign-in", reply);
    if (done) done(status);
  });
}

void WebPlayGamesBackend::LoadAchievements(ListCallback done) {
  auto listing = std::make_shared<Listing>();
  listing->done = std::move(done);
  LoadPage(listing);
}

void WebPlayGamesBackend::LoadPage(std::shared_ptr<Listing> listing) {
  std::string path = "/games/v1/players/me/achievements";
  if (!listing->pageToken.empty()) path += "?pageToken=" + EscapePathPart(listing->pageToken);
  Send(Request(path), [this, listing](const HttpResponse& reply) {
    auto page = reply.Ok() ? PlayGamesReplies::Achievements(reply.body) : std::nullopt;
    // One bad page fails the whole list: records gathered from earlier pages are discarded, not
    // delivered as a partial result.
    if (!page) {
      Failed("loading the achievements", reply);
      if (listing->done) listing->done(nullptr);
      return;
    }
    for (auto& record : page->records) listing->records.push_back(std::move(record));
    const std::string next = page->nextPageToken;
    // The count rises only when another page is announced. After page 19 it is 19 and page 20 is
    // fetched; after page 20 it reaches 20, and the list is answered with what was read so far.
    if (!next.empty() && ++listing->pages < MAX_PAGES) {
      listing->pageToken = next;
      LoadPage(listing);
      return;
    }
    // The pointer leads into the Listing, so a receiver that needs the records after its callback
    // returns must copy them.
    if (listing->done) listing->done(&listing->records);
  });
}

void WebPlayGamesBackend::ReportProgress(const std::string& id, double percent, ReportCallback done) {
  // The service has no partial progress for a plain achievement: anything short of 100 reveals it.
  const std::string action = percent >= 100.0 ? "unlock" : "reveal";
  HttpRequest request = Request("/games/v1/achievements/" + EscapePathPart(id) + "/" + action);
  request.method = HttpMethod::Post;
  Send(std::move(request), [this, done = std::move(done)](const HttpResponse& reply) {
    const bool success = reply.Ok() && PlayGamesReplies::IsObject(reply.body);
    if (!success) Failed("reporting an achievement", reply);
    if (done) done(success);
  });
}

}  // namespace quillow
