#include "platform/render/DrawCache.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/render/Material.h"
#include "platform/render/PixelBlend.h"

namespace quillow {
namespace {

// Samples are sorted into runs this many pixels at a time: a group all clear is skipped, one all
// opaque is copied, any other is blended.
constexpr int GROUP = 8;
// The fewest pixels of one colour kept as a fill.
constexpr int FILL_LEAST = 64;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

#if defined(QUILLOW_BLEND_AVX2)
// Whether the 32 pixels at row are all clear (0), or all opaque with the last group of GROUP not
// one colour (1), or anything else (2: sorted group by group). In the second case each group
// is a copy: a group of one colour starts a fill only if FILL_LEAST pixels from it on are that
// colour, and those take in the last group; one going on with a fill before it is looked for
// before.
[[gnu::target("avx2")]] int SortThirtyTwo(const Color32* row) {
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  __m256i any = _mm256_setzero_si256(), all = alphaMask, v = any;
  for (int k = 0; k < 4; ++k) {
    v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + k * GROUP));
    const __m256i alpha = _mm256_and_si256(v, alphaMask);
    any = _mm256_or_si256(any, alpha);
    all = _mm256_and_si256(all, alpha);
  }
  if (_mm256_testz_si256(any, any)) return 0;
  const bool lastEven =
      _mm256_movemask_epi8(_mm256_cmpeq_epi32(v, _mm256_permutevar8x32_epi32(v, _mm256_setzero_si256()))) == -1;
  if (!lastEven && _mm256_movemask_epi8(_mm256_cmpeq_epi32(all, alphaMask)) == -1) return 1;
  return 2;
}

// How many of the count pixels at row, in whole groups, are the colour (a multiple of GROUP).
[[gnu::target("avx2")]] int GroupsOfColour(const Color32* row, int count, Color32 colour) {
  const __m256i lanes = _mm256_set1_epi32(std::bit_cast<int>(colour));
  int n = 0;
  for (; n + GROUP <= count; n += GROUP) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + n));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(v, lanes)) != -1) break;
  }
  return n;
}
#endif

}  // namespace

DrawCache::Key DrawCache::MakeKey(std::uint64_t pictureSerial, const glm::mat3& unitToScreen, const Rect& texRect,
                                  const std::array<int, 4>& tint, bool bilinear, int frameWidth, int frameHeight) {
  Key key;
  key.pictureSerial = pictureSerial;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      key.placement[column * 3 + row] = std::bit_cast<std::uint32_t>(unitToScreen[column][row]);
  key.placement[9] = std::bit_cast<std::uint32_t>(texRect.x);
  key.placement[10] = std::bit_cast<std::uint32_t>(texRect.y);
  key.placement[11] = std::bit_cast<std::uint32_t>(texRect.width);
  key.placement[12] = std::bit_cast<std::uint32_t>(texRect.height);
  key.tint = tint;
  key.frameWidth = frameWidth;
  key.frameHeight = frameHeight;
  key.bilinear = bilinear;
  key.hash = Hash(key);
  return key;
}

DrawCache::Key DrawCache::MakeMaterialKey(std::uint64_t pictureSerial, const glm::mat3& unitToScreen, int filterMode,
                                          int wrapMode, const Color& tint, int frameWidth, int frameHeight) {
  Key key;
  key.pictureSerial = pictureSerial;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      key.placement[column * 3 + row] = std::bit_cast<std::uint32_t>(unitToScreen[column][row]);
  key.placement[9] = static_cast<std::uint32_t>(filterMode);
  key.placement[10] = static_cast<std::uint32_t>(wrapMode);
  key.tint = {std::bit_cast<int>(tint.r), std::bit_cast<int>(tint.g), std::bit_cast<int>(tint.b),
              std::bit_cast<int>(tint.a)};
  key.frameWidth = frameWidth;
  key.frameHeight = frameHeight;
  key.materialQuad = true;
  key.hash = Hash(key);
  return key;
}

