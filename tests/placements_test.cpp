// The placements the other tests take as accepted answers, checked queen against queen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "placements.h"
#include "plain_rule.h"

namespace {

void expect_rows_on_the_board(const std::vector<std::uint32_t> &columns, std::uint32_t rows)
{
	ASSERT_EQ(columns.size(), rows);
	for (std::uint32_t column : columns)
		EXPECT_LT(column, rows) << rows << " rows";
}

TEST(placement_without_attack, holds_no_attack_on_every_board_but_2_and_3_rows)
{
	std::vector<std::uint32_t> sizes;
	for (std::uint32_t rows = 0; rows <= 200; ++rows)
		if (rows != 2 && rows != 3)
			sizes.push_back(rows);
	sizes.push_back(5001);
	for (std::uint32_t rows : sizes) {
		std::vector<std::uint32_t> columns = placement_without_attack(rows);
		expect_rows_on_the_board(columns, rows);
		plain_pair pair = plain_first_attacked_pair(columns);
		EXPECT_FALSE(pair.found) << rows << " rows: the queens in rows " << pair.attacked + 1 << " and "
					 << pair.attacker + 1 << " attack each other";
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
