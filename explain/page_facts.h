// What the HTML page tells beyond the report: the board sizes of the tests that passed, and
// where in the answer the columns of the two attacking queens are written.
#pragma once

#include <cstdint>
#include <cstdio>

#include "explanation.h"
#include "judge.h"
#include "task_files.h"

struct page_facts {
	// passed_with_size[n]: how many of the tests that passed have a board of n rows; read
	// again from the test file, so all zero when it cannot be read again.
	std::uint32_t passed_with_size[MAX_BOARD_ROWS + 1];
	std::uint32_t sizes_read; // of how many passed tests the size was read again
	int queen_places_known;   // queen_places hold the items of the report's two rows
	item_place queen_places[2];
};

// Reads the test file at `test_path` once more, as a text stream like the first time, and the
// answer from `answer_again`, from its start (null when it cannot be read again). Nothing is
// known of a file that cannot be read again.
void gather_page_facts(page_facts *facts, const explanation *report, const char *test_path,
		       std::FILE *answer_again);
