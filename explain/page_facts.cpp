// What the HTML page tells beyond the report, read again from the two files.
#include "page_facts.h"

#include <cstdio>

#include "number_reader.h"
#include "task_files.h"

static number_reader survey_reader;

// The sizes of the first `passed` tests; returns the number of columns they hold in the answer.
static std::uint64_t read_passed_sizes(page_facts *facts, const char *test_path, std::uint32_t passed)
{
	std::FILE *stream = std::fopen(test_path, "rt");
	if (!stream)
		return 0;
	reader_start(&survey_reader, stream, 0);
	test_file_walk walk;
	std::uint64_t columns = 0;
	if (start_test_file(&walk, &survey_reader) == finding::none)
		for (; facts->sizes_read < passed && facts->sizes_read < walk.test_count; ++facts->sizes_read) {
			if (read_board_size(&walk) != finding::none)
				break;
			++facts->passed_with_size[walk.size];
			columns += walk.size;
		}
	std::fclose(stream);
	return columns;
}

// Every item before the failed test's is a column of a test that passed, and every item of
// that test is a column, so row r's column is item `columns_before` + r of the answer.
static void find_queen_places(page_facts *facts, const explanation *report, std::FILE *stream,
			      std::uint64_t columns_before)
{
	std::rewind(stream);
	reader_start(&survey_reader, stream, 0);
	std::uint64_t wanted[2] = {columns_before + report->rows[0], columns_before + report->rows[1]};
	std::uint64_t offsets[2] = {0, 0};
	int found = 0;
	for (std::uint64_t item = 0; found < 2; ++item) {
		number_item read = read_number(&survey_reader);
		if (read.kind != item_kind::number)
			break;
		for (int i = 0; i < 2; ++i)
			if (item == wanted[i]) {
				offsets[i] = read.offset;
				++found;
			}
	}
	if (found == 2) {
		locate_item_in(stream, offsets[0], &facts->queen_places[0]);
		locate_item_in(stream, offsets[1], &facts->queen_places[1]);
		facts->queen_places_known = 1;
	}
}

void gather_page_facts(page_facts *facts, const explanation *report, const char *test_path,
		       std::FILE *answer_again)
{
	*facts = page_facts{};
	std::uint32_t passed = report->result.test;
	std::uint64_t columns_before = read_passed_sizes(facts, test_path, passed);
	if (report->result.found == finding::attack && report->row_count == 2 && facts->sizes_read == passed &&
	    answer_again)
		find_queen_places(facts, report, answer_again, columns_before);
}
