/*
 * Keeps two pictures for each texture, the CPU-side pixels that writers change and the uploaded
 * ones that are drawn, and brings the second up to date in Apply. An upload of changed, unlent
 * pixels turns both into one buffer: shared_ is set, pixels_ is empty and reads go through Cpu().
 * A later write therefore calls Own(), or replaces pixels_ whole and clears shared_. Once
 * MutablePixels has lent a span, two buffers are kept and uploads copy between them. shared_ and
 * lent_ are never both set.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/World.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderStats.h"

namespace quillow {
namespace {

std::atomic<std::int64_t> totalApplies{0};
// Serials start at 1, because 0 means never uploaded. Relaxed order is enough: all that matters is
// that no two uploads draw the same number.
std::atomic<std::uint64_t> uploadSerials{0};

int ClampSide(int side) { return std::clamp(side, 0, Texture::MAX_SIDE); }

// size must be above 0, so callers rule out an empty picture first. For i = -1 and size 4, Repeat
// takes -1 % 4 = -1 up to 3, while Clamp gives 0.
int Wrap(int i, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
  const int m = i % size;
  return m < 0 ? m + size : m;
}

void Warn(const std::string& message) {
  if (World* world = World::CurrentOrNull()) world->Log().Warning(message);
}

}  // namespace

Texture::Texture(int width, int height, bool mipChain, bool linear)
    : width_(ClampSide(width)), height_(ClampSide(height)), mipChain_(mipChain), linear_(linear) {
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
}

int Texture::MipmapCount() const {
  if (!mipChain_) return 1;
  const auto largest = static_cast<unsigned>(std::max({width_, height_, 1}));
  // One level for each halving of the longer side down to 1: 256 x 64 gives bit_width(256) = 9.
  // The 1 in the max makes an empty texture answer 1 rather than 0.
  return std::bit_width(largest);
}

// While shared_ is set pixels_ is empty, so indexing it without this copy would run outside it.
// The uploaded picture stays as it is for the screen and for readers.
void Texture::Own() {
  if (!shared_) return;
  pixels_ = *uploaded_;
  shared_ = false;
}

bool Texture::UploadHeldAlone() const {
  if (uploaded_.use_count() != 1) return false;
  // A reader on another thread that let go has finished reading: see its reads before writing.
  std::atomic_thread_fence(std::memory_order_acquire);
  return true;
}

// The copy carries the whole picture over because UploadChangedRows then overwrites only some of
// its rows. A reader keeps the old buffer through its own pointer.
std::vector<Color32>& Texture::WritableUpload() {
  if (!uploaded_) uploaded_ = std::make_shared<std::vector<Color32>>();
  else if (!UploadHeldAlone()) uploaded_ = std::make_shared<std::vector<Color32>>(*uploaded_);
  return *uploaded_;
}

void Texture::Edit(const std::function<void(std::span<Color32>)>& write, bool updateMipmaps) {
  if (shared_) {
    // Held by nobody else, the uploaded picture itself becomes the CPU-side one (the upload is
    // left empty until the Apply below, which follows before anything can draw it). A reader's
    // picture is copied and left as it is.
    if (UploadHeldAlone()) {
      // The emptied upload no longer matches in size, so the Apply below gives a picture with
      // pixels a new serial even if the writer changed nothing. In the copying branch an unchanged
      // picture keeps its serial.
      pixels_ = std::move(*uploaded_);
      uploaded_->clear();
    } else {
      pixels_ = *uploaded_;
    }
    shared_ = false;
  }
  write(std::span<Color32>(pixels_));
  Apply(updateMipmaps);
}

std::shared_ptr<const std::vector<Color32>> Texture::SharePixels() const {
  // The pointer handed out raises the use count, so UploadHeldAlone answers false and uploads
  // leave this buffer alone until the reader lets go.
  if (shared_) return uploaded_;
  return std::make_shared<const std::vector<Color32>>(pixels_);
}

std::span<Color32> Texture::MutablePixels() {
  Own();
  // Stays set through Reinitialize and further uploads; only AdoptPixels, LoadImage and
  // TakePixels, which replace the buffer or give it away, clear it.
  lent_ = true;
  return pixels_;
}

bool Texture::AdoptPixels(int width, int height, std::vector<Color32> pixels) {
  if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Warn("Texture.AdoptPixels: " + std::to_string(pixels.size()) + " pixels given for " + std::to_string(width) +
         " x " + std::to_string(height));
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  shared_ = false;
  lent_ = false;
  return true;
}

Color32 Texture::GetPixel(int x, int y) const {
  const std::vector<Color32>& pixels = Cpu();
  // This must come before Wrap, which in Repeat mode would divide by a size of 0.
  if (pixels.empty()) return {};
  return pixels[Index(Wrap(x, width_, wrapMode_), Wrap(y, height_, wrapMode_))];
}

void Texture::SetPixel(int x, int y, Color32 color) {
  // Unlike in GetPixel, coordinates are not wrapped. Testing before Own() keeps an ignored write
  // from costing a copy.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Own();
  pixels_[Index(x, y)] = color;
}

// Reads the CPU-side pixels, whatever the filter mode. With width 4, u = 0.5 gives fx = 1.5, an
// even blend of columns 1 and 2; u = 0 gives fx = -0.5, so x0 = -1 and GetPixel wraps it to column
// 3 or clamps it to 0.
Color Texture::GetPixelBilinear(float u, float v) const {
  if (Cpu().empty()) return Color::Clear();
  const float fx = u * width_ - 0.5f;
  const float fy = v * height_ - 0.5f;
  const float x0f = std::floor(fx);
  const float y0f = std::floor(fy);
  const float tx = fx - x0f;
  const float ty = fy - y0f;
  const int x0 = static_cast<int>(x0f);
  const int y0 = static_cast<int>(y0f);
  const Color c00 = GetPixel(x0, y0).ToColor();
  const Color c10 = GetPixel(x0 + 1, y0).ToColor();
  const Color c01 = GetPixel(x0, y0 + 1).ToColor();
  const Color c11 = GetPixel(x0 + 1, y0 + 1).ToColor();
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

std::vector<Color32> Texture::GetPixels32() const { return Cpu(); }

bool Texture::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != Cpu().size()) {
    Warn("Texture.SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a texture of " +
         std::to_string(width_) + " x " + std::to_string(height_));
    return false;
  }
  if (shared_) {
    // Every pixel is replaced: nothing of the uploaded ones needs copying first.
    pixels_.assign(pixels.begin(), pixels.end());
    shared_ = false;
    return true;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

bool Texture::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  // Comparing with width_ - x avoids the sum x + blockWidth, which could overflow int. In a
  // texture 8 wide, x = 6 leaves room for a block of 2.
  const bool inside =
      x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && blockWidth <= width_ - x && blockHeight <= height_ - y;
  if (!inside || pixels.size() != static_cast<std::size_t>(blockWidth) * blockHeight) {
    Warn("Texture.SetPixels32: block " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) + " at (" +
         std::to_string(x) + ", " + std::to_string(y) + ") does not fit the texture or the " +
         std::to_string(pixels.size()) + " pixels given");
    return false;
  }
  Own();
  for (int row = 0; row < blockHeight; ++row) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth;
    std::copy(from, from + blockWidth, pixels_.begin() + static_cast<std::ptrdiff_t>(Index(x, y + row)));
  }
  return true;
}

std::vector<Color> Texture::GetPixels() const {
  const std::vector<Color32>& cpu = Cpu();
  std::vector<Color> out(cpu.size());
  std::transform(cpu.begin(), cpu.end(), out.begin(), [](Color32 c) { return c.ToColor(); });
  return out;
}

bool Texture::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != Cpu().size()) {
    Warn("Texture.SetPixels: " + std::to_string(pixels.size()) + " pixels given for a texture of " +
         std::to_string(width_) + " x " + std::to_string(height_));
    return false;
  }
  // Needed although every pixel is replaced: it gives pixels_ its full size, and the transform
  // writes into existing elements only.
  Own();
  std::transform(pixels.begin(), pixels.end(), pixels_.begin(), [](const Color& c) { return Color32::FromColor(c); });
  return true;
}

std::vector<Color32> Texture::TakePixels() {
  std::vector<Color32> out = shared_ ? *uploaded_ : std::move(pixels_);
  pixels_ = {};
  width_ = height_ = 0;
  shared_ = lent_ = false;
  return out;
}

void Texture::Reinitialize(int width, int height) {
  width_ = ClampSide(width);
  height_ = ClampSide(height);
  shared_ = false;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
}

void Texture::Apply(bool /*updateMipmaps*/) {
  // A picture uploaded again unchanged (a texture refreshed every frame with the same pixels)
  // keeps its serial, so what was drawn from it may be reused.
  // Shared pixels have not been written since the upload. Otherwise, a picture of the last
  // upload's size is compared row by row: unchanged, it keeps its serial; changed, only the rows
  // from the first changed one to the last are copied and their tiles worked out again.
  if (shared_) {
    CountUpload();
    return;
  }
  // For a lent texture of unchanged size this does the whole upload, count included. What goes on
  // from here is unlent, resized, without columns or never uploaded.
  if (UploadChangedRows(0, height_ - 1)) return;
  const bool same = uploadSerial_ != 0 && uploaded_ && uploadedWidth_ == width_ && uploadedHeight_ == height_ &&
                    uploaded_->size() == pixels_.size() &&
                    std::memcmp(uploaded_->data(), pixels_.data(), pixels_.size() * sizeof(Color32)) == 0;
  if (!same) {
    // Pixels nobody may write through behind the texture's back become the uploaded picture
    // itself (one copy); lent ones are copied, so later writes reach the screen only with the
    // next upload.
    if (lent_) {
      WritableUpload().assign(pixels_.begin(), pixels_.end());
    } else {
      if (uploaded_ && UploadHeldAlone()) *uploaded_ = std::move(pixels_);
      else uploaded_ = std::make_shared<std::vector<Color32>>(std::move(pixels_));
      pixels_ = {};
      shared_ = true;
    }
    const std::vector<Color32>& uploaded = *uploaded_;
    uploadedWidth_ = width_;
    uploadedHeight_ = height_;
    uploadedOpaque_ =
        !uploaded.empty() && std::all_of(uploaded.begin(), uploaded.end(), [](const Color32& c) { return c.a == 255; });
    if (uploadedOpaque_) uploadedTiles_.Reset();
    else uploadedTiles_.Recompute(uploaded, width_, height_);
    uploadSerial_ = uploadSerials.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  CountUpload();
}

void Texture::ApplyRows(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  if (shared_) {
    CountUpload();
    return;
  }
  // Rows are cut to the picture, so -2..20 with height 8 becomes 0..7. If the texture is not lent
  // or its size changed, the named rows are ignored and Apply handles the whole picture.
  if (!UploadChangedRows(std::max(0, firstRow), std::min(height_ - 1, lastRow), firstColumn, lastColumn)) Apply();
}

bool Texture::UploadChangedRows(int from, int to, int firstColumn, int lastColumn) {
  if (!(uploadSerial_ != 0 && lent_ && uploaded_ && uploadedWidth_ == width_ && uploadedHeight_ == height_ &&
        uploaded_->size() == pixels_.size() && width_ > 0))
    return false;
  // Only the named columns of each row are compared and copied (the rest is as uploaded).
  const int left = std::clamp(firstColumn, 0, width_ - 1), right = std::clamp(lastColumn, left, width_ - 1);
  const auto spanBytes = static_cast<std::size_t>(right - left + 1) * sizeof(Color32);
  const auto rowDiffers = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + left;
    return std::memcmp(uploaded_->data() + at, pixels_.data() + at, spanBytes) != 0;
  };
  // Trims equal rows from both ends. If rows 3 and 7 of 0..9 differ, first = 3 and last = 7, and
  // rows 4 to 6 are copied along with them. An empty range counts as unchanged.
  int first = from;
  while (first <= to && !rowDiffers(first)) ++first;
  if (first > to) {
    CountUpload();
    return true;
  }
  int last = to;
  while (last > first && !rowDiffers(last)) --last;
  const std::size_t begin = static_cast<std::size_t>(first) * static_cast<std::size_t>(width_);
  const std::size_t end = static_cast<std::size_t>(last + 1) * static_cast<std::size_t>(width_);
  // Asked for only after a difference is found, so an unchanged upload never copies a buffer that
  // a reader holds.
  std::vector<Color32>& uploaded = WritableUpload();
  for (int y = first; y <= last; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + left;
    std::memcpy(static_cast<void*>(uploaded.data() + at), pixels_.data() + at, spanBytes);
  }
  // Opaque before: only the copied rows can have changed that. Not opaque before: a pixel that
  // is not opaque is soon found.
  const auto opaque = [](const Color32& c) { return c.a == 255; };
  uploadedOpaque_ = uploadedOpaque_ ? std::all_of(uploaded.begin() + static_cast<std::ptrdiff_t>(begin),
                                                  uploaded.begin() + static_cast<std::ptrdiff_t>(end), opaque)
                                    : std::all_of(uploaded.begin(), uploaded.end(), opaque);
  if (uploadedOpaque_) uploadedTiles_.Reset();
  else uploadedTiles_.RecomputeRows(uploaded, width_, height_, first, last, firstColumn, lastColumn);
  uploadSerial_ = uploadSerials.fetch_add(1, std::memory_order_relaxed) + 1;
  CountUpload();
  return true;
}

