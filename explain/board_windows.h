// Which parts of a large board the reports show: the one choice of windows around the queens
// that decided, for the text picture and the page's close-ups alike, and where a queen lies
// that the board does not hold.
#pragma once

#include <cstdint>

#include "explanation.h"
#include "written_rows.h"

// 0-based rows and columns of the board, both ends included.
struct board_window {
	std::uint32_t first_row, last_row;
	std::uint32_t first_column, last_column;
};

// A window holds the queens and this many rows and columns more on each side, cut at the edges
// of the board: a few cells each way, wider than tall, as a line of text is.
constexpr std::uint32_t ROW_REACH = 2;
constexpr std::uint32_t COLUMN_REACH = 3;
// The two queens of an attack share one window when at most this many rows apart (and so at
// most this many columns: along a diagonal, they are as many columns apart as rows).
constexpr std::uint32_t CLOSE_ROWS = 8;
// An off-board queen is shown at the edge of the board it went past, over this many columns.
constexpr std::uint32_t EDGE_COLUMNS = 8;

// The windows around the queens that decided: one around both queens of an attack when they
// lie close, else one around each; for an off-board queen, its row at the edge it went past.
// Returns how many (0 when there is nothing to show).
int board_windows(const explanation *report, const written_rows *written, board_window (&windows)[2]);

// -1 when the row's queen is off the board to the left, 1 to the right, else 0: where its
// column as written lies (0 or less: left), which its wrapped 32-bit value may contradict.
int off_board_side(const written_rows *written, std::uint32_t row);

// Whether the row's column is no longer known as written: it is drawn without a queen.
int column_not_kept(const written_rows *written, std::uint32_t row);

// Whether the report names `row`: one of the attacking pair, or the off-board row.
int row_is_marked(const explanation *report, std::uint32_t row);
