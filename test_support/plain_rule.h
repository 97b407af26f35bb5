// The rule of the game written as plainly as it can be, for the tests and the fuzz targets to
// hold the fast attack scans, the construction and whole judgements against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Two queens, one `down` rows below the other and `across` columns right of it, attack when
// `across` is 0 or the row distance either way, all in 32-bit arithmetic, so that a column
// given as 0 or below wraps round as the checker reads it. A column difference of 2^31 is
// never a row distance: no board has that many rows.
inline bool plainly_attack_at(std::uint32_t across, std::uint32_t down)
{
	return (across == 0) | (across == down) | (across == 0u - down);
}

// Whether the queens of rows a and b attack; a row never attacks itself.
inline bool plainly_attack(const std::vector<std::uint32_t> &columns, std::size_t a, std::size_t b)
{
	return a != b && plainly_attack_at(columns[b] - columns[a], static_cast<std::uint32_t>(b - a));
}

// Whether the queen of `row` shares a column or a diagonal with any other.
inline bool plainly_attacked(const std::vector<std::uint32_t> &columns, std::size_t row)
{
	for (std::size_t other = 0; other < columns.size(); ++other)
		if (plainly_attack(columns, row, other))
			return true;
	return false;
}

// The pair a judge is shown: the first attacked row and the first row that attacks it.
struct plain_pair {
	bool found;
	std::uint32_t attacked, attacker;
	bool operator==(const plain_pair &other) const = default;
};

inline plain_pair plain_first_attacked_pair(const std::vector<std::uint32_t> &columns)
{
	for (std::size_t row = 0; row < columns.size(); ++row)
		for (std::size_t other = 0; other < columns.size(); ++other)
			if (plainly_attack(columns, row, other))
				return {true, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(other)};
	return {false, 0, 0};
}

// Whether any two queens attack. Every pair once, in a loop the compiler can run in vectors, so
// that boards of thousands of rows can be checked by the thousand.
inline bool plain_board_has_attack(const std::vector<std::uint32_t> &columns)
{
	for (std::size_t a = 0; a < columns.size(); ++a) {
		bool attacked = false;
		for (std::size_t b = a + 1; b < columns.size(); ++b)
			attacked |= plainly_attack_at(columns[b] - columns[a], static_cast<std::uint32_t>(b - a));
		if (attacked)
			return true;
	}
	return false;
}
