/*
 * Runs one HTTP request through libcurl from start to finish. Perform first opens the library,
 * then checks the URL, headers and content type, and only after that sets up a handle and sends.
 * During the transfer libcurl calls back into WriteBody, WriteHeader and CheckCancel, which share
 * one Sink: it points at the response's body and headers, holds the size cap and the cancel flag,
 * and notes when the cap was passed. A failure becomes an HttpError plus a text that has gone
 * through Scrub.
 */
#include "platform/services/http/HttpTransfer.h"

#include "platform/services/http/CurlLibrary.h"
#include "platform/services/http/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace quillow {
namespace {

// Only called once Perform has opened the library, so it is never null here.
const CurlLibrary& Curl() {
  std::string unused;
  return *CurlLibrary::Open(unused);
}

struct EasyDeleter {
  void operator()(CURL* easy) const { Curl().EasyCleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { Curl().SlistFreeAll(list); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { Curl().MimeFree(mime); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { Curl().UrlCleanup(url); }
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
  // Checked before appending, so the body never grows past the cap: with a cap of 10 and 8 bytes
  // held, 3 more are refused and none of them is kept.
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
  // The blank line that ends the block has no colon. It still has to be reported as taken, since a
  // smaller count makes libcurl fail the transfer.
  if (colon == std::string::npos) return bytes;
  std::string name = Trim(line.substr(0, colon));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  sink.headers->emplace_back(std::move(name), Trim(line.substr(colon + 1)));
  return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& sink = *static_cast<Sink*>(user);
  // A non-zero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which ErrorFor turns into
  // Cancelled.
  return sink.cancel && sink.cancel->load(std::memory_order_acquire) ? 1 : 0;
}

// A line break inside a header would end it early and let the rest go out as a header of its own.
bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Header values and the query may carry tokens; none of them may reach an error text.
std::string Scrub(std::string text, const HttpRequest& request) {
  std::vector<std::string> secrets;
  for (const auto& header : request.headers)
    if (!header.second.empty()) secrets.push_back(header.second);
  if (const auto query = request.url.find('?'); query != std::string::npos)
    secrets.push_back(request.url.substr(query + 1));
  for (const auto& secret : secrets) {
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
      text.replace(at, secret.size(), "***");
  }
  return text;
}

HttpError ErrorFor(CURLcode code, bool tooLarge) {
  // Must come before the switch: the short count from WriteBody arrives as CURLE_WRITE_ERROR,
  // which would end up as Failed.
  if (tooLarge) return HttpError::TooLarge;
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return HttpError::Tls;
    case CURLE_ABORTED_BY_CALLBACK:
      return HttpError::Cancelled;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpError::InvalidRequest;
    default:
      return HttpError::Failed;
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
  std::string unavailable;
  if (!CurlLibrary::Open(unavailable)) {
    HttpResponse response;
    response.error = HttpError::Failed;
    response.errorText = Scrub(request.Describe() + ": " + unavailable, request);
    return response;
  }

  // Only web addresses: a file:// or other scheme from a setting must never be fetched.
  bool loopback = false;
  {
    std::unique_ptr<CURLU, UrlDeleter> parsed(Curl().Url());
    char* scheme = nullptr;
    const bool parsedOk = parsed && Curl().UrlSet(parsed.get(), CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
                          Curl().UrlGet(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    const std::string schemeText = scheme ? scheme : "";
    Curl().Free(scheme);
    char* host = nullptr;
    if (parsedOk && Curl().UrlGet(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host)
      loopback = WebAddress::IsLoopbackHost(host);
    Curl().Free(host);
    if (!parsedOk) return Refuse(request, "not a valid URL");
    if (schemeText != "http" && schemeText != "https") return Refuse(request, "only http and https are allowed");
  }
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) || HasLineBreak(value))
      return Refuse(request, "a header name or value is malformed");
  }
  if (HasLineBreak(request.contentType)) return Refuse(request, "the content type is malformed");

  std::unique_ptr<CURL, EasyDeleter> easy(Curl().EasyInit());
  if (!easy) return Refuse(request, "libcurl could not start");
  CURL* h = easy.get();

  HttpResponse response;
  // The callbacks write straight into response through these pointers, so it has to stay in place
  // until EasyPerform returns. A cap of 0 in the request means the default.
  Sink sink{&response.body, &response.headers,
            request.maxResponseBytes > 0 ? request.maxResponseBytes : HttpRequest::DEFAULT_MAX_RESPONSE_BYTES, false,
            cancel};
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Curl().EasySetopt(h, CURLOPT_URL, request.url.c_str());
  Curl().EasySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as a plain 3xx reply, with error None but Ok() false; the request's
  // headers are not sent on to the address it names.
  Curl().EasySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
  Curl().EasySetopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  Curl().EasySetopt(h, CURLOPT_USERAGENT, "Quillow");
  // A request to this machine goes straight there: a proxy named by the environment would get
  // its headers (the fake services' credentials). Others follow http_proxy and the rest as
  // libcurl reads them.
  if (loopback) Curl().EasySetopt(h, CURLOPT_PROXY, "");
  // Certificates are always checked, against the system's authorities or the configured file.
  Curl().EasySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().EasySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) Curl().EasySetopt(h, CURLOPT_CAINFO, settings.caFile.c_str());
  Curl().EasySetopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                    request.connectTimeoutMs > 0 ? request.connectTimeoutMs : HttpRequest::DEFAULT_CONNECT_TIMEOUT_MS);
  Curl().EasySetopt(h, CURLOPT_TIMEOUT_MS,
                    request.totalTimeoutMs > 0 ? request.totalTimeoutMs : HttpRequest::DEFAULT_TOTAL_TIMEOUT_MS);
  // Stops a reply whose announced length is over the cap before its body is read; WriteBody
  // catches those that announce none.
  Curl().EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
  Curl().EasySetopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  Curl().EasySetopt(h, CURLOPT_WRITEDATA, &sink);
  Curl().EasySetopt(h, CURLOPT_HEADERFUNCTION, &WriteHeader);
  Curl().EasySetopt(h, CURLOPT_HEADERDATA, &sink);
  // Progress calls are off by default; without this CheckCancel would not run.
  Curl().EasySetopt(h, CURLOPT_NOPROGRESS, 0L);
  Curl().EasySetopt(h, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
  Curl().EasySetopt(h, CURLOPT_XFERINFODATA, &sink);

  std::unique_ptr<curl_slist, ListDeleter> headerList;
  auto addHeader = [&](const std::string& line) {
    // SlistAppend returns the head of the longer list, or null with the old list untouched. On
    // success the old head is part of the new list, so it is released first; otherwise reset would
    // free it.
    curl_slist* grown = Curl().SlistAppend(headerList.get(), line.c_str());
    if (grown) {
      (void)headerList.release();
      headerList.reset(grown);
    }
  };
  // No "Expect: 100-continue" round trip before a large body.
  addHeader("Expect:");
  // This is libcurl's own notation: "Name;" sends the header with an empty value, whereas "Name:"
  // would remove it, as with Expect above.
  for (const auto& [name, value] : request.headers) addHeader(value.empty() ? name + ";" : name + ": " + value);

  std::unique_ptr<curl_mime, MimeDeleter> mime;
  // A Post or Put counts even with an empty body, so that it goes out with a length of 0 and not
  // through the HTTPGET branch.
  const bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                         !request.body.empty() || request.IsMultipart();
  if (request.IsMultipart()) {
    // libcurl writes the multipart Content-Type with its boundary, so request.contentType and
    // request.body are not used in this branch.
    mime.reset(Curl().MimeInit(h));
    for (const auto& field : request.formFields) {
      curl_mimepart* part = Curl().MimeAddpart(mime.get());
      Curl().MimeName(part, field.name.c_str());
      Curl().MimeData(part, field.value.data(), field.value.size());
    }
    for (const auto& file : request.files) {
      curl_mimepart* part = Curl().MimeAddpart(mime.get());
      Curl().MimeName(part, file.name.c_str());
      Curl().MimeFilename(part, file.filename.c_str());
      Curl().MimeType(part, file.mimeType.empty() ? "application/octet-stream" : file.mimeType.c_str());
      Curl().MimeData(part, file.bytes.data(), file.bytes.size());
    }
    Curl().EasySetopt(h, CURLOPT_MIMEPOST, mime.get());
  } else if (sendsBody) {
    if (!request.contentType.empty()) addHeader("Content-Type: " + request.contentType);
    // The length is given because the body may hold zero bytes. libcurl keeps only the pointer, so
    // request.body must not change until the transfer ends.
    Curl().EasySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    Curl().EasySetopt(h, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    Curl().EasySetopt(h, CURLOPT_HTTPGET, 1L);
  }
  // The options above make libcurl choose GET or POST by itself. Another method needs its name put
  // in, and so does a Get with a body, which would otherwise go out as POST.
  if (request.method != HttpMethod::Get && request.method != HttpMethod::Post)
    Curl().EasySetopt(h, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method));
  else if (request.method == HttpMethod::Get && sendsBody) Curl().EasySetopt(h, CURLOPT_CUSTOMREQUEST, "GET");
  // Set after the last addHeader, because the handle keeps a pointer to the list and not a copy.
  Curl().EasySetopt(h, CURLOPT_HTTPHEADER, headerList.get());

  const CURLcode code = Curl().EasyPerform(h);
  // CURLE_OK means that a reply arrived, whatever its status: a 404 returns here with error None.
  if (code == CURLE_OK) {
    Curl().EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
  }
  response.error = ErrorFor(code, sink.tooLarge);
  // Part of the body may have arrived before the failure; it is dropped, and status stays 0.
  response.body.clear();
  std::string detail = errorBuffer[0] ? errorBuffer : Curl().EasyStrerror(code);
  response.errorText = Scrub(request.Describe() + ": " + HttpErrorName(response.error) + " (" + detail + ")", request);
  return response;
}

}  // namespace quillow
