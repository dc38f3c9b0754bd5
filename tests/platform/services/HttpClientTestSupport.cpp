/*
 * Sends one request through the world's HttpClient and steps frames for up to 20 real seconds; a
 * timeout fails the test and returns a default HttpResponse.
 */
#include "tests/platform/services/HttpClientTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillow::testing {

HttpResponse HttpClientTest::SendAndWait(HttpRequest request) {
  std::optional<HttpResponse> reply;
  Client().Send(std::move(request), [&](const HttpResponse& r) { reply = r; });
  EXPECT_TRUE(host().StepUntilRealTime([&] { return reply.has_value(); }, 20.0));
  return reply.value_or(HttpResponse{});
}

}  // namespace quillow::testing
