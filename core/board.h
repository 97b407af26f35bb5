// The board of the test being judged, and the test for two queens that attack each other.
#pragma once

#include <cstdint>

#include "task_limits.h"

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

// The pair a judge is shown: 0 when the board has no attack, else 1 with *attacked the first
// row that queen_is_attacked() names and *attacker the first row that attacks it, which always
// comes after it. Found by counting the queens of each column and diagonal, in linear time.
int first_attacked_pair(std::uint32_t *attacked, std::uint32_t *attacker);

// The scans board_has_attack() chooses from. plain asks queens_attack() of every pair of rows.
// The lanes scans compare the rows a fixed distance apart in 16-bit lanes, 16 pairs at a time
// with the processor's vectors (lanes_16) or with AVX2 (lanes_16_avx2) and 32 with AVX-512BW
// (lanes_16_avx512), and give way to plain when some column lies at 2^14 or beyond. The bytes
// scans judge a board of up to 8 rows whose columns lie below 64 in one AVX2 register and give
// way to lanes_16_avx2 (bytes_avx2) or lanes_16_avx512 (bytes_avx512) for other boards.
enum class attack_scan { plain, lanes_16, lanes_16_avx2, bytes_avx2, lanes_16_avx512, bytes_avx512 };

// Every scan, in the order of the enum.
constexpr attack_scan every_attack_scan[] = {attack_scan::plain,           attack_scan::lanes_16,
					     attack_scan::lanes_16_avx2,   attack_scan::bytes_avx2,
					     attack_scan::lanes_16_avx512, attack_scan::bytes_avx512};

// 1 when this build and this processor can run `scan`. plain and lanes_16 always run.
int attack_scan_runs(attack_scan scan);

// board_has_attack() by one given scan; one that does not run here gives way to plain.
int board_has_attack_using(attack_scan scan);

// The scan board_has_attack() runs: the widest this build and processor have.
attack_scan fastest_attack_scan();
