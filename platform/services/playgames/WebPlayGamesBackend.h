#pragma once
// Play Games over its web interface, through the project's HTTP client:
//   sign-in   GET  <base>/games/v1/players/me
//   list      GET  <base>/games/v1/players/me/achievements   (follows nextPageToken)
//   unlock    POST <base>/games/v1/achievements/<id>/unlock
// The access token travels only in the Authorization header; it is never logged. A refused
// connection, a time-out, an error status or a reply that does not read is a failed answer.
#include <memory>

#include "platform/services/playgames/PlayGamesBackend.h"
#include "platform/services/playgames/PlayGamesConfig.h"

namespace quillow {

class World;
struct HttpRequest;
struct HttpResponse;

class WebPlayGamesBackend : public PlayGamesBackend {
 public:
  // More pages than this in one list is a broken reply, not a game's achievements.
  static constexpr int MAX_PAGES = 20;

  WebPlayGamesBackend(World& world, PlayGamesConfig config);
  ~WebPlayGamesBackend() override;

  void SignIn(SignInCallback done) override;
  void LoadAchievements(ListCallback done) override;
  void ReportProgress(const std::string& id, double percent, ReportCallback done) override;

 private:
  struct Listing;
  HttpRequest Request(const std::string& path) const;
  void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
  void LoadPage(std::shared_ptr<Listing> listing);
  void Failed(const char* what, const HttpResponse& reply);

  World& world_;
  PlayGamesConfig config_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quillow
