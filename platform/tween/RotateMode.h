#pragma once

namespace quillow {

// How a rotation to given Euler angles travels. Shortest turns each axis the short way round
// (350 to 10 degrees passes through 0); Full turns each axis from the angle it reads now (0..360)
// to the angle given, as far as that is (350 to 10 goes back through 180).
enum class RotateMode { Shortest, Full };

}  // namespace quillow
