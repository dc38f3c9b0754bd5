#pragma once
// Textured quads kept from frame to frame as the samples they put on the screen.
//
// What a textured quad puts on a pixel before blending (its picture resampled there and tinted)
// depends only on the picture, where the quad lies on the screen, the part of the picture it
// shows, its tint and its filtering, never on what lies under it. A quad drawn the same way in
// STILL_FRAMES composed frames running is recorded as those samples, and from then on it is laid over the
// frame from them: a copy where they are opaque, nothing where they are clear, a blend in
// between. The frame comes out exactly as if the quad had been painted again. A draw that does
// not come back in a frame is forgotten at the end of that frame, so the cache holds what the
// screen shows and no more than a few screens of it. The compositor keeps one for its frames,
// for its sprites, its layers' quads and its quad renderers' plain textured materials.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/core/MathUtil.h"
#include "platform/render/Color32.h"

namespace quillow {

class Material;

class DrawCache {
 public:
  // Everything a quad's samples depend on, bit for bit.
  struct Key {
    std::uint64_t pictureSerial = 0;            // Texture::UploadSerial of the picture
    std::array<std::uint32_t, 13> placement{};  // the unit-to-screen transform and the picture's part
    std::array<int, 4> tint{};                  // 0..255 each
    int frameWidth = 0, frameHeight = 0;
    bool bilinear = false;
    bool materialQuad = false;                      // a quad renderer's plain textured material, not a painter's quad
    bool programQuad = false;                       // a quad renderer's material drawn by its shader's program
    std::array<std::uint64_t, 4> textureSerials{};  // of a program's material, in name order
    std::uint64_t hash = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key MakeKey(std::uint64_t pictureSerial, const glm::mat3& unitToScreen, const Rect& texRect,
                     const std::array<int, 4>& tint, bool bilinear, int frameWidth, int frameHeight);
  // A quad renderer's material that samples its main texture (read with these filter and wrap
  // modes) tinted by a colour.
  static Key MakeMaterialKey(std::uint64_t pictureSerial, const glm::mat3& unitToScreen, int filterMode, int wrapMode,
                             const Color& tint, int frameWidth, int frameHeight);
  // A quad renderer's material whose shader's colours follow from the material alone: its values
  // (Material::ValuesSerial), its textures' pictures and their filter and wrap modes. Empty for
  // more textures than a key holds.
  static std::optional<Key> MakeProgramKey(const Material& material, const glm::mat3& unitToScreen, int frameWidth,
                                           int frameHeight);

  // The pixels x0..x1 of row y that a recorded quad covers.
  struct RowSpan {
    int y, x0, x1;
  };

  enum class Step {
    Paint,   // not still for long enough (or too big to keep): paint it as usual
    Record,  // still long enough: paint its samples into StartRecording's frame, then
             // FinishRecording and Lay
    Lay,     // kept: Lay it
  };

  // Where a draw is recorded: a scratch frame of the frame's size, rows from the bottom, and the
  // list of runs the draw covers (every pixel of a run is written, clear ones too).
  struct Recording {
    Color32* pixels;
    std::vector<RowSpan>* spans;
  };

  // At most maxScreens frames' worth of samples are kept at once. A draw is recorded once it has
  // stood still this many frames running (the frame that records it being the last of them), so
  // what moves now and then (a walk, a picture refreshed every other frame) is painted, not
  // recorded and dropped again.
  // A frame's recordings stop once they have covered recordScreens screens (after the first).
  static constexpr int STILL_FRAMES = 3;
  static constexpr double RECORD_SCREENS = 0.5;
  explicit DrawCache(int maxScreens = 4, int stillFrames = STILL_FRAMES, double recordScreens = RECORD_SCREENS)
      : maxScreens_(maxScreens), stillFrames_(stillFrames < 1 ? 1 : stillFrames), recordScreens_(recordScreens) {}

  // Ends a composed frame: draws not considered in it are forgotten.
  void EndFrame();

