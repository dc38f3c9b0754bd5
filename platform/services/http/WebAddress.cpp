/*
 * Decides from the text of an address whether it names this machine and whether credentials may be
 * sent to it. Both URL checks take the address apart with the same parser and then compare the
 * host with a fixed list of loopback names. An address the parser turns down counts as neither
 * local nor fit for credentials.
 */
#include "platform/services/http/WebAddress.h"

#include <optional>

namespace quillow {

namespace {

struct Authority {
  bool secure = false;
  std::string host;
};

// The scheme and host of an http or https address; nothing for any other, for a user part or a
// port that is not a number.
std::optional<Authority> AuthorityOf(const std::string& url) {
  Authority out;
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
    out.secure = true;
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return std::nullopt;
  }
  // Cutting here first keeps an '@' or ':' in the path or query out of the checks below.
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  std::string host = authority;
  std::string port;
  // An IPv6 host holds colons itself, so the bracket marks its end: "[::1]:8080" gives host
  // "[::1]" and port ":8080".
  if (host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string::npos) return std::nullopt;
    port = host.substr(close + 1);
    host = host.substr(0, close + 1);
  } else if (const auto colon = host.find(':'); colon != std::string::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  if (!port.empty()) {
    if (port.size() < 2 || port[0] != ':') return std::nullopt;
    for (std::size_t i = 1; i < port.size(); ++i)
      if (port[i] < '0' || port[i] > '9') return std::nullopt;
  }
  out.host = host;
  return out;
}

}  // namespace

bool WebAddress::IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

bool WebAddress::IsLoopback(const std::string& url) {
  const auto authority = AuthorityOf(url);
  return authority && IsLoopbackHost(authority->host);
}

bool WebAddress::MayCarryCredentials(const std::string& url) {
  const auto authority = AuthorityOf(url);
  if (!authority) return false;
  return authority->secure || IsLoopbackHost(authority->host);
}

}  // namespace quillow
