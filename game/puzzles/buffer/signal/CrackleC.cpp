/*
 * Start builds the two textures and the material, and only then sets running, which lets
 * FixedUpdate work. Each fixed step moves linePos and counts updateCounter down; when it runs out,
 * a refresh plays the sound, writes the line's position or -1 to the material and fills the cell
 * texture anew. One noise value per step drives both the line's speed and whether it shows. The
 * speck texture is painted once and left alone afterwards.
 */
#include "game/puzzles/buffer/signal/CrackleC.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/framework/Sound.h"
#include "platform/render/Renderer.h"

namespace quillow {
namespace {

// A squiggle's next pixel lies one step away along x and y, each chosen by its own noise value:
// low goes back, high goes on, the middle stays; a step that would stay put on both goes on along
// x, so every step is a neighbour of the last and the run stays connected.
int StepFromNoise(float noise) {
  if (noise < 0.46f) return -1;
  if (noise > 0.54f) return 1;
  return 0;
}

// Width and section count are divisors in CalculateLineWidth and the values also size the
// textures, so zero or less must not get through.
int AtLeastOne(World& world, int value, const char* field) {
  if (value >= 1) return value;
  world.Log().Warning(std::string("CrackleC: ") + field + " " + std::to_string(value) + " is taken as 1");
  return 1;
}

}  // namespace

void CrackleC::Start() {
  World& world = GetWorld();
  linePos = world.Random().Value();

  Camera* camera = refCamera ? refCamera.Get() : Camera::Main(world);
  if (camera) {
    const Transform& eye = camera->GetTransform();
    GetTransform().SetLocalPosition(eye.Position() + eye.Forward());
  }

  if (!shader) {
    world.Log().Error("CrackleC: no shader is set, so the signal line stays off");
    return;
  }
  textureWidth = AtLeastOne(world, textureWidth, "textureWidth");
  textureHeight = AtLeastOne(world, textureHeight, "textureHeight");
  sections = AtLeastOne(world, sections, "sections");

  texture = std::make_shared<Texture>(textureWidth, textureHeight, false);
  ClearTexture(*texture);
  DrawCracklesIntoTexture(*texture, numSquiggles, squiggleFactor, Color32::FromColor(color));
  texture->Apply(false);

  modTexture = std::make_shared<Texture>(sections, sections, false);
  // Point filtering keeps each cell one flat value instead of blending it with its neighbours.
  modTexture->SetFilterMode(FilterMode::Point);
  RandomizeModTexture();
  modTexture->Apply(false);

  material = std::make_shared<Material>(shader);
  material->SetMainTexture(texture);
  material->SetTexture("_ModTex", modTexture);
  material->SetFloat("_Sections", static_cast<float>(sections));
  material->SetFloat("_LineWidth", CalculateLineWidth(textureWidth, sections));
  material->SetFloat("_LinePos", linePos);
  material->SetColor("_LineCol", color);
  if (auto* renderer = GetComponent<Renderer>()) renderer->SetMaterial(material);
  running = true;
}

void CrackleC::FixedUpdate() {
  if (!running) return;
  World& world = GetWorld();
  const float step = world.Clock().FixedDeltaTime();
  const float n = PerlinNoise(static_cast<float>(world.Clock().Time()), 0);
  updateCounter -= step;
  UpdateLinePos(step, n);
  // The counter starts at 0, so the first step refreshes at once. With a fixed step of 0.02 and a
  // rate of 1/15, the next refresh comes after four steps (0.08 seconds), since the counter is
  // reset to rate and the overshoot is not carried over.
  if (updateCounter > 0) return;

  // A negative "_LinePos" in the material is the only record that the line was hidden, so it has
  // to be read before the branch below overwrites it.
  const bool lineComesBack = n < linePresence && material->GetFloat("_LinePos") < 0;
  if (Sound* sound = crackleSound.Get()) {
    sound->relativeVolume = lineComesBack ? 1.0f : refreshVolume;
    sound->Play();
  }
  if (n < linePresence) {
    material->SetFloat("_LinePos", linePos);
  } else {
    material->SetFloat("_LinePos", -1);
    // The new place is drawn while the line is hidden, so the jump is not seen; linePos itself
    // stays a valid position and only the material holds -1.
    linePos = world.Random().Value();
  }
  updateCounter = rate;
  RandomizeModTexture();
  modTexture->Apply(false);
}

void CrackleC::OnDestroy() {
  // The renderer is cleared only if it still holds this material, so one that was assigned later
  // by other code stays in place.
  if (auto* renderer = GetComponent<Renderer>(); renderer && material && renderer->GetMaterial() == material)
    renderer->SetMaterial(nullptr);
  material.reset();
  texture.reset();
  modTexture.reset();
  running = false;
}

void CrackleC::ClearTexture(Texture& target) {
  std::span<Color32> pixels = target.MutablePixels();
  std::fill(pixels.begin(), pixels.end(), Color32{255, 0, 255, 0});
}

void CrackleC::DrawCracklesIntoTexture(Texture& target, int numCrackles, float factor, Color32 squiggleColor) {
  RandomSource& random = GetWorld().Random();
  const int width = target.Width();
  const int height = target.Height();
  if (width <= 0 || height <= 0) return;
  for (int k = 1; k <= numCrackles; ++k) {
    // Later squiggles may start farther down the texture. With fewer pixels than squiggles the
    // range is empty and the squiggle starts at the first pixel.
    const long long share = static_cast<long long>(width) * height / numCrackles;
    // For 128 by 128 pixels and six squiggles, share is 16384 / 6 = 2730: the first range ends at
    // 2730, about row 21, and the last at 16380. The products are formed in long long so that
    // large textures do not overflow int.
    const int upper = static_cast<int>(std::min<long long>(share * k, static_cast<long long>(width) * height));
    const int index = random.Range(0, upper);
    // The index counts pixels row by row: at width 128, index 300 is x = 44, y = 2.
    int x = index % width;
    int y = index / width;
    const int length = random.Range(1, 14);
    float a = static_cast<float>(random.Range(0, 1000));
    float b = static_cast<float>(random.Range(0, 1000));
    for (int s = 0; s < length; ++s) {
      // Both noise positions advance by factor, so a small factor gives similar values in a row
      // and a squiggle tends to keep its direction.
      a += factor;
      b += factor;
      if (s > 0) {
        int dx = StepFromNoise(PerlinNoise(a, 0));
        const int dy = StepFromNoise(PerlinNoise(b, 0));
        if (dx == 0 && dy == 0) dx = 1;
        x += dx;
        y += dy;
      }
      target.SetPixel(x, y, squiggleColor);  // outside the texture: skipped
    }
  }
}

void CrackleC::RandomizeModTexture() {
  // This method is public and may be called before Start has made the texture.
  if (!modTexture) return;
  RandomSource& random = GetWorld().Random();
  std::span<Color32> cells = modTexture->MutablePixels();
  const int side = modTexture->Width();
  for (int row = 0; row < modTexture->Height(); ++row) {
    for (int column = 0; column < side; ++column) {
      const int first = random.Range(0, 2);
      const int second = random.Range(0, 2);
      const float blue = random.Value();
      const float alpha = random.Value();
      // Red and green are either 0 or 1 because SignalLineShader tests them against 0.5 as mirror
      // switches; it uses blue and alpha as the speck shift and for the wash's shade and strength.
      cells[static_cast<std::size_t>(row) * side + column] =
          Color32::FromColor({first == 1 ? 0.0f : 1.0f, second == 1 ? 0.0f : 1.0f, blue, alpha});
    }
  }
}

float CrackleC::CalculateLineWidth(int width, int cellsPerSide) {
  // This is one speck texel's width scaled down to a single section: 128 pixels and 4 sections
  // give 1/512, about 0.002 of the sheet.
  return (1.0f / static_cast<float>(width)) / static_cast<float>(cellsPerSide);
}

void CrackleC::UpdateLinePos(float t, float speedMod) {
  // With the default speed, noise 0.5 and a step of 0.02, the line moves by 0.15 * 0.5 * 0.02 =
  // 0.0015; once below 0 it starts again at 1.
  linePos -= lineSpeed * speedMod * t;
  if (linePos < 0) linePos = 1;
}

}  // namespace quillow
