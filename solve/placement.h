// A placement of queens without attack on a board of any size that has one, in closed form:
// each row's column is worked out on its own, so a board is written in linear time and no
// memory, with no search.
#pragma once

#include <cstdint>

// Every size has a placement but 2 and 3.
constexpr bool board_has_placement(std::uint64_t rows)
{
	return rows != 2 && rows != 3;
}

// The 1-based column of the queen of `row` (0-based, below `rows`) in the placement of a board
// of `rows` rows that has one. The rows take the even columns first, then the odd ones. That
// alone is a placement unless the size leaves 2 or 3 when divided by 6; then a few columns
// move:
// - 2 over 6: the odd columns go 3, 1, 7, 9, ..., rows - 1, 5;
// - 3 over 6: the even columns go 4, 6, ..., rows - 1, 2, and the odd ones 5, 7, ..., rows, 1, 3.
constexpr std::uint64_t placement_column(std::uint64_t rows, std::uint64_t row)
{
	const std::uint64_t evens = rows / 2;
	const std::uint64_t rest = rows % 6;
	if (row < evens) {
		if (rest == 3)
			return row + 1 == evens ? 2 : 2 * row + 4;
		return 2 * row + 2;
	}
	const std::uint64_t odd = row - evens; // 0-based among the odd columns
	if (rest == 2) {
		if (odd == 0)
			return 3;
		if (odd == 1)
			return 1;
		if (odd + 1 == rows - evens)
			return 5;
		return 2 * odd + 3;
	}
	if (rest == 3) {
		if (odd + 2 == rows - evens)
			return 1;
		if (odd + 1 == rows - evens)
			return 3;
		return 2 * odd + 5;
	}
	return 2 * odd + 1;
}
