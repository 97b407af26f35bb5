// Where the answer wrote each row's column of the failed test, read again from its stream or
// from what its reader holds.
#include "written_rows.h"

#include <cstdio>

namespace {

column_as_written as_written(const number_item &item, std::uint32_t size)
{
	if (item.kind != item_kind::number)
		return column_as_written::not_kept;
	if (number_is_within(item, 1, size))
		return column_as_written::on_board;
	return number_is_below(item, 1) ? column_as_written::left_of_board : column_as_written::right_of_board;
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
	for (std::uint32_t row = first + 1; row < size; ++row) {
		const std::uint64_t back = size - row;
		const int kept = back < count || (back == count && first_whole);
		written->row[row] = kept ? written->recent[(count - back) % MAX_BOARD_ROWS] : column_as_written::not_kept;
	}
}

} // namespace

void read_rows_as_written(written_rows *written, const explanation *report, item_places *answer)
{
	for (column_as_written &row : written->row)
		row = column_as_written::on_board;
	if (report->result.found != finding::off_board || report->row_count != 1)
		return;
	const std::uint32_t first = report->rows[0], size = report->size;
	written->row[first] = report->result.item_below ? column_as_written::left_of_board : column_as_written::right_of_board;
	const number_reader *reader = answer->reader;
	const std::uint64_t stop = offset_of(reader, reader->next);
	number_reader *again = &written->reading_again;
	if (answer->seekable) {
		std::FILE *stream = reader->stream;
		std::fpos_t resume;
		const int reread = std::fgetpos(stream, &resume) == 0 && std::fsetpos(stream, &answer->start) == 0;
		reader_start(again, reread ? stream : nullptr, 0);
		std::uint64_t first_offset;
		rows_from_recent(written, first, size, read_recent(written, stop, size, &first_offset), 1);
		if (reread) {
			std::clearerr(stream);
			std::fsetpos(stream, &resume);
		}
		return;
	}
	// A number that starts at the first byte held may have begun before it, unless that is the
	// stream's start.
	const unsigned char *held = first_byte_in_memory(answer);
	const std::uint64_t held_from = reader_over_bytes(again, held, static_cast<std::size_t>(reader->next - held),
							  offset_of(reader, held));
	std::uint64_t first_offset = 0;
	const std::uint64_t count = read_recent(written, stop, size, &first_offset);
	rows_from_recent(written, first, size, count, held_from == 0 || first_offset != held_from);
}
