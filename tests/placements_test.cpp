// The placements the other tests take as accepted answers: the reference solution's
// construction (whose placements solve/tests/placement_test.cpp holds against the plain rule
// for every size), moved to 0-based columns, and the answer text written from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "placement.h"
#include "placements.h"
#include "plain_rule.h"

namespace {

void expect_rows_on_the_board(const std::vector<std::uint32_t> &columns, std::uint32_t rows)
{
	ASSERT_EQ(columns.size(), rows);
	for (std::uint32_t column : columns)
		EXPECT_LT(column, rows) << rows << " rows";
}

TEST(placement_without_attack, is_the_construction_from_column_0_on_every_board_but_2_and_3_rows)
{
	std::vector<std::uint32_t> sizes;
	for (std::uint32_t rows = 0; rows <= 200; ++rows)
		if (rows != 2 && rows != 3)
			sizes.push_back(rows);
	sizes.push_back(5001);
	for (std::uint32_t rows : sizes) {
		std::vector<std::uint32_t> columns = placement_without_attack(rows);
		expect_rows_on_the_board(columns, rows);
		for (std::uint32_t row = 0; row < rows; ++row)
			ASSERT_EQ(columns[row] + 1, placement_column(rows, row)) << rows << " rows, row " << row;
	}
}

// These boards have no placement: the columns stay on the board and attack.
TEST(placement_without_attack, boards_of_2_and_3_rows_get_columns_that_attack)
{
	for (std::uint32_t rows : {2u, 3u}) {
		std::vector<std::uint32_t> columns = placement_without_attack(rows);
		expect_rows_on_the_board(columns, rows);
		EXPECT_TRUE(plain_board_has_attack(columns)) << rows << " rows";
	}
}

TEST(answer_text, writes_the_columns_from_1_separated_by_spaces)
{
	EXPECT_EQ(answer_text({1, 3, 0, 2}), "2 4 1 3\n");
	EXPECT_EQ(answer_text({0}), "1\n");
	EXPECT_EQ(answer_text({}), "\n");
	EXPECT_EQ(answer_text({9, 4999, 5000}), "10 5000 5001\n");
}

} // namespace
