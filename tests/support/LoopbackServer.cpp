/*
 * Runs an httplib server on a thread of its own and keeps a copy of each request that reaches a
 * registered handler. The constructor binds the port, so Port() and Url() are usable before
 * Start(). Handlers run on the server's threads while the test reads from its own, so the request
 * list is guarded by a mutex and the release flag is atomic.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace quillow::testing {

// A missing header and one sent with an empty value both give an empty string; HasHeader() tells
// them apart.
std::string ReceivedRequest::Header(const std::string& name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)) {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server could not bind to 127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
  // Must come before stop() and join(): a handler waiting in HoldUntilReleased() sees the flag and
  // returns, where otherwise the join would wait out its full time.
  released_ = true;
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

LoopbackServer::Handler LoopbackServer::Recorded(Handler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest copy;
    copy.method = req.method;
    copy.path = req.path;
    copy.body = req.body;
    copy.headers = req.headers;
    // A repeated parameter keeps its last value: a=1&a=2 is stored as 2.
    for (const auto& [key, value] : req.params) copy.params[key] = value;
    for (const auto& [key, file] : req.files)
      copy.files.push_back({file.name, file.filename, file.content_type, file.content});
    {
      // The lock ends before the handler runs, so a stalled handler does not block Received() or
      // the recording of other requests.
      std::lock_guard lock(mutex_);
      received_.push_back(std::move(copy));
    }
    handler(req, res);
  };
}

void LoopbackServer::Get(const std::string& pattern, Handler handler) {
  server_->Get(pattern, Recorded(std::move(handler)));
}
void LoopbackServer::Post(const std::string& pattern, Handler handler) {
  server_->Post(pattern, Recorded(std::move(handler)));
}
void LoopbackServer::Put(const std::string& pattern, Handler handler) {
  server_->Put(pattern, Recorded(std::move(handler)));
}
void LoopbackServer::Delete(const std::string& pattern, Handler handler) {
  server_->Delete(pattern, Recorded(std::move(handler)));
}

void LoopbackServer::Start() {
  // listen_after_bind() blocks until the server stops, hence the separate thread.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy taken under the lock, so requests arriving later do not change the caller's list.
std::vector<ReceivedRequest> LoopbackServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void LoopbackServer::HoldUntilReleased(std::chrono::milliseconds max) {
  const auto until = std::chrono::steady_clock::now() + max;
  while (!released_ && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

int LoopbackServer::UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname() then reads back; if any step
  // fails the result is 0.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  // The socket stays bound, never listening, until the program ends: connections to the port are
  // refused, and no other program running meanwhile can be handed the same port and answer.
  if (fd >= 0 && port == 0) ::close(fd);
  return port;
}

}  // namespace quillow::testing
