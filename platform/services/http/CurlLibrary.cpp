/*
 * Loads libcurl at run time and fills a table of function pointers that the rest of the program
 * calls through. Open does the work once, under a once_flag, and keeps either the finished table
 * or the reason for failure in statics that every later call answers from.
 */
#include "platform/services/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace quillow {

namespace {

// Only the first missing name is kept, for the message; F is taken from the table's member, so
// each pointer gets the type declared in curl's own header.
template <class F>
void Resolve(void* library, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function && missing.empty()) missing = name;
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& error) {
#ifdef __EMSCRIPTEN__
  // The browser build has no libraries to open (its requests go through the browser).
  error = "libcurl is not available in the browser";
  return nullptr;
#endif
  static CurlLibrary curl;
  static std::string failure;
  static bool opened = false;
  static std::once_flag once;
  // Threads that arrive together wait here until the first has finished. A failure returns
  // normally, which also uses up the flag, so loading is not tried again in this process.
  std::call_once(once, [] {
    // The handle is never closed, since the pointers in the table are valid only while the library
    // stays loaded.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      // dlerror may return null, and building a string from null is undefined.
      const char* reason = dlerror();
      failure = std::string("libcurl could not be loaded: ") + (reason ? reason : "libcurl.so.4 not found");
      return;
    }
    std::string missing;
    Resolve(library, "curl_global_init", curl.GlobalInit, missing);
    Resolve(library, "curl_easy_init", curl.EasyInit, missing);
    Resolve(library, "curl_easy_cleanup", curl.EasyCleanup, missing);
    Resolve(library, "curl_easy_setopt", curl.EasySetopt, missing);
    Resolve(library, "curl_easy_getinfo", curl.EasyGetinfo, missing);
    Resolve(library, "curl_easy_perform", curl.EasyPerform, missing);
    Resolve(library, "curl_easy_strerror", curl.EasyStrerror, missing);
    Resolve(library, "curl_slist_append", curl.SlistAppend, missing);
    Resolve(library, "curl_slist_free_all", curl.SlistFreeAll, missing);
    Resolve(library, "curl_mime_init", curl.MimeInit, missing);
    Resolve(library, "curl_mime_free", curl.MimeFree, missing);
    Resolve(library, "curl_mime_addpart", curl.MimeAddpart, missing);
    Resolve(library, "curl_mime_name", curl.MimeName, missing);
    Resolve(library, "curl_mime_filename", curl.MimeFilename, missing);
    Resolve(library, "curl_mime_type", curl.MimeType, missing);
    Resolve(library, "curl_mime_data", curl.MimeData, missing);
    Resolve(library, "curl_url", curl.Url, missing);
    Resolve(library, "curl_url_cleanup", curl.UrlCleanup, missing);
    Resolve(library, "curl_url_set", curl.UrlSet, missing);
    Resolve(library, "curl_url_get", curl.UrlGet, missing);
    Resolve(library, "curl_free", curl.Free, missing);
    // Must come before the GlobalInit call, whose pointer could itself be null.
    if (!missing.empty()) {
      failure = "libcurl could not be loaded: it has no " + missing;
      return;
    }
    if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      failure = "libcurl could not be loaded: curl_global_init failed";
      return;
    }
    // Reached only after every step has succeeded, so a partly filled table is never handed out.
    opened = true;
  });
  if (!opened) {
    error = failure;
    return nullptr;
  }
  return &curl;
}

}  // namespace quillow
