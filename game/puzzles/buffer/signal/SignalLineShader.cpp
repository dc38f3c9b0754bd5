#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSampler.h"

namespace quillow {
namespace {

// Colours with premultiplied alpha, so layering them needs no division until the end.
struct Premultiplied {
  float r, g, b, a;
  void Under(float sr, float sg, float sb, float sa) {  // the source goes over what is here
    const float keep = 1 - sa;
    r = sr * sa + r * keep;
    g = sg * sa + g * keep;
    b = sb * sa + b * keep;
    a = sa + a * keep;
  }
  Color Straight() const {
    if (a <= 0) return Color::Clear();
    const float inv = 1 / a;
    return {r * inv, g * inv, b * inv, a};
  }
};

float Fraction(float x) { return x - std::floor(x); }

// What one cell of "_ModTex" makes of the sheet: the wash, how the specks are mirrored and
// shifted, and the colour where neither a speck nor the line lies.
struct Cell {
  Premultiplied wash;
  bool mirrorX, mirrorY;
  Vector2 shift;
  Color plain;                     // the wash alone
  Color lined;                     // the line over the wash
  Color32 plainBytes, linedBytes;  // as the pass blends them (ShadedBytes)
};

// One drawing's parameters, read from the material once. The per-pixel and the span form share
// every step below, so they give the same colours bit for bit; the span form only skips steps
// whose result it already has: what the u values decide (runs over the cells, the speck
// columns), kept from row to row while they stay the same, and the speck lookups on rows of the
// speck texture that hold no speck. The run form answers the bytes of those same colours: a
// cell's wash as one run, broken only where a speck shows.
class SignalLine {
 public:
  // Set up for one drawing of the material. The same object is set up again for every drawing,
  // keeping its lists' storage, so a drawing of the sheet allocates nothing.
  void Prepare(const Material& material) {
    specks_ = material.MainTexture();
    cells_ = material.GetTexture("_ModTex");
    speckSampler_ = TextureSampler(specks_.get(), FilterMode::Point, TextureWrapMode::Repeat);
    cellSampler_ = TextureSampler(cells_.get(), FilterMode::Point, TextureWrapMode::Clamp);
    sections_ = std::max(1.0f, material.GetFloat("_Sections"));
    halfLine_ = material.GetFloat("_LineWidth") * SignalLineShader::LINESCALE * 0.5f;
    linePos_ = material.GetFloat("_LinePos");
    lineColor_ = material.GetColor("_LineCol");
    lineAlpha_ = std::min(1.0f, lineColor_.a * 2.5f);
    // The last drawing's walk belongs to other textures and numbers.
    walk_.u.clear();
    walk_.runs.clear();
    walk_.haveCells = false;
    walk_.uKey = 0;
    // Which rows of the speck texture hold a visible speck at all: worked out again only for
    // another picture (the specks are painted once, the cells refreshed often).
    const std::uint64_t serial = specks_ ? specks_->UploadSerial() : 0;
    if (specks_.get() == speckRowsOf_ && serial == speckRowsSerial_) return;
    speckRowsOf_ = specks_.get();
    speckRowsSerial_ = serial;
    speckRowShows_.clear();
    speckRowStart_.clear();
    speckColumns_.clear();
    if (speckSampler_.Empty()) return;
    speckRowShows_.assign(static_cast<std::size_t>(speckSampler_.Height()), 0);
    // And the columns of each row's specks, rows one after another.
    for (int y = 0; y < speckSampler_.Height(); ++y) {
      speckRowStart_.push_back(static_cast<std::uint32_t>(speckColumns_.size()));
      for (int x = 0; x < speckSampler_.Width(); ++x)
        if (speckSampler_.TexelAt(x, y).a > 0) {
          speckRowShows_[static_cast<std::size_t>(y)] = 1;
          speckColumns_.push_back(x);
        }
    }
    speckRowStart_.push_back(static_cast<std::uint32_t>(speckColumns_.size()));
  }

  Color Shade(Vector2 uv) const {
    const Cell cell = MakeCell(cellSampler_.PointTexel(uv));
    return Layer(cell, speckSampler_.PointTexel(SpeckPoint(cell, uv)), OnLine(uv));
  }