std::optional<DrawCache::Key> DrawCache::MakeProgramKey(const Material& material, const glm::mat3& unitToScreen,
                                                        int frameWidth, int frameHeight) {
  Key key;
  key.pictureSerial = material.ValuesSerial();
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      key.placement[column * 3 + row] = std::bit_cast<std::uint32_t>(unitToScreen[column][row]);
  std::size_t textures = 0;
  bool fits = true;
  material.VisitTextures([&](const Texture* texture) {
    if (textures == key.textureSerials.size()) {
      fits = false;
      return;
    }
    // The picture, and how a sampler made from the texture reads it.
    key.textureSerials[textures] = texture ? texture->UploadSerial() : 0;
    key.placement[9 + textures] = texture ? 1u + static_cast<std::uint32_t>(texture->GetFilterMode()) * 4u +
                                                static_cast<std::uint32_t>(texture->WrapMode())
                                          : 0u;
    ++textures;
  });
  if (!fits) return std::nullopt;
  key.frameWidth = frameWidth;
  key.frameHeight = frameHeight;
  key.programQuad = true;
  key.hash = Hash(key);
  return key;
}

// Leaves out key.hash itself, so the key makers call it once the other fields are set. A field
// added to Key but not mixed in here still counts in the full comparison, only with more
// collisions.
std::uint64_t DrawCache::Hash(const Key& key) {
  std::uint64_t hash = Mix(0, key.pictureSerial);
  for (std::uint64_t serial : key.textureSerials) hash = Mix(hash, serial);
  for (std::uint32_t bits : key.placement) hash = Mix(hash, bits);
  for (int channel : key.tint) hash = Mix(hash, static_cast<std::uint32_t>(channel));
  hash = Mix(hash, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.frameWidth)) << 32) |
                       static_cast<std::uint32_t>(key.frameHeight));
  return Mix(hash, (key.bilinear ? 1u : 0u) | (key.materialQuad ? 2u : 0u) | (key.programQuad ? 4u : 0u));
}

DrawCache::Step DrawCache::Consider(const Key& key, bool recordAtOnce) {
  std::size_t free = entries_.size();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.used) {
      if (free == entries_.size()) free = i;
      continue;
    }
    if (entry.key.hash != key.hash || !(entry.key == key)) continue;
    current_ = i;
    if (entry.lastFrame < frame_) ++entry.framesSeen;
    entry.lastFrame = frame_;
    if (entry.recorded) return Step::Lay;
    if (entry.tooBig || !(entry.framesSeen >= stillFrames_ || recordAtOnce) || !MayRecord()) return Step::Paint;
    return Step::Record;
  }
  if (free == entries_.size()) entries_.emplace_back();
  Entry& entry = entries_[free];
  sparePixels_ -= entry.samples.capacity();
  entry.key = key;
  entry.lastFrame = frame_;
  entry.framesSeen = 1;
  entry.used = true;
  entry.recorded = entry.tooBig = false;
  current_ = free;
  return (recordAtOnce || stillFrames_ <= 1) && MayRecord() ? Step::Record : Step::Paint;
}

bool DrawCache::MayRecord() const {
  return recordedThisFrame_ == 0 ||
         static_cast<double>(recordedThisFrame_) < static_cast<double>(screenPixels_) * recordScreens_;
}

void DrawCache::Reserve(int frameWidth, int frameHeight) {
  const std::size_t pixels =
      static_cast<std::size_t>(std::max(0, frameWidth)) * static_cast<std::size_t>(std::max(0, frameHeight));
  // resize writes every new pixel, which brings its pages in.
  if (scratch_.size() < pixels) scratch_.resize(pixels);
  if (leadingPixels_.size() < pixels) leadingPixels_.resize(pixels);
  if (spare_.capacity() < pixels) {
    spare_.resize(pixels);
    spare_.clear();
  }
  spans_.reserve(static_cast<std::size_t>(std::max(0, frameHeight)) * 4);
}

