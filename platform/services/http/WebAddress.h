#pragma once
// What a web address may be used for. Credentials (a bearer token, Trello's key and token) go
// over https anywhere, and over plain http only to this machine (the fake services of tests and
// demos), so they never cross a network in clear. Requests to this machine never go through a
// proxy; every other request follows the proxy settings of the environment as libcurl reads them.
#include <string>

namespace quillow {

class WebAddress {
 public:
  // 127.0.0.1, localhost or ::1 (with or without brackets), as a URL's host part names it.
  static bool IsLoopbackHost(const std::string& host);
  // An http or https address whose host is this machine, with no user part.
  static bool IsLoopback(const std::string& url);
  // https anywhere, plain http only to this machine; never with a user part
  // ("http://127.0.0.1:1@elsewhere" goes elsewhere).
  static bool MayCarryCredentials(const std::string& url);
};

}  // namespace quillow