  void ShadeSpan(std::span<const Vector2> uv, std::span<Color> colors) const {
    if (uv.empty()) return;
    // Along a row of an upright sheet v stays put: the cell row, the speck row and the line are
    // then the same for the whole span and only u moves.
    const float v = uv[0].y;
    bool level = true;
    for (const Vector2& p : uv) level &= std::bit_cast<std::uint32_t>(p.y) == std::bit_cast<std::uint32_t>(v);
    if (!level) {
      for (std::size_t i = 0; i < uv.size(); ++i) colors[i] = Shade(uv[i]);
      return;
    }
    const int cellRow = cellSampler_.PointRow(v);
    Walk(uv, 0, cellRow);
    const float speckV = Fraction(v * sections_);
    const bool line = OnLine(uv[0]);
    for (const Run& run : walk_.runs) {
      const Cell& cell = run.cell;
      const int speckRow = speckSampler_.PointRow((cell.mirrorY ? 1 - speckV : speckV) + cell.shift.y);
      if (!speckRowShows_.empty() && !speckRowShows_[static_cast<std::size_t>(speckRow)]) {
        // No speck on this row of the speck texture: the wash (and the line) alone.
        std::fill(colors.begin() + static_cast<std::ptrdiff_t>(run.begin),
                  colors.begin() + static_cast<std::ptrdiff_t>(run.end), line ? cell.lined : cell.plain);
        continue;
      }
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const Color32 speck = speckSampler_.TexelAt(walk_.speckColumns[i], speckRow);
        colors[i] = (speck.a == 0 && !line) ? cell.plain : Layer(cell, speck, line);
      }
    }
  }

  // The bytes of ShadeSpan's colours, as runs: a cell's wash (or wash and line) as one run
  // wherever no speck shows, a speck's colour over the pixels that read its texel.
  void ShadeRuns(const SpanPoints& points, ShadedRuns& out) const {
    if (points.size() == 0) return;
    if (!points.level) {
      // u and v both move (a turned sheet): pixel by pixel, as Shade.
      const std::span<Color32> bytes = out.Own(points.size());
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ShadedBytes(Shade(points.uv[i]));
      return;
    }
    const float v = points.v;
    Walk(points.uv, points.uKey, cellSampler_.PointRow(v));
    const float speckV = Fraction(v * sections_);
    const bool line = OnLine({points.uv[0].x, v});
    for (const Run& run : walk_.runs) {
      const Cell& cell = run.cell;
      const Color32 wash = line ? cell.linedBytes : cell.plainBytes;
      const int speckRow = speckSampler_.PointRow((cell.mirrorY ? 1 - speckV : speckV) + cell.shift.y);
      // No speck on this row of the speck texture (or no speck texture): the wash alone.
      if (speckRowShows_.empty() || !speckRowShows_[static_cast<std::size_t>(speckRow)]) {
        out.Fill(run.end - run.begin, wash);
        continue;
      }
      // The stretches of pixels that read a speck of this row (each of the row's speck
      // columns is read by the stretches listed for it), in the order they lie along the span.
      std::vector<std::uint32_t>& hits = walk_.hits;
      hits.clear();
      const auto row = static_cast<std::size_t>(speckRow);
      for (std::uint32_t k = speckRowStart_[row]; k < speckRowStart_[row + 1]; ++k) {
        const std::size_t at = run.firstOfColumn + static_cast<std::size_t>(speckColumns_[k]);
        for (std::uint32_t j = walk_.columnStart[at]; j < walk_.columnStart[at + 1]; ++j)
          hits.push_back(walk_.stretchOfColumn[j]);
      }
      std::sort(hits.begin(), hits.end());
      std::size_t at = run.begin;
      for (const std::uint32_t s : hits) {
        const Stretch& stretch = walk_.stretches[s];
        out.Fill(stretch.begin - at, wash);
        const Color32 speck = speckSampler_.TexelAt(stretch.column, speckRow);
        out.Fill(stretch.count, ShadedBytes(Layer(cell, speck, line)));
        at = stretch.begin + stretch.count;
      }
      out.Fill(run.end - at, wash);
    }
  }

