// Where the answer wrote each row's column of the failed test, read again from its stream or
// from what its reader holds.
#include "written_rows.h"

#include <cstdio>

namespace {

// Where a number read again lies, as the judging run took it.
column_as_written as_written(const number_item &number, std::uint32_t size)
{
	if (number_is_within(number, 1, size))
		return column_as_written::on_board;
	return number_is_below(number, 1) ? column_as_written::left_of_board : column_as_written::right_of_board;
}

// Reads the numbers that start before `stop` into the ring of recent ones; returns how many,
// and where the first of them starts.
std::uint64_t read_recent(written_rows *written, std::uint64_t stop, std::uint32_t size, std::uint64_t *first_offset)
{
	std::uint64_t count = 0;
	for (number_item item = read_number(&written->reading_again); item.kind == item_kind::number && item.offset < stop;
	     item = read_number(&written->reading_again)) {
		if (count == 0)
			*first_offset = item.offset;
		written->recent[count++ % MAX_BOARD_ROWS] = as_written(item, size);
	}
	return count;
}

// The run stopped right after the failed test's last column, so row r's column is the
// (size - r)th number back from there; `count` numbers were read again, the first of them
// whole only when `first_whole`.
void rows_from_recent(written_rows *written, std::uint32_t first, std::uint32_t size, std::uint64_t count,
		      int first_whole)
{
	for (std::uint32_t row = first; row < size; ++row) {
		const std::uint64_t back = size - row;
		const int kept = back < count || (back == count && first_whole);
		written->row[row] = kept ? written->recent[(count - back) % MAX_BOARD_ROWS] : column_as_written::not_kept;
	}
}

// A stream that can seek, read again from its start and left where it stood.
void read_rows_again(written_rows *written, const item_places *answer, std::uint32_t first, std::uint32_t size,
		     std::uint64_t stop)
{
	std::FILE *stream = answer->reader->stream;
	std::fpos_t resume;
	if (std::fgetpos(stream, &resume) != 0 || std::fsetpos(stream, &answer->start) != 0) {
		rows_from_recent(written, first, size, 0, 0);
		return;
	}
	reader_start(&written->reading_again, stream, 0);
	std::uint64_t first_offset;
	rows_from_recent(written, first, size, read_recent(written, stop, size, &first_offset), 1);
	std::clearerr(stream);
	std::fsetpos(stream, &resume);
}

// What a pipe's reader holds, read once more by the same rule. A number that starts at the first
// byte held may have begun before it, unless that is the stream's start.
void read_rows_in_memory(written_rows *written, const item_places *answer, std::uint32_t first, std::uint32_t size,
			 std::uint64_t stop)
{
	const number_reader *reader = answer->reader;
	const unsigned char *held = first_byte_in_memory(answer);
	const std::uint64_t held_from = reader_over_bytes(&written->reading_again, held,
							  static_cast<std::size_t>(reader->next - held), offset_of(reader, held));
	std::uint64_t first_offset = 0;
	const std::uint64_t count = read_recent(written, stop, size, &first_offset);
	rows_from_recent(written, first, size, count, held_from == 0 || first_offset != held_from);
}

} // namespace

void read_rows_as_written(written_rows *written, const explanation *report, item_places *answer)
{
	for (column_as_written &row : written->row)
		row = column_as_written::on_board;
	// A wrong answer decided by one row's item is judged once its test is read whole: the board
	// holds each row after it as the reader made it, modulo 2^32.
	if (report->result.outcome != verdict::wrong_answer || row_of(report->result.found).marks != marked_rows::item_row)
		return;
	const std::uint32_t first = report->rows[0], size = report->size;
	const std::uint64_t stop = offset_of(answer->reader, answer->reader->next);
	if (answer->seekable)
		read_rows_again(written, answer, first, size, stop);
	else
		read_rows_in_memory(written, answer, first, size, stop);
	// The item's own number, too long for what a pipe keeps, lies where the reader saw it.
	if (written->row[first] == column_as_written::not_kept)
		written->row[first] = report->result.item_below ? column_as_written::left_of_board
								 : column_as_written::right_of_board;
}
