#include "platform/services/http/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace quillow {
namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct Sink {
  std::string* body;
  std::vector<std::pair<std::string, std::string>>* headers;
  std::size_t cap;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  if (sink.body->size() + bytes > sink.cap) {
    sink.tooLarge = true;
    return 0;  // makes libcurl end the transfer
  }
  sink.body->append(data, bytes);
  return bytes;
}

std::string Trim(std::string text) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  const std::string line(data, bytes);
  // A new status line starts a new header block (after "100 Continue", say).
  if (line.rfind("HTTP/", 0) == 0) {
    sink.headers->clear();
    return bytes;
  }
  const auto colon = line.find(':');
  if (colon == std::string::npos) return bytes;
  std::string name = Trim(line.substr(0, colon));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  sink.headers->emplace_back(std::move(name), Trim(line.substr(colon + 1)));
  return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& sink = *static_cast<Sink*>(user);
  return sink.cancel && sink.cancel->load(std::memory_order_acquire) ? 1 : 0;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Header values and the query may carry tokens; none of them may reach an error text.
std::string Scrub(std::string text, const HttpRequest& request) {
  std::vector<std::string> secrets;
  for (const auto& header : request.headers)
    if (!header.second.empty()) secrets.push_back(header.second);
  if (const auto query = request.url.find('?'); query != std::string::npos) secrets.push_back(request.url.substr(query + 1));
  for (const auto& secret : secrets) {
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) text.replace(at, secret.size(), "***");
  }
  return text;
}

HttpError ErrorFor(CURLcode code, bool tooLarge) {
  if (tooLarge) return HttpError::TooLarge;
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return HttpError::Tls;
    case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::InvalidRequest;
    default: return HttpError::Failed;
  }
}

HttpResponse Refuse(const HttpRequest& request, const std::string& why) {
  HttpResponse response;
  response.error = HttpError::InvalidRequest;
  response.errorText = Scrub(request.Describe() + ": " + why, request);
  return response;
}

}  // namespace

HttpResponse HttpTransfer::Perform(const HttpRequest& request, const HttpClientSettings& settings,
                                   const std::atomic<bool>* cancel) {
  InitialiseCurlOnce();

  // Only web addresses: a file:// or other scheme from a setting must never be fetched.
  {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    char* scheme = nullptr;
    const bool parsedOk = parsed && curl_url_set(parsed.get(), CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
                          curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    const std::string schemeText = scheme ? scheme : "";
    curl_free(scheme);
    if (!parsedOk) return Refuse(request, "not a valid URL");
    if (schemeText != "http" && schemeText != "https") return Refuse(request, "only http and https are allowed");
  }
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) || HasLineBreak(value))
      return Refuse(request, "a header name or value is malformed");
  }
  if (HasLineBreak(request.contentType)) return Refuse(request, "the content type is malformed");

  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return Refuse(request, "libcurl could not start");
  CURL* h = easy.get();

  HttpResponse response;
  Sink sink{&response.body, &response.headers,
            request.maxResponseBytes > 0 ? request.maxResponseBytes : HttpRequest::DEFAULT_MAX_RESPONSE_BYTES, false,
            cancel};
  char errorBuffer[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Quillow");
  // Certificates are always checked, against the system's authorities or the configured file.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings.caFile.c_str());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                   request.connectTimeoutMs > 0 ? request.connectTimeoutMs : HttpRequest::DEFAULT_CONNECT_TIMEOUT_MS);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                   request.totalTimeoutMs > 0 ? request.totalTimeoutMs : HttpRequest::DEFAULT_TOTAL_TIMEOUT_MS);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &WriteHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &sink);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);

  std::unique_ptr<curl_slist, ListDeleter> headerList;
  auto addHeader = [&](const std::string& line) {
    curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
    if (grown) {
      (void)headerList.release();
      headerList.reset(grown);
    }
  };
  // No "Expect: 100-continue" round trip before a large body.
  addHeader("Expect:");
  for (const auto& [name, value] : request.headers) addHeader(value.empty() ? name + ";" : name + ": " + value);

  std::unique_ptr<curl_mime, MimeDeleter> mime;
  const bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                         !request.body.empty() || request.IsMultipart();
  if (request.IsMultipart()) {
    mime.reset(curl_mime_init(h));
    for (const auto& field : request.formFields) {
      curl_mimepart* part = curl_mime_addpart(mime.get());
      curl_mime_name(part, field.name.c_str());
      curl_mime_data(part, field.value.data(), field.value.size());
    }
    for (const auto& file : request.files) {
      curl_mimepart* part = curl_mime_addpart(mime.get());
      curl_mime_name(part, file.name.c_str());
      curl_mime_filename(part, file.filename.c_str());
      curl_mime_type(part, file.mimeType.empty() ? "application/octet-stream" : file.mimeType.c_str());
      curl_mime_data(part, file.bytes.data(), file.bytes.size());
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
  } else if (sendsBody) {
    if (!request.contentType.empty()) addHeader("Content-Type: " + request.contentType);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  if (request.method != HttpMethod::Get && request.method != HttpMethod::Post)
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method));
  else if (request.method == HttpMethod::Get && sendsBody)
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "GET");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

  const CURLcode code = curl_easy_perform(h);
  if (code == CURLE_OK) {
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
  }
  response.error = ErrorFor(code, sink.tooLarge);
  response.body.clear();
  std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  response.errorText = Scrub(request.Describe() + ": " + HttpErrorName(response.error) + " (" + detail + ")", request);
  return response;
}

}  // namespace quillow
