// Placements without attack for boards of any size that has one, for tests and benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The classic construction, 0-based: the even columns, then the odd ones, with the few moves
// that sizes leaving 2 or 3 when divided by 6 need. Sizes 2 and 3 have no placement; for them
// the columns returned lie on the board and attack.
inline std::vector<std::uint32_t> placement_without_attack(std::uint32_t rows)
{
	std::vector<std::uint32_t> evens, odds; // 1-based
	for (std::uint32_t c = 2; c <= rows; c += 2)
		evens.push_back(c);
	for (std::uint32_t c = 1; c <= rows; c += 2)
		odds.push_back(c);
	if (rows % 6 == 2 && rows > 2) { // 3 1 7 9 ... 5
		std::swap(odds[0], odds[1]);
		std::rotate(odds.begin() + 2, odds.begin() + 3, odds.end());
	}
	if (rows % 6 == 3) { // 4 6 ... 2, then 5 7 ... 1 3
		std::rotate(evens.begin(), evens.begin() + 1, evens.end());
		std::rotate(odds.begin(), odds.begin() + 2, odds.end());
	}
	std::vector<std::uint32_t> columns;
	for (const auto *part : {&evens, &odds})
		for (std::uint32_t column : *part)
			columns.push_back(column - 1);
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
