// The pictures of the HTML page as inline SVG. One unit of a drawing is one cell, so a queen is
// written as its column and row; the queens are one path of zero-length strokes with round
// caps, a few bytes a queen, so the drawing of a 5,001-row board stays small.
#include "board_svg.h"

#include <cinttypes>
#include <cstring>

#include "board.h"
#include "board_picture.h"
#include "html_text.h"
#include "quote.h"

namespace {

// A drawing's frame: the window of the board it shows, at how many pixels a cell, and its
// margins in pixels around the window (numbers, arrows, off-board queens).
struct frame {
	board_window shown;
	double cell_pixels;
	int close_up;
	double left, right, top, bottom;
};

constexpr double NUMBER_WIDTH_PIXELS = 32;   // a row number of 4 digits
constexpr double OFF_BOARD_PIXELS = 24;      // the strip beyond an edge that holds off-board queens
constexpr double OFF_BOARD_LABEL_PIXELS = 124; // the column written beside the marked one
constexpr std::size_t LABEL_CHARACTERS = 16;

double gap_pixels(const frame *drawn) { return drawn->close_up ? 18 : 10; } // board to row numbers
double right_base_pixels(const frame *drawn) { return drawn->close_up ? 18 : 20; }

// Numbers of a drawing with at most two decimals, without trailing zeros.
void put_number(std::FILE *out, double value)
{
	char text[32];
	std::snprintf(text, sizeof text, "%.2f", value);
	std::size_t length = std::strlen(text);
	while (length && text[length - 1] == '0')
		--length;
	if (length && text[length - 1] == '.')
		--length;
	text[length] = 0;
	std::fputs(std::strcmp(text, "-0") ? text : "0", out);
}

double units(const frame *drawn, double pixels) { return pixels / drawn->cell_pixels; }

// A size in cells: `close_up_cells` in a close-up; on the whole board `cells`, but never less
// than `pixels`, so that a mark stays visible where cells are below a pixel.
double mark_size(const frame *drawn, double close_up_cells, double cells, double pixels)
{
	if (drawn->close_up)
		return close_up_cells;
	return cells > units(drawn, pixels) ? cells : units(drawn, pixels);
}

// Where a row's queen is drawn: 0 on its cell, -1 or 1 in the strip beyond that edge of the
// board, -2 or 2 as an arrow in the margin of a window that does not reach it.
int queen_position(const explanation *report, std::uint32_t row, const board_window *shown)
{
	int side = off_board_side(report, row);
	if (side < 0)
		return shown->first_column == 0 ? -1 : -2;
	if (side > 0)
		return shown->last_column == board_size - 1 ? 1 : 2;
	std::uint32_t column = queen_columns[row];
	if (column < shown->first_column)
		return -2;
	return column > shown->last_column ? 2 : 0;
}

frame make_frame(const explanation *report, const board_window *shown, double cell_pixels, int close_up)
{
	frame drawn{*shown, cell_pixels, close_up, 0, 0, 24, 10};
	drawn.left = gap_pixels(&drawn) + NUMBER_WIDTH_PIXELS;
	drawn.right = right_base_pixels(&drawn);
	int strip[2] = {0, 0}, label[2] = {0, 0};
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int position = queen_position(report, row, shown);
		if (position == -1 || position == 1) {
			strip[position > 0] = 1;
			label[position > 0] |= row_is_marked(report, row);
		}
	}
	drawn.left += strip[0] * OFF_BOARD_PIXELS + label[0] * OFF_BOARD_LABEL_PIXELS;
	drawn.right += strip[1] * OFF_BOARD_PIXELS + label[1] * OFF_BOARD_LABEL_PIXELS;
	return drawn;
}

// The centre of the strip beyond an edge, in cells from the board's left edge.
double strip_x(const frame *drawn, int side)
{
	if (side < 0)
		return -units(drawn, gap_pixels(drawn) + NUMBER_WIDTH_PIXELS + OFF_BOARD_PIXELS / 2);
	return board_size + units(drawn, right_base_pixels(drawn) + OFF_BOARD_PIXELS / 2);
}

