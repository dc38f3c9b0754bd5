/*
 * Keeps a material's parameters in four tables by name, one per value type, so one name may hold a
 * float and a colour at once. Each setter here stores through Put and then calls Changed, which
 * takes a new serial even if the value is equal. The getters go through Read, which adds no entry
 * for an unset name.
 */
#include "platform/render/Material.h"

#include <atomic>
#include <utility>

namespace quillow {
namespace {

template <class Table, class T>
void Put(Table& table, std::string_view name, T value) {
  auto it = table.find(name);
  // Names are looked up as views; a string is built only for a new entry.
  if (it != table.end()) it->second = std::move(value);
  else table.emplace(std::string(name), std::move(value));
}

template <class Table, class T>
T Read(const Table& table, std::string_view name, T fallback) {
  auto it = table.find(name);
  return it == table.end() ? fallback : it->second;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) { Changed(); }

void Material::Changed() {
  static std::atomic<std::uint64_t> serials{0};
  // One counter serves all materials, and the first serial is 0 + 1 = 1. Relaxed order is enough,
  // since only uniqueness matters.
  valuesSerial_ = serials.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Put(textures_, name, std::move(texture));
  Changed();
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  return Read(textures_, name, std::shared_ptr<Texture>{});
}
void Material::SetFloat(std::string_view name, float value) {
  Put(floats_, name, value);
  Changed();
}
float Material::GetFloat(std::string_view name) const { return Read(floats_, name, 0.0f); }
void Material::SetColor(std::string_view name, const Color& value) {
  Put(colors_, name, value);
  Changed();
}
Color Material::GetColor(std::string_view name) const { return Read(colors_, name, Color::White()); }
void Material::SetVector(std::string_view name, const Vector4& value) {
  Put(vectors_, name, value);
  Changed();
}
Vector4 Material::GetVector(std::string_view name) const { return Read(vectors_, name, Vector4{0, 0, 0, 0}); }

bool Material::HasProperty(std::string_view name) const {
  if (shader_ && shader_->Declares(name)) return true;
  // A texture set to null still counts, as its entry stays in the table.
  return textures_.contains(name) || floats_.contains(name) || colors_.contains(name) || vectors_.contains(name);
}

Color Material::GetColor() const { return GetColor(MAIN_COLOR); }

}  // namespace quillow