DrawCache::Recording DrawCache::StartRecording(int frameWidth, int frameHeight) {
  const std::size_t pixels =
      static_cast<std::size_t>(std::max(0, frameWidth)) * static_cast<std::size_t>(std::max(0, frameHeight));
  if (scratch_.size() < pixels) scratch_.resize(pixels);
  scratchWidth_ = frameWidth;
  screenPixels_ = pixels;
  spans_.clear();
  return {scratch_.data(), &spans_};
}

void DrawCache::FinishRecording() {
  Entry& entry = entries_[current_];
  entry.runs.clear();
  entry.samples.clear();
  const auto width = static_cast<std::size_t>(scratchWidth_);
  // The runs first, their samples copied afterwards in one go each (a run's samples lie one after
  // the other in the scratch frame, at the run's own frame index). Until then a fill's sample
  // field holds its colour.
  const auto add = [&](RunKind kind, std::uint32_t at, int count, Color32 first) {
    Run* last = entry.runs.empty() ? nullptr : &entry.runs.back();
    const auto colour = std::bit_cast<std::uint32_t>(first);
    if (last && last->kind == kind && last->at + last->count == at &&
        (kind != RunKind::Fill || last->sample == colour)) {
      last->count += static_cast<std::uint32_t>(count);
      return;
    }
    entry.runs.push_back({at, static_cast<std::uint32_t>(count), kind == RunKind::Fill ? colour : 0u, kind});
  };
#if defined(QUILLOW_BLEND_AVX2)
  const bool avx2 = CpuHasAvx2();
#endif
  for (const RowSpan& span : spans_) {
    const Color32* row = scratch_.data() + static_cast<std::size_t>(span.y) * width;
    int colourEnd = -1;
    Color32 colourOf;
    for (int x = span.x0; x <= span.x1; x += GROUP) {
#if defined(QUILLOW_BLEND_AVX2)
      // A fill goes on over every whole group of its colour that follows it (each of them would
      // be even and go on with it).
      if (avx2 && !entry.runs.empty() && entry.runs.back().kind == RunKind::Fill &&
          entry.runs.back().at + entry.runs.back().count ==
              static_cast<std::size_t>(span.y) * width + static_cast<std::size_t>(x)) {
        const int n = GroupsOfColour(row + x, span.x1 - x + 1, std::bit_cast<Color32>(entry.runs.back().sample));
        if (n > 0) {
          entry.runs.back().count += static_cast<std::uint32_t>(n);
          x += n - GROUP;
          continue;
        }
      }
      // Four groups at once where they are all clear, or all copies: what the groups one by one
      // come to.
      if (avx2 && x + 4 * GROUP - 1 <= span.x1) {
        const int sorted = SortThirtyTwo(row + x);
        if (sorted == 0) {
          x += 3 * GROUP;
          continue;
        }
        if (sorted == 1) {
          add(RunKind::Copy,
              static_cast<std::uint32_t>(static_cast<std::size_t>(span.y) * width + static_cast<std::size_t>(x)),
              4 * GROUP, row[x]);
          x += 3 * GROUP;
          continue;
        }
      }
#endif
      const int count = std::min(GROUP, span.x1 - x + 1);
      bool clear = true, opaque = true, even = true;
#if defined(__SSE2__)
      if (count == GROUP) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4));
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i alphaA = _mm_and_si128(a, alphaMask), alphaB = _mm_and_si128(b, alphaMask);
        clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(alphaA, alphaB), _mm_setzero_si128())) == 0xFFFF;
        opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(alphaA, alphaB), alphaMask)) == 0xFFFF;
        const __m128i first = _mm_shuffle_epi32(a, 0);
        even = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(a, first), _mm_cmpeq_epi32(b, first))) == 0xFFFF;
      } else
