#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <algorithm>
#include <array>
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
    // The last drawing's walk holds while what it was worked out from stays: its runs over the
    // cells and the cells' speck columns while the sheet is drawn as before (every frame at
    // rest), the cells' colours while the cell picture and the line colour do too.
    walk_.uKey = 0;
    const WalkBasis basis{std::bit_cast<std::uint32_t>(sections_), cellSampler_.Empty() ? 0 : cellSampler_.Width(),
                          speckSampler_.Empty() ? 0 : speckSampler_.Width()};
    if (!(basis == walk_.basis)) {
      walk_.basis = basis;
      walk_.u.clear();
      walk_.runs.clear();
      ForgetCellRows();
    }
    const CellsBasis cellsBasis{cells_.get(), cells_ ? cells_->UploadSerial() : 0,
                                cellSampler_.Empty() ? 0 : cellSampler_.Height(),
                                std::bit_cast<std::array<std::uint32_t, 4>>(lineColor_)};
    if (!(cellsBasis == walk_.cellsBasis)) {
      walk_.cellsBasis = cellsBasis;
      ForgetCellRows();
    }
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
    const CellRow& cells = Walk(uv, 0, cellSampler_.PointRow(v));
    const float speckV = Fraction(v * sections_);
    const bool line = OnLine(uv[0]);
    for (std::size_t r = 0; r < walk_.runs.size(); ++r) {
      const Run& run = walk_.runs[r];
      const Cell& cell = cells.runs[r].cell;
      const int speckRow = speckSampler_.PointRow((cell.mirrorY ? 1 - speckV : speckV) + cell.shift.y);
      if (!speckRowShows_.empty() && !speckRowShows_[static_cast<std::size_t>(speckRow)]) {
        // No speck on this row of the speck texture: the wash (and the line) alone.
        std::fill(colors.begin() + static_cast<std::ptrdiff_t>(run.begin),
                  colors.begin() + static_cast<std::ptrdiff_t>(run.end), line ? cell.lined : cell.plain);
        continue;
      }
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const Color32 speck = speckSampler_.TexelAt(cells.speckColumns[i], speckRow);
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
    const CellRow& cells = Walk(points.uv, points.uKey, cellSampler_.PointRow(v));
    const float speckV = Fraction(v * sections_);
    const bool line = OnLine({points.uv[0].x, v});
    for (std::size_t r = 0; r < walk_.runs.size(); ++r) {
      const Run& run = walk_.runs[r];
      const RunCell& runCell = cells.runs[r];
      const Cell& cell = runCell.cell;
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
        const std::size_t at = runCell.firstOfColumn + static_cast<std::size_t>(speckColumns_[k]);
        for (std::uint32_t j = cells.columnStart[at]; j < cells.columnStart[at + 1]; ++j)
          hits.push_back(cells.stretchOfColumn[j]);
      }
      std::sort(hits.begin(), hits.end());
      std::size_t at = run.begin;
      for (const std::uint32_t s : hits) {
        const Stretch& stretch = cells.stretches[s];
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
  // The pixels of a span over one column of cells.
  struct Run {
    std::size_t begin, end;
    int column;
  };
  // A run's cell in one row of cells, and where its speck columns' stretches are listed.
  struct RunCell {
    Cell cell;
    std::size_t firstStretch = 0, endStretch = 0;
    std::size_t firstOfColumn = 0;  // where its speck columns' lists start in columnStart
  };
  // What a row of cells makes of a span's runs: the cells, each pixel's speck column and the
  // stretches of pixels reading one column.
  struct CellRow {
    bool valid = false;
    std::vector<RunCell> runs;
    std::vector<int> speckColumns;
    std::vector<Stretch> stretches;
    // For each run and speck column, the run's stretches that read that column:
    // stretchOfColumn[columnStart[firstOfColumn + column] .. columnStart[.. + column + 1]).
    std::vector<std::uint32_t> columnStart, stretchOfColumn;
  };
  // What the runs and speck columns follow from besides the u values, and the cells' colours.
  struct WalkBasis {
    std::uint32_t sections = 0;
    int cellColumns = -1, speckColumns = -1;
    bool operator==(const WalkBasis&) const = default;
  };
  struct CellsBasis {
    const Texture* cells = nullptr;
    std::uint64_t serial = 0;
    int cellRows = 0;
    std::array<std::uint32_t, 4> lineColor{};
    bool operator==(const CellsBasis&) const = default;
  };
  // What a span's u values decide: its runs over the cells and, for each row of cells, what
  // that row makes of them. Every row of an upright sheet has the same u values, so the walk is
  // kept for the next span (and the next drawing) and redone only when they differ.
  struct SpanWalk {
    std::vector<float> u;
    std::vector<float> speckU;  // Fraction(u * sections) before a cell mirrors it
    std::vector<Run> runs;
    std::vector<CellRow> cellRows;    // by row of cells
    std::vector<std::uint32_t> hits;  // a row's, kept for its storage
    std::uint64_t uKey = 0;           // the pass's key of these u values (SpanPoints::uKey), 0 unknown
    WalkBasis basis;
    CellsBasis cellsBasis;
  };

  void ForgetCellRows() const {
    for (CellRow& row : walk_.cellRows) row.valid = false;
  }

  // Only the u values of uv are read. A span with the walk's own nonzero key has its u values.
  const CellRow& Walk(std::span<const Vector2> uv, std::uint64_t uKey, int cellRow) const {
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
      walk.runs.clear();
      ForgetCellRows();
      for (std::size_t i = 0; i < uv.size(); ++i) {
        walk.u[i] = uv[i].x;
        walk.speckU[i] = Fraction(uv[i].x * sections_);
        const int column = cellSampler_.PointColumn(uv[i].x);
        if (walk.runs.empty() || walk.runs.back().column != column) walk.runs.push_back({i, i + 1, column});
        else walk.runs.back().end = i + 1;
      }
    }
    const auto rowIndex = static_cast<std::size_t>(cellRow);
    if (walk.cellRows.size() <= rowIndex) walk.cellRows.resize(rowIndex + 1);
    CellRow& cells = walk.cellRows[rowIndex];
    if (cells.valid) return cells;
    cells.runs.resize(walk.runs.size());
    cells.speckColumns.resize(uv.size());
    cells.stretches.clear();
    for (std::size_t r = 0; r < walk.runs.size(); ++r) {
      const Run& run = walk.runs[r];
      RunCell& runCell = cells.runs[r];
      runCell.cell = MakeCell(cellSampler_.TexelAt(run.column, cellRow));
      runCell.firstStretch = cells.stretches.size();
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const float speckU = runCell.cell.mirrorX ? 1 - walk.speckU[i] : walk.speckU[i];
        const int column = speckSampler_.PointColumn(speckU + runCell.cell.shift.x);
        cells.speckColumns[i] = column;
        if (i > run.begin && cells.stretches.back().column == column) ++cells.stretches.back().count;
        else cells.stretches.push_back({i, 1, column});
      }
      runCell.endStretch = cells.stretches.size();
    }
    // Each run's stretches listed by the speck column they read (counted, then placed).
    const auto columns = static_cast<std::size_t>(std::max(1, speckSampler_.Width()));
    cells.columnStart.assign(walk.runs.size() * (columns + 1), 0);
    cells.stretchOfColumn.resize(cells.stretches.size());
    for (std::size_t r = 0; r < walk.runs.size(); ++r) {
      RunCell& runCell = cells.runs[r];
      runCell.firstOfColumn = r * (columns + 1);
      std::uint32_t* start = cells.columnStart.data() + runCell.firstOfColumn;
      for (std::size_t s = runCell.firstStretch; s < runCell.endStretch; ++s)
        ++start[static_cast<std::size_t>(cells.stretches[s].column) + 1];
      start[0] = static_cast<std::uint32_t>(runCell.firstStretch);
      for (std::size_t c = 1; c <= columns; ++c) start[c] += start[c - 1];
      // start[c] is now where column c's list begins; filling moves it to where the next begins.
      for (std::size_t s = runCell.firstStretch; s < runCell.endStretch; ++s)
        cells.stretchOfColumn[start[static_cast<std::size_t>(cells.stretches[s].column)]++] =
            static_cast<std::uint32_t>(s);
      for (std::size_t c = columns; c > 0; --c) start[c] = start[c - 1];
      start[0] = static_cast<std::uint32_t>(runCell.firstStretch);
    }
    cells.valid = true;
    return cells;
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
