#pragma once
// Finds the clicks that solve a slide board from where it stands: the autoplay of the quillow
// program and the tests play these clicks through real input. Only the places of the pictures
// matter, so pictures that belong nowhere (or to the same place) count as alike and the search
// stays small (95 040 boards for 4 × 3 with four targets).
#include <cstddef>
#include <optional>
#include <vector>

namespace quillow {

class SlidePuzzleController;

class SlidePuzzleSolver {
 public:
  // The search gives up beyond this many boards.
  static constexpr std::size_t MAX_STATES = 4'000'000;

  // A click on the piece that stands in this cell (row 0 at the top).
  struct Move {
    int row = 0;
    int column = 0;
    bool operator==(const Move&) const = default;
  };

  // The shortest list of clicks after which each of the four places has one of its pictures on
  // its target under the rules of the part in force; an empty list for a board that already is
  // so. No answer when there is none: a place without a picture, a target off the board, a board
  // without exactly one empty cell, more than 16 cells, or a search beyond MAX_STATES.
  static std::optional<std::vector<Move>> Solve(const SlidePuzzleController& board);
};

}  // namespace quillow
