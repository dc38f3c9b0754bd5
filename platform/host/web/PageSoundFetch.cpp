#include "platform/host/web/PageSoundFetch.h"

#include <emscripten.h>

namespace quillow {

namespace {

// window.quillowSoundFetches: stem -> "fetching" | "here" | "failed" (the browser test reads it).
// clang-format off
EM_JS(int, quillow_sound_fetching, (const char* folderText, const char* stemText), {
  const folder = UTF8ToString(folderText);
  const stem = UTF8ToString(stemText);
  const fetches = window.quillowSoundFetches || (window.quillowSoundFetches = {});
  if (fetches[stem] === undefined) {
    fetches[stem] = "fetching";
    const address = "sounds/" + encodeURIComponent(stem) + ".ogg";
    fetch(address)
      .then((response) => {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        // Written whole, between two frames: the mixer never sees half a file.
        FS.mkdirTree(folder);
        FS.writeFile(folder + "/" + stem + ".ogg", new Uint8Array(bytes));
        fetches[stem] = "here";
      })
      .catch((e) => {
        fetches[stem] = "failed";
        console.warn("quillow: " + address + " could not be fetched: " + e);
      });
  }
  return fetches[stem] === "fetching" ? 1 : 0;
});
// clang-format on

}  // namespace

bool PageSoundFetch::Fetching(const std::string& folder, const std::string& stem) {
  return quillow_sound_fetching(folder.c_str(), stem.c_str()) != 0;
}

}  // namespace quillow
