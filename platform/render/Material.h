#pragma once
// A shader and the values of its named parameters: textures, floats, colours and vectors.
// Held as std::shared_ptr<Material>; renderers that share one pointer share its values, and a
// copy made with the copy constructor is independent.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace quillow {

class Material {
 public:
  static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
  static constexpr std::string_view MAIN_COLOR = "_Color";

  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    Changed();
  }

  // Unset parameters read as empty, 0, white and zero.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;

  // Names the material's values as they stand: every change (shader, texture, number, colour or
  // vector set) gives a serial no material had before; a copy starts with its original's.
  std::uint64_t ValuesSerial() const { return valuesSerial_; }
  // Calls visit(const Texture*) for each texture set, in the order of their names.
  template <class F>
  void VisitTextures(F&& visit) const {
    for (const auto& [name, texture] : textures_) visit(texture.get());
  }

  // Declared by the shader, or set on this material.
  bool HasProperty(std::string_view name) const;

  std::shared_ptr<Texture> MainTexture() const { return GetTexture(MAIN_TEXTURE); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
  Color GetColor() const;
  void SetColor(const Color& color) { SetColor(MAIN_COLOR, color); }

 private:
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  void Changed();

  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::uint64_t valuesSerial_ = 0;
  Table<std::shared_ptr<Texture>> textures_;
  Table<float> floats_;
  Table<Color> colors_;
  Table<Vector4> vectors_;
};

}  // namespace quillow
