// The pictures of the HTML page as inline SVG. One unit of a drawing is one cell, so a queen is
// written as its column and row; the queens are one path of zero-length strokes with round
// caps, a few bytes a queen, so the drawing of a 5,001-row board stays small.
#include "board_svg.h"

#include <cinttypes>
#include <cstring>

#include "board.h"
#include "board_windows.h"
#include "escape.h"
#include "quote.h"

namespace {

// A drawing's frame: the window of the board it shows, at how many pixels a cell, and its
// margins in pixels around the window (numbers, arrows, off-board queens).
// The two kinds of drawing: the whole board, and a close-up of a window with every cell numbered.
enum class drawing { whole_board, close_up };

// The cells drawn as a pattern of light and dark ones, or as one plain colour.
enum class cell_fill { pattern, plain };

struct frame {
	board_window shown;
	const written_rows *written;
	double cell_pixels;
	bool close_up;
	double left, right, top, bottom;
};

constexpr double NUMBER_WIDTH_PIXELS = 32;   // a row number of 4 digits
static_assert(MAX_BOARD_ROWS <= 9999, "a row or column number has 4 digits at most");
constexpr double OFF_BOARD_PIXELS = 24;      // the strip beyond an edge that holds off-board queens
constexpr double OFF_BOARD_LABEL_PIXELS = 124; // the column written beside the marked one
constexpr std::size_t LABEL_CHARACTERS = 16;
// Cells this large hold their row and column numbers, every one drawn.
constexpr double READABLE_CELL_PIXELS = 14;

// The whole board fills at most SVG_BOARD_PIXELS, cells of 28 pixels at most, 240 pixels at least.
double whole_board_cell_pixels()
{
	double side = board_size * 28.0;
	side = side < 240 ? 240 : side > SVG_BOARD_PIXELS ? SVG_BOARD_PIXELS : side;
	return side / board_size;
}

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
// board, -2 or 2 as an arrow in the margin of a window that does not reach it; 3 nowhere, its
// column being no longer known as written.
int queen_position(const frame *drawn, std::uint32_t row)
{
	const board_window *shown = &drawn->shown;
	if (column_not_kept(drawn->written, row))
		return 3;
	int side = off_board_side(drawn->written, row);
	if (side < 0)
		return shown->first_column == 0 ? -1 : -2;
	if (side > 0)
		return shown->last_column == board_size - 1 ? 1 : 2;
	std::uint32_t column = queen_columns[row];
	if (column < shown->first_column)
		return -2;
	return column > shown->last_column ? 2 : 0;
}

frame make_frame(const explanation *report, const written_rows *written, const board_window *shown,
		 double cell_pixels, drawing kind)
{
	frame drawn{*shown, written, cell_pixels, kind == drawing::close_up, 0, 0, 24, 10};
	drawn.left = gap_pixels(&drawn) + NUMBER_WIDTH_PIXELS;
	drawn.right = right_base_pixels(&drawn);
	int strip[2] = {0, 0}, label[2] = {0, 0};
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int position = queen_position(&drawn, row);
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
void write_cells(std::FILE *out, const frame *drawn, cell_fill fill_kind, int *patterns)
{
	const board_window *shown = &drawn->shown;
	const char *light = drawn->close_up ? SVG_CLOSE_UP_LIGHT : SVG_BOARD_LIGHT;
	const char *dark = drawn->close_up ? SVG_CLOSE_UP_DARK : SVG_BOARD_DARK;
	char fill[32];
	if (fill_kind == cell_fill::pattern) {
		++*patterns;
		std::fprintf(out, "<defs><pattern id=\"cells-%d\" width=\"2\" height=\"2\" patternUnits=\"userSpaceOnUse\">"
			     "<rect width=\"2\" height=\"2\" fill=\"%s\"/><path d=\"M1 0h1v1h-1zM0 1h1v1h-1z\" fill=\"%s\"/>"
			     "</pattern></defs>\n",
			     *patterns, light, dark);
		std::snprintf(fill, sizeof fill, "url(#cells-%d)", *patterns);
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
	if (!marks_attacking_pair(report))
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
	write_escaped_text(out, text_format::html, quoted);
}

void write_queens(std::FILE *out, const explanation *report, const frame *drawn)
{
	const board_window *shown = &drawn->shown;
	double stroke = mark_size(drawn, 0.6, 0.72, 1.6);
	std::fprintf(out, "<path class=\"queens\" fill=\"none\" stroke=\"%s\" stroke-linecap=\"round\" stroke-width=\"", SVG_QUEEN);
	put_number(out, stroke);
	std::fputs("\" transform=\"translate(.5 .5)\" d=\"", out);
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row)
		if (queen_position(drawn, row) == 0)
			std::fprintf(out, "M%" PRIu32 " %" PRIu32 "h0", queen_columns[row], row);
	std::fputs("\"/>\n", out);

	// Queens in the strips beyond the edges, the unmarked ones as one path too.
	int any_in_strip = 0;
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int position = queen_position(drawn, row);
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
		int position = queen_position(drawn, row);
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

void write_arrows(std::FILE *out, const frame *drawn)
{
	const board_window *shown = &drawn->shown;
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row) {
		int position = queen_position(drawn, row);
		if (position != -2 && position != 2)
			continue;
		std::fputs("<text x=\"", out);
		put_number(out, position < 0 ? shown->first_column - units(drawn, 9) : shown->last_column + 1 + units(drawn, 9));
		std::fputs("\" y=\"", out);
		put_number(out, row + 0.5);
		std::fputs("\" font-size=\"", out);
		put_number(out, units(drawn, 12));
		std::fputs("\" text-anchor=\"middle\" dominant-baseline=\"central\" fill=\"#555555\">", out);
		write_escaped_text(out, text_format::html, position < 0 ? "<" : ">");
		std::fputs("</text>\n", out);
	}
}

int is_marked_column(const explanation *report, std::uint32_t column)
{
	if (!marks_attacking_pair(report))
		return 0;
	for (int i = 0; i < report->row_count; ++i)
		if (queen_columns[report->rows[i]] == column)
			return 1;
	return 0;
}

// A number at the edge of a board too fine to number every row or column.
struct edge_label {
	std::uint32_t index; // the 0-based row or column
	double at;           // where its centre stands along the edge, in cells
	int marked;
};

int digit_count(std::uint32_t number)
{
	int digits = 1;
	for (; number >= 10; number /= 10)
		++digits;
	return digits;
}

// How far apart, in pixels, the centres of the labels of rows or columns `a` and `b` must stand
// not to touch: along the left edge a line and a little, along the top edge half of each one's
// width (a digit is 0.6 of the font size) and a gap.
double label_room_pixels(int along_top, double font, std::uint32_t a, std::uint32_t b)
{
	if (!along_top)
		return font + 2;
	return (digit_count(a + 1) + digit_count(b + 1)) * 0.6 * font / 2 + 4;
}

// The labels of one edge: the marked rows or columns, pushed apart where they would overlap and
// kept beside the board, then the first and the last, each where it keeps clear of them (and
// 24 pixels from a marked one at least, so that a mark does not seem to be an end). In order.
int edge_labels(const frame *drawn, int along_top, double font, const std::uint32_t *marks, int mark_count,
		edge_label (&labels)[4])
{
	int count = 0;
	for (int i = 0; i < mark_count; ++i)
		if (count == 0 || labels[0].index != marks[i])
			labels[count++] = {marks[i], marks[i] + 0.5, 1};
	if (count == 2 && labels[0].index > labels[1].index) {
		edge_label swap = labels[0];
		labels[0] = labels[1];
		labels[1] = swap;
	}
	if (count == 2) {
		double room = units(drawn, label_room_pixels(along_top, font, labels[0].index, labels[1].index));
		if (labels[1].at - labels[0].at < room) {
			double low = 0.5, high = board_size - 0.5;
			double first = (labels[0].at + labels[1].at - room) / 2;
			first = first < low ? low : first + room > high ? high - room : first;
			labels[0].at = first;
			labels[1].at = first + room;
		}
	}
	const int marked = count;
	const std::uint32_t ends[2] = {0, board_size - 1};
	for (std::uint32_t end : ends) {
		int clear = 1;
		for (int i = 0; i < marked; ++i) {
			double room = units(drawn, label_room_pixels(along_top, font, end, labels[i].index));
			room = room > units(drawn, 24) ? room : units(drawn, 24);
			double apart = end + 0.5 > labels[i].at ? end + 0.5 - labels[i].at : labels[i].at - end - 0.5;
			clear &= labels[i].index != end && apart >= room;
		}
		if (clear && (count == marked || labels[count - 1].index != end))
			labels[count++] = {end, end + 0.5, 0};
	}
	// At most four, the ends after the marks: in order of the edge.
	for (int i = 1; i < count; ++i)
		for (int j = i; j > 0 && labels[j - 1].index > labels[j].index; --j) {
			edge_label swap = labels[j - 1];
			labels[j - 1] = labels[j];
			labels[j] = swap;
		}
	return count;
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
	int every = drawn->close_up || drawn->cell_pixels >= READABLE_CELL_PIXELS;
	double font = drawn->close_up ? 11 : every ? (drawn->cell_pixels * 0.65 < 12 ? drawn->cell_pixels * 0.65 : 12) : 11;
	if (font < 8)
		font = 8;
	std::fputs("<g class=\"numbers\" font-size=\"", out);
	put_number(out, units(drawn, font));
	std::fprintf(out, "\" fill=\"#333333\" dominant-baseline=\"central\">\n");
	double row_x = shown->first_column - units(drawn, gap_pixels(drawn));
	double column_y = shown->first_row - units(drawn, 11);
	if (every) {
		for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row)
			write_number(out, row_x, row + 0.5, "end", row_is_marked(report, row), row + 1);
		for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column)
			write_number(out, column + 0.5, column_y, "middle", is_marked_column(report, column), column + 1);
	} else {
		std::uint32_t marked_rows[2], marked_columns[2];
		int rows_marked = 0, columns_marked = 0;
		for (int i = 0; i < report->row_count; ++i) {
			marked_rows[rows_marked++] = report->rows[i];
			if (marks_attacking_pair(report))
				marked_columns[columns_marked++] = queen_columns[report->rows[i]];
		}
		edge_label labels[4];
		int count = edge_labels(drawn, 0, font, marked_rows, rows_marked, labels);
		for (int i = 0; i < count; ++i)
			write_number(out, row_x, labels[i].at, "end", labels[i].marked, labels[i].index + 1);
		count = edge_labels(drawn, 1, font, marked_columns, columns_marked, labels);
		for (int i = 0; i < count; ++i)
			write_number(out, labels[i].at, column_y, "middle", labels[i].marked, labels[i].index + 1);
	}
	std::fputs("</g>\n", out);
}

