// The construction against the plain rule of the game: for every board size from 0 to the
// largest board, each row's queen stands on the board and no two queens attack each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "placement.h"
#include "plain_rule.h"

namespace {

constexpr std::uint32_t largest_board = 5001;

// Every row's queen on the board and no pair of rows that attack: "" when the columns are a
// placement without attack, else what is wrong.
std::string fault_of(const std::vector<std::int32_t> &columns)
{
	const auto rows = static_cast<std::int32_t>(columns.size());
	for (std::int32_t row = 0; row < rows; ++row)
		if (columns[row] < 1 || columns[row] > rows)
			return "row " + std::to_string(row) + " is off the board at column " + std::to_string(columns[row]);
	const std::vector<std::uint32_t> on_board(columns.begin(), columns.end());
	if (!plain_board_has_attack(on_board))
		return "";
	plain_pair pair = plain_first_attacked_pair(on_board);
	return "rows " + std::to_string(pair.attacked) + " and " + std::to_string(pair.attacker) + " attack (columns " +
	       std::to_string(columns[pair.attacked]) + " and " + std::to_string(columns[pair.attacker]) + ")";
}

std::vector<std::int32_t> placement_of(std::uint32_t rows)
{
	std::vector<std::int32_t> columns;
	for (std::uint32_t row = 0; row < rows; ++row)
		columns.push_back(static_cast<std::int32_t>(placement_column(rows, row)));
	return columns;
}

// The sizes are dealt out by their remainder over 12, so each share holds one remainder over 6
// and about as much work as the others.
class placement_by_remainder : public testing::TestWithParam<std::uint32_t> {};

TEST_P(placement_by_remainder, every_size_but_2_and_3_has_one_without_attack)
{
	for (std::uint32_t rows = GetParam(); rows <= largest_board; rows += 12) {
		if (rows == 2 || rows == 3)
			continue;
		ASSERT_TRUE(board_has_placement(rows)) << rows << " rows";
		ASSERT_EQ(fault_of(placement_of(rows)), "") << rows << " rows";
	}
}

INSTANTIATE_TEST_SUITE_P(placement, placement_by_remainder, testing::Range<std::uint32_t>(0, 12),
			 [](const testing::TestParamInfo<std::uint32_t> &info) {
				 return "remainder_" + std::to_string(info.param) + "_over_12";
			 });

// Sizes 2 and 3 are said to have none, and indeed no way of standing their queens is free of
// attack.
TEST(placement, sizes_2_and_3_have_none)
{
	for (std::int32_t rows : {2, 3}) {
		EXPECT_FALSE(board_has_placement(static_cast<std::uint64_t>(rows))) << rows << " rows";
		std::int32_t ways = 1;
		for (std::int32_t row = 0; row < rows; ++row)
			ways *= rows;
		for (std::int32_t way = 0; way < ways; ++way) {
			std::vector<std::int32_t> columns;
			for (std::int32_t row = 0, rest = way; row < rows; ++row, rest /= rows)
				columns.push_back(rest % rows + 1);
			EXPECT_NE(fault_of(columns), "") << rows << " rows, way " << way;
		}
	}
}

// The rule itself, so that a placement test cannot pass by a rule that finds nothing.
TEST(placement, the_rule_finds_each_kind_of_fault)
{
	EXPECT_EQ(fault_of({2, 4, 1, 3}), "");
	EXPECT_EQ(fault_of({2, 4, 1, 5}), "row 3 is off the board at column 5");
	EXPECT_EQ(fault_of({0}), "row 0 is off the board at column 0");
	EXPECT_EQ(fault_of({2, 4, 2, 3}), "rows 0 and 2 attack (columns 2 and 2)");
	EXPECT_EQ(fault_of({2, 4, 1, 4}), "rows 1 and 3 attack (columns 4 and 4)");
	EXPECT_EQ(fault_of({3, 1, 4, 2, 5}), "");
	EXPECT_EQ(fault_of({5, 2, 4, 3, 1}), "rows 0 and 4 attack (columns 5 and 1)");
	EXPECT_EQ(fault_of({1, 3, 5, 2, 4, 6}), "rows 0 and 5 attack (columns 1 and 6)");
	EXPECT_EQ(fault_of({4, 1, 3, 2}), "rows 2 and 3 attack (columns 3 and 2)");
}

} // namespace