 private:
  // Pixels of a run one after another that read the same speck column.
  struct Stretch {
    std::size_t begin, count;
    int column;
  };
  // The pixels of a span over one cell, and that cell; its speck columns' stretches.
  struct Run {
    std::size_t begin, end;
    int column;
    Cell cell;
    std::size_t firstStretch = 0, endStretch = 0;
    std::size_t firstOfColumn = 0;  // where its speck columns' lists start in columnStart
  };
  // What a span's u values alone decide: its runs over the cells and, for one row of cells,
  // the cells and each pixel's speck column. Every row of an upright sheet has the same u
  // values, so the walk is kept for the next span and redone only when they differ.
  struct SpanWalk {
    std::vector<float> u;
    std::vector<float> speckU;  // Fraction(u * sections) before a cell mirrors it
    std::vector<int> speckColumns;
    std::vector<Run> runs;
    std::vector<Stretch> stretches;
    // For each run and speck column, the run's stretches that read that column:
    // stretchOfColumn[columnStart[run.firstOfColumn + column] .. columnStart[.. + column + 1]).
    std::vector<std::uint32_t> columnStart, stretchOfColumn;
    std::vector<std::uint32_t> hits;  // a row's, kept for its storage
    bool haveCells = false;
    int cellRow = 0;
    std::uint64_t uKey = 0;  // the pass's key of these u values (SpanPoints::uKey), 0 unknown
  };

  // Only the u values of uv are read. A span with the walk's own nonzero key has its u values.
  void Walk(std::span<const Vector2> uv, std::uint64_t uKey, int cellRow) const {
    SpanWalk& walk = walk_;
    bool same = uKey != 0 && uKey == walk.uKey && walk.u.size() == uv.size();
    if (!same) {
      same = walk.u.size() == uv.size();
      for (std::size_t i = 0; same && i < uv.size(); ++i)
        same = std::bit_cast<std::uint32_t>(uv[i].x) == std::bit_cast<std::uint32_t>(walk.u[i]);
      walk.uKey = uKey;
    }
    if (!same) {
      walk.u.resize(uv.size());
      walk.speckU.resize(uv.size());
      walk.speckColumns.resize(uv.size());
      walk.runs.clear();
      walk.haveCells = false;
      for (std::size_t i = 0; i < uv.size(); ++i) {
        walk.u[i] = uv[i].x;
        walk.speckU[i] = Fraction(uv[i].x * sections_);
        const int column = cellSampler_.PointColumn(uv[i].x);
        if (walk.runs.empty() || walk.runs.back().column != column) walk.runs.push_back({i, i + 1, column, {}});
        else walk.runs.back().end = i + 1;
      }
    }
    if (walk.haveCells && walk.cellRow == cellRow) return;
    walk.stretches.clear();
    for (Run& run : walk.runs) {
      run.cell = MakeCell(cellSampler_.TexelAt(run.column, cellRow));
      run.firstStretch = walk.stretches.size();
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const float speckU = run.cell.mirrorX ? 1 - walk.speckU[i] : walk.speckU[i];
        const int column = speckSampler_.PointColumn(speckU + run.cell.shift.x);
        walk.speckColumns[i] = column;
        if (i > run.begin && walk.stretches.back().column == column) ++walk.stretches.back().count;
        else walk.stretches.push_back({i, 1, column});
      }
      run.endStretch = walk.stretches.size();
    }
    // Each run's stretches listed by the speck column they read (counted, then placed).
    const auto columns = static_cast<std::size_t>(std::max(1, speckSampler_.Width()));
    walk.columnStart.assign(walk.runs.size() * (columns + 1), 0);
    walk.stretchOfColumn.resize(walk.stretches.size());
    for (std::size_t r = 0; r < walk.runs.size(); ++r) {
      Run& run = walk.runs[r];
      run.firstOfColumn = r * (columns + 1);
      std::uint32_t* start = walk.columnStart.data() + run.firstOfColumn;
      for (std::size_t s = run.firstStretch; s < run.endStretch; ++s)
        ++start[static_cast<std::size_t>(walk.stretches[s].column) + 1];
      start[0] = static_cast<std::uint32_t>(run.firstStretch);
      for (std::size_t c = 1; c <= columns; ++c) start[c] += start[c - 1];
      // start[c] is now where column c's list begins; filling moves it to where the next begins.
      for (std::size_t s = run.firstStretch; s < run.endStretch; ++s)
        walk.stretchOfColumn[start[static_cast<std::size_t>(walk.stretches[s].column)]++] =
            static_cast<std::uint32_t>(s);
      for (std::size_t c = columns; c > 0; --c) start[c] = start[c - 1];
      start[0] = static_cast<std::uint32_t>(run.firstStretch);
    }
    walk.haveCells = true;
    walk.cellRow = cellRow;
  }

