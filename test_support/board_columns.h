// Boards put on the judging core's board for the tests of the attack test, and the columns at
// the edges of its 32-bit arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board.h"

// Column -1 as the checker reads it, and the column 2^31 rows away from 0 either way.
inline constexpr std::uint32_t minus_one = 4294967295u;
inline constexpr std::uint32_t half_turn = 2147483648u;

// Puts `columns` on the board; the rows beyond it keep what an earlier test left there.
inline void set_board(const std::vector<std::uint32_t> &columns)
{
	board_size = static_cast<std::uint32_t>(columns.size());
	for (std::size_t row = 0; row < columns.size(); ++row)
		queen_columns[row] = columns[row];
}

// Puts `columns` on the board and fills every row beyond it with `stale`, as an earlier,
// larger test would leave it.
inline void set_board(const std::vector<std::uint32_t> &columns, std::uint32_t stale)
{
	set_board(columns);
	for (std::uint32_t row = board_size; row < MAX_BOARD_ROWS; ++row)
		queen_columns[row] = stale;
}
