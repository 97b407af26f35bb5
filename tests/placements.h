// Placements without attack for boards of any size that has one, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <vector>

// The classic construction, 0-based: the even columns, then the odd ones, with the few moves
// that sizes leaving 2 or 3 when divided by 6 need. Sizes 2 and 3 have no placement; for them
// the columns returned attack.
inline std::vector<std::uint32_t> placement_without_attack(std::uint32_t rows)
{
	std::vector<std::uint32_t> order; // 1-based
	std::uint32_t rest = rows % 6;
	for (std::uint32_t c = rest == 3 ? 4 : 2; c <= rows; c += 2)
		order.push_back(c);
	if (rest == 3)
		order.push_back(2);
	if (rest == 2) {
		order.push_back(3);
		order.push_back(1);
		for (std::uint32_t c = 7; c <= rows; c += 2)
			order.push_back(c);
		order.push_back(5);
	} else {
		for (std::uint32_t c = rest == 3 ? 5 : 1; c <= rows; c += 2)
			order.push_back(c);
		if (rest == 3) {
			order.push_back(1);
			order.push_back(3);
		}
	}
	order.resize(rows, 1);
	for (auto &column : order)
		column -= 1;
	return order;
}
