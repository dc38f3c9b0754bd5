#pragma once
// The signal line: a sheet one unit before the camera, drawn with a material built from the
// scene's shader. It feeds the shader a speck texture (a few short squiggles on transparent
// magenta), a small grid of cells that take new random values at every refresh, and a line that
// drifts towards 0 with a speed that follows the noise, is shown or hidden at each refresh and,
// when hidden, jumps to a new place. Cells and line move in the fixed step; how they look is the
// shader's business.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace quillow {

class Sound;

class CrackleC : public Behaviour {
 public:
  // Scene settings.
  Ref<Camera> refCamera;  // empty: the main camera
  std::shared_ptr<Shader> shader;
  int textureWidth = 128;
  int textureHeight = 128;
  Color color{1, 1, 1, 0.1f};
  int sections = 4;
  int numSquiggles = 6;
  float squiggleFactor = 0.1f;
  float rate = 1.0f / 15.0f;
  float lineSpeed = 0.15f;
  float linePresence = 0.45f;
  // Played at every refresh, faintly (at refreshVolume), and at full volume when the refresh
  // brings the line back after it was hidden; may be empty.
  Ref<Sound> crackleSound;
  float refreshVolume = 0.15f;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Every pixel becomes transparent magenta (255, 0, 255, 0).
  static void ClearTexture(Texture& texture);
  // numCrackles squiggles in the colour; pixels that would fall outside the texture are skipped.
  void DrawCracklesIntoTexture(Texture& texture, int numCrackles, float squiggleFactor, Color32 color);
  // New random values for every cell of the cell texture (not uploaded).
  void RandomizeModTexture();
  static float CalculateLineWidth(int textureWidth, int sections);
  void UpdateLinePos(float t, float speedMod);

  // What the effect holds, for the scene and for checks.
  const std::shared_ptr<Texture>& GetSpeckTexture() const { return texture; }
  const std::shared_ptr<Texture>& GetModTexture() const { return modTexture; }
  const std::shared_ptr<Material>& GetEffectMaterial() const { return material; }
  float LinePos() const { return linePos; }
  float UpdateCounter() const { return updateCounter; }

 private:
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> modTexture;
  std::shared_ptr<Material> material;
  float updateCounter = 0;
  float linePos = 0;
  // Set up and running; off without a shader.
  bool running = false;
};

}  // namespace quillow
