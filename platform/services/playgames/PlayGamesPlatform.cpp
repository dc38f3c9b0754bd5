#include "platform/services/playgames/PlayGamesPlatform.h"

#include "platform/core/World.h"
#include "platform/services/playgames/Social.h"

namespace quillow {

const char* SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::Canceled:
      return "Canceled";
    case SignInStatus::NetworkError:
      return "NetworkError";
    case SignInStatus::NotAuthenticated:
      return "NotAuthenticated";
    case SignInStatus::InternalError:
      return "InternalError";
  }
  return "InternalError";
}

PlayGamesPlatform& PlayGamesPlatform::Instance() { return World::Current().Get<PlayGamesPlatform>(); }

void PlayGamesPlatform::Authenticate(PlayGamesBackend::SignInCallback done) {
  world_.Get<Social>().Authenticate(std::move(done));
}

void PlayGamesPlatform::Activate() { world_.Get<Social>().SetActivePlatform(NAME); }

}  // namespace quillow
