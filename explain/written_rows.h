// Where the answer wrote each row's column of the failed test, for the drawings: the board
// holds each column modulo 2^32, which for a row after the first off-board one may land on the
// board although the number written does not.
#pragma once

#include <cstdint>

#include "explanation.h"
#include "item_places.h"
#include "number_reader.h"
#include "task_limits.h"

enum class column_as_written : signed char {
	on_board,       // a column from 1 to the board size: the board holds it as written
	left_of_board,  // 0 or less
	right_of_board, // above the board size
	not_kept,       // the answer came through a pipe and its reader no longer holds the number
};

struct written_rows {
	column_as_written row[MAX_BOARD_ROWS];
	column_as_written recent[MAX_BOARD_ROWS]; // the last numbers read again, as a ring
	number_reader reading_again; // the answer's stream read again from its start, or what
				     // a pipe's reader holds of it read once more
};

// Every row on the board, but for a wrong answer decided by one row's item (an off-board
// column): that row and each after it as the answer wrote it, read again from the answer's
// stream where it can seek (and left where it stood), from what its reader holds in memory
// where it cannot; the item's row on the side the reader saw where it is not held.
void read_rows_as_written(written_rows *written, const explanation *report, item_places *answer);
