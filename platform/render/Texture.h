#pragma once
// A picture of 8-bit RGBA pixels, row by row from the bottom (pixel (0, 0) is the lower left).
// Pixels are written on the CPU side; Apply() uploads them, and only what was uploaded is drawn
// on the screen, so a texture changed without Apply still shows its previous picture.
// Held as std::shared_ptr<Texture>; a texture lives as long as someone holds it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/AlphaTiles.h"
#include "platform/render/Color32.h"

namespace quillow {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
 public:
  // Sides beyond this are brought down to it (and negative sides to 0).
  static constexpr int MAX_SIDE = 16384;

  // A texture starts fully transparent black: (0, 0, 0, 0) everywhere.
  Texture(int width, int height, bool mipChain = true, bool linear = false);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Mipmaps are a flag for the upload; the software renderer always samples the full picture.
  bool HasMipmaps() const { return mipChain_; }
  int MipmapCount() const;
  // Pixels hold linear values rather than sRGB ones.
  bool IsLinear() const { return linear_; }

  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  // Coordinates outside the texture repeat or clamp by the wrap mode. An empty texture reads
  // (0, 0, 0, 0).
  Color32 GetPixel(int x, int y) const;
  // Writes outside the texture are ignored.
  void SetPixel(int x, int y, Color32 color);
  // The filtered colour at texture coordinates u, v in 0..1 (texel centres at (i + 0.5) / size).
  Color GetPixelBilinear(float u, float v) const;

  // A copy of all pixels, row by row from the bottom.
  std::vector<Color32> GetPixels32() const;
  // Replaces all pixels; the array must hold exactly Width() × Height() entries, otherwise the
  // texture stays as it was and the call answers false.
  bool SetPixels32(std::span<const Color32> pixels);
  // Replaces a block whose lower-left corner is (x, y); the block must lie inside the texture
  // and the array hold blockWidth × blockHeight entries, row by row from the bottom.
  bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  // The same with float colours (quantised like Color32::FromColor).
  std::vector<Color> GetPixels() const;
  bool SetPixels(std::span<const Color> pixels);

  // The CPU-side pixels themselves, for code that walks every pixel without a copy. Until they
  // are written again after an upload they are the uploaded pixels themselves (a texture keeps
  // one copy of a picture that is not changed after its upload).
  std::span<const Color32> Pixels() const { return Cpu(); }
  // For writing: the texture keeps its own CPU-side copy from here on (the span may be kept and
  // written through later: every upload then copies).
  std::span<Color32> MutablePixels();
  // Writes the CPU-side pixels in place, then uploads them (Apply): a picture that is shared with
  // its upload is handed to the writer rather than copied, so it is kept once throughout. The
  // writer must not keep the span.
  void Edit(const std::function<void(std::span<Color32>)>& write, bool updateMipmaps = true);
  // The CPU-side pixels as they stand now, for a reader on another thread: while they are the
  // uploaded ones they are shared, not copied (a later write gives the texture a copy of its own
  // and leaves these as they were); otherwise a copy.
  std::shared_ptr<const std::vector<Color32>> SharePixels() const;
  // Takes these pixels, width × height of them, as its own (no copy): false and unchanged when
  // the count does not match or a side is out of range.
  bool AdoptPixels(int width, int height, std::vector<Color32> pixels);

  // Hands the CPU-side pixels over (moved while they are the texture's own, else copied) and
  // leaves the texture empty, 0 x 0; what was uploaded stays uploaded.
  std::vector<Color32> TakePixels();

  // New size; every pixel becomes (0, 0, 0, 0). Sizes are brought into 0..MAX_SIDE.
  void Reinitialize(int width, int height);

  // Uploads the CPU-side pixels: from now on the screen shows them. Counted on the texture, in
  // the current world's RenderStats and in a process-wide total.
  void Apply(bool updateMipmaps = true);
  // Apply for a writer that knows which rows it may have changed since the last upload (the
  // rows outside are taken as they were uploaded): only those are compared and copied. A writer
  // that also knows the columns (the pixels outside them in those rows unchanged) names them,
  // and only their alpha tiles are worked out again.
  void ApplyRows(int firstRow, int lastRow, int firstColumn = 0, int lastColumn = MAX_SIDE);
  std::int64_t ApplyCount() const { return applyCount_; }
  static std::int64_t TotalApplyCount();
  // Names the picture of the last upload: an upload that changes the picture (its size or any
  // pixel) gets a serial no texture of the process had before, so two equal serials mean the same
  // pixels; an upload of the same picture again keeps it. 0 before the first upload.
  std::uint64_t UploadSerial() const { return uploadSerial_; }
  // What was uploaded last: what the screen shows. Empty until the first upload.
  std::span<const Color32> UploadedPixels() const {
    return uploaded_ ? std::span<const Color32>(*uploaded_) : std::span<const Color32>();
  }
  int UploadedWidth() const { return uploadedWidth_; }
  int UploadedHeight() const { return uploadedHeight_; }
  // Every uploaded pixel has alpha 255, so drawing the texture untinted hides what lies under
  // it (the compositor then skips blending, and clearing under a backdrop that fills the screen).
  bool UploadedIsOpaque() const { return uploadedOpaque_; }
  // The uploaded picture's wholly clear and wholly opaque blocks; empty for an opaque picture
  // (UploadedIsOpaque says all there is to say) and before the first upload.
  const AlphaTiles& UploadedAlphaTiles() const { return uploadedTiles_; }

  // Decodes a PNG or JPEG image into the texture, which takes the image's size, and uploads it.
  // Data that is not a readable image leaves the texture exactly as it was and answers false
  // (logged as a warning in the current world).
  bool LoadImage(std::span<const std::uint8_t> data);
  // JPEG of the pixels (alpha dropped), quality 1..100; empty for an empty texture or a failure.
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
  // PNG with alpha; empty for an empty texture or a failure.
  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  // The CPU-side pixels as they stand (the uploaded ones while they are shared).
  const std::vector<Color32>& Cpu() const { return shared_ ? *uploaded_ : pixels_; }
  // Before a write: a CPU-side copy of its own.
  void Own();
  void CountUpload();
  // No reader shares the uploaded pixels (SharePixels): they may be written in place.
  bool UploadHeldAlone() const;
  // The uploaded pixels, to be written over: a copy of their own first while a reader shares
  // them (SharePixels).
  std::vector<Color32>& WritableUpload();
  // For a lent texture of the last upload's size: uploads what changed in rows from..to and
  // answers true; false when it does not apply.
  bool UploadChangedRows(int from, int to, int firstColumn = 0, int lastColumn = MAX_SIDE);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  bool mipChain_;
  bool linear_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  std::vector<Color32> pixels_;
  // Shared with readers on other threads (SharePixels), which never write it: it is written in
  // place only while the texture holds it alone.
  std::shared_ptr<std::vector<Color32>> uploaded_;
  // The CPU-side pixels are uploaded_ (pixels_ is empty): nothing was written since the upload.
  bool shared_ = false;
  // MutablePixels handed out a span that may be written through at any time: uploads copy.
  bool lent_ = false;
  int uploadedWidth_ = 0;
  int uploadedHeight_ = 0;
  bool uploadedOpaque_ = false;
  AlphaTiles uploadedTiles_;
  std::int64_t applyCount_ = 0;
  std::uint64_t uploadSerial_ = 0;
};

}  // namespace quillow