#endif
      {
        for (int k = 0; k < count; ++k) {
          clear = clear && row[x + k].a == 0;
          opaque = opaque && row[x + k].a == 255;
          even = even && row[x + k] == row[x];
        }
      }
      if (clear) continue;
      const auto at =
          static_cast<std::uint32_t>(static_cast<std::size_t>(span.y) * width + static_cast<std::size_t>(x));
      // A fill pays off over a long stretch only (a short one costs a run of its own): one goes
      // on while its colour does, and starts where FILL_LEAST pixels are that colour.
      if (even) {
        const Run* last = entry.runs.empty() ? nullptr : &entry.runs.back();
        const bool goesOn = last && last->kind == RunKind::Fill && last->at + last->count == at &&
                            last->sample == std::bit_cast<std::uint32_t>(row[x]);
        bool fill = false;
        // Where the colour's stretch ends is looked for once, not again from each of its groups.
        if (!goesOn && !(x < colourEnd && row[x] == colourOf)) {
          const int limit = std::min(span.x1 + 1, x + FILL_LEAST);
          int end = x + count;
          while (end < limit && row[end] == row[x]) ++end;
          fill = end >= x + FILL_LEAST;
          colourOf = row[x];
          colourEnd = fill ? -1 : end;  // a stretch found to end short of FILL_LEAST pixels
        }
        even = goesOn || fill;
      }
      add(even ? RunKind::Fill : opaque ? RunKind::Copy : RunKind::Blend, at, count, row[x]);
    }
    recordedThisFrame_ += static_cast<std::size_t>(span.x1 - span.x0 + 1);
  }
  std::size_t samples = 0;
  for (const Run& run : entry.runs) samples += run.kind == RunKind::Fill ? 1 : run.count;
  if (entry.samples.capacity() < samples && spare_.capacity() >= samples && 2 * samples >= spare_.capacity())
    entry.samples.swap(spare_);
  // Appended run by run rather than made at once and written over (that would write them twice).
  entry.samples.reserve(samples);
  for (Run& run : entry.runs) {
    const auto next = static_cast<std::uint32_t>(entry.samples.size());
    if (run.kind == RunKind::Fill) entry.samples.push_back(std::bit_cast<Color32>(run.sample));
    else entry.samples.insert(entry.samples.end(), scratch_.data() + run.at, scratch_.data() + run.at + run.count);
    run.sample = next;
  }
  if (entry.samples.capacity() > 2 * entry.samples.size() + 1024) entry.samples.shrink_to_fit();
  entry.recorded = true;
  // Whole: one run after another from the frame's first pixel to its last, none blended and no
  // fill that shows what is under it.
  std::size_t covered = 0;
  entry.whole = true;
  for (const Run& run : entry.runs) {
    if (run.at != covered || run.kind == RunKind::Blend ||
        (run.kind == RunKind::Fill && entry.samples[run.sample].a != 255)) {
      entry.whole = false;
      break;
    }
    covered += run.count;
  }
  entry.whole = entry.whole && covered == static_cast<std::size_t>(entry.key.frameWidth) * entry.key.frameHeight;
  keptPixels_ += entry.samples.size();
  // Laid in this frame all the same; let go of at its end.
  if (keptPixels_ > Room()) entry.tooBig = true;
}

// For a 1920 by 1080 recording and 4 screens this is 8294400 samples; before the first recording
// it is 0.
std::size_t DrawCache::Room() const { return screenPixels_ * static_cast<std::size_t>(std::max(0, maxScreens_)); }

void DrawCache::Lay(std::span<Color32> frame) const {
  ++drawsLaid_;
  LayEntry(current_, frame);
}

void DrawCache::LayLeading(std::span<Color32> frame) {
  const Entry& entry = entries_[current_];
  if (ahead_) {
    if (checked_ < leadingKept_.size() && entry.key == leadingKept_[checked_]) {
      ++drawsLaid_;
      leadingKeys_.push_back(entry.key);
      leadingEntries_.push_back(current_);
      if (++checked_ == leadingKept_.size()) ahead_ = false;  // the frame is as they make it
      return;
    }
    PutBack();
  }
  if (leading_ && leadingKeys_.empty()) {
    const std::size_t pixels = static_cast<std::size_t>(entry.key.frameWidth) * entry.key.frameHeight;
    if (!entry.whole || frame.size() != pixels) {
      leading_ = false;
    } else if (leadingKeptValid_ && !leadingKept_.empty() && entry.key == leadingKept_.front() &&
               leadingPixels_.size() >= pixels) {
      std::memcpy(static_cast<void*>(frame.data()), leadingPixels_.data(), pixels * sizeof(Color32));
      ++drawsLaid_;
      leadingFrame_ = frame;
      leadingKeys_.assign(1, entry.key);
      leadingEntries_.assign(1, current_);
      checked_ = 1;
      ahead_ = checked_ < leadingKept_.size();
      return;
    }
  }
  if (leading_) {
    leadingKeys_.push_back(entry.key);
    leadingEntries_.push_back(current_);
    leadingFrame_ = frame;
  }
  Lay(frame);
}

