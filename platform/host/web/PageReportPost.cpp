#include "platform/host/web/PageReportPost.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/services/http/HttpTransfer.h"

namespace quillow {

namespace {

// The page's origin ("http://127.0.0.1:8080"), or empty where there is no page (node).
// clang-format off
EM_JS(char*, quillow_page_origin, (), {
  if (typeof location === "undefined" || !location.origin || location.origin === "null") return 0;
  const bytes = lengthBytesUTF8(location.origin) + 1;
  const out = _malloc(bytes);
  stringToUTF8(location.origin, out, bytes);
  return out;
});
// clang-format on

}  // namespace

bool PostReportToPage(const OutboxReport& report, const std::vector<std::string>& payloads, std::string& error) {
  char* origin = quillow_page_origin();
  if (!origin) {
    error = "no page to send the report through";
    return false;
  }
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::string(origin) + "/api/report";
  std::free(origin);
  request.formFields = {{"title", report.title}, {"description", report.description}, {"list", report.listName}};
  for (std::size_t i = 0; i < report.attachments.size() && i < payloads.size(); ++i) {
    const OutboxAttachment& a = report.attachments[i];
    const char* field = a.kind == OutboxAttachment::Kind::Image  ? "image"
                        : a.kind == OutboxAttachment::Kind::Text ? "text"
                                                                 : "file";
    request.files.push_back({field, a.name, a.mimeType, payloads[i]});
  }
  const HttpResponse response = HttpTransfer::Perform(request, {});
  if (response.error != HttpError::None) {
    error = response.errorText;
    return false;
  }
  if (response.status != 200 && response.status != 202) {
    error = "the page's server refused the report (" + std::to_string(response.status) + "): " + response.body;
    return false;
  }
  return true;
}

}  // namespace quillow
