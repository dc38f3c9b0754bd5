#pragma once
// A shader: a name, the parameters it declares and, for shaders registered in code, its program.
// A program runs once per drawing: it reads the material's parameters (textures through
// TextureSampler, floats, colours, vectors) and answers the function that gives the colour of
// each covered pixel from its point (u, v) on the drawn quad, (0, 0) at the lower left. The
// colour has straight alpha and is blended "source over" onto the frame. A shader without a
// program draws the material's main texture tinted by its "_Color" (see QuadRenderer).
//
// A program may also answer a span form: one call colours a run of pixels along a screen row,
// so what does not change along the run (parameters, a cell of a texture, a colour worked out
// from them) is worked out once instead of per pixel, with no call per pixel. The two forms must
// give the same colours; the quad pass draws with the span form and turns a per-pixel shader
// into one by calling it for each pixel.
//
// A program may further answer a run form: one call answers a span's pixels as the bytes the
// pass blends (ShadedBytes of their colours), in runs of one colour or of each pixel's own bytes,
// so a sheet that is mostly a few washes is laid as a few runs with no float work per pixel. It
// must give exactly the bytes of the per-pixel colours. A shader that says it answers runs
// (SetAnswersRuns) is laid from them afresh in every frame (see MaterialQuadPass).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Color32.h"

namespace quillow {

class Material;

using PixelShader = std::function<Color(Vector2 uv)>;
// colors[i] = the colour at uv[i]; both spans have the same length.
using SpanShader = std::function<void(std::span<const Vector2> uv, std::span<Color> colors)>;

// The bytes the quad pass blends a shader's colour as (straight alpha): each channel clamped to
// 0..1, times 255, plus a half, truncated (halves go up; NaN reads as 0). A colour of alpha byte 0
// leaves the frame as it is, 255 replaces the pixel.
inline std::uint8_t ShadedChannel(float value) {
  if (!(value > 0)) return 0;
  return value >= 1 ? 255 : static_cast<std::uint8_t>(static_cast<int>(value * 255 + 0.5f));
}
inline Color32 ShadedBytes(const Color& colour) {
  return {ShadedChannel(colour.r), ShadedChannel(colour.g), ShadedChannel(colour.b), ShadedChannel(colour.a)};
}

// A span's points as the quad pass walks them along a screen row, with what it knows of them.
struct SpanPoints {
  // The points, (u, v) on the quad. When `level` is set their v lanes are not filled in: every
  // point's v is `v`, bit for bit.
  std::span<const Vector2> uv;
  bool level = false;
  float v = 0;
  // Not 0: two spans of one drawing with the same key have the same length and the same u at
  // every point, bit for bit (every row of an upright quad). 0: nothing is known.
  std::uint64_t uKey = 0;
  std::size_t size() const { return uv.size(); }
  // The point at i, with its v filled in when level.
  Vector2 At(std::size_t i) const { return level ? Vector2{uv[i].x, v} : uv[i]; }
};

// What a run shader answers for one span: the bytes of its pixels, from the span's first pixel
// on, as runs of one colour (Fill) or of each pixel's own bytes (Own). Kept by the pass from span
// to span, so answering allocates nothing once it has grown.
class ShadedRuns {
 public:
  static constexpr std::uint32_t FILL = ~0u;
  struct Run {
    std::uint32_t count;
    std::uint32_t first;  // where its pixels' bytes start in Bytes(), or FILL for one colour
    Color32 colour;       // of a fill
  };

  void Clear() {
    runs_.clear();
    bytes_.clear();
    pixels_ = 0;
  }
  // count pixels of one colour; one run with the fill just before when that has the colour.
  void Fill(std::size_t count, Color32 colour) {
    if (count == 0) return;
    pixels_ += count;
    if (!runs_.empty() && runs_.back().first == FILL && runs_.back().colour == colour) {
      runs_.back().count += static_cast<std::uint32_t>(count);
      return;
    }
    runs_.push_back({static_cast<std::uint32_t>(count), FILL, colour});
  }
  // count pixels of their own bytes, written by the caller through the answer (good until the
  // next call).
  std::span<Color32> Own(std::size_t count) {
    const std::size_t first = bytes_.size();
    bytes_.resize(first + count);
    pixels_ += count;
    if (count > 0) runs_.push_back({static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(first), {}});
    return {bytes_.data() + first, count};
  }

  const std::vector<Run>& Runs() const { return runs_; }
  const std::vector<Color32>& Bytes() const { return bytes_; }
  // How many pixels the runs answer.
  std::size_t Pixels() const { return pixels_; }

 private:
  std::vector<Run> runs_;
  std::vector<Color32> bytes_;
  std::size_t pixels_ = 0;
};

using RunShader = std::function<void(const SpanPoints& points, ShadedRuns& out)>;

// The forms of one drawing; any may be empty (see Shader::Prepare, PrepareSpan, PrepareRuns).
struct PreparedShader {
  PixelShader pixel;
  SpanShader span;
  RunShader runs;
};

using ShaderProgram = std::function<PixelShader(const Material& material)>;
using SpanShaderProgram = std::function<PreparedShader(const Material& material)>;

class Shader {
 public:
  explicit Shader(std::string name, std::vector<std::string> properties = {}, ShaderProgram program = {});
  Shader(std::string name, std::vector<std::string> properties, SpanShaderProgram program);

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Properties() const { return properties_; }
  bool Declares(std::string_view property) const;

  bool HasProgram() const { return static_cast<bool>(program_) || static_cast<bool>(spanProgram_); }
  // The per-pixel function for one drawing with this material (made from the span form when the
  // program gives only that); empty without a program.
  PixelShader Prepare(const Material& material) const;
  // The span function for one drawing (made from the per-pixel form when the program gives only
  // that); empty without a program.
  SpanShader PrepareSpan(const Material& material) const;
  // The run function for one drawing (made from the span or per-pixel form when the program
  // gives no run form); empty without a program.
  RunShader PrepareRuns(const Material& material) const;

  // The program's colours follow from the material's values (its textures' pictures, numbers and
  // colours) and the point alone, not from the time or anything else: a drawing of it may then be
  // kept while they stay the same. Off unless the shader says so.
  bool ColoursFollowMaterial() const { return coloursFollowMaterial_; }
  void SetColoursFollowMaterial(bool follow) { coloursFollowMaterial_ = follow; }
  // The program's drawings answer runs (PreparedShader::runs): the quad pass lays them afresh in
  // every frame, which costs about what laying a kept drawing does, so they are never recorded
  // and a frame whose material changed (a refresh of the signal sheet) costs no more than any.
  // Off unless the shader says so.
  bool AnswersRuns() const { return answersRuns_; }
  void SetAnswersRuns(bool answers) { answersRuns_ = answers; }

  // A span function that calls a per-pixel one for each pixel; empty for an empty one.
  static SpanShader SpanOf(PixelShader pixel);
  // A per-pixel function that colours a span of one pixel; empty for an empty one.
  static PixelShader PixelOf(SpanShader span);
  // A run function that colours each span with a span function and answers the colours' bytes
  // (ShadedBytes) as pixels of their own; empty for an empty one.
  static RunShader RunsOf(SpanShader span);

 private:
  std::string name_;
  std::vector<std::string> properties_;
  ShaderProgram program_;
  SpanShaderProgram spanProgram_;
  bool coloursFollowMaterial_ = false;
  bool answersRuns_ = false;
};

}  // namespace quillow
