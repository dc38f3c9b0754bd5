/*
 * Opens a shared library at run time, asks it for a table of functions and wraps a server made
 * through that table in an owning object. The opening happens once per process, inside Create;
 * each later call reuses the table, or the stored reason for having none, from function-local
 * statics. Every successful Create makes a new server, and the destructor hands it back through
 * the same table.
 */
#include "platform/services/trello/LoadedFakeTrello.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace quillow {

namespace {

constexpr const char* LIBRARY_NAME = "libquillow_fake_trello.so";

// Beside the program first (where the build puts both), then where the build made it, then the
// loader's own search path.
void* OpenLibrary(std::string& reason) {
  std::vector<std::string> candidates;
  char self[4096];
  // readlink does not end its text with a NUL, so the returned length bounds the string built
  // below; 0 or -1 just skips this candidate.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length > 0) {
    std::string path(self, static_cast<std::size_t>(length));
    if (const auto slash = path.rfind('/'); slash != std::string::npos)
      candidates.push_back(path.substr(0, slash + 1) + LIBRARY_NAME);
  }
#ifdef QUILLOW_FAKE_TRELLO_LIBRARY
  candidates.push_back(QUILLOW_FAKE_TRELLO_LIBRARY);
#endif
  candidates.push_back(LIBRARY_NAME);
  for (const auto& candidate : candidates) {
    if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    const char* why = dlerror();
    // Each failure overwrites the one before, so after a full miss the caller reads the reason for
    // the last candidate, the bare library name.
    reason = why ? why : candidate + " not found";
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<LoadedFakeTrello> LoadedFakeTrello::Create(const std::string& key, const std::string& token,
                                                           std::string& error) {
#ifdef __EMSCRIPTEN__
  // No server can listen inside the browser; `quillow serve` takes the page's reports instead.
  (void)key;
  (void)token;
  error = "The fake Trello does not run in the browser";
  return nullptr;
#endif
  static const FakeTrelloFunctions* functions = nullptr;
  static std::string failure;
  static std::once_flag once;
  // A failure is remembered as well: later calls find functions still null and answer with the
  // stored text, without another try.
  std::call_once(once, [] {
    std::string reason;
    // The handle is not kept and never closed, so the table's pointers stay valid until the
    // process ends.
    void* library = OpenLibrary(reason);
    if (!library) {
      failure = "The fake Trello could not be loaded: " + reason;
      return;
    }
    using Entry = const FakeTrelloFunctions* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, "QuillowFakeTrelloFunctions"));
    functions = entry ? entry() : nullptr;
    if (!functions) failure = "The fake Trello could not be loaded: its library has no QuillowFakeTrelloFunctions";
  });
  if (!functions) {
    error = failure;
    return nullptr;
  }
  return std::unique_ptr<LoadedFakeTrello>(new LoadedFakeTrello(functions, functions->Create(key, token)));
}

LoadedFakeTrello::~LoadedFakeTrello() { functions_->Destroy(server_); }

}  // namespace quillow
