// The picture of the board of a wrong answer, and the colours of the text report.
#include "board_picture.h"

#include <cinttypes>

#include "board.h"
#include "board_windows.h"
#include "sentence.h"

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

// -1 when the queen lies left of the window's columns, 1 right of them, 0 inside or unknown.
int queen_side(const written_rows *written, std::uint32_t row, const board_window *shown)
{
	if (column_not_kept(written, row))
		return 0;
	if (int side = off_board_side(written, row))
		return side;
	std::uint32_t column = queen_columns[row];
	if (column < shown->first_column)
		return -1;
	return column > shown->last_column ? 1 : 0;
}

// Every column's number above it, a digit a line from the highest place down: a digit is shown
// where the number has that place, so 12 stands as 1 over 2 and 9 as 9 alone.
void write_column_header(std::FILE *out, const board_window *shown)
{
	std::uint32_t place = 1;
	while (place <= (shown->last_column + 1) / 10)
		place *= 10;
	for (; place >= 1; place /= 10) {
		line header{};
		put(&header, "        ");
		for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column) {
			std::uint32_t number = column + 1;
			put_char(&header, ' ');
			put_char(&header, number >= place ? static_cast<char>('0' + number / place % 10) : ' ');
		}
		write_line(out, &header);
	}
}

void write_row(std::FILE *out, const explanation *report, const written_rows *written, std::uint32_t row,
	       const board_window *shown, int colour)
{
	line drawn{};
	char number[16];
	static_assert(MAX_BOARD_ROWS <= 999999, "a row number fits the picture's six places");
	std::snprintf(number, sizeof number, "%6" PRIu32 " ", row + 1);
	put(&drawn, number);
	int side = queen_side(written, row, shown);
	int marked = row_is_marked(report, row);
	const int not_kept = column_not_kept(written, row);
	put_char(&drawn, not_kept ? '?' : side < 0 ? '<' : ' ');
	for (std::uint32_t column = shown->first_column; column <= shown->last_column; ++column) {
		put_char(&drawn, ' ');
		if (side != 0 || not_kept || queen_columns[row] != column) {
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
		char note[ROW_NOTE_BYTES];
		compose_row_note(note, report, row);
		put(&drawn, note);
	}
	write_line(out, &drawn);
}

// A board drawn whole, or one window of it under a line that says which.
enum class picture_part { whole_board, window };

void write_window(std::FILE *out, const explanation *report, const written_rows *written, const board_window *shown,
		  picture_part part, int colour)
{
	if (part == picture_part::window)
		std::fprintf(out, "  rows %" PRIu32 " to %" PRIu32 ", columns %" PRIu32 " to %" PRIu32 " of %" PRIu32 ":\n",
			     shown->first_row + 1, shown->last_row + 1, shown->first_column + 1,
			     shown->last_column + 1, board_size);
	write_column_header(out, shown);
	for (std::uint32_t row = shown->first_row; row <= shown->last_row; ++row)
		write_row(out, report, written, row, shown, colour);
}

} // namespace

void write_board_picture(std::FILE *out, const explanation *report, const written_rows *written, int colour)
{
	std::uint32_t size = board_size;
	if (size == 0 || report->row_count == 0)
		return;
	if (size <= WHOLE_PICTURE_ROWS) {
		board_window whole{0, size - 1, 0, size - 1};
		write_window(out, report, written, &whole, picture_part::whole_board, colour);
		return;
	}
	board_window windows[2];
	int count = board_windows(report, written, windows);
	for (int i = 0; i < count; ++i)
		write_window(out, report, written, &windows[i], picture_part::window, colour);
}
