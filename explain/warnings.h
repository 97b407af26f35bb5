// The warnings of a report: what a judge should know beyond the verdict, about the test file
// and about an answer file that could not be read.
#pragma once

#include "explanation.h"
#include "judge.h"
#include "item_places.h"
#include "number_reader.h"

// An answer file that could not be opened, or whose reading failed.
void add_answer_warnings(explanation *report, const char *answer_path, const number_reader *answer);

// Adds a warning for each test of 2 or 3 rows, for anything after the last board size, and for a
// broken board size that the run did not reach: the tests the judgement read come from
// `survey`, the rest are read on from the reader of `tests` where the judgement left it.
void add_test_file_warnings(explanation *report, const char *test_path, item_places *tests,
			    const test_size_survey *survey);
