#pragma once
// Carries out one request with libcurl on the calling thread and blocks until it is over. The
// client runs it as a background job; tools without a world may call it directly.
#include <atomic>

#include "platform/services/http/HttpRequest.h"
#include "platform/services/http/HttpResponse.h"

namespace quillow {

class HttpTransfer {
 public:
  // cancel, when given, is polled during the transfer: once it reads true the request ends with
  // HttpError::Cancelled.
  static HttpResponse Perform(const HttpRequest& request, const HttpClientSettings& settings,
                              const std::atomic<bool>* cancel = nullptr);
};

}  // namespace quillow
