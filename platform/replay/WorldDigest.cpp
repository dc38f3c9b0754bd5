/*
 * Reduces a World to one 64-bit number by feeding its composed frame and then its objects, in the
 * order World lists them, through a running hash. Everything depends on order, so adding, removing
 * or moving a field changes all digests and makes stored ones incomparable.
 */
#include "platform/replay/WorldDigest.h"

#include <fmt/format.h>
#include <bit>

#include "platform/core/World.h"
#include "platform/render/Compositor.h"

namespace quillow {

namespace {

// FNV-1a, 64 bits: simple, and the same on every machine.
class Hash {
 public:
  explicit Hash(std::uint64_t start = WorldDigest::START) : h_(start) {}
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // FNV-1a mixes the byte in before multiplying; the other order is a different hash.
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
  // Hashes the bit pattern, so 0.0 and -0.0 count as different.
  void F32(float v) { U64(std::bit_cast<std::uint32_t>(v)); }
  void Text(const std::string& s) {
    // The length goes first so that "ab" then "c" does not feed the same bytes as "a" then "bc".
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  std::uint64_t Value() const { return h_; }

 private:
  std::uint64_t h_;
};

}  // namespace

std::uint64_t WorldDigest::Of(World& world) {
  Hash h;
  Compositor& compositor = world.Get<Compositor>();
  // Must come before Frame is read, so that the pixels show the present state.
  compositor.Compose();
  const Texture& frame = compositor.Frame();
  h.U64(static_cast<std::uint64_t>(frame.Width()));
  h.U64(static_cast<std::uint64_t>(frame.Height()));
  const auto pixels = frame.Pixels();
  h.Bytes(pixels.data(), pixels.size_bytes());
  for (const auto& object : world.Objects()) {
    h.Text(object->Name());
    // An object active itself under an inactive parent gives 1; one active in both ways gives 3.
    h.U64((object->ActiveSelf() ? 1u : 0u) | (object->ActiveInHierarchy() ? 2u : 0u));
    const Transform& t = object->GetTransform();
    const Vector3 p = t.LocalPosition();
    const Quaternion r = t.LocalRotation();
    const Vector3 s = t.LocalScale();
    for (float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}) h.F32(v);
  }
  return h.Value();
}

std::uint64_t WorldDigest::Combine(std::uint64_t sofar, std::uint64_t next) {
  Hash h(sofar);
  h.U64(next);
  return h.Value();
}

// Padded with zeros: 255 becomes 00000000000000ff.
std::string WorldDigest::Hex(std::uint64_t digest) { return fmt::format("{:016x}", digest); }

}  // namespace quillow
