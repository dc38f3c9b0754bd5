/*
 * Serves the built page over HTTP and passes posted reports to a callback, blocking its caller
 * until a stop flag is raised. Setup comes first: the folder is checked, the handlers are
 * registered and the port is bound, and a failure there returns false with a reason. Each request
 * then meets the path filter before the mounted folder or the report endpoint, and the error
 * handler fills in answers left without a body. A second thread watches the flag, because the
 * listening call holds the first.
 */
#include "app/serve/PageServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace quillow::app {

namespace {

bool Serve(const PageServerSettings& settings, const std::atomic<bool>* stop, std::string& error) {
  // With an error code passed in, a folder that cannot be read counts as having no index.html
  // instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(settings.folder) / "index.html", ec)) {
    error = settings.folder + " holds no index.html (build the page first: cmake --build --preset web)";
    return false;
  }
  httplib::Server server;
  server.set_payload_max_length(settings.maxBodyBytes);
  server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
  server.set_file_extension_and_mimetype_mapping("ogg", "audio/ogg");
  if (!server.set_mount_point("/", settings.folder)) {
    error = "cannot serve the folder " + settings.folder;
    return false;
  }
  // The page's folder is a build folder: only the page's own files are served from it (top-level
  // files of the page's kinds, and its music in sounds/), never the build's other files (its
  // cache, object archives).
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind("/api/", 0) == 0 || req.path == "/") return httplib::Server::HandlerResponse::Unhandled;
    static const char* const KINDS[] = {".html", ".js", ".wasm", ".data", ".png", ".ico"};
    const std::string& path = req.path;
    // The search starts at 1 to skip the leading slash: "/index.html" has no further slash and
    // passes, while "/sub/app.js" has one at 4 and does not.
    bool page = path.find('/', 1) == std::string::npos && path.find("..") == std::string::npos;
    bool known = false;
    for (const char* kind : KINDS) {
      const std::string k(kind);
      // The length test comes first so that the subtraction cannot wrap round on a path shorter
      // than the ending.
      known = known || (path.size() > k.size() && path.compare(path.size() - k.size(), k.size(), k) == 0);
    }
    if (page && known) return httplib::Server::HandlerResponse::Unhandled;
    // The music, fetched by the page when a scene wants it: sounds/NAME.ogg, nothing deeper.
    static const std::string SOUNDS = "/sounds/";
    // The prefix is 8 characters and the ending 4, so a path needs more than 12: "/sounds/.ogg" is
    // exactly 12 and is refused, "/sounds/a.ogg" is 13 and passes.
    const bool music = path.rfind(SOUNDS, 0) == 0 && path.find('/', SOUNDS.size()) == std::string::npos &&
                       path.find("..") == std::string::npos && path.size() > SOUNDS.size() + 4 &&
                       path.compare(path.size() - 4, 4, ".ogg") == 0;
    if (music) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 404;
    res.set_content("not found", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  // The page and its module change with every build: the browser asks again each time.
  server.set_file_request_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Content-Type-Options", "nosniff");
  });
  // The settings are held by reference, which works because Serve does not return while requests
  // are handled. The library answers requests on worker threads, so onReport can be called from
  // several at once.
  server.Post("/api/report", [&settings](const httplib::Request& req, httplib::Response& res) {
    PageRequest request;
    request.peer = req.remote_addr;
    request.origin = req.get_header_value("Origin");
    request.host = req.get_header_value("Host");
    request.contentType = req.get_header_value("Content-Type");
    request.bodyBytes = req.body.size();
    for (const auto& [name, part] : req.files) {
      // A part without a filename becomes a plain field; so does a file input sent with nothing
      // chosen, whose filename is empty.
      if (part.filename.empty()) {
        request.fields.emplace_back(part.name, part.content);
      } else {
        request.files.push_back({part.name, part.filename, part.content_type, part.content});
      }
    }
    const PageAnswer answer =
        settings.onReport ? settings.onReport(request) : PageAnswer{503, R"({"error":"no reports here"})"};
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  });
  // Everything else on /api/ is not there, whatever the method.
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // This handler runs for every error status, including those onReport chose, so a body already
    // set must stay.
    if (!res.body.empty()) return;  // the endpoint's own answer
    if (req.path.rfind("/api/", 0) == 0 || res.status == 413)
      res.set_content(res.status == 413 ? R"({"error":"the report is too large"})" : R"({"error":"not found"})",
                      "application/json");
  });
  int port = settings.port;
  if (port == 0) {
    port = server.bind_to_any_port(settings.host);
    if (port < 0) {
      error = "no free port on " + settings.host;
      return false;
    }
  } else if (!server.bind_to_port(settings.host, port)) {
    error = "cannot listen on " + settings.host + ":" + std::to_string(port);
    return false;
  }
  // With port 0 the caller learns the real port only here, after binding and before requests are
  // accepted.
  if (settings.onListening) settings.onListening(port);
  std::atomic<bool> done{false};
  std::thread watcher([&server, stop, &done] {
    while (!stop->load() && !done.load()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
  });
  server.listen_after_bind();
  // Set before the join: if listening ends without the stop flag, the watcher would otherwise keep
  // polling and the join would never return.
  done = true;
  watcher.join();
  return true;
}

const PageServerFunctions FUNCTIONS{Serve};

}  // namespace

}  // namespace quillow::app

// C linkage keeps the exported name unmangled, so it can be looked up by that name. The table is a
// constant inside the library: callers don't free it, and it is valid only while the library stays
// loaded.
extern "C" const quillow::app::PageServerFunctions* QuillowPageServerFunctions() { return &quillow::app::FUNCTIONS; }
