#pragma once
// What the HTTP client's tests share (HttpClient*Test.cpp): an environment variable set for one
// test, and the fixture with a loopback server.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/http/HttpClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class HttpClientTest : public WorldFixture {
 protected:
  HttpClient& Client() { return world().Get<HttpClient>(); }

  // Sends through the client and steps frames until the callback has run.
  HttpResponse SendAndWait(HttpRequest request);

  LoopbackServer server;
};

}  // namespace quillow::testing
