#pragma once
// A small HTTP server on 127.0.0.1 (a free port) that stands in for a web service in tests.
// Register handlers, then Start(); every request is recorded before its handler runs.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillow::testing {

struct ReceivedFile {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string content;
};

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string body;
  // Header names as sent; Header() looks them up in any case.
  httplib::Headers headers;
  std::map<std::string, std::string> params;
  std::vector<ReceivedFile> files;
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void Put(const std::string& pattern, Handler handler);
  void Delete(const std::string& pattern, Handler handler);
  // Starts listening; handlers must be registered before.
  void Start();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path
  std::string Url(const std::string& path) const;
  std::vector<ReceivedRequest> Received() const;

  // For a handler that must stall: waits until the server is shutting down (or at most max).
  void HoldUntilReleased(std::chrono::milliseconds max = std::chrono::seconds(10));

  // A port on 127.0.0.1 that refuses connections: kept bound by this program, never listened on.
  static int UnusedPort();

 protected:
  // A server of another kind (TLS) may take the place of the plain one.
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme);

 private:
  Handler Recorded(Handler handler);

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> released_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
};

}  // namespace quillow::testing
