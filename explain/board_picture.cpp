// The picture of the board of a wrong answer, and the colours of the text report.
#include "board_picture.h"

#include <cinttypes>
#include <cstring>

#include "board.h"
#include "quote.h"

namespace {

// A picture line: a row is at most 2 * WHOLE_PICTURE_ROWS cells wide, with room for colour
// codes around two of them and for the note beside.
constexpr std::size_t LINE_BYTES = 512;

struct line {
	char text[LINE_BYTES];
	std::size_t length;
};

void put(line *to, const char *text)
{
	for (; *text && to->length + 1 < LINE_BYTES; ++text)
		to->text[to->length++] = *text;
	to->text[to->length] = 0;
}

void put_char(line *to, char c)
{
	const char text[2] = {c, 0};
	put(to, text);
}

// White space at the end of a line helps nobody and upsets diffs.
void write_line(std::FILE *out, line *from)
{
	while (from->length && from->text[from->length - 1] == ' ')
		--from->length;
	from->text[from->length] = 0;
	std::fprintf(out, "%s\n", from->text);
}

// An off-board column as written lies left of the board when it is negative or zero.
int written_left_of_board(const item_place *place)
{
	std::size_t at = 0;
	if (place->text_length && place->text[0] == '-')
		return 1;
	if (place->text_length && place->text[0] == '+')
		++at;
	while (at < place->text_length && place->text[at] == '0')
		++at;
	return at == place->text_length && !place->text_cut;
}

// -1 when the queen lies left of the window's columns, 1 right of them, 0 inside.
int queen_side(const explanation *report, std::uint32_t row, const board_window *shown)
{
	if (int side = off_board_side(report, row))
		return side;
	std::uint32_t column = queen_columns[row];
	if (column < shown->first_column)
		return -1;
	return column > shown->last_column ? 1 : 0;
}

void write_column_header(std::FILE *out, const board_window *shown)
{
	line header{};
	if (shown->last_column + 1 >= 10) {
		put(&header, "        ");
		for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column) {
			std::uint32_t number = column + 1;
			put_char(&header, ' ');
			put_char(&header, number >= 10 ? static_cast<char>('0' + number / 10 % 10) : ' ');
		}
		write_line(out, &header);
		header = line{};
	}
	put(&header, "        ");
	for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column) {
		put_char(&header, ' ');
		put_char(&header, static_cast<char>('0' + (column + 1) % 10));
	}
	write_line(out, &header);
}

void write_row(std::FILE *out, const explanation *report, std::uint32_t row, const board_window *shown, int colour)
{
	line drawn{};
	char number[16];
	std::snprintf(number, sizeof number, "%6" PRIu32 " ", row + 1);
	put(&drawn, number);
	int side = queen_side(report, row, shown);
	int marked = row_is_marked(report, row);
	put_char(&drawn, side < 0 ? '<' : ' ');
	for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column) {
		put_char(&drawn, ' ');
		if (side != 0 || queen_columns[row] != column) {
			put_char(&drawn, '.');
		} else if (marked) {
			if (colour)
				put(&drawn, COLOUR_BAD);
			put_char(&drawn, 'X');
			if (colour)
				put(&drawn, COLOUR_RESET);
		} else {
			put_char(&drawn, 'Q');
		}
	}
	put_char(&drawn, ' ');
	put_char(&drawn, side > 0 ? '>' : ' ');
	if (marked) {
		char note[64 + QUOTED_ITEM_BYTES];
		if (report->result.found == finding::off_board) {
			char quoted[QUOTED_ITEM_BYTES];
			quote_item(quoted, &report->place);
			std::snprintf(note, sizeof note, "  <- row %" PRIu32 ": %s is off the board", row + 1, quoted);
		} else {
			std::snprintf(note, sizeof note, "  <- row %" PRIu32 ", column %" PRIu32, row + 1,
				      queen_columns[row] + 1);
		}
		put(&drawn, note);
	}
	write_line(out, &drawn);
}

void write_window(std::FILE *out, const explanation *report, const board_window *shown, int whole, int colour)
{
	if (whole)
		write_column_header(out, shown);
	else
		std::fprintf(out, "  rows %" PRIu32 " to %" PRIu32 ", columns %" PRIu32 " to %" PRIu32 " of %" PRIu32 ":\n",
			     shown->first_row + 1, shown->last_row + 1, shown->first_column + 1,
			     shown->last_column + 1, board_size);
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row)
		write_row(out, report, row, shown, colour);
}

std::uint32_t low_end(std::uint32_t at, std::uint32_t reach)
{
	return at > reach ? at - reach : 0;
}

std::uint32_t high_end(std::uint32_t at, std::uint32_t reach)
{
	return board_size - 1 - at > reach ? at + reach : board_size - 1;
}

} // namespace

int row_is_marked(const explanation *report, std::uint32_t row)
{
	for (int i = 0; i < report->row_count; ++i)
		if (report->rows[i] == row)
			return 1;
	return 0;
}

board_window widened(board_window cells, std::uint32_t row_reach, std::uint32_t column_reach)
{
	return {low_end(cells.first_row, row_reach), high_end(cells.last_row, row_reach),
		low_end(cells.first_column, column_reach), high_end(cells.last_column, column_reach)};
}

int off_board_side(const explanation *report, std::uint32_t row)
{
	std::uint32_t column = queen_columns[row];
	if (report->result.found == finding::off_board && row == report->rows[0]) {
		if (report->place_known && report->place.text_length)
			return written_left_of_board(&report->place) ? -1 : 1;
		return static_cast<std::int32_t>(column) < 0 ? -1 : 1;
	}
	if (column < board_size)
		return 0;
	return static_cast<std::int32_t>(column) < 0 ? -1 : 1;
}

void write_board_picture(std::FILE *out, const explanation *report, int colour)
{
	std::uint32_t size = board_size;
	if (size == 0 || report->row_count == 0)
		return;
	if (size <= WHOLE_PICTURE_ROWS) {
		board_window whole{0, size - 1, 0, size - 1};
		write_window(out, report, &whole, 1, colour);
		return;
	}
	if (report->row_count == 1) {
		// The off-board queen is shown beside the edge of the board it went past.
		std::uint32_t row = report->rows[0];
		const std::uint32_t edge_columns = 16;
		board_window edge = widened({row, row, 0, edge_columns - 1}, 2, 0);
		if (off_board_side(report, row) > 0) {
			edge.first_column = size - edge_columns;
			edge.last_column = size - 1;
		}
		write_window(out, report, &edge, 0, colour);
		return;
	}
	std::uint32_t first = report->rows[0], second = report->rows[1];
	std::uint32_t first_column = queen_columns[first], second_column = queen_columns[second];
	if (second - first <= 8) {
		// Close rows of an attack are close in columns too: one window holds both queens.
		std::uint32_t left = first_column < second_column ? first_column : second_column;
		std::uint32_t right = first_column < second_column ? second_column : first_column;
		board_window both = widened({first, second, left, right}, 1, 3);
		write_window(out, report, &both, 0, colour);
		return;
	}
	// A few rows and columns around each queen.
	board_window near_first = widened({first, first, first_column, first_column}, 1, 3);
	board_window near_second = widened({second, second, second_column, second_column}, 1, 3);
	write_window(out, report, &near_first, 0, colour);
	write_window(out, report, &near_second, 0, colour);
}