void write_drawing(std::FILE *out, const explanation *report, const frame *drawn, cell_fill fill_kind, int *patterns)
{
	open_svg(out, drawn, drawn->close_up ? "close-up" : "whole-board");
	write_cells(out, drawn, fill_kind, patterns);
	write_attack_line(out, report, drawn);
	write_queens(out, report, drawn);
	if (drawn->close_up)
		write_arrows(out, drawn);
	write_numbers(out, report, drawn);
	std::fputs("</svg>\n", out);
}

} // namespace

int whole_board_readable()
{
	return whole_board_cell_pixels() >= READABLE_CELL_PIXELS;
}

void write_whole_board_svg(std::FILE *out, const explanation *report, const written_rows *written, int *patterns)
{
	if (board_size == 0)
		return;
	board_window whole{0, board_size - 1, 0, board_size - 1};
	frame drawn = make_frame(report, written, &whole, whole_board_cell_pixels(), drawing::whole_board);
	write_drawing(out, report, &drawn, board_size <= SVG_CELL_ROWS ? cell_fill::pattern : cell_fill::plain, patterns);
}

void write_close_up_svg(std::FILE *out, const explanation *report, const written_rows *written,
			const board_window *shown, int *patterns)
{
	// Cells wide enough for column numbers of 4 digits.
	frame drawn = make_frame(report, written, shown, shown->last_column + 1 >= 1000 ? 34 : 26, drawing::close_up);
	write_drawing(out, report, &drawn, cell_fill::pattern, patterns);
}
