#pragma once
// What the mixer puts out: 48 kHz, two channels, 32-bit float, interleaved (left, right).
namespace quillow {

constexpr int MIX_SAMPLE_RATE = 48000;
constexpr int MIX_CHANNELS = 2;

}  // namespace quillow
