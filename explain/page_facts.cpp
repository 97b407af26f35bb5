// What the HTML page tells beyond the report: the sizes from the judgement's survey, the
// attacking queens' places from the answer's own stream.
#include "page_facts.h"

#include <cstdio>

#include "item_places.h"
#include "number_reader.h"
#include "task_files.h"

// A stream that can seek, read again from its start and left where it stood. Every item before
// the failed test's is a column of a test that passed, and every item of that test is a
// column, so row r's column is item `columns_before` + r of the answer.
static int find_by_reading_again(page_facts *facts, const explanation *report, item_places *answer,
				 std::uint64_t columns_before, std::uint64_t (&offsets)[2])
{
	std::FILE *stream = answer->reader->stream;
	std::fpos_t resume;
	if (std::fgetpos(stream, &resume) != 0 || std::fsetpos(stream, &answer->start) != 0)
		return 0;
	number_reader *queen_reader = &facts->reading_again;
	reader_start(queen_reader, stream, 0);
	std::uint64_t wanted[2] = {columns_before + report->rows[0], columns_before + report->rows[1]};
	int found = 0;
	for (std::uint64_t item = 0; found < 2; ++item) {
		number_item read = read_number(queen_reader);
		if (read.kind != item_kind::number)
			break;
		for (int i = 0; i < 2; ++i)
			if (item == wanted[i]) {
				offsets[i] = read.offset;
				++found;
			}
	}
	std::clearerr(stream);
	std::fsetpos(stream, &resume);
	return found == 2;
}

// A stream that cannot seek: the failed test's columns were read up to `next`, so the column
// of row r is the (size - r)th number back from there, if that is still in memory. What the
// reader holds is read once more, by the same rule: every item there is a number, and the one
// that starts at the first byte held may have begun before it, unless that is the stream's start.
static int find_in_memory(page_facts *facts, const item_places *places, std::uint32_t size,
			  const std::uint32_t (&rows)[2], std::uint64_t (&offsets)[2])
{
	const number_reader *answer = places->reader;
	const unsigned char *first = first_byte_in_memory(places);
	number_reader *memory = &facts->reading_again;
	const std::uint64_t held_from = reader_over_bytes(memory, first, static_cast<std::size_t>(answer->next - first),
							  offset_of(answer, first));
	const int held_from_start = held_from == 0;
	std::uint64_t count = 0;
	for (number_item item = read_number(memory); item.kind == item_kind::number; item = read_number(memory))
		facts->recent_offsets[count++ % MAX_BOARD_ROWS] = item.offset;
	for (int i = 0; i < 2; ++i) {
		const std::uint64_t back = size - rows[i];
		if (back > count || back > MAX_BOARD_ROWS)
			return 0;
		offsets[i] = facts->recent_offsets[(count - back) % MAX_BOARD_ROWS];
		if (offsets[i] == held_from && !held_from_start)
			return 0;
	}
	return 1;
}

void gather_page_facts(page_facts *facts, const explanation *report, const test_size_survey *survey,
		       item_places *answer)
{
	facts->queen_places_known = 0;
	facts->queen_places_lost = 0;
	facts->queen_places[0] = item_place{};
	facts->queen_places[1] = item_place{};
	const std::uint32_t passed = report->result.test;
	std::uint64_t columns_before = 0, surveyed = 0;
	for (std::uint32_t size = 0; size <= MAX_BOARD_ROWS; ++size) {
		facts->passed_with_size[size] = survey->with_size[size];
		surveyed += survey->with_size[size];
	}
	// The survey holds the failed test's size too.
	if (surveyed > passed)
		--facts->passed_with_size[report->size];
	for (std::uint32_t size = 0; size <= MAX_BOARD_ROWS; ++size)
		columns_before += static_cast<std::uint64_t>(size) * facts->passed_with_size[size];
	if (!marks_attacking_pair(report))
		return;
	std::uint64_t offsets[2];
	const int found = answer->seekable ? find_by_reading_again(facts, report, answer, columns_before, offsets)
					   : find_in_memory(facts, answer, report->size, report->rows, offsets);
	if (found) {
		locate_item(answer, offsets[0], &facts->queen_places[0]);
		locate_item(answer, offsets[1], &facts->queen_places[1]);
		facts->queen_places_known = facts->queen_places[0].known && facts->queen_places[1].known;
	}
	// Only a stream that cannot be read again can have gone past them.
	facts->queen_places_lost = !answer->seekable && !facts->queen_places_known;
}
