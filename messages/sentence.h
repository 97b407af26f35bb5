// The sentence that says a finding, as in "test 2 of 3 (8 × 8): the queens in rows 2 and 5
// attack each other along a diagonal (columns 4 and 7)".
#pragma once

#include "explanation.h"

// Writes the sentence of the facts in `report` into report->message. `test_path` names the
// test file in the sentence of a broken one.
void compose_sentence(explanation *report, const char *test_path);
