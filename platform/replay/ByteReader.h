#pragma once
// Reads what ByteWriter wrote from a byte range that may come from anywhere: every read checks
// the bytes left first, and once one fails the reader stays failed and answers zeros, so a parser
// can read on and test Ok() at the points where it matters.
#include <bit>
#include <cstdint>
#include <span>
#include <string>

namespace quillow {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Position() const { return pos_; }
  std::size_t Left() const { return bytes_.size() - pos_; }
  void Fail() { ok_ = false; }
  // The failure came from wanting more bytes than were left (a file cut short).
  bool RanOut() const { return ranOut_; }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Fixed(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Fixed(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Fixed(4)); }
  std::uint64_t U64() { return Fixed(8); }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() { return std::bit_cast<double>(U64()); }
  std::uint64_t VarUint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = U8();
      if (!ok_) return 0;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;  // more than ten bytes: not one of ours
    return 0;
  }
  std::int64_t VarInt() {
    const std::uint64_t z = VarUint();
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
  }
  // A length-prefixed string of at most maxSize bytes.
  bool String(std::string& out, std::size_t maxSize) {
    const std::uint64_t size = VarUint();
    if (!ok_) return false;
    if (size > Left()) ranOut_ = true;
    if (size > maxSize || size > Left()) {
      ok_ = false;
      return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(size));
    pos_ += static_cast<std::size_t>(size);
    return true;
  }
  // The next size bytes, without a copy; empty (and failed) when fewer are left.
  std::span<const std::uint8_t> Bytes(std::uint64_t size) {
    if (!ok_ || size > Left()) {
      if (ok_) ranOut_ = true;
      ok_ = false;
      return {};
    }
    auto out = bytes_.subspan(pos_, static_cast<std::size_t>(size));
    pos_ += static_cast<std::size_t>(size);
    return out;
  }

 private:
  std::uint64_t Fixed(int bytes) {
    if (!ok_ || Left() < static_cast<std::size_t>(bytes)) {
      if (ok_) ranOut_ = true;
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(bytes);
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  bool ranOut_ = false;
};

}  // namespace quillow