void open_svg(std::FILE *out, const frame *drawn, const char *kind)
{
	const board_window *shown = &drawn->shown;
	double columns = shown->last_column - shown->first_column + 1;
	double rows = shown->last_row - shown->first_row + 1;
	std::fprintf(out, "<svg class=\"%s\" width=\"", kind);
	put_number(out, columns * drawn->cell_pixels + drawn->left + drawn->right);
	std::fputs("\" height=\"", out);
	put_number(out, rows * drawn->cell_pixels + drawn->top + drawn->bottom);
	std::fputs("\" viewBox=\"", out);
	put_number(out, shown->first_column - units(drawn, drawn->left));
	std::fputc(' ', out);
	put_number(out, shown->first_row - units(drawn, drawn->top));
	std::fputc(' ', out);
	put_number(out, columns + units(drawn, drawn->left + drawn->right));
	std::fputc(' ', out);
	put_number(out, rows + units(drawn, drawn->top + drawn->bottom));
	std::fprintf(out, "\" role=\"img\" aria-label=\"%s, rows %" PRIu32 " to %" PRIu32 ", columns %" PRIu32
		     " to %" PRIu32 " of %" PRIu32 "\">\n",
		     drawn->close_up ? "close-up" : "the whole board", shown->first_row + 1, shown->last_row + 1,
		     shown->first_column + 1, shown->last_column + 1, board_size);
}

// The cells as a pattern anchored at the board's corner, so that every window agrees on the
// colour of a cell; a board of many rows as one colour, its cells being below a pixel.
void write_cells(std::FILE *out, const frame *drawn, int with_cells)
{
	static int patterns = 0;
	const board_window *shown = &drawn->shown;
	const char *light = drawn->close_up ? SVG_CLOSE_UP_LIGHT : SVG_BOARD_LIGHT;
	const char *dark = drawn->close_up ? SVG_CLOSE_UP_DARK : SVG_BOARD_DARK;
	char fill[32];
	if (with_cells) {
		++patterns;
		std::fprintf(out, "<defs><pattern id=\"cells-%d\" width=\"2\" height=\"2\" patternUnits=\"userSpaceOnUse\">"
			     "<rect width=\"2\" height=\"2\" fill=\"%s\"/><path d=\"M1 0h1v1h-1zM0 1h1v1h-1z\" fill=\"%s\"/>"
			     "</pattern></defs>\n",
			     patterns, light, dark);
		std::snprintf(fill, sizeof fill, "url(#cells-%d)", patterns);
	} else {
		std::snprintf(fill, sizeof fill, "%s", light);
	}
	std::fprintf(out, "<rect x=\"%" PRIu32 "\" y=\"%" PRIu32 "\" width=\"%" PRIu32 "\" height=\"%" PRIu32
		     "\" fill=\"%s\" stroke=\"#8a7a5c\" stroke-width=\"",
		     shown->first_column, shown->first_row, shown->last_column - shown->first_column + 1,
		     shown->last_row - shown->first_row + 1, fill);
	put_number(out, units(drawn, 1));
	std::fputs("\"/>\n", out);
}

// The part of the line through (x, y) in the direction (dx, 1) between the heights `from` and
// `to` (in cells) that lies inside the window; 0 when none does.
int clip_line(const board_window *shown, double x, double y, int dx, double from, double to, double ends[4])
{
	double top = shown->first_row, bottom = shown->last_row + 1.0;
	double low = (from > top ? from : top) - y, high = (to < bottom ? to : bottom) - y;
	if (dx != 0) {
		double a = (shown->first_column - x) / dx, b = (shown->last_column + 1.0 - x) / dx;
		if (a > b) {
			double swap = a;
			a = b;
			b = swap;
		}
		low = low > a ? low : a;
		high = high < b ? high : b;
	} else if (x < shown->first_column || x > shown->last_column + 1.0) {
		return 0;
	}
	if (low >= high)
		return 0;
	ends[0] = x + dx * low;
	ends[1] = y + low;
	ends[2] = x + dx * high;
	ends[3] = y + high;
	return 1;
}

