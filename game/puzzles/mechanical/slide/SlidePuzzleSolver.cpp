/*
 * Finds a shortest list of clicks that puts places 1 to 4 on their targets, by a breadth-first
 * search over whole boards. Solve first packs the grid into one 64-bit number, then spreads out
 * from it one slide at a time, remembering for each board the one it came from, and at last walks
 * that chain back from the goal. The controller is only read, so the clicks are left to the
 * caller.
 */
#include "game/puzzles/mechanical/slide/SlidePuzzleSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"

namespace quillow {

namespace {

constexpr std::uint64_t EMPTY = 0xF;
constexpr int TARGET_ROW = 2;

// Cell 0 sits in the lowest four bits: With(0, 2, 3) is 0x300.
std::uint64_t At(std::uint64_t board, int cell) { return (board >> (4 * cell)) & 0xF; }
std::uint64_t With(std::uint64_t board, int cell, std::uint64_t value) {
  return (board & ~(std::uint64_t{0xF} << (4 * cell))) | (value << (4 * cell));
}

struct Step {
  std::uint64_t from;
  int clicked;  // the cell whose piece moved into the empty one; -1 for the start
};

}  // namespace

std::optional<std::vector<SlidePuzzleSolver::Move>> SlidePuzzleSolver::Solve(const SlidePuzzleController& board) {
  const int rows = static_cast<int>(board.PiecesGrid.size());
  const int columns = rows > 0 ? static_cast<int>(board.PiecesGrid.front().horizontalGridObj.size()) : 0;
  // Sixteen cells of four bits fill the 64-bit number exactly.
  if (rows == 0 || columns == 0 || rows * columns > 16) return std::nullopt;

  // The board as places, four bits per cell.
  std::uint64_t start = 0;
  int empties = 0;
  std::array<bool, 5> placeOnBoard{};
  for (int r = 0; r < rows; ++r) {
    const auto& cells = board.PiecesGrid[static_cast<std::size_t>(r)].horizontalGridObj;
    if (static_cast<int>(cells.size()) != columns) return std::nullopt;
    for (int c = 0; c < columns; ++c) {
      std::uint64_t label = EMPTY;
      if (GameObject* piece = cells[static_cast<std::size_t>(c)].gameObj.Get()) {
        const SlidePuzzleButton* button = piece->GetComponent<SlidePuzzleButton>();
        int place = 0;
        if (button)
          place = board.secondPart ? static_cast<int>(button->correctPlace2) : static_cast<int>(button->correctPlace);
        // Pieces without a target all become 0, so boards that differ only in those count as one.
        // On 4 by 3 with one piece per place, that leaves 12 * 11 * 10 * 9 * 8 = 95040 boards
        // instead of 12 factorial.
        label = place >= 1 && place <= 4 ? static_cast<std::uint64_t>(place) : 0;
        placeOnBoard[label] = true;
      } else {
        ++empties;
      }
      start = With(start, r * columns + c, label);
    }
  }
  if (empties != 1) return std::nullopt;

  const std::array<int, 4> targetColumns{board.targetIndexFirst, board.targetIndexSecond, board.targetIndexThird,
                                         board.targetIndexFourth};
  std::array<int, 4> targetCells{};
  for (std::size_t p = 0; p < 4; ++p) {
    if (!placeOnBoard[p + 1] || TARGET_ROW >= rows || targetColumns[p] < 0 || targetColumns[p] >= columns)
      return std::nullopt;
    targetCells[p] = TARGET_ROW * columns + targetColumns[p];
  }
  auto solved = [&](std::uint64_t b) {
    for (std::size_t p = 0; p < 4; ++p)
      if (At(b, targetCells[p]) != p + 1) return false;
    return true;
  };
  auto emptyCell = [&](std::uint64_t b) {
    for (int cell = 0; cell < rows * columns; ++cell)
      if (At(b, cell) == EMPTY) return cell;
    return -1;
  };

  std::unordered_map<std::uint64_t, Step> seen;
  seen.reserve(1 << 17);
  seen.emplace(start, Step{start, -1});
  std::deque<std::uint64_t> queue{start};
  std::optional<std::uint64_t> goal;
  while (!queue.empty()) {
    const std::uint64_t b = queue.front();
    queue.pop_front();
    // Boards leave the queue in order of distance, so the first solved one needs the fewest
    // clicks; a start already solved gives an empty list.
    if (solved(b)) {
      goal = b;
      break;
    }
    const int hole = emptyCell(b);
    const int hr = hole / columns, hc = hole % columns;
    const std::array<std::array<int, 2>, 4> neighbours{{{hr - 1, hc}, {hr + 1, hc}, {hr, hc - 1}, {hr, hc + 1}}};
    for (const auto& [r, c] : neighbours) {
      if (r < 0 || r >= rows || c < 0 || c >= columns) continue;
      const int cell = r * columns + c;
      const std::uint64_t next = With(With(b, hole, At(b, cell)), cell, EMPTY);
      // A board already seen keeps its first entry, whose route is no longer than this one.
      if (seen.emplace(next, Step{b, cell}).second) {
        // The cap bounds memory, so an empty result does not prove that the board has no solution.
        if (seen.size() > MAX_STATES) return std::nullopt;
        queue.push_back(next);
      }
    }
  }
  if (!goal) return std::nullopt;

  std::vector<Move> moves;
  // The chain runs from goal to start, hence the reversal below. With 4 columns, cell 7 becomes
  // row 1, column 3.
  for (std::uint64_t b = *goal; b != start;) {
    const Step& step = seen.at(b);
    moves.push_back(Move{step.clicked / columns, step.clicked % columns});
    b = step.from;
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace quillow
