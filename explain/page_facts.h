// What the HTML page tells beyond the report: the board sizes of the tests that passed, and
// where in the answer the columns of the two attacking queens are written.
#pragma once

#include <cstdint>

#include "explanation.h"
#include "judge.h"
#include "item_places.h"
#include "number_reader.h"

struct page_facts {
	// passed_with_size[n]: how many of the tests that passed have a board of n rows.
	std::uint32_t passed_with_size[MAX_BOARD_ROWS + 1];
	int queen_places_known;   // queen_places hold the items of the report's two rows
	int queen_places_lost;    // they were wanted, but the answer cannot be read again
	item_place queen_places[2];
	number_reader reading_again; // the answer's stream read again from its start, or what
				     // a pipe's reader holds of it read once more
	std::uint64_t recent_offsets[MAX_BOARD_ROWS]; // where the last numbers read from memory start
};

// The sizes come from `survey`, taken by the judgement; the places of the attacking queens
// from the answer's stream read again from its start, where it can seek, and left where it
// stood; from what its reader holds in memory where it cannot.
void gather_page_facts(page_facts *facts, const explanation *report, const test_size_survey *survey,
		       item_places *answer);