void write_line(std::FILE *out, const double ends[4], double width, const char *extra)
{
	std::fputs("<line x1=\"", out);
	put_number(out, ends[0]);
	std::fputs("\" y1=\"", out);
	put_number(out, ends[1]);
	std::fputs("\" x2=\"", out);
	put_number(out, ends[2]);
	std::fputs("\" y2=\"", out);
	put_number(out, ends[3]);
	std::fprintf(out, "\" stroke=\"%s\" stroke-width=\"", SVG_MARK);
	put_number(out, width);
	std::fprintf(out, "\"%s/>\n", extra);
}

// The column or diagonal that joins the two attacking queens: a light band across the window,
// and the stretch between them drawn solid.
void write_attack_line(std::FILE *out, const explanation *report, const frame *drawn)
{
	if (report->result.found != finding::attack || report->row_count != 2)
		return;
	std::uint32_t first = report->rows[0], second = report->rows[1];
	double x = queen_columns[first] + 0.5, y = first + 0.5;
	int dx = report->same_column ? 0 : queen_columns[second] > queen_columns[first] ? 1 : -1;
	double band = mark_size(drawn, 0.3, 0.3, 4);
	double solid = mark_size(drawn, 0.08, 0.08, 2);
	double ends[4];
	if (clip_line(&drawn->shown, x, y, dx, -1e9, 1e9, ends))
		write_line(out, ends, band, " stroke-opacity=\".35\"");
	if (clip_line(&drawn->shown, x, y, dx, y, second + 0.5, ends))
		write_line(out, ends, solid, "");
}

void write_marked_circle(std::FILE *out, double x, double y, double radius, double ring)
{
	std::fputs("<circle cx=\"", out);
	put_number(out, x);
	std::fputs("\" cy=\"", out);
	put_number(out, y);
	std::fputs("\" r=\"", out);
	put_number(out, radius);
	std::fprintf(out, "\" fill=\"%s\" stroke=\"%s\" stroke-width=\"", SVG_MARK, SVG_QUEEN);
	put_number(out, ring);
	std::fputs("\"/>\n", out);
}

// The off-board column as written, short enough for the strip beside the board.
void write_off_board_label(std::FILE *out, const explanation *report)
{
	char quoted[QUOTED_ITEM_BYTES];
	quote_item(quoted, &report->place, LABEL_CHARACTERS);
	write_html_text(out, quoted);
}

