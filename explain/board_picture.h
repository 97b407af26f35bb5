// The picture of the board of a wrong answer, and the colours of the text report.
#pragma once

#include <cstdint>
#include <cstdio>

#include "explanation.h"
#include "written_rows.h"

constexpr char COLOUR_GOOD[] = "\033[1;32m";
constexpr char COLOUR_BAD[] = "\033[1;31m";
constexpr char COLOUR_WARNING[] = "\033[1;33m";
constexpr char COLOUR_RESET[] = "\033[0m";

// Boards up to this many rows are drawn whole; larger ones as a few rows around the queens
// that decided, so that a 5,001-column board does not flood the judge's screen.
constexpr std::uint32_t WHOLE_PICTURE_ROWS = 32;

// Draws the board judge_answer() left behind, each row as `written`, the queens of the report's
// rows marked X, an off-board queen beside its row. Queens beyond a window's columns show as < or
// > in its margin, a row whose column is no longer known as ? there.
void write_board_picture(std::FILE *out, const explanation *report, const written_rows *written, int colour);
