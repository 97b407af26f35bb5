// The attack test on boards given column by column, and against the plain rule.
#include <gtest/gtest.h>

#include "case_name.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "board.h"
#include "placements.h"
#include "plain_rule.h"

namespace {

void set_board(const std::vector<std::uint32_t> &columns)
{
	board_size = static_cast<std::uint32_t>(columns.size());
	for (std::size_t row = 0; row < columns.size(); ++row)
		queen_columns[row] = columns[row];
}

struct board_case {
	const char *name;
	std::vector<std::uint32_t> columns; // 0-based
	int has_attack;
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const board_case &c, std::ostream *os) { *os << c.name; }

const std::uint32_t minus_one = 4294967295u;
const std::uint32_t half_turn = 2147483648u;

const board_case board_cases[] = {
	{"empty board", {}, 0},
	{"one queen", {0}, 0},
	{"one queen far off the board", {minus_one}, 0},
	{"neighbours on a rising diagonal", {0, 1}, 1},
	{"neighbours on a falling diagonal", {1, 0}, 1},
	{"a knight's move apart", {0, 2}, 0},
	{"three rows apart on a diagonal", {3, 0, 5, 8}, 1},
	{"same column far apart", {6, 0, 2, 4, 1, 3, 5, 7, 9, 6}, 1},
	{"columns beyond the board", {0, 4}, 0},
	{"column -1 attacks column 0 below", {minus_one, 0}, 1},
	{"column -1 and column 1", {minus_one, 1}, 0},
	{"columns 2^31 apart", {0, half_turn}, 0},
	{"columns 2^31 apart, other order", {half_turn, 0}, 0},
	{"columns 2^31 apart, rows 2 apart", {0, 1000, half_turn}, 0},
	{"largest column and its neighbour", {minus_one, minus_one - 1}, 1},
	{"largest column wraps to column 0", {minus_one, 0, 5}, 1},
	{"4 rows, no attack", {1, 3, 0, 2}, 0},
	{"8 rows, no attack", {0, 4, 7, 5, 2, 6, 1, 3}, 0},
	{"8 rows, last two swapped", {0, 4, 7, 5, 2, 6, 3, 1}, 1},
	{"2 rows, every placement attacks", {1, 0}, 1},
};

class board_cases_test : public testing::TestWithParam<board_case> {};

TEST_P(board_cases_test, has_attack_as_expected)
{
	set_board(GetParam().columns);
	EXPECT_EQ(board_has_attack(), GetParam().has_attack);
}

INSTANTIATE_TEST_SUITE_P(boards, board_cases_test, testing::ValuesIn(board_cases),
			 case_name());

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

TEST(board, random_placements_agree_with_the_plain_rule)
{
	std::mt19937 random(20261222);
	const std::uint32_t bases[] = {0, 5, minus_one - 8, half_turn - 4, half_turn};
	for (int round = 0; round < 20000; ++round) {
		std::size_t size = random() % 12;
		std::uint32_t base = bases[random() % 5];
		std::vector<std::uint32_t> columns(size);
		for (auto &column : columns) {
			switch (random() % 4) {
			case 0: column = static_cast<std::uint32_t>(random()); break;
			case 1: column = base + random() % (size + 2); break;
			case 2: column = base + half_turn + random() % 3; break;
			default: column = static_cast<std::uint32_t>(random() % (size + 1)); break;
			}
		}
		set_board(columns);
		int expected_any = 0;
		for (std::size_t row = 0; row < size; ++row) {
			int expected = plainly_attacked(columns, row);
			expected_any |= expected;
			ASSERT_EQ(queen_is_attacked(static_cast<std::uint32_t>(row)), expected)
				<< "round " << round << " row " << row;
		}
		ASSERT_EQ(board_has_attack(), expected_any) << "round " << round;
	}
}

} // namespace
