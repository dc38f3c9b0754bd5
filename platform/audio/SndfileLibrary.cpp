/*
 * Fills one process-wide table of libsndfile functions on the first Get and hands out that same
 * table afterwards. Native builds look the functions up by name in the shared library, while the
 * browser build takes the linked ones directly. The outcome of the first attempt is kept, so a
 * failure is reported again with the same text and not retried.
 */
#include "platform/audio/SndfileLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace quillow {

namespace {
template <class F>
void Resolve(void* library, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(dlsym(library, name));
  // Keeps the first missing name only, so the error names one function even when several are
  // absent.
  if (!function && missing.empty()) missing = name;
}
}  // namespace

const SndfileLibrary* SndfileLibrary::Get(std::string& error) {
  static SndfileLibrary sf;
  static std::string failure;
  static bool opened = false;
  static std::once_flag once;
  std::call_once(once, [] {
#ifdef __EMSCRIPTEN__
    // The browser build links libsndfile (built for wasm32 with its codecs by scripts/web-deps.sh).
    sf = {::sf_open, ::sf_open_virtual, ::sf_readf_float, ::sf_seek, ::sf_close, ::sf_strerror};
    opened = true;
#else
    // The handle is not closed: the table's pointers lead into the library for the rest of the
    // run.
    void* library = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* reason = dlerror();
      failure = std::string("libsndfile could not be loaded: ") + (reason ? reason : "libsndfile.so.1 not found");
      return;
    }
    std::string missing;
    Resolve(library, "sf_open", sf.Open, missing);
    Resolve(library, "sf_open_virtual", sf.OpenVirtual, missing);
    Resolve(library, "sf_readf_float", sf.ReadFloatFrames, missing);
    Resolve(library, "sf_seek", sf.Seek, missing);
    Resolve(library, "sf_close", sf.Close, missing);
    Resolve(library, "sf_strerror", sf.StrError, missing);
    if (!missing.empty()) failure = "libsndfile has no " + missing;
    else opened = true;
#endif
  });
  if (!opened) {
    error = failure;
    return nullptr;
  }
  return &sf;
}

}  // namespace quillow
