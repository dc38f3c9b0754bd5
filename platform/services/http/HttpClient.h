#pragma once
// The project's HTTP client, one per run (world.Get<HttpClient>()). Every request runs as a
// background job on a worker thread; its reply reaches the caller on the main thread: a callback
// in a later frame (Send), or the routine that awaits it (Fetch). When the run ends, requests
// still in flight are cut short and their callbacks are never called.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/services/http/HttpRequest.h"
#include "platform/services/http/HttpResponse.h"

namespace quillow {

class World;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(World& world);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  HttpClientSettings& Settings() { return settings_; }

  // Starts the request; done is called on the main thread, before Update of the frame in which
  // the reply is there (never from inside Send).
  void Send(HttpRequest request, Callback done);
  // For routines: `HttpResponse reply = co_await client.Fetch(request);`
  BackgroundJob<HttpResponse> Fetch(HttpRequest request);
  // Requests sent with Send whose callback has not been called yet.
  std::size_t InFlight() const { return pending_.size(); }

 private:
  struct Pending {
    std::atomic<bool> done{false};
    HttpResponse response;
    Callback callback;
  };
  void DeliverFinished();

  World& world_;
  HttpClientSettings settings_;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::shared_ptr<Pending>> pending_;
  Subscription ending_;
};

}  // namespace quillow
