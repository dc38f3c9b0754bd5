#include "game/bugreport/PaintOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/ColorConversion.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"

namespace quillow {

namespace {

// The point of the segment a-b nearest to p (the segment itself, not the infinite line).
Vector2 NearestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float lengthSqr = glm::dot(ab, ab);
  if (lengthSqr <= 0) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / lengthSqr, 0.0f, 1.0f);
  return a + ab * t;
}

// Pixels as 32-bit words (through memcpy, which the compiler turns into plain loads and stores).
std::uint32_t Word(const Color32* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

void PaintOperations::PaintLine(const PaintStroke& stroke, Texture& tex) {
  const float r = stroke.width;
  const float texW = static_cast<float>(tex.Width());
  const float texH = static_cast<float>(tex.Height());
  const float minX = std::clamp(std::min(stroke.start.x, stroke.end.x) - r, 0.0f, texW);
  const float minY = std::clamp(std::min(stroke.start.y, stroke.end.y) - r, 0.0f, texH);
  const float maxX = std::clamp(std::max(stroke.start.x, stroke.end.x) + r, 0.0f, texW);
  const float maxY = std::clamp(std::max(stroke.start.y, stroke.end.y) + r, 0.0f, texH);
  const int columns = static_cast<int>(maxX - minX);
  const int rows = static_cast<int>(maxY - minY);
  const int firstX = static_cast<int>(std::floor(minX));
  const int firstY = static_cast<int>(std::floor(minY));
  const float reachSqr = (r + 1) * (r + 1);
  const Color32 color = Color32::FromColor(stroke.color);
  const int width = tex.Width(), height = tex.Height();
  // Written in place: the drawing is kept once, not copied back from its upload at every stroke.
  tex.Edit(
      [&](std::span<Color32> pixels) {
        for (int k = 0; k < rows; ++k) {
          for (int c = 0; c < columns; ++c) {
            const Vector2 test{minX + static_cast<float>(c) + 0.5f, minY + static_cast<float>(k) + 0.5f};
            const Vector2 offset = test - NearestOnSegment(test, stroke.start, stroke.end);
            const float distSqr = glm::dot(offset, offset);
            if (distSqr > reachSqr) continue;
            const float d = std::sqrt(distSqr);
            // Soft falloff in principle; with any positive hardness it is a hard edge at r + 1. A
            // radius of 0 gives 0 or NaN here, and NaN fails the test below as well.
            const float f = std::clamp(std::pow(360.0f, -std::pow(d / r, 2.5f) - 0.01f), 0.0f, 1.0f);
            if (!(f * stroke.hardness > 0)) continue;
            const int x = firstX + c, y = firstY + k;
            if (x >= 0 && y >= 0 && x < width && y < height)
              pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                  color;
          }
        }
      },
      false);
}

void PaintOperations::MergeTextures(Texture& baseTex, const Texture& drawingTex, int downScalingRatio) {
  const int ratio = std::max(1, downScalingRatio);
  const int baseW = baseTex.Width(), baseH = baseTex.Height();
  const int drawW = drawingTex.Width(), drawH = drawingTex.Height();
  // Written in place: the screenshot is kept once, not copied for the merge.
  baseTex.Edit(
      [&](std::span<Color32> base) {
        if (baseW > 0 && baseH > 0 && drawW > 0 && drawH > 0) {
          static_assert(sizeof(Color32) == sizeof(std::uint32_t) && sizeof(Color32[2]) == sizeof(std::uint64_t));
          std::span<const Color32> drawing = drawingTex.Pixels();
          // The base columns each drawing column covers; the last one also takes whatever the
          // division left over on the right (an odd width, or a screen that grew since).
          const int usedColumns = std::min(drawW, (baseW + ratio - 1) / ratio);
          for (int dy = 0, y = 0; dy < drawH && y < baseH; ++dy) {
            const int rowEnd = dy == drawH - 1 ? baseH : std::min(baseH, y + ratio);
            const Color32* row = drawing.data() + static_cast<std::size_t>(dy) * drawW;
            // Most of a drawing is empty: only the columns between a row's first and last painted
            // pixel are walked, and a row with nothing painted not at all.
            int first = 0;
            while (first < usedColumns && Word(row + first) == 0) ++first;
            if (first < usedColumns) {
              int last = usedColumns - 1;
              while (Word(row + last) == 0) --last;
              for (int by = y; by < rowEnd; ++by) {
                Color32* out = base.data() + static_cast<std::size_t>(by) * baseW;
                int dx = first;
                if (ratio == 2) {
                  // The usual ratio: a drawing pixel is a pair of base pixels, chosen without a branch.
                  const int pairs = std::min({last + 1, usedColumns - 1, baseW / 2});
                  for (; dx < pairs; ++dx) {
                    const std::uint64_t p = Word(row + dx);
                    std::uint64_t current;
                    std::memcpy(&current, out + 2 * dx, sizeof current);
                    const std::uint64_t painted = p | (p << 32);
                    current = p != 0 ? painted : current;
                    std::memcpy(static_cast<void*>(out + 2 * dx), &current, sizeof current);
                  }
                }
                for (; dx <= last; ++dx) {
                  if (Word(row + dx) == 0) continue;
                  const int from = dx * ratio;
                  const int to = dx == usedColumns - 1 ? baseW : std::min(baseW, from + ratio);
                  std::fill(out + from, out + to, row[dx]);
                }
              }
            }
            y = rowEnd;
          }
        }
      },
      false);
}

Color PaintOperations::RGBCircle(Gui& gui, const Color& c, const std::string& /*label*/,
                                 const std::shared_ptr<Texture>& colorCircle, float wheelSize) {
  HsvColor hsv = RGBToHSV(c);
  const float size = wheelSize > 0 ? wheelSize : colorCircle ? static_cast<float>(colorCircle->Width()) : 128.0f;
  gui.Box(GuiContent(colorCircle), "none", {Gui::Width(size), Gui::Height(size)});
  const Rect wheel = gui.GetLastRect();
  const bool repaint = gui.CurrentEventType() == GuiEventType::Repaint && gui.InPass();
  if (repaint) {
    const float half = wheel.width * 0.5f;
    const Vector2 centre = wheel.Center();
    const Vector2 mouse = gui.MousePosition();
    const float dx = mouse.x - centre.x;
    const float dy = centre.y - mouse.y;  // GUI y grows downwards; the wheel's angle goes up
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (gui.MouseButtonHeld() && half > 0 && distance <= half + 5) {
      hsv.h = WrapDegrees(glm::degrees(std::atan2(dy, dx))) / 360.0f;
      if (hsv.h >= 1) hsv.h = 0;
      hsv.s = std::min(distance / half, 1.0f);
    }
  }
  hsv.v = gui.HorizontalSlider(hsv.v, 1, 0, "horizontalslider", "horizontalsliderthumb", {Gui::Width(size)});
  if (repaint) {
    const float half = wheel.width * 0.5f;
    const float angle = hsv.h * 2.0f * glm::pi<float>();
    const Vector2 centre = wheel.Center();
    const Vector2 marker{centre.x + std::cos(angle) * hsv.s * half, centre.y - std::sin(angle) * hsv.s * half};
    const Vector2 origin = gui.AreaOrigin();
    gui.Box(Rect{marker.x - 5 - origin.x, marker.y - 5 - origin.y, 10, 10}, "", "ColorcirclePicker");
  }
  Color picked = HSVToRGB(hsv.h, hsv.s, hsv.v);
  picked.a = c.a;
  return picked;
}

}  // namespace quillow