void write_queens(std::FILE *out, const explanation *report, const frame *drawn)
{
	const board_window *shown = &drawn->shown;
	double stroke = mark_size(drawn, 0.6, 0.72, 1.6);
	std::fprintf(out, "<path class=\"queens\" fill=\"none\" stroke=\"%s\" stroke-linecap=\"round\" stroke-width=\"", SVG_QUEEN);
	put_number(out, stroke);
	std::fputs("\" transform=\"translate(.5 .5)\" d=\"", out);
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row)
		if (queen_position(report, row, shown) == 0)
			std::fprintf(out, "M%" PRIu32 " %" PRIu32 "h0", queen_columns[row], row);
	std::fputs("\"/>\n", out);

	// Queens in the strips beyond the edges, the unmarked ones as one path too.
	int any_in_strip = 0;
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int position = queen_position(report, row, shown);
		if ((position != -1 && position != 1) || row_is_marked(report, row))
			continue;
		if (!any_in_strip) {
			std::fprintf(out, "<path class=\"off-board\" fill=\"none\" stroke=\"%s\" stroke-linecap=\"round\" stroke-width=\"", SVG_QUEEN);
			put_number(out, units(drawn, 8));
			std::fputs("\" d=\"", out);
			any_in_strip = 1;
		}
		std::fputc('M', out);
		put_number(out, strip_x(drawn, position));
		std::fputc(' ', out);
		put_number(out, row + 0.5);
		std::fputs("h0", out);
	}
	if (any_in_strip)
		std::fputs("\"/>\n", out);

	double radius = mark_size(drawn, 0.36, 0.4, 6);
	double ring = mark_size(drawn, 0.06, 0.06, 1.5);
	for (int i = 0; i < report->row_count; ++i) {
		std::uint32_t row = report->rows[i];
		if (row < shown->first_row || row > shown->last_row)
			continue;
		int position = queen_position(report, row, shown);
		if (position == 0) {
			write_marked_circle(out, queen_columns[row] + 0.5, row + 0.5, radius, ring);
		} else if (position == -1 || position == 1) {
			write_marked_circle(out, strip_x(drawn, position), row + 0.5, units(drawn, 7), units(drawn, 1.5));
			std::fprintf(out, "<text class=\"off-board-column\" x=\"");
			put_number(out, strip_x(drawn, position) + position * units(drawn, OFF_BOARD_PIXELS / 2 + 4));
			std::fputs("\" y=\"", out);
			put_number(out, row + 0.5);
			std::fprintf(out, "\" font-size=\"");
			put_number(out, units(drawn, 12));
			std::fprintf(out, "\" text-anchor=\"%s\" dominant-baseline=\"central\" fill=\"%s\">",
				     position < 0 ? "end" : "start", SVG_MARK_TEXT);
			write_off_board_label(out, report);
			std::fputs("</text>\n", out);
		}
	}
}

void write_arrows(std::FILE *out, const explanation *report, const frame *drawn)
{
	const board_window *shown = &drawn->shown;
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int position = queen_position(report, row, shown);
		if (position != -2 && position != 2)
			continue;
		std::fputs("<text x=\"", out);
		put_number(out, position < 0 ? shown->first_column - units(drawn, 9) : shown->last_column + 1 + units(drawn, 9));
		std::fputs("\" y=\"", out);
		put_number(out, row + 0.5);
		std::fputs("\" font-size=\"", out);
		put_number(out, units(drawn, 12));
		std::fprintf(out, "\" text-anchor=\"middle\" dominant-baseline=\"central\" fill=\"#555555\">%s</text>\n",
			     position < 0 ? "&lt;" : "&gt;");
	}
}

int is_marked_column(const explanation *report, std::uint32_t column)
{
	if (report->result.found != finding::attack)
		return 0;
	for (int i = 0; i < report->row_count; ++i)
		if (queen_columns[report->rows[i]] == column)
			return 1;
	return 0;
}

// Whether a number at `at` is shown: every one when the cells are large enough to hold it,
// else the first, the last and the marked ones, the ends giving way to a marked one close by.
int number_shown(const frame *drawn, std::uint32_t at, std::uint32_t first, std::uint32_t last,
		 int every, int marked, const std::uint32_t *marks, int mark_count)
{
	if (every || marked)
		return 1;
	if (at != first && at != last)
		return 0;
	double room = units(drawn, 24);
	for (int i = 0; i < mark_count; ++i) {
		double apart = at > marks[i] ? at - marks[i] : marks[i] - at;
		if (apart < room)
			return 0;
	}
	return 1;
}

void write_number(std::FILE *out, double x, double y, const char *anchor, int marked, std::uint32_t number)
{
	std::fputs("<text x=\"", out);
	put_number(out, x);
	std::fputs("\" y=\"", out);
	put_number(out, y);
	std::fprintf(out, "\" text-anchor=\"%s\"%s>%" PRIu32 "</text>\n", anchor,
		     marked ? " class=\"marked\"" : "", number);
}