// Runs once for each Apply or ApplyRows call, also when nothing changed. Without a current world
// only the texture's own and the process-wide counts grow.
void Texture::CountUpload() {
  ++applyCount_;
  totalApplies.fetch_add(1, std::memory_order_relaxed);
  if (World* world = World::CurrentOrNull()) ++world->Get<RenderStats>().textureUploads;
}

std::int64_t Texture::TotalApplyCount() { return totalApplies.load(std::memory_order_relaxed); }

bool Texture::LoadImage(std::span<const std::uint8_t> data) {
  DecodedImage image = ImageCodec::Decode(data, MAX_SIDE);
  if (!image.Ok()) {
    Warn("Texture.LoadImage: could not decode the image (" + image.error + ")" +
         (name_.empty() ? "" : " into \"" + name_ + "\""));
    return false;
  }
  width_ = image.width;
  height_ = image.height;
  pixels_ = std::move(image.pixels);
  shared_ = false;
  lent_ = false;
  // Loading the same image again over an unchanged upload keeps the serial, because Apply finds
  // the pixels equal.
  Apply();
  return true;
}

// Encodes the CPU-side pixels, so writes not yet uploaded are included.
std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
  return ImageCodec::EncodeJpeg(Cpu(), width_, height_, quality);
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const { return ImageCodec::EncodePng(Cpu(), width_, height_); }

}  // namespace quillow