  Cell MakeCell(Color32 texel) const {
    const Color c = TextureSampler::ToColor(texel);
    const float shade = 0.6f + 0.4f * c.b;
    const float washAlpha = SignalLineShader::WASH * c.a;
    Cell cell{{lineColor_.r * shade * washAlpha, lineColor_.g * shade * washAlpha, lineColor_.b * shade * washAlpha,
               washAlpha},
              c.r < 0.5f,
              c.g < 0.5f,
              {c.b, c.a},
              {},
              {},
              {},
              {}};
    cell.plain = cell.wash.Straight();
    cell.lined = Layer(cell, Color32{}, true);
    cell.plainBytes = ShadedBytes(cell.plain);
    cell.linedBytes = ShadedBytes(cell.lined);
    return cell;
  }
  Vector2 SpeckPoint(const Cell& cell, Vector2 uv) const {
    Vector2 speckUv{Fraction(uv.x * sections_), Fraction(uv.y * sections_)};
    if (cell.mirrorX) speckUv.x = 1 - speckUv.x;
    if (cell.mirrorY) speckUv.y = 1 - speckUv.y;
    return speckUv + cell.shift;
  }
  bool OnLine(Vector2 uv) const { return linePos_ >= 0 && std::abs(uv.y - linePos_) <= halfLine_; }
  // The specks over the wash, then the line over both.
  Color Layer(const Cell& cell, Color32 speckTexel, bool line) const {
    Premultiplied out = cell.wash;
    if (speckTexel.a > 0) {
      const Color speck = TextureSampler::ToColor(speckTexel);
      out.Under(speck.r, speck.g, speck.b, std::min(1.0f, speck.a * 4));
    }
    if (line) out.Under(lineColor_.r, lineColor_.g, lineColor_.b, lineAlpha_);
    return out.Straight();
  }

  // The samplers point into these textures' uploaded pixels: holding them keeps those alive.
  std::shared_ptr<Texture> specks_, cells_;
  TextureSampler speckSampler_, cellSampler_;
  float sections_ = 1, halfLine_ = 0, linePos_ = -1;
  Color lineColor_;
  float lineAlpha_ = 0;
  std::vector<std::uint8_t> speckRowShows_;
  // The columns of each row's specks: speckColumns_[speckRowStart_[row] .. speckRowStart_[row + 1]).
  std::vector<std::uint32_t> speckRowStart_;
  std::vector<int> speckColumns_;
  // The picture and upload speckRowShows_ was worked out for.
  const Texture* speckRowsOf_ = nullptr;
  std::uint64_t speckRowsSerial_ = 0;
  // The pass shades one drawing's spans one after another, never at once.
  mutable SpanWalk walk_;
};

}  // namespace

std::shared_ptr<Shader> SignalLineShader::Register(World& world) {
  std::shared_ptr<Shader> shader = world.Get<ShaderLibrary>().Register(
      NAME, {"_MainTex", "_ModTex", "_Sections", "_LineWidth", "_LinePos", "_LineCol"},
      // One drawing is prepared and shaded at a time (the pass shades a quad with the shader it
      // has just prepared), so one set-up serves them all; the functions hold a plain pointer to
      // it, which fits inside them without an allocation of its own.
      SpanShaderProgram([line = std::make_shared<SignalLine>()](const Material& material) {
        line->Prepare(material);
        const SignalLine* prepared = line.get();
        return PreparedShader{
            [prepared](Vector2 uv) { return prepared->Shade(uv); },
            [prepared](std::span<const Vector2> uv, std::span<Color> colors) { prepared->ShadeSpan(uv, colors); },
            [prepared](const SpanPoints& points, ShadedRuns& out) { prepared->ShadeRuns(points, out); }};
      }));
  if (shader) {
    // The sheet's colours come from the material's textures and numbers alone.
    shader->SetColoursFollowMaterial(true);
    // It is a few washes broken by specks: laid from its runs in every frame, a refresh of the
    // cells costs no more than any other frame.
    shader->SetAnswersRuns(true);
  }
  return shader;
}

}  // namespace quillow