void DrawCache::PutBack() {
  if (!ahead_) return;
  // The first draw covers every pixel with what it lays, whatever lay there.
  ahead_ = false;
  for (std::size_t index : leadingEntries_) LayEntry(index, leadingFrame_);
  // What opens the frames has changed: kept again once it stands still.
  leadingKeptValid_ = false;
}

void DrawCache::Settle() {
  PutBack();
  if (leading_) EndLeading();
  leading_ = false;
}

void DrawCache::EndLeading() {
  // Kept once the same draws have opened two frames running (what changes now and then is not
  // copied out every frame), where Reserve made room for it (no frame is the first to touch it).
  if (leadingKeys_.size() >= 2 && leadingKeys_ == lastLeadingKeys_ &&
      !(leadingKeptValid_ && leadingKept_ == leadingKeys_)) {
    const std::size_t pixels = leadingFrame_.size();
    if (leadingPixels_.size() >= pixels) {
      std::memcpy(static_cast<void*>(leadingPixels_.data()), leadingFrame_.data(), pixels * sizeof(Color32));
      leadingKept_ = leadingKeys_;
      leadingKeptValid_ = true;
    }
  }
  std::swap(lastLeadingKeys_, leadingKeys_);
  leadingKeys_.clear();
}

void DrawCache::LayEntry(std::size_t index, std::span<Color32> frame) const {
  const Entry& entry = entries_[index];
  for (const Run& run : entry.runs) {
    if (static_cast<std::size_t>(run.at) + run.count > frame.size()) continue;
    Color32* dst = frame.data() + run.at;
    const Color32* src = entry.samples.data() + run.sample;
    if (run.kind == RunKind::Copy) std::memcpy(static_cast<void*>(dst), src, run.count * sizeof(Color32));
    else if (run.kind == RunKind::Fill) BlendColourRun(dst, run.count, *src);
    else BlendSampleRun(dst, src, run.count);
  }
}

void DrawCache::EndFrame() {
  Settle();
  leading_ = true;
  leadingEntries_.clear();
  leadingFrame_ = {};
  for (Entry& entry : entries_) {
    if (!entry.used) continue;
    const bool gone = entry.lastFrame != frame_;
    if (!gone && !(entry.tooBig && entry.recorded)) continue;
    keptPixels_ -= entry.samples.size();
    entry.recorded = false;
    entry.runs.clear();
    entry.samples.clear();
    // A free slot keeps its storage for the next draw recorded into it, while what free slots
    // keep stays within the cache's room; a draw too big to keep lets go of it at once.
    if (!gone || entry.tooBig || sparePixels_ + entry.samples.capacity() > Room()) {
      entry.samples = {};
      entry.runs = {};
    }
    if (gone) {
      entry.used = false;
      sparePixels_ += entry.samples.capacity();
    }
  }
  ++frame_;
  recordedThisFrame_ = 0;
}

std::size_t DrawCache::StorageBytes() const {
  std::size_t bytes = (scratch_.capacity() + spare_.capacity() + leadingPixels_.capacity()) * sizeof(Color32) +
                      spans_.capacity() * sizeof(RowSpan);
  for (const Entry& entry : entries_)
    bytes += entry.samples.capacity() * sizeof(Color32) + entry.runs.capacity() * sizeof(Run);
  return bytes + entries_.capacity() * sizeof(Entry);
}

// Draws seen but not yet recorded hold a slot and are not counted.
std::size_t DrawCache::KeptDraws() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.used && e.recorded; }));
}

}  // namespace quillow
