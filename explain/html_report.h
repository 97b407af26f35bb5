// The report as one self-contained HTML page for a judge: the verdict, the sentence, the facts,
// the warnings and, for a wrong answer, the whole board drawn.
#pragma once

#include <cstdio>

#include "explanation.h"

// Writes the page of `report`. The test file at `test_path` is read once more, for the board
// sizes of the tests that passed, and the answer from `answer_again` (null when it cannot be
// read again), for the places of the attacking queens' columns; `answer_path` names it.
// Returns 0 when `out` could not take the page.
int write_html_report(std::FILE *out, const explanation *report, const char *test_path,
		      const char *answer_path, std::FILE *answer_again);
