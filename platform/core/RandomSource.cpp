#include "platform/core/RandomSource.h"

#include <random>
#include <sstream>

namespace quillow {

namespace {
// 128 bits for the product of two 64-bit numbers (gcc and clang both have it).
__extension__ typedef unsigned __int128 Wide;
}  // namespace

struct RandomSource::Engine {
  std::mt19937_64 engine;
};

RandomSource::RandomSource(std::uint64_t seed) : engine_(std::make_unique<Engine>(Engine{std::mt19937_64(seed)})) {}
RandomSource::RandomSource(const RandomSource& other) : engine_(std::make_unique<Engine>(*other.engine_)) {}
RandomSource& RandomSource::operator=(const RandomSource& other) {
  if (this != &other) *engine_ = *other.engine_;
  return *this;
}
RandomSource::~RandomSource() = default;

void RandomSource::Seed(std::uint64_t seed) { engine_->engine.seed(seed); }

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Lemire's multiply-and-shift with rejection, written out rather than left to
  // std::uniform_int_distribution, whose way of drawing differs between standard libraries: the
  // same seed then gives the same numbers natively and in the browser build. It is the way
  // libstdc++ draws from a 64-bit engine, so native runs are what they were.
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  Wide product = static_cast<Wide>(engine_->engine()) * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = static_cast<Wide>(engine_->engine()) * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product >> 64));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::string RandomSource::State() const {
  std::ostringstream out;
  out << engine_->engine;
  return out.str();
}

bool RandomSource::SetState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 engine;
  in >> engine;
  if (in.fail()) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  engine_->engine = engine;
  return true;
}

float RandomSource::Value() {
  // 24 random bits give every float in [0, 1] with even spacing, both ends included.
  const auto bits = static_cast<std::uint32_t>(engine_->engine() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace quillow
