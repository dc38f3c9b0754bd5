#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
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
          const float shade = 0.6f + 0.4f * cell.b;
          const float washAlpha = WASH * cell.a;
          Premultiplied out{lineColor.r * shade * washAlpha, lineColor.g * shade * washAlpha,
                            lineColor.b * shade * washAlpha, washAlpha};
          Vector2 speckUv{Fraction(uv.x * sections), Fraction(uv.y * sections)};
          if (cell.r < 0.5f) speckUv.x = 1 - speckUv.x;
          if (cell.g < 0.5f) speckUv.y = 1 - speckUv.y;
          speckUv += Vector2{cell.b, cell.a};
          const Color speck = speckSampler.Sample(speckUv);
          if (speck.a > 0) out.Under(speck.r, speck.g, speck.b, std::min(1.0f, speck.a * 4));
          if (linePos >= 0 && std::abs(uv.y - linePos) <= halfLine)
            out.Under(lineColor.r, lineColor.g, lineColor.b, std::min(1.0f, lineColor.a * 2.5f));
          return out.Straight();
        });
      });
}

}  // namespace quillow
