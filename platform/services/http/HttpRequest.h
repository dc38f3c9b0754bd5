#pragma once
// One HTTP request as the client sends it. Header values and the query string may hold secrets
// (tokens, keys): nothing in the client writes them to a log or into an error text.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quillow {

enum class HttpMethod { Get, Post, Put, Delete };

const char* HttpMethodName(HttpMethod method);

// A plain field of a multipart/form-data body.
struct HttpFormField {
  std::string name;
  std::string value;
};

// A file of a multipart/form-data body: the form field's name, the file name the server sees,
// its MIME type and its bytes.
struct HttpFilePart {
  std::string name;
  std::string filename;
  std::string mimeType;
  std::string bytes;
};

struct HttpRequest {
  static constexpr long DEFAULT_CONNECT_TIMEOUT_MS = 10000;
  static constexpr long DEFAULT_TOTAL_TIMEOUT_MS = 30000;
  static constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = 4u * 1024u * 1024u;

  HttpMethod method = HttpMethod::Get;
  // http:// or https:// only.
  std::string url;
  // Sent as given, in this order. A name or value holding a line break is refused.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body of a POST or PUT, sent with contentType (when it is not empty).
  std::string body;
  std::string contentType;
  // When either holds anything the body is multipart/form-data built from them (fields first)
  // and body/contentType are not used.
  std::vector<HttpFormField> formFields;
  std::vector<HttpFilePart> files;
  // Every request has both limits; zero or less means the default, never "no limit".
  long connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
  long totalTimeoutMs = DEFAULT_TOTAL_TIMEOUT_MS;
  // A reply body longer than this fails with HttpError::TooLarge; zero means the default.
  std::size_t maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;

  bool IsMultipart() const { return !formFields.empty() || !files.empty(); }
  // "GET https://host:port/path": the URL without its query, fragment or user name and password,
  // safe for a log line.
  std::string Describe() const;
};

// Settings shared by every request of one client.
struct HttpClientSettings {
  // A PEM file of certificate authorities trusted instead of the system's (tests with a server of
  // their own). Certificates are always checked; there is no way to switch that off.
  std::string caFile;
};

}  // namespace quillow
