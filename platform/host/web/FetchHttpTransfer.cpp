// HttpTransfer in the browser: the request goes out through the browser's own HTTP stack (a
// synchronous XMLHttpRequest, since background jobs run on the main thread there) instead of
// libcurl. The browser keeps to its own rules: same-origin or CORS, its certificate store, and no
// timeouts for synchronous requests. Under node there is no XMLHttpRequest and every request
// fails with CouldNotConnect.
#include <emscripten.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/services/http/HttpTransfer.h"

namespace quillow {

namespace {

// Sends the request; returns a malloc'ed block "<status>\n<error>\n<header lines>\r\n\r\n<body>"
// (the body as raw bytes, its length in *bodyLength), or 0 when nothing could be sent.
// clang-format off
EM_JS(char*, quillow_xhr_send,
      (const char* method, const char* url, const char* headers, const char* body, int bodyLength, int* outLength), {
  if (typeof XMLHttpRequest === 'undefined') return 0;
  // No escapes in here: the preprocessor hands this text on, and backslashes do not survive it.
  const LF = String.fromCharCode(10);
  const CRLF = String.fromCharCode(13) + LF;
  const xhr = new XMLHttpRequest();
  let status = 0;
  let error = "";
  let responseHeaders = "";
  let responseBody = "";
  try {
    // The false makes the request synchronous: send() comes back only with the reply or a failure.
    xhr.open(UTF8ToString(method), UTF8ToString(url), false);
    // Bytes as they are: one character per byte.
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    // Perform ends each header with a line feed, so the last piece of the split is empty; it has
    // no colon and is passed over.
    for (const line of UTF8ToString(headers).split(LF)) {
      const colon = line.indexOf(':');
      if (colon > 0) xhr.setRequestHeader(line.substring(0, colon), line.substring(colon + 1).trim());
    }
    // The slice copies the body out of the module's memory; an empty body is sent as null.
    xhr.send(bodyLength > 0 ? HEAPU8.slice(body, body + bodyLength) : null);
    status = xhr.status;
    responseHeaders = xhr.getAllResponseHeaders();
    // The charset set above turns the bytes 0x80 to 0xFF into U+F780 to U+F7FF, and the & 0xff
    // below takes each one back: 0xE9 arrives as U+F7E9 and is stored as 0xE9.
    responseBody = xhr.responseText || "";
  } catch (e) {
    // A failed synchronous send throws, so status is still 0 here. Perform looks for "Timeout" in
    // this name to choose its error.
    error = String(e && e.name ? e.name : e);
  }
  const head = status + LF + error.split(LF).join(" ") + LF + responseHeaders + CRLF + CRLF;
  const headBytes = lengthBytesUTF8(head);
  const out = _malloc(headBytes + 1 + responseBody.length);
  stringToUTF8(head, out, headBytes + 1);
  for (let i = 0; i < responseBody.length; ++i) HEAPU8[out + headBytes + i] = responseBody.charCodeAt(i) & 0xff;
  HEAP32[outLength >> 2] = headBytes + responseBody.length;
  return out;
});
// clang-format on

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Writes the form fields, then the files, each as a part behind the boundary. The boundary goes
// back to the caller, who must name the same one in the Content-Type header.
std::string MultipartBody(const HttpRequest& request, std::string& boundary) {
  std::mt19937_64 random(std::random_device{}());
  boundary = "quillow-" + std::to_string(random()) + std::to_string(random());
  std::string body;
  for (const auto& field : request.formFields)
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"\r\n\r\n" + field.value +
            "\r\n";
  for (const auto& file : request.files)
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + file.name + "\"; filename=\"" +
            file.filename +
            "\"\r\nContent-Type: " + (file.mimeType.empty() ? "application/octet-stream" : file.mimeType) + "\r\n\r\n" +
            file.bytes + "\r\n";
  // The two dashes after the last boundary mark the end of the form; without them a server would
  // wait for another part.
  body += "--" + boundary + "--\r\n";
  return body;
}

}  // namespace

// Checks the request, sends it and takes the reply block apart. The call blocks until the browser
// is done, and failures come back in the response's error and errorText.
HttpResponse HttpTransfer::Perform(const HttpRequest& request, const HttpClientSettings&,
                                   const std::atomic<bool>* cancel) {
  HttpResponse response;
  const bool http = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
  if (!http) {
    response.error = HttpError::InvalidRequest;
    response.errorText = "only http:// and https:// addresses are sent";
    return response;
  }
  std::string headers;
  for (const auto& [name, value] : request.headers) {
    // Headers travel to the script as one text split at line feeds, so a break inside a name or
    // value would turn into a header of its own.
    if (HasLineBreak(name) || HasLineBreak(value)) {
      response.error = HttpError::InvalidRequest;
      response.errorText = "a header holds a line break";
      return response;
    }
    headers += name + ": " + value + "\n";
  }
  // The only look at cancel: once the request is sent, this thread is held until it ends.
  if (cancel && cancel->load()) {
    response.error = HttpError::Cancelled;
    response.errorText = "cancelled";
    return response;
  }
  std::string body = request.body;
  // A multipart request sends its form in place of request.body, and its content type is added
  // here because the boundary is not known earlier.
  if (request.IsMultipart()) {
    std::string boundary;
    body = MultipartBody(request, boundary);
    headers += "Content-Type: multipart/form-data; boundary=" + boundary + "\n";
  } else if (!request.contentType.empty() &&
             (request.method == HttpMethod::Post || request.method == HttpMethod::Put)) {
    headers += "Content-Type: " + request.contentType + "\n";
  }
  int length = 0;
  char* raw = quillow_xhr_send(HttpMethodName(request.method), request.url.c_str(), headers.c_str(), body.data(),
                               static_cast<int>(body.size()), &length);
  // Null means that XMLHttpRequest does not exist; a request that failed in the browser still
  // gives a block, with status 0.
  if (!raw) {
    response.error = HttpError::CouldNotConnect;
    response.errorText = "no HTTP in this runtime (" + request.Describe() + ")";
    return response;
  }
  // Built with the length, since the body may hold zero bytes at which a C string would end.
  const std::string reply(raw, static_cast<std::size_t>(length));
  std::free(raw);
  const std::size_t firstBreak = reply.find('\n');
  const std::size_t secondBreak = reply.find('\n', firstBreak + 1);
  const std::size_t headEnd = reply.find("\r\n\r\n", secondBreak + 1);
  response.status = std::strtol(reply.substr(0, firstBreak).c_str(), nullptr, 10);
  const std::string error = reply.substr(firstBreak + 1, secondBreak - firstBreak - 1);
  // Status 0 means no HTTP answer came. A status such as 404 is an answer: it goes on below with
  // its headers and body, and error is left as it was.
  if (response.status == 0) {
    response.error = error.find("Timeout") != std::string::npos ? HttpError::Timeout : HttpError::CouldNotConnect;
    response.errorText =
        "the browser could not reach " + request.Describe() + (error.empty() ? "" : " (" + error + ")");
    return response;
  }
  const std::string head = reply.substr(secondBreak + 1, headEnd - secondBreak - 1);
  std::size_t at = 0;
  while (at < head.size()) {
    std::size_t end = head.find("\r\n", at);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(at, end - at);
    if (const auto colon = line.find(':'); colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      // Names are stored in lower case, so a lookup need not care how the server wrote them:
      // "Content-Type" becomes "content-type".
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      response.headers.emplace_back(std::move(name), std::move(value));
    }
    // Steps over the CRLF; after a last line without one this lands past the end, which also ends
    // the loop.
    at = end + 2;
  }
  response.body = reply.substr(headEnd + 4);
  // A maxResponseBytes of 0 stands for the default cap. The cap is applied once the whole reply is
  // here; a body over it is dropped, while status and headers stay.
  const std::size_t cap =
      request.maxResponseBytes > 0 ? request.maxResponseBytes : HttpRequest::DEFAULT_MAX_RESPONSE_BYTES;
  if (response.body.size() > cap) {
    response.body.clear();
    response.error = HttpError::TooLarge;
    response.errorText = "the reply passed " + std::to_string(cap) + " bytes";
  }
  return response;
}

}  // namespace quillow