void write_numbers(std::FILE *out, const explanation *report, const frame *drawn)
{
	const board_window *shown = &drawn->shown;
	int every = drawn->close_up || drawn->cell_pixels >= 14;
	double font = drawn->close_up ? 11 : every ? (drawn->cell_pixels * 0.65 < 12 ? drawn->cell_pixels * 0.65 : 12) : 11;
	if (font < 8)
		font = 8;
	std::uint32_t marked_rows[2], marked_columns[2];
	int rows_marked = 0, columns_marked = 0;
	for (int i = 0; i < report->row_count; ++i) {
		marked_rows[rows_marked++] = report->rows[i];
		if (report->result.found == finding::attack)
			marked_columns[columns_marked++] = queen_columns[report->rows[i]];
	}
	std::fputs("<g class=\"numbers\" font-size=\"", out);
	put_number(out, units(drawn, font));
	std::fprintf(out, "\" fill=\"#333333\" dominant-baseline=\"central\">\n");
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int marked = row_is_marked(report, row);
		if (number_shown(drawn, row, 0, board_size - 1, every, marked, marked_rows, rows_marked))
			write_number(out, shown->first_column - units(drawn, gap_pixels(drawn)), row + 0.5, "end", marked, row + 1);
	}
	for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column) {
		int marked = is_marked_column(report, column);
		if (number_shown(drawn, column, 0, board_size - 1, every, marked, marked_columns, columns_marked))
			write_number(out, column + 0.5, shown->first_row - units(drawn, 11), "middle", marked, column + 1);
	}
	std::fputs("</g>\n", out);
}

void write_drawing(std::FILE *out, const explanation *report, const frame *drawn, int with_cells)
{
	open_svg(out, drawn, drawn->close_up ? "close-up" : "whole-board");
	write_cells(out, drawn, with_cells);
	write_attack_line(out, report, drawn);
	write_queens(out, report, drawn);
	if (drawn->close_up)
		write_arrows(out, report, drawn);
	write_numbers(out, report, drawn);
	std::fputs("</svg>\n", out);
}

} // namespace

int close_up_windows(const explanation *report, board_window (&windows)[2])
{
	if (board_size == 0 || report->row_count == 0 || report->result.outcome != verdict::wrong_answer)
		return 0;
	std::uint32_t first = report->rows[0];
	if (report->row_count == 1) {
		// The edge the queen went past, and the rows around it.
		const std::uint32_t edge_columns = board_size < 8 ? board_size : 8;
		windows[0] = widened({first, first, 0, edge_columns - 1}, 3, 0);
		if (off_board_side(report, first) > 0) {
			windows[0].first_column = board_size - edge_columns;
			windows[0].last_column = board_size - 1;
		}
		return 1;
	}
	std::uint32_t second = report->rows[1];
	std::uint32_t first_column = queen_columns[first], second_column = queen_columns[second];
	std::uint32_t left = first_column < second_column ? first_column : second_column;
	std::uint32_t right = first_column < second_column ? second_column : first_column;
	if (second - first <= 8 && right - left <= 8) {
		windows[0] = widened({first, second, left, right}, 2, 2);
		return 1;
	}
	windows[0] = widened({first, first, first_column, first_column}, 3, 3);
	windows[1] = widened({second, second, second_column, second_column}, 3, 3);
	return 2;
}

void write_whole_board_svg(std::FILE *out, const explanation *report)
{
	if (board_size == 0)
		return;
	board_window whole{0, board_size - 1, 0, board_size - 1};
	double side = board_size * 28.0;
	side = side < 240 ? 240 : side > SVG_BOARD_PIXELS ? SVG_BOARD_PIXELS : side;
	frame drawn = make_frame(report, &whole, side / board_size, 0);
	write_drawing(out, report, &drawn, board_size <= SVG_CELL_ROWS);
}

void write_close_up_svg(std::FILE *out, const explanation *report, const board_window *shown)
{
	// Cells wide enough for column numbers of 4 digits.
	frame drawn = make_frame(report, shown, shown->last_column + 1 >= 1000 ? 34 : 26, 1);
	write_drawing(out, report, &drawn, 1);
}
