/*
 * Gives HTTP methods their names and builds a short description of a request, using libcurl's URL
 * parser to pick out the parts to show.
 */
#include "platform/services/http/HttpRequest.h"

#include "platform/services/http/CurlLibrary.h"

#include <memory>

namespace quillow {

const char* HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  return "GET";
}

std::string HttpRequest::Describe() const {
  // Stays in place when libcurl is unavailable or the URL does not parse, so the raw text, which
  // may hold secrets, is not repeated.
  std::string where = "(bad URL)";
  std::string unavailable;
  const CurlLibrary* curl = CurlLibrary::Open(unavailable);
  if (!curl) return std::string(HttpMethodName(method)) + " " + where;
  std::unique_ptr<CURLU, decltype(curl->UrlCleanup)> parsed(curl->Url(), curl->UrlCleanup);
  if (parsed && curl->UrlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    auto part = [&](CURLUPart which) {
      char* text = nullptr;
      std::string out;
      if (curl->UrlGet(parsed.get(), which, &text, 0) == CURLUE_OK && text) out = text;
      // curl allocated the text, so curl must free it; null is accepted.
      curl->Free(text);
      return out;
    };
    // Empty unless the URL names a port, as flags of 0 do not ask for the scheme's default.
    const std::string port = part(CURLUPART_PORT);
    where =
        part(CURLUPART_SCHEME) + "://" + part(CURLUPART_HOST) + (port.empty() ? "" : ":" + port) + part(CURLUPART_PATH);
  }
  return std::string(HttpMethodName(method)) + " " + where;
}

}  // namespace quillow
