#include "platform/services/http/HttpClient.h"

#include "platform/core/World.h"
#include "platform/services/http/HttpTransfer.h"

namespace quillow {

HttpClient::HttpClient(World& world) : world_(world) {
  world_.AddFrameHook(FramePhase::BeforeUpdate, [this] { DeliverFinished(); });
  // The world waits for its background jobs as it ends: cut ours short instead of waiting out
  // their time limits.
  ending_ = world_.Ending.Subscribe([cancel = cancel_] { cancel->store(true, std::memory_order_release); });
}

HttpClient::~HttpClient() { cancel_->store(true, std::memory_order_release); }

void HttpClient::Send(HttpRequest request, Callback done) {
  auto pending = std::make_shared<Pending>();
  pending->callback = std::move(done);
  pending_.push_back(pending);
  world_.RunInBackground([pending, request = std::move(request), settings = settings_, cancel = cancel_] {
    pending->response = HttpTransfer::Perform(request, settings, cancel.get());
    pending->done.store(true, std::memory_order_release);
  });
}

BackgroundJob<HttpResponse> HttpClient::Fetch(HttpRequest request) {
  return RunInBackground([request = std::move(request), settings = settings_, cancel = cancel_] {
    return HttpTransfer::Perform(request, settings, cancel.get());
  });
}

void HttpClient::DeliverFinished() {
  // Take the finished ones out first: a callback may send the next request.
  std::vector<std::shared_ptr<Pending>> finished;
  std::erase_if(pending_, [&](const std::shared_ptr<Pending>& p) {
    if (!p->done.load(std::memory_order_acquire)) return false;
    finished.push_back(p);
    return true;
  });
  for (const auto& p : finished) {
    if (!p->callback) continue;
    try {
      p->callback(p->response);
    } catch (const std::exception& e) {
      world_.Log().Exception(std::string("HTTP reply handler failed: ") + e.what());
    } catch (...) {
      world_.Log().Exception("HTTP reply handler failed");
    }
  }
}

}  // namespace quillow
