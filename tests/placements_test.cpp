// The placements the other tests take as accepted answers, checked queen against queen.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "placements.h"

namespace {

// The first pair of rows whose queens attack each other, or {0, 0} for none: every pair in turn.
std::pair<std::size_t, std::size_t> first_attack(const std::vector<std::uint32_t> &columns)
{
	for (std::size_t a = 0; a < columns.size(); ++a)
		for (std::size_t b = a + 1; b < columns.size(); ++b) {
			std::int64_t across = std::int64_t(columns[b]) - std::int64_t(columns[a]);
			std::int64_t down = std::int64_t(b - a);
			if (across == 0 || across == down || across == -down)
				return {a + 1, b + 1};
		}
	return {0, 0};
}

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
		auto [a, b] = first_attack(columns);
		EXPECT_EQ(a, 0u) << rows << " rows: the queens in rows " << a << " and " << b << " attack each other";
	}
}

// These boards have no placement: the columns stay on the board and attack.
TEST(placement_without_attack, boards_of_2_and_3_rows_get_columns_that_attack)
{
	for (std::uint32_t rows : {2u, 3u}) {
		std::vector<std::uint32_t> columns = placement_without_attack(rows);
		expect_rows_on_the_board(columns, rows);
		EXPECT_NE(first_attack(columns).first, 0u) << rows << " rows";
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
