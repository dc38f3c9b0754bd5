#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/TextureSampler.h"

namespace quillow {
namespace {

Color Over(const Color& dst, const Color& src) {
  const float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return Color::Clear();
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

float Fraction(float x) { return x - std::floor(x); }

}  // namespace

std::shared_ptr<Shader> SignalLineShader::Register(World& world) {
  return world.Get<ShaderLibrary>().Register(
      NAME, {"_MainTex", "_ModTex", "_Sections", "_LineWidth", "_LinePos", "_LineCol"}, [](const Material& material) {
        const auto specks = material.MainTexture();
        const auto cells = material.GetTexture("_ModTex");
        const float sections = std::max(1.0f, material.GetFloat("_Sections"));
        const float halfLine = material.GetFloat("_LineWidth") * LINESCALE * 0.5f;
        const float linePos = material.GetFloat("_LinePos");
        const Color lineColor = material.GetColor("_LineCol");
        return PixelShader([specks, cells, speckSampler = TextureSampler(specks.get(), FilterMode::Point, TextureWrapMode::Repeat),
                            cellSampler = TextureSampler(cells.get(), FilterMode::Point, TextureWrapMode::Clamp),
                            sections, halfLine, linePos, lineColor](Vector2 uv) {
          const Color cell = cellSampler.Sample(uv);
          Color out{lineColor.r * (0.6f + 0.4f * cell.b), lineColor.g * (0.6f + 0.4f * cell.b),
                    lineColor.b * (0.6f + 0.4f * cell.b), WASH * cell.a};
          Vector2 speckUv{Fraction(uv.x * sections), Fraction(uv.y * sections)};
          if (cell.r < 0.5f) speckUv.x = 1 - speckUv.x;
          if (cell.g < 0.5f) speckUv.y = 1 - speckUv.y;
          speckUv += Vector2{cell.b, cell.a};
          const Color speck = speckSampler.Sample(speckUv);
          out = Over(out, Color{speck.r, speck.g, speck.b, std::min(1.0f, speck.a * 4)});
          if (linePos >= 0 && std::abs(uv.y - linePos) <= halfLine) out = Over(out, Color{lineColor.r, lineColor.g, lineColor.b, std::min(1.0f, lineColor.a * 2.5f)});
          return out;
        });
      });
}

}  // namespace quillow
