// The board storage and the attack test over it.
#include "board.h"

std::uint32_t board_size;
std::uint32_t queen_columns[MAX_BOARD_ROWS];

// Column differences are taken modulo 2^32 and compared with the row distance both ways, so
// columns 2^31 apart never count as a diagonal: no board has that many rows.
static int queens_attack(std::uint32_t row_a, std::uint32_t row_b)
{
	std::uint32_t column_distance = queen_columns[row_a] - queen_columns[row_b];
	return column_distance == 0 || column_distance == row_a - row_b ||
	       column_distance == row_b - row_a;
}

int queen_is_attacked(std::uint32_t row)
{
	for (std::uint32_t other = 0; other < board_size; ++other)
		if (other != row && queens_attack(other, row))
			return 1;
	return 0;
}

// The attack relation is symmetric, so looking at each unordered pair once finds an attacked
// queen exactly when a scan of every row with queen_is_attacked() would.
int board_has_attack()
{
	for (std::uint32_t row = 1; row < board_size; ++row)
		for (std::uint32_t earlier = 0; earlier < row; ++earlier)
			if (queens_attack(row, earlier))
				return 1;
	return 0;
}
