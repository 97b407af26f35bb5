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

// An off-board column as written lies left of the board when it is negative or zero: its
// wrapped 32-bit value may say otherwise.
int written_left_of_board(const item_place *place);

// Whether the report names `row`: one of the attacking pair, or the off-board row.
int row_is_marked(const explanation *report, std::uint32_t row);

// The ends of a window that reaches `reach` rows or columns either way from `at` on a board of
// `size`, cut at its edges.
std::uint32_t window_low_end(std::uint32_t at, std::uint32_t reach);
std::uint32_t window_high_end(std::uint32_t at, std::uint32_t reach, std::uint32_t size);

// Draws the board judge_answer() left behind, the queens of the report's rows marked X, an
// off-board queen beside its row. Queens beyond a window's columns show as < or > in its margin.
void write_board_picture(std::FILE *out, const explanation *report, int colour);
