/*
 * Sends one report as a form through the browser's fetch and lets the game poll for the outcome.
 * The constructor takes an id in a table on the page, fills the form under that id and sends it;
 * the fetch callbacks later set the entry to taken or failed. Done and Taken read the entry by id,
 * and the destructor deletes it. An id of 0 means that nothing was sent.
 */
#include "platform/host/web/PageReportPost.h"

#include <emscripten.h>

#include <cstdlib>

namespace quillow {

namespace {

// window.quillowReportPosts: id -> {form, state: "posting" | "taken" | "failed", error}.
// clang-format off
EM_JS(int, quillow_report_begin, (), {
  if (typeof location === "undefined" || !location.origin || location.origin === "null" ||
      typeof fetch === "undefined" || typeof FormData === "undefined") return 0;
  const posts = window.quillowReportPosts || (window.quillowReportPosts = { next: 1 });
  const id = posts.next++;
  posts[id] = { form: new FormData(), state: "building", error: "" };
  return id;
});

EM_JS(void, quillow_report_field, (int id, const char* name, const char* value), {
  const post = window.quillowReportPosts[id];
  if (post) post.form.append(UTF8ToString(name), UTF8ToString(value));
});

EM_JS(void, quillow_report_file, (int id, const char* field, const char* fileName, const char* mimeType,
                                   const char* bytes, int length), {
  const post = window.quillowReportPosts[id];
  // A copy: the module's memory may grow (and move) before the form is sent.
  const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], { type: UTF8ToString(mimeType) });
  if (post) post.form.append(UTF8ToString(field), blob, UTF8ToString(fileName));
});

// The callbacks hold the post object itself, so they can still write to it after its table entry
// is deleted. The form is dropped once fetch has it, which lets the attachments' memory go.
EM_JS(void, quillow_report_send, (int id), {
  const post = window.quillowReportPosts[id];
  if (!post) return;
  post.state = "posting";
  fetch(location.origin + "/api/report", { method: "POST", body: post.form })
    .then((response) => response.text().then((body) => {
      if (response.status === 200 || response.status === 202) post.state = "taken";
      else { post.state = "failed"; post.error = "the page's server refused the report (" + response.status + "): " + body; }
    }))
    .catch((e) => { post.state = "failed"; post.error = "the page's server did not answer: " + e; });
  post.form = null;
});

// 0 posting, 1 taken, 2 failed (the reason then in quillow_report_error).
EM_JS(int, quillow_report_state, (int id), {
  const post = window.quillowReportPosts[id];
  if (!post) return 2;
  return post.state === "taken" ? 1 : post.state === "failed" ? 2 : 0;
});

// Returns a malloc'ed string that the caller must free.
EM_JS(char*, quillow_report_error, (int id), {
  const post = window.quillowReportPosts[id];
  const text = post ? post.error : "the post was let go";
  const bytes = lengthBytesUTF8(text) + 1;
  const out = _malloc(bytes);
  stringToUTF8(text, out, bytes);
  return out;
});

EM_JS(void, quillow_report_forget, (int id), {
  if (window.quillowReportPosts) delete window.quillowReportPosts[id];
});
// clang-format on

}  // namespace

PageReportPost::PageReportPost(const OutboxReport& report, const std::vector<std::string>& payloads) {
  // Ids count up from 1, which leaves 0 free to say that there is no page origin, fetch or
  // FormData to send with.
  id_ = quillow_report_begin();
  if (id_ == 0) {
    startError_ = "no page to send the report through";
    return;
  }
  quillow_report_field(id_, "title", report.title.c_str());
  quillow_report_field(id_, "description", report.description.c_str());
  quillow_report_field(id_, "list", report.listName.c_str());
  // Attachment i belongs to payload i, and the shorter list ends the loop: with three attachments
  // and two payloads, two are sent.
  for (std::size_t i = 0; i < report.attachments.size() && i < payloads.size(); ++i) {
    const OutboxAttachment& a = report.attachments[i];
    const char* field = a.kind == OutboxAttachment::Kind::Image  ? "image"
                        : a.kind == OutboxAttachment::Kind::Text ? "text"
                                                                 : "file";
    // The payload goes with its length, so zero bytes inside it are kept.
    quillow_report_file(id_, field, a.name.c_str(), a.mimeType.c_str(), payloads[i].data(),
                        static_cast<int>(payloads[i].size()));
  }
  quillow_report_send(id_);
}

PageReportPost::~PageReportPost() {
  if (id_) quillow_report_forget(id_);
}

// A post that never started counts as done, so a routine waiting on it goes on at once and gets
// the reason from Taken.
bool PageReportPost::Done() const { return id_ == 0 || quillow_report_state(id_) != 0; }

// Writes error only when it returns false; on success the caller's string is left alone.
bool PageReportPost::Taken(std::string& error) const {
  if (id_ == 0) {
    error = startError_;
    return false;
  }
  const int state = quillow_report_state(id_);
  if (state == 1) return true;
  if (state == 0) {
    error = "the page's server has not answered yet";
    return false;
  }
  char* text = quillow_report_error(id_);
  error = text;
  std::free(text);
  return false;
}

}  // namespace quillow
