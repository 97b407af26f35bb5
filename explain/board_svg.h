// The pictures of the HTML page, as inline SVG: the whole board of a wrong answer with every
// queen drawn, and close-ups around the queens that decided, with cells and numbers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "board_windows.h"
#include "explanation.h"
#include "written_rows.h"

// The colours of the pictures. The marked queens and their line are vermillion, the other
// queens near-black, on light cells: apart in lightness as much as in hue, so that they read in
// print, in grey and for readers who do not tell red from green.
constexpr char SVG_BOARD_LIGHT[] = "#f1e4c8";
constexpr char SVG_BOARD_DARK[] = "#dcc9a3";
constexpr char SVG_CLOSE_UP_LIGHT[] = "#ffffff";
constexpr char SVG_CLOSE_UP_DARK[] = "#e2e2e2";
constexpr char SVG_QUEEN[] = "#1f1f1f";
constexpr char SVG_MARK[] = "#d55e00";
constexpr char SVG_MARK_TEXT[] = "#a84a00";

// The whole board is drawn this many pixels wide at most, and a board of up to this many rows
// with its cells.
constexpr std::uint32_t SVG_BOARD_PIXELS = 800;
constexpr std::uint32_t SVG_CELL_ROWS = 64;

// The whole board that judge_answer() left behind, each row as `written`, the report's queens and the column or
// diagonal that joins them marked, an off-board queen beyond the edge of its row.
// `patterns` counts the drawings of the page that have drawn their cells, so that each names
// its pattern of cells apart.
void write_whole_board_svg(std::FILE *out, const explanation *report, const written_rows *written, int *patterns);

// Whether the whole board's drawing shows every cell readably, each row and column numbered
// (boards up to 57 rows): the page then draws no close-up.
int whole_board_readable();

// One window of the board, large enough to read every cell, with its row and column numbers;
// a queen beyond the window's columns shows as an arrow in its margin.
void write_close_up_svg(std::FILE *out, const explanation *report, const written_rows *written,
			const board_window *shown, int *patterns);
