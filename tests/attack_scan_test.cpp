// Every scan of board_has_attack(), and first_attacked_pair(), against the plain rule: one
// table of boards, given column by column or as a placement moved and changed, at the edges of
// the 32-bit arithmetic and of the scans' lanes, blocks and passes; and random boards, small
// ones with any columns and others anywhere among the 2^32 columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "board_columns.h"
#include "case_name.h"
#include "placements.h"
#include "plain_rule.h"

namespace {

const char *scan_name(attack_scan scan)
{
	switch (scan) {
	case attack_scan::plain: return "plain";
	case attack_scan::lanes_16: return "lanes_16";
	case attack_scan::lanes_16_avx2: return "lanes_16_avx2";
	case attack_scan::bytes_avx2: return "bytes_avx2";
	case attack_scan::lanes_16_avx512: return "lanes_16_avx512";
	case attack_scan::bytes_avx512: return "bytes_avx512";
	}
	return "?";
}

// Every scan that runs here and board_has_attack() itself must find what the rule finds,
// first_attacked_pair() the pair the rule shows, and all must leave the board as it was.
void expect_every_scan(const std::vector<std::uint32_t> &columns, std::uint32_t stale,
		       const plain_pair &expected, const std::string &what)
{
	set_board(columns, stale);
	EXPECT_EQ(board_has_attack(), expected.found) << what << ", fastest";
	for (attack_scan scan : every_attack_scan) {
		if (attack_scan_runs(scan)) {
			EXPECT_EQ(board_has_attack_using(scan), expected.found) << what << ", " << scan_name(scan);
		}
	}
	std::uint32_t attacked = 0, attacker = 0;
	EXPECT_EQ(first_attacked_pair(&attacked, &attacker), expected.found) << what << ", first pair";
	if (expected.found) {
		EXPECT_EQ(attacked, expected.attacked) << what << ", first pair";
		EXPECT_EQ(attacker, expected.attacker) << what << ", first pair";
	}
	ASSERT_EQ(board_size, columns.size()) << what;
	for (std::uint32_t row = 0; row < MAX_BOARD_ROWS; ++row)
		ASSERT_EQ(queen_columns[row], row < board_size ? columns[row] : stale) << what << ", row " << row;
}

TEST(attack_scan, the_portable_scans_always_run)
{
	EXPECT_EQ(attack_scan_runs(attack_scan::plain), 1);
	EXPECT_EQ(attack_scan_runs(attack_scan::lanes_16), 1);
	EXPECT_EQ(attack_scan_runs(attack_scan::bytes_avx2), attack_scan_runs(attack_scan::lanes_16_avx2));
	EXPECT_EQ(attack_scan_runs(attack_scan::bytes_avx512), attack_scan_runs(attack_scan::lanes_16_avx512));
	// A processor with AVX-512BW has AVX2.
	if (attack_scan_runs(attack_scan::lanes_16_avx512)) {
		EXPECT_EQ(attack_scan_runs(attack_scan::lanes_16_avx2), 1);
	}
}

// The flags of the first processor in /proc/cpuinfo, each between spaces; empty where there is
// none to read.
std::string processor_flags()
{
	std::ifstream cpuinfo("/proc/cpuinfo");
	for (std::string line; std::getline(cpuinfo, line);)
		if (line.rfind("flags", 0) == 0 && line.find(':') != std::string::npos)
			return line.substr(line.find(':') + 1) + " ";
	return "";
}

// The vector scans run exactly where the processor has their instructions, as the kernel reports
// them, and board_has_attack() takes the widest of them: a slower scan chosen by mistake judges
// alike, so only this sees it.
TEST(attack_scan, the_widest_scan_the_processor_has_is_chosen)
{
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
	const std::string flags = processor_flags();
	if (flags.empty())
		GTEST_SKIP() << "no flags in /proc/cpuinfo";
	const int avx2 = flags.find(" avx2 ") != std::string::npos;
	const int avx512bw = flags.find(" avx512bw ") != std::string::npos;
	EXPECT_EQ(attack_scan_runs(attack_scan::lanes_16_avx2), avx2);
	EXPECT_EQ(attack_scan_runs(attack_scan::bytes_avx2), avx2);
	EXPECT_EQ(attack_scan_runs(attack_scan::lanes_16_avx512), avx512bw);
	EXPECT_EQ(attack_scan_runs(attack_scan::bytes_avx512), avx512bw);
	EXPECT_EQ(fastest_attack_scan(), avx512bw ? attack_scan::bytes_avx512
				       : avx2   ? attack_scan::bytes_avx2
						: attack_scan::lanes_16);
#else
	GTEST_SKIP() << "the vector scans are built for x86-64 with GCC or clang only";
#endif
}

// Which scans the tables below judge here: a scan this processor or build cannot run is not
// compared with the rule, and says so.
TEST(attack_scan, every_scan_the_processor_has_is_compared_with_the_rule)
{
	std::string missing;
	for (attack_scan scan : every_attack_scan)
		if (!attack_scan_runs(scan))
			missing += std::string(missing.empty() ? "" : ", ") + scan_name(scan);
	if (!missing.empty())
		GTEST_SKIP() << "not run here, for want of the processor's instructions or of a build for them: " << missing;
}

// A board and what the rule says of it; `stale` fills the rows beyond the board.
struct attack_case {
	const char *name;
	std::vector<std::uint32_t> columns; // 0-based
	std::uint32_t stale;
	int has_attack;
};

// Test names show the case; its columns would say less.
inline void PrintTo(const attack_case &c, std::ostream *os) { *os << c.name; }

// A placement without attack of `rows` rows, moved by `shift` columns and then with some
// rows' columns replaced.
std::vector<std::uint32_t> moved_placement(std::uint32_t rows, std::uint32_t shift,
					   const std::vector<std::pair<std::uint32_t, std::uint32_t>> &replaced)
{
	std::vector<std::uint32_t> columns = placement_without_attack(rows);
	for (auto &column : columns)
		column += shift;
	for (const auto &[row, column] : replaced)
		columns.at(row) = column;
	return columns;
}

const std::uint32_t largest = MAX_BOARD_ROWS;
const std::uint32_t last = MAX_BOARD_ROWS - 1;

const attack_case attack_cases[] = {
	{"one queen", {0}, 0, 0},
	{"one queen far off the board", {minus_one}, 0, 0},
	{"neighbours on a rising diagonal", {0, 1}, 0, 1},
	{"neighbours on a falling diagonal", {1, 0}, 0, 1},
	{"a knight's move apart", {0, 2}, 0, 0},
	{"three rows apart on a diagonal", {3, 0, 5, 8}, 0, 1},
	{"same column far apart", {6, 0, 2, 4, 1, 3, 5, 7, 9, 6}, 0, 1},
	{"columns beyond the board", {0, 4}, 0, 0},
	{"column -1 attacks column 0 below", {minus_one, 0}, 0, 1},
	{"column -1 and column 1", {minus_one, 1}, 0, 0},
	{"columns 2^31 apart, next rows", {0, half_turn}, 0, 0},
	{"columns 2^31 apart, next rows, other order", {half_turn, 0}, 0, 0},
	{"columns 2^31 apart, rows 2 apart", {0, 1000, half_turn}, 0, 0},
	{"largest column and its neighbour", {minus_one, minus_one - 1}, 0, 1},
	{"largest column wraps to column 0", {minus_one, 0, 5}, 0, 1},
	{"4 rows, no attack", {1, 3, 0, 2}, 0, 0},
	{"8 rows, no attack", {0, 4, 7, 5, 2, 6, 1, 3}, 0, 0},
	{"8 rows, last two swapped", {0, 4, 7, 5, 2, 6, 3, 1}, 0, 1},
	{"2 rows, every placement attacks", {1, 0}, 0, 1},
	{"empty board", moved_placement(0, 0, {}), 0, 0},
	{"one row", moved_placement(1, 7, {}), 7, 0},
	{"stale rows beyond the board repeat row 0", moved_placement(5, 0, {}), 1, 0},
	{"stale rows on row 4's diagonal", moved_placement(5, 0, {}), 4 + 3, 0},
	{"8 rows", moved_placement(8, 0, {}), 0, 0},
	{"rows 0 and 4 of 5 on a diagonal, four apart", moved_placement(5, 0, {{0, 1}, {4, 5}}), 0, 1},
	{"rows 1 and 6 of 8 on a diagonal, five apart", moved_placement(8, 20, {{1, 40}, {6, 45}}), 0, 1},
	{"rows 0 and 7 of 8 share a column", moved_placement(8, 0, {{7, 0}, {0, 0}}), 0, 1},
	{"8 rows with columns up to 63", moved_placement(8, 56, {}), 0, 0},
	{"8 rows with columns up to 63, last two on a diagonal", moved_placement(8, 56, {{6, 60}, {7, 61}}), 0, 1},
	{"8 rows with a column at 64", moved_placement(8, 57, {}), 0, 0},
	{"8 rows with a column at 64, last two on a diagonal", moved_placement(8, 57, {{6, 63}, {7, 64}}), 0, 1},
	{"9 rows", moved_placement(9, 0, {}), 0, 0},
	{"rows 0 and 8 share a column", moved_placement(9, 0, {{8, 1}, {0, 1}}), 0, 1},
	{"rows 0 and 8 of 9 on a diagonal, nothing else", moved_placement(9, 0, {{0, 40}, {8, 48}}), 0, 1},
	{"row 1 attacked 1 and 4 rows after it", moved_placement(20, 0, {{1, 100}, {2, 101}, {5, 104}}), 0, 1},
	{"row 2 attacked 3 and 7 rows after it", moved_placement(20, 0, {{2, 100}, {5, 103}, {9, 93}}), 0, 1},
	{"row 30 attacked 2 and 40 rows after it, row 60 by the next",
	 moved_placement(200, 0, {{30, 1000}, {32, 1002}, {70, 1000}, {60, 2000}, {61, 2001}}), 0, 1},
	{"17 rows, first and last on a rising diagonal", moved_placement(17, 100, {{0, 0}, {16, 16}}), 0, 1},
	{"33 rows, first and last on a falling diagonal", moved_placement(33, 100, {{0, 50}, {32, 18}}), 0, 1},
	{"rows 31 and 32 of 64 on a rising diagonal", moved_placement(64, 200, {{31, 10}, {32, 11}}), 0, 1},
	{"rows 0 and 35 of 40 share a column", moved_placement(40, 100, {{0, 5}, {35, 5}}), 0, 1},
	{"rows 4 and 13 of 20 on a falling diagonal", moved_placement(20, 0, {{4, 30}, {13, 21}}), 0, 1},
	{"rows 3 and 12 far off the board",
	 moved_placement(16, 0, {{3, minus_one - 100}, {12, minus_one - 91}}), 0, 1},
	{"a diagonal through column 2^32 - 1 and 0", moved_placement(16, minus_one - 5, {}), 0, 0},
	{"a diagonal through column 2^31", moved_placement(33, half_turn - 16, {}), half_turn, 0},
	{"columns 2^31 apart", moved_placement(24, 0, {{0, half_turn + 1000}, {9, 1000}}), 0, 0},
	{"columns 2^31 plus the row distance apart", moved_placement(24, 0, {{0, 100}, {9, half_turn + 109}}), 0, 0},
	{"column -1 and column 8 nine rows apart", moved_placement(12, 0, {{0, minus_one}, {9, 8}}), 0, 1},
	{"columns that meet only modulo 2^14", moved_placement(40, 0, {{0, 100}, {10, 16384 + 110}}), 0, 0},
	{"columns that meet only modulo 2^15", moved_placement(40, 0, {{0, 100}, {10, 32768 + 90}}), 0, 0},
	{"columns that meet only modulo 2^16", moved_placement(17, 100, {{0, 4}, {10, 65530}}), 0, 0},
	{"columns that meet only modulo 2^16, other way", moved_placement(17, 100, {{0, 65535}, {12, 11}}), 0, 0},
	{"a column at 2^14 on a diagonal", moved_placement(30, 0, {{5, 16384}, {7, 16386}}), 0, 1},
	{"largest board", moved_placement(largest, 0, {}), 0, 0},
	{"largest board less one row", moved_placement(largest - 1, 0, {}), 0, 0},
	{"largest board just below column 2^14", moved_placement(largest, 16383 - last, {}), 0, 0},
	{"largest board reaching column 2^14", moved_placement(largest, 16384 - last, {}), 0, 0},
	{"largest board just below column 2^14, rows 2000 and 2010 on a diagonal",
	 moved_placement(largest, 16383 - last, {{2000, 16383}, {2010, 16373}}), 0, 1},
	{"largest board just below column 2^15", moved_placement(largest, 32767 - last, {}), 0, 0},
	{"largest board reaching column 2^16", moved_placement(largest, 65536 - last, {}), 0, 0},
	{"largest board at the top of the columns", moved_placement(largest, minus_one - last, {}), 0, 0},
	{"largest board across the wrap at 2^32", moved_placement(largest, minus_one - 2500, {}), 0, 0},
	{"largest board, its last two rows on a diagonal",
	 moved_placement(largest, 0, {{last - 1, 9000}, {last, 9001}}), 0, 1},
	{"largest board, its last and first rows share a column",
	 moved_placement(largest, 0, {{last, 20000}, {0, 20000}}), 0, 1},
	{"largest board, its last row 4 after a row, on a diagonal",
	 moved_placement(largest, 0, {{last - 4, 9000}, {last, 9004}}), 0, 1},
	{"largest board, rows 5 apart at the start", moved_placement(largest, 0, {{0, 9000}, {5, 9005}}), 0, 1},
};

class attack_cases_test : public testing::TestWithParam<attack_case> {};

TEST_P(attack_cases_test, every_scan_agrees_with_the_rule)
{
	const attack_case &c = GetParam();
	plain_pair expected = plain_first_attacked_pair(c.columns);
	ASSERT_EQ(expected.found, c.has_attack) << "the board is not the one meant";
	expect_every_scan(c.columns, c.stale, expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(boards, attack_cases_test, testing::ValuesIn(attack_cases), case_name());

// Small boards with columns anywhere, near the board, near a base far off it or 2^31 from
// it; and each queen_is_attacked() against the rule's answer for its row.
TEST(attack_scan, random_small_boards_agree_with_the_rule)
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
		std::string what = "round " + std::to_string(round);
		expect_every_scan(columns, 0, plain_first_attacked_pair(columns), what);
		for (std::size_t row = 0; row < size; ++row) {
			int expected = plainly_attacked(columns, row);
			ASSERT_EQ(queen_is_attacked(static_cast<std::uint32_t>(row)), expected) << what << " row " << row;
		}
		if (testing::Test::HasFailure())
			return;
	}
}

// Boards near a placement without attack, moved to anywhere among the 2^32 columns and
// especially next to 2^14, 2^15, 2^16, 2^31 and 2^32, with a few rows changed: often no attack,
// or a single pair that attacks, wherever the lanes, blocks and passes put it. Some boards take
// their columns from a few values only, so many rows attack and the first pair takes finding.
TEST(attack_scan, random_boards_agree_with_the_rule)
{
	std::mt19937 random(5001);
	const std::uint32_t near[] = {0, 64, 1u << 14, 1u << 15, 1u << 16, half_turn, 0};
	int with_attack = 0, without_attack = 0;
	for (int round = 0; round < 3000; ++round) {
		std::uint32_t rows = round % 300 == 0 ? MAX_BOARD_ROWS - random() % 40
			: static_cast<std::uint32_t>(random() % (round % 3 == 0 ? 200 : 40));
		std::vector<std::uint32_t> columns = placement_without_attack(rows);
		if (round % 7 == 0) {
			for (auto &column : columns)
				column = static_cast<std::uint32_t>(random() % (rows + 1)) * (round % 2 ? 1 : minus_one);
		} else {
			std::uint32_t shift = near[random() % 7] - rows + random() % (rows + 1);
			if (random() % 4 == 0)
				shift = static_cast<std::uint32_t>(random());
			int mirrored = random() % 2;
			for (auto &column : columns)
				column = (mirrored ? 0u - column : column) + shift;
		}
		// Half the time a change goes to the row of the one before, so that a row has several
		// attackers.
		int changes = rows == 0 ? 0 : static_cast<int>(random() % 4);
		std::uint32_t other = rows ? static_cast<std::uint32_t>(random() % rows) : 0;
		for (int change = 0; change < changes; ++change) {
			std::uint32_t row = static_cast<std::uint32_t>(random() % rows);
			if (random() % 2)
				other = static_cast<std::uint32_t>(random() % rows);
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
		plain_pair expected = plain_first_attacked_pair(columns);
		(expected.found ? with_attack : without_attack) += 1;
		expect_every_scan(columns, stale, expected,
				  "round " + std::to_string(round) + ", " + std::to_string(rows) + " rows");
		if (testing::Test::HasFailure())
			return;
	}
	// The boards must give both answers often, or the comparison proves little.
	EXPECT_GT(with_attack, 500);
	EXPECT_GT(without_attack, 500);
}

} // namespace
