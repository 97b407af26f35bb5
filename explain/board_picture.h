// The picture of the board of a wrong answer, and the colours of the text report.
#pragma once

#include <cstdint>
#include <cstdio>

#include "explanation.h"

constexpr char COLOUR_GOOD[] = "\033[1;32m";
constexpr char COLOUR_BAD[] = "\033[1;31m";
constexpr char COLOUR_WARNING[] = "\033[1;33m";
constexpr char COLOUR_RESET[] = "\033[0m";

// Boards up to this many rows are drawn whole; larger ones as a few rows around the queens
// that decided, so that a 5,001-column board does not flood the judge's screen.
constexpr std::uint32_t WHOLE_PICTURE_ROWS = 32;

// 0-based rows and columns of the board, both ends included.
struct board_window {
	std::uint32_t first_row, last_row;
	std::uint32_t first_column, last_column;
};

// -1 when the row's queen is off the board to the left, 1 to the right, 0 on the board. The
// off-board queen of the report lies where its column as written says (negative or zero:
// left), which its wrapped 32-bit value may contradict.
int off_board_side(const explanation *report, std::uint32_t row);

// Whether the report names `row`: one of the attacking pair, or the off-board row.
int row_is_marked(const explanation *report, std::uint32_t row);

// The window of `cells` and of `row_reach` rows and `column_reach` columns more on each side,
// cut at the edges of the board.
board_window widened(board_window cells, std::uint32_t row_reach, std::uint32_t column_reach);

// Draws the board judge_answer() left behind, the queens of the report's rows marked X, an
// off-board queen beside its row. Queens beyond a window's columns show as < or > in its margin.
void write_board_picture(std::FILE *out, const explanation *report, int colour);
