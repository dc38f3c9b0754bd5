#pragma once
// What came back from one request: a transport error, or the status, headers and body.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillow {

enum class HttpError {
  None,             // a reply arrived (any status)
  InvalidRequest,   // refused before sending: bad URL or scheme, a line break in a header
  CouldNotConnect,  // refused connection, unknown host
  Timeout,          // the connect or the total time limit ran out
  TooLarge,         // the reply body passed the request's cap
  Tls,              // the certificate check or the TLS handshake failed
  Cancelled,        // the run ended while the request was in flight
  Failed            // anything else on the way (connection reset, bad reply)
};

const char* HttpErrorName(HttpError error);

struct HttpResponse {
  HttpError error = HttpError::None;
  long status = 0;
  std::string body;
  // Header names in lower case, in the order received.
  std::vector<std::pair<std::string, std::string>> headers;
  // Why the request failed, safe to log: it never holds header values or the query string.
  std::string errorText;

  // A reply arrived with a 2xx status.
  bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
  // The first header of that name (any case), or empty.
  std::string Header(std::string_view name) const;
};

}  // namespace quillow
