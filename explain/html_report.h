// The report as one self-contained HTML page for a judge: the verdict, the sentence, the facts,
// the warnings and, for a wrong answer, the whole board drawn.
#pragma once

#include <cstdio>

#include "explanation.h"
#include "judge.h"
#include "item_places.h"
#include "page_facts.h"
#include "written_rows.h"

// Writes the page of `report`: the board sizes of the tests that passed from `survey`, the
// places of the attacking queens' columns from the stream `answer`, both gathered into `facts`
// (page_facts.h); the board's rows drawn as `written`; the paths only name the files. Returns 0
// when `out` could not take the page.
int write_html_report(std::FILE *out, const explanation *report, const written_rows *written, const char *test_path,
		      const char *answer_path, const test_size_survey *survey, item_places *answer,
		      page_facts *facts);
