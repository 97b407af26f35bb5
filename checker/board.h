// The board of the test being judged, and the test for two queens that attack each other.
#pragma once

#include <cstdint>

// One more row than the largest board a test file may announce, so a 5,001-row board fits.
constexpr std::uint32_t MAX_BOARD_ROWS = 5001;

// Rows in use and the 0-based column of each row's queen. Columns are 32-bit values compared
// as two's-complement integers, so a column off the board is still judged by the same rule.
extern std::uint32_t board_size;
extern std::uint32_t queen_columns[MAX_BOARD_ROWS];

// 1 when the queens of the two rows share a column or a diagonal, else 0.
int queens_attack(std::uint32_t row_a, std::uint32_t row_b);

// 1 when the queen of `row` shares a column or a diagonal with any other queen, else 0.
int queen_is_attacked(std::uint32_t row);

// 1 when some queen of the board is attacked, else 0 (an empty board has no attack). The
// fastest scan the processor runs is used; every scan gives the same result.
int board_has_attack();

// The scans board_has_attack() chooses from: each compares the board's rows in vectors of
// that many lanes, every unordered pair once.
enum class attack_scan { lanes_8, lanes_4, lanes_1 };

// 1 when this build and this processor can run `scan`. lanes_1 always runs.
int attack_scan_runs(attack_scan scan);

// board_has_attack() by one given scan; one that does not run here gives way to lanes_1.
int board_has_attack_using(attack_scan scan);
