#pragma once
// Appends little-endian numbers, variable-length integers and length-prefixed strings to a byte
// buffer that the caller owns (and keeps between frames, so recording does not allocate).
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quillow {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) { Fixed(v, 2); }
  void U32(std::uint32_t v) { Fixed(v, 4); }
  void U64(std::uint64_t v) { Fixed(v, 8); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  // Seven bits a byte, low bits first; the top bit says another byte follows.
  void VarUint(std::uint64_t v) {
    while (v >= 0x80) {
      out_.push_back(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
  }
  // Small negative numbers stay small: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
  void VarInt(std::int64_t v) { VarUint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void String(std::string_view s) {
    VarUint(s.size());
    Bytes(s.data(), s.size());
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
  }
  std::size_t Size() const { return out_.size(); }
  std::vector<std::uint8_t>& Buffer() { return out_; }

 private:
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  std::vector<std::uint8_t>& out_;
};

}  // namespace quillow