  // What the painter does with this draw, which stays the current one until the next call. A draw
  // is recorded the STILL_FRAMES-th frame running it is seen, or at once with recordAtOnce (for
  // draws whose key changes only now and then, such as a material's values, never with motion).
  // A frame records draws covering RECORD_SCREENS screens at most (the first one whatever its
  // size); the rest are painted and recorded in the frames after, so a scene that comes to rest
  // all at once (every scene's start) spreads the cost of recording it over a few frames.
  Step Consider(const Key& key, bool recordAtOnce = false);
  Recording StartRecording(int frameWidth, int frameHeight);
  // Makes the scratch frame that recordings of frames of this size paint into, the frame kept for
  // LayLeading, and storage for a screen's worth of samples, written through once so its memory
  // is there: done when a scene loads, so that no frame pays for it.
  void Reserve(int frameWidth, int frameHeight);
  void FinishRecording();
  // Lays the current draw's samples over the frame (of the key's size).
  void Lay(std::span<Color32> frame) const;
  // Lay for the draws a frame opens with (a painter's quads, one after another from the first,
  // which covers the whole frame opaquely). When the same kept draws opened the last two frames,
  // the frame they make is kept too (a frame's worth made by Reserve, none without it): the
  // first of them copies it whole and the rest are only checked off, so a frame whose backdrop
  // and still layers do not change lays them with one copy. Whatever else is drawn or laid
  // first calls Settle.
  void LayLeading(std::span<Color32> frame);
  // Before anything other than LayLeading touches the frame: if the frame holds the kept leading
  // frame ahead of the draws checked off so far, it is put back to what those draws make (the
  // first one laid again, which covers everything, then the others); the frame's leading draws
  // end here.
  void Settle();

  // What is kept now, and how many draws were laid from samples since the cache was made.
  std::size_t KeptDraws() const;
  std::size_t KeptPixels() const { return keptPixels_; }
  std::int64_t DrawsLaid() const { return drawsLaid_; }
  // The memory the cache holds: its samples and runs (kept or spare) and its scratch frame.
  std::size_t StorageBytes() const;

 private:
  // Copy and Blend lay count samples; Fill lays one sample over count pixels (a stretch of one
  // colour: a fog, a flat backdrop), blended as one colour.
  enum class RunKind : std::uint8_t { Copy, Blend, Fill };
  // count pixels from frame index at, their samples from index sample on.
  struct Run {
    std::uint32_t at;
    std::uint32_t count;
    std::uint32_t sample;
    RunKind kind;
  };
  // A slot of the cache. A draw forgotten leaves its slot free with its storage, so a draw that
  // comes and goes (an animation's frames) records into storage that is already there.
  struct Entry {
    Key key;
    bool whole = false;  // its runs cover every pixel of the frame and nothing shows through them
    std::uint64_t lastFrame = 0;
    int framesSeen = 0;  // running, up to this one
    bool used = false;
    bool recorded = false;
    bool tooBig = false;
    std::vector<Run> runs;
    std::vector<Color32> samples;
  };

  static std::uint64_t Hash(const Key& key);
  void LayEntry(std::size_t index, std::span<Color32> frame) const;
  // A frame holding the kept leading frame ahead of its draws goes back to what the draws
  // checked off so far make.
  void PutBack();
  // The frame's leading draws have ended with the frame as they made it.
  void EndLeading();
  // Whether this frame's recordings leave room for one more.
  bool MayRecord() const;
  // How many samples may be kept: maxScreens_ frames' worth.
  std::size_t Room() const;

  std::vector<Entry> entries_;
  std::size_t current_ = 0;
  std::vector<Color32> scratch_;
  // A screen's worth of sample storage made (and written through) by Reserve, which the first
  // recording that needs that much takes (the backdrop a scene starts with).
  std::vector<Color32> spare_;
  std::vector<RowSpan> spans_;
  int scratchWidth_ = 0;
  std::uint64_t frame_ = 1;
  std::size_t keptPixels_ = 0;
  std::size_t screenPixels_ = 0;       // of the last recording's frame
  std::size_t recordedThisFrame_ = 0;  // pixels the recordings of this frame covered
  std::size_t sparePixels_ = 0;        // the storage free slots keep, in pixels
  int maxScreens_;
  int stillFrames_;
  double recordScreens_;
  mutable std::int64_t drawsLaid_ = 0;
  // The frame's leading draws (LayLeading): their keys and entries this frame and last frame,
  // the kept frame they made (leadingPixels_, made by Reserve, valid for leadingKept_), and,
  // while the frame holds it ahead of them, how many have been checked off.
  bool leading_ = true;
  bool ahead_ = false;
  bool leadingKeptValid_ = false;
  std::size_t checked_ = 0;
  std::span<Color32> leadingFrame_;
  std::vector<Key> leadingKeys_, lastLeadingKeys_, leadingKept_;
  std::vector<std::size_t> leadingEntries_;
  std::vector<Color32> leadingPixels_;
};

}  // namespace quillow
