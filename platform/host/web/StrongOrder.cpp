// std::strong_order for float and double in the browser build (see compat/compare): the IEEE
// total order, as the native library gives it: -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
#include <compare>
#include <cstdint>
#include <cstring>

namespace {

template <class Bits, class F>
std::strong_ordering TotalOrder(F a, F b) {
  Bits x;
  Bits y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  using Signed = std::make_signed_t<Bits>;
  constexpr Bits SIGN = Bits(1) << (sizeof(Bits) * 8 - 1);
  // Negative values: every bit but the sign flipped, so larger magnitudes sort lower.
  const Signed kx = static_cast<Signed>((x & SIGN) ? (x ^ (SIGN - 1)) : x);
  const Signed ky = static_cast<Signed>((y & SIGN) ? (y ^ (SIGN - 1)) : y);
  return kx <=> ky;
}

}  // namespace

namespace std {
template <>
strong_ordering strong_order<float>(const float& a, const float& b) {
  return TotalOrder<std::uint32_t>(a, b);
}
template <>
strong_ordering strong_order<double>(const double& a, const double& b) {
  return TotalOrder<std::uint64_t>(a, b);
}
}  // namespace std
