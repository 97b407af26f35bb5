// The attack test's answers one function at a time: which queens queen_is_attacked() names,
// the rows it never looks at, the largest board, and the pair first_attacked_pair() shows a
// judge. The scans against the plain rule are in attack_scan_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "board.h"
#include "board_columns.h"
#include "case_name.h"
#include "placements.h"

namespace {

TEST(queen_is_attacked, names_only_the_queens_in_an_attack)
{
	set_board({0, 5, 2, 8}); // rows 0 and 2 are two apart, and so are their columns
	EXPECT_EQ(queen_is_attacked(0), 1);
	EXPECT_EQ(queen_is_attacked(1), 0);
	EXPECT_EQ(queen_is_attacked(2), 1);
	EXPECT_EQ(queen_is_attacked(3), 0);
	// The pair test behind it answers the same in both orders.
	EXPECT_EQ(queens_attack(0, 2), 1);
	EXPECT_EQ(queens_attack(2, 0), 1);
	EXPECT_EQ(queens_attack(0, 1), 0);
	EXPECT_EQ(queens_attack(3, 1), 0);
}

TEST(board, rows_beyond_the_board_size_are_never_looked_at)
{
	set_board({0, 0, 0, 0}); // an earlier, larger test leaves its columns behind
	set_board({0, 2});
	EXPECT_EQ(board_has_attack(), 0);
	EXPECT_EQ(queen_is_attacked(0), 0);
	EXPECT_EQ(queen_columns[2], 0u);
}

TEST(board, the_largest_board_fits)
{
	std::vector<std::uint32_t> columns = placement_without_attack(MAX_BOARD_ROWS);
	ASSERT_EQ(columns.size(), MAX_BOARD_ROWS);
	set_board(columns);
	EXPECT_EQ(board_has_attack(), 0);
	std::uint32_t attacked = 0, attacker = 0;
	EXPECT_EQ(first_attacked_pair(&attacked, &attacker), 0);
	// Row 4000 in row 100's column: the first attacked row is row 100, or one before it that
	// the moved queen reaches on a diagonal.
	queen_columns[4000] = queen_columns[100];
	EXPECT_EQ(board_has_attack(), 1);
	ASSERT_EQ(first_attacked_pair(&attacked, &attacker), 1);
	EXPECT_LE(attacked, 100u);
	EXPECT_EQ(queens_attack(attacked, attacker), 1) << attacked << " " << attacker;
}

// The pair a judge is shown: the first row that any other row attacks, and the first row that
// attacks it, whatever order the attacks come in by distance or by row.
struct pair_case {
	const char *name;
	std::vector<std::uint32_t> columns; // 0-based
	std::uint32_t attacked, attacker;
};

inline void PrintTo(const pair_case &c, std::ostream *os) { *os << c.name; }

const pair_case pair_cases[] = {
	{"two rows on a diagonal", {0, 1}, 0, 1},
	{"a later pair one apart, an earlier row five from its attacker", {0, 20, 40, 41, 60, 5}, 0, 5},
	{"the first attacked row has two attackers, the first is named", {0, 20, 40, 3, 60, 0}, 0, 3},
	{"rows 3 and 5 two apart, rows 1 and 4 three apart", {50, 10, 70, 30, 13, 32, 90, 110}, 1, 4},
	{"row 0 free, row 1 attacked by the last row only", {100, 7, 40, 60, 20, 80, 7}, 1, 6},
	{"column -1 attacks column 0 in the next row", {50, minus_one, 0, 90}, 1, 2},
	{"columns 2^31 apart do not count, a later pair does", {0, half_turn, 70, 71}, 2, 3},
	{"every queen in one column", {3, 3, 3, 3, 3, 3, 3, 3, 3}, 0, 1},
};

class pair_cases_test : public testing::TestWithParam<pair_case> {};

TEST_P(pair_cases_test, first_attacked_pair_names_the_pair)
{
	set_board(GetParam().columns);
	std::uint32_t attacked = 12345, attacker = 12345;
	ASSERT_EQ(first_attacked_pair(&attacked, &attacker), 1);
	EXPECT_EQ(attacked, GetParam().attacked);
	EXPECT_EQ(attacker, GetParam().attacker);
	for (std::uint32_t row = 0; row < attacked; ++row)
		EXPECT_EQ(queen_is_attacked(row), 0) << "row " << row;
	EXPECT_EQ(queen_is_attacked(attacked), 1);
}

INSTANTIATE_TEST_SUITE_P(boards, pair_cases_test, testing::ValuesIn(pair_cases), case_name());

TEST(first_attacked_pair, leaves_the_rows_alone_when_there_is_no_attack)
{
	set_board({1, 3, 0, 2});
	std::uint32_t attacked = 7, attacker = 9;
	EXPECT_EQ(first_attacked_pair(&attacked, &attacker), 0);
	EXPECT_EQ(attacked, 7u);
	EXPECT_EQ(attacker, 9u);
	set_board({});
	EXPECT_EQ(first_attacked_pair(&attacked, &attacker), 0);
}

} // namespace
