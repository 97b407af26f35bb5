// Every scan of board_has_attack() against the plain rule of queen_is_attacked(): a table of
// boards that meet the scans' block and lane edges, and random boards with far-off columns.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "placements.h"

namespace {

const attack_scan all_scans[] = {attack_scan::lanes_8, attack_scan::lanes_4, attack_scan::lanes_1};

const char *scan_name(attack_scan scan)
{
	switch (scan) {
	case attack_scan::lanes_8: return "lanes_8";
	case attack_scan::lanes_4: return "lanes_4";
	case attack_scan::lanes_1: return "lanes_1";
	}
	return "?";
}

// The rule as queen_is_attacked() states it, row by row.
int plain_rule()
{
	for (std::uint32_t row = 0; row < board_size; ++row)
		if (queen_is_attacked(row))
			return 1;
	return 0;
}

// Puts `columns` on the board and fills every row beyond it with `stale`, as an earlier,
// larger test would leave it.
void set_board(const std::vector<std::uint32_t> &columns, std::uint32_t stale)
{
	board_size = static_cast<std::uint32_t>(columns.size());
	for (std::uint32_t row = 0; row < MAX_BOARD_ROWS; ++row)
		queen_columns[row] = row < board_size ? columns[row] : stale;
}

// Every scan that runs here, and board_has_attack() itself, must give `expected`.
void expect_every_scan(int expected, const std::string &what)
{
	ASSERT_EQ(plain_rule(), expected) << what << ": the board is not the one meant";
	EXPECT_EQ(board_has_attack(), expected) << what;
	for (attack_scan scan : all_scans) {
		if (attack_scan_runs(scan)) {
			EXPECT_EQ(board_has_attack_using(scan), expected) << what << ", " << scan_name(scan);
		}
	}
}

TEST(attack_scan, the_plain_scans_always_run)
{
	EXPECT_EQ(attack_scan_runs(attack_scan::lanes_1), 1);
#if defined(__x86_64__) || defined(_M_X64)
	EXPECT_EQ(attack_scan_runs(attack_scan::lanes_4), 1);
#endif
}

const std::uint32_t minus_one = 4294967295u;
const std::uint32_t half_turn = 2147483648u;

// A placement without attack of `rows` rows, moved by `shift` columns and then with some
// rows' columns replaced.
struct scan_case {
	const char *name;
	std::uint32_t rows;
	std::uint32_t shift;
	std::vector<std::pair<std::uint32_t, std::uint32_t>> replaced; // row, column
	std::uint32_t stale;                                          // the rows beyond the board
	int has_attack;
};

// Test names show the case; its columns would say less.
inline void PrintTo(const scan_case &c, std::ostream *os) { *os << c.name; }

// 4, 8 and 5,001 rows have placements 1 3 0 2 / 0 4 7 5 2 6 1 3 / 3 5 ... by the construction.
const scan_case scan_cases[] = {
	{"stale rows beyond the board repeat row 0", 5, 0, {}, 1, 0},
	{"stale rows on row 4's diagonal", 5, 0, {}, 4 + 3, 0},
	{"one full block", 8, 0, {}, 0, 0},
	{"rows 0 and 4 of 5 on a diagonal, four apart", 5, 0, {{4, 5}}, 0, 1},
	{"rows 1 and 6 of 8 on a diagonal, five apart", 8, 20, {{1, 40}, {6, 45}}, 0, 1},
	{"small board with a column just off the small range", 6, 60, {}, 0, 0},
	{"one block and one row", 9, 0, {}, 0, 0},
	{"rows 0 and 7 share a column", 8, 0, {{7, 1}}, 0, 1},
	{"rows 0 and 8 share a column across blocks", 9, 0, {{8, 1}}, 0, 1},
	{"rows 3 and 4 on a falling diagonal", 8, 0, {{3, 6}, {4, 5}}, 0, 1},
	{"last row and first row on a rising diagonal", 17, 0, {{0, 0}, {16, 16}}, 0, 1},
	{"rows 4 and 13 on a falling diagonal", 20, 0, {{4, 30}, {13, 21}}, 0, 1},
	{"row 12 and row 3 far off the board", 16, 0, {{3, minus_one - 100}, {12, minus_one - 91}}, 0, 1},
	{"a diagonal through column 2^32 - 1 and 0", 16, minus_one - 5, {}, 0, 0},
	{"a diagonal through column 2^31", 33, half_turn - 16, {}, half_turn, 0},
	{"columns 2^31 apart in every other block", 24, 0, {{0, half_turn + 1000}, {9, 1000}}, 0, 0},
	{"columns 2^31 plus the row distance apart", 24, 0, {{0, 100}, {9, half_turn + 109}}, 0, 0},
	{"column -1 and column 8 nine rows apart", 12, 0, {{0, minus_one}, {9, 8}}, 0, 1},
	{"largest board", MAX_BOARD_ROWS, 0, {}, 0, 0},
	{"columns that meet only modulo 2^16", 17, 100, {{0, 4}, {10, 65530}}, 0, 0},
	{"columns that meet only modulo 2^16, other way", 17, 100, {{0, 65535}, {12, 11}}, 0, 0},
	{"largest board just below column 2^15", MAX_BOARD_ROWS, 32767 - 5000, {}, 0, 0},
	{"largest board just below column 2^15, two rows on a diagonal", MAX_BOARD_ROWS, 32767 - 5000,
	 {{2000, 32767}, {2010, 32757}}, 0, 1},
	{"largest board moved to the top of the columns", MAX_BOARD_ROWS, minus_one - 2500, {}, 0, 0},
	{"largest board, its last two rows on a diagonal", MAX_BOARD_ROWS, 0, {{4999, 9000}, {5000, 9001}}, 0, 1},
	{"largest board, its last and first rows share a column", MAX_BOARD_ROWS, 0, {{5000, 3}}, 0, 1},
	{"largest board less one row", MAX_BOARD_ROWS - 1, 0, {}, 0, 0},
};

class scan_cases_test : public testing::TestWithParam<scan_case> {};

TEST_P(scan_cases_test, every_scan_agrees_with_the_rule)
{
	const scan_case &c = GetParam();
	std::vector<std::uint32_t> columns = placement_without_attack(c.rows);
	for (auto &column : columns)
		column += c.shift;
	for (const auto &[row, column] : c.replaced)
		columns.at(row) = column;
	set_board(columns, c.stale);
	expect_every_scan(c.has_attack, c.name);
}

INSTANTIATE_TEST_SUITE_P(boards, scan_cases_test, testing::ValuesIn(scan_cases),
			 [](const testing::TestParamInfo<scan_case> &info) {
				 std::string name;
				 for (const char *c = info.param.name; *c; ++c)
					 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
				 return name;
			 });

// Boards near a placement without attack, anywhere among the 2^32 columns, with a few rows
// changed: often no attack, or a single pair that attacks, wherever the blocks put it.
TEST(attack_scan, random_boards_agree_with_the_rule)
{
	std::mt19937 random(5001);
	const std::uint32_t shifts[] = {0, minus_one - 3, half_turn - 7, half_turn};
	int with_attack = 0, without_attack = 0;
	for (int round = 0; round < 3000; ++round) {
		std::uint32_t rows = round % 300 == 0 ? MAX_BOARD_ROWS - random() % 40
			: static_cast<std::uint32_t>(random() % (round % 3 == 0 ? 200 : 40));
		std::vector<std::uint32_t> columns = placement_without_attack(rows);
		std::uint32_t shift = random() % 2 ? shifts[random() % 4] : static_cast<std::uint32_t>(random());
		int mirrored = random() % 2;
		for (auto &column : columns)
			column = (mirrored ? 0u - column : column) + shift;
		int changes = rows == 0 ? 0 : static_cast<int>(random() % 3);
		for (int change = 0; change < changes; ++change) {
			std::uint32_t row = static_cast<std::uint32_t>(random() % rows);
			std::uint32_t other = static_cast<std::uint32_t>(random() % rows);
			std::uint32_t distance = row - other;
			switch (random() % 5) {
			case 0: columns[row] = columns[other]; break;
			case 1: columns[row] = columns[other] + distance; break;
			case 2: columns[row] = columns[other] - distance; break;
			case 3: columns[row] = columns[other] + half_turn + random() % 3 - 1; break;
			default: columns[row] = static_cast<std::uint32_t>(random()); break;
			}
		}
		std::uint32_t stale = rows ? columns[random() % rows] : 0;
		set_board(columns, stale);
		int expected = plain_rule();
		(expected ? with_attack : without_attack) += 1;
		expect_every_scan(expected, "round " + std::to_string(round) + ", " +
						    std::to_string(rows) + " rows");
		if (testing::Test::HasFailure())
			return;
	}
	// The boards must exercise both answers, or the comparison proves little.
	EXPECT_GT(with_attack, 500);
	EXPECT_GT(without_attack, 500);
}

} // namespace
