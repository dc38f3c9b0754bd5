#pragma once
// The HTTP side of `quillow serve`: the page's files from a folder, and one endpoint, POST
// /api/report, whose requests are handed to the program to judge and answer. It lives in a library
// of its own (libquillow_page_server.so, with cpp-httplib) that the program opens only for
// `serve`, so other commands never load an HTTP server (LoadedPageServer).
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillow::app {

struct PageRequestFile {
  std::string field;     // the form field: "image", "text" or "file"
  std::string filename;  // the attachment's name
  std::string mimeType;
  std::string bytes;
};

// One POST /api/report as it arrived.
struct PageRequest {
  std::string peer;    // the sender's address
  std::string origin;  // the Origin header ("" when none)
  std::string host;    // the Host header
  std::string contentType;
  std::size_t bodyBytes = 0;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<PageRequestFile> files;
};

struct PageAnswer {
  int status = 200;
  std::string body;  // JSON
};

struct PageServerSettings {
  std::string folder;  // the page's files
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  // Bodies longer than this are refused with 413 before they are read whole.
  std::size_t maxBodyBytes = 8u * 1024u * 1024u;
  std::function<PageAnswer(const PageRequest&)> onReport;
  // Called once the port is bound, with the port.
  std::function<void(int)> onListening;
};

// What the library hands out.
struct PageServerFunctions {
  // Serves until *stop turns true (checked a few times a second); false, with the reason in
  // error, when the folder or the port cannot be used.
  bool (*Serve)(const PageServerSettings& settings, const std::atomic<bool>* stop, std::string& error);
};

}  // namespace quillow::app

extern "C" const quillow::app::PageServerFunctions* QuillowPageServerFunctions();
