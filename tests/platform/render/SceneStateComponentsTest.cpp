// Animators, materials and lights hold the state the game drives and reads back.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// Checks the state that game code writes to an Animator, a Material and a Light and later reads
// back. The tests take a component from an object created in the fixture's world and work on that
// reference through setters and getters. Animator parameters are kept by name and by kind of
// value, material values live in one object that two renderers point to, and a light holds plain
// numbers and an enabled flag.
class SceneStateComponentsTest : public WorldFixture {};

TEST_F(SceneStateComponentsTest, AnimatorKeepsTheLastStateAndEveryParameterKind) {
  auto& animator = world().CreateObject("Holobait_shield").AddComponent<Animator>();
  EXPECT_EQ(animator.CurrentState(), "");
  animator.Play("HoloShieldOff");
  animator.Play("HoloShieldOn");
  EXPECT_EQ(animator.CurrentState(), "HoloShieldOn");
  EXPECT_TRUE(animator.IsInState("HoloShieldOn"));
  EXPECT_FALSE(animator.IsInState("HoloShieldOff"));
  // Playing the state that is already current still counts: Off, On and On again give 3.
  animator.Play("HoloShieldOn");
  EXPECT_EQ(animator.PlayCount(), 3);

  // Parameters of different kinds never share a value, even under one name.
  EXPECT_FALSE(animator.HasParameter("walk"));
  EXPECT_FALSE(animator.GetBool("walk"));
  EXPECT_EQ(animator.GetInteger("walk"), 0);
  animator.SetBool("walk", true);
  animator.SetFloat("speed", 2.5f);
  animator.SetInteger("walk", 7);
  animator.SetTrigger("jump");
  EXPECT_TRUE(animator.GetBool("walk"));
  EXPECT_EQ(animator.GetInteger("walk"), 7);
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f);
  // The name holds a bool and the integer 7 by now, yet it was never set as a float, so it reads
  // 0.
  EXPECT_FLOAT_EQ(animator.GetFloat("walk"), 0.0f);
  EXPECT_TRUE(animator.GetTrigger("jump"));
  animator.Play("Idle");
  EXPECT_TRUE(animator.GetTrigger("jump"));  // nothing consumes a trigger
  animator.ResetTrigger("jump");
  EXPECT_FALSE(animator.GetTrigger("jump"));
  EXPECT_TRUE(animator.HasParameter("jump"));
}

TEST_F(SceneStateComponentsTest, RenderersSharingAMaterialSeeOneSetOfValuesAndACopyIsItsOwn) {
  auto shader = std::make_shared<Shader>("Crackle", std::vector<std::string>{"_LinePos"});
  auto material = std::make_shared<Material>(shader);
  auto& a = world().CreateObject("Sheet").AddComponent<SpriteRenderer>();
  auto& b = world().CreateObject("Fog").AddComponent<SpriteRenderer>();
  a.SetMaterial(material);
  b.SetMaterial(material);

  EXPECT_TRUE(material->HasProperty("_LinePos"));  // declared by the shader
  EXPECT_FALSE(material->HasProperty("_ModTex"));
  EXPECT_FLOAT_EQ(material->GetFloat("_LinePos"), 0.0f);
  EXPECT_EQ(material->GetColor("_LineCol"), Color::White());
  EXPECT_EQ(material->GetTexture("_ModTex"), nullptr);

  auto cells = std::make_shared<Texture>(4, 4);
  // Written through one renderer and read through the other: this holds only while SetMaterial and
  // GetMaterial pass on the same object instead of a private clone.
  a.GetMaterial()->SetTexture("_ModTex", cells);
  a.GetMaterial()->SetFloat("_LinePos", -1);
  a.GetMaterial()->SetColor("_LineCol", {1, 1, 1, 0.1f});
  a.GetMaterial()->SetMainTexture(cells);
  EXPECT_EQ(b.GetMaterial()->GetTexture("_ModTex"), cells);
  EXPECT_FLOAT_EQ(b.GetMaterial()->GetFloat("_LinePos"), -1.0f);
  EXPECT_EQ(b.GetMaterial()->GetColor("_LineCol"), (Color{1, 1, 1, 0.1f}));
  EXPECT_EQ(b.GetMaterial()->MainTexture(), cells);
  // Setting a value is enough to make the property present, though the shader declares only
  // _LinePos.
  EXPECT_TRUE(material->HasProperty("_ModTex"));

  // The copy starts with the values set so far and points to the same shader and texture; later
  // writes part the two, so 0.25 here leaves -1 in the original.
  auto copy = std::make_shared<Material>(*material);
  copy->SetFloat("_LinePos", 0.25f);
  EXPECT_FLOAT_EQ(material->GetFloat("_LinePos"), -1.0f);
  EXPECT_EQ(copy->GetShader(), shader);
  EXPECT_EQ(copy->GetTexture("_ModTex"), cells);
}

TEST_F(SceneStateComponentsTest, LightKeepsItsIntensityAndIsSwitchedLikeAnyComponent) {
  auto& light = world().CreateObject("Lamp").AddComponent<Light>();
  EXPECT_FLOAT_EQ(light.Intensity(), 1.0f);
  EXPECT_TRUE(light.IsActiveAndEnabled());
  light.SetIntensity(-0.05f);  // a flash on its way out passes below 0
  EXPECT_FLOAT_EQ(light.Intensity(), -0.05f);
  light.SetEnabled(false);
  EXPECT_FALSE(light.IsActiveAndEnabled());
  // Range is held at 0 from below, so -3 becomes 0, whereas the intensity above keeps its sign.
  light.SetRange(-3);
  EXPECT_FLOAT_EQ(light.Range(), 0.0f);
}

}  // namespace
}  // namespace quillow::testing
