// Placements without attack for boards of any size that has one, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "placement.h"

// The reference solution's construction, 0-based. Sizes 2 and 3 have no placement; for them
// the columns returned lie on the board and attack.
inline std::vector<std::uint32_t> placement_without_attack(std::uint32_t rows)
{
	std::vector<std::uint32_t> columns;
	for (std::uint32_t row = 0; row < rows; ++row)
		columns.push_back(board_has_placement(rows) ? static_cast<std::uint32_t>(placement_column(rows, row) - 1)
							    : row);
	return columns;
}

// The answer a contestant's program writes for `columns` (0-based): the 1-based columns
// separated by spaces, and a line feed.
inline std::string answer_text(const std::vector<std::uint32_t> &columns)
{
	std::string text;
	for (std::uint32_t column : columns) {
		if (!text.empty())
			text += ' ';
		text += std::to_string(column + 1);
	}
	text += '\n';
	return text;
}
