// The outcomes of testlib's convention, which ejudge's checkers share: how each verdict is
// named on the outcome line and in testlib's XML result.
#pragma once

#include "judge.h"

// testlib's classes of outcome, in the order the front ends list their exit statuses. A missing
// or unreadable token is a presentation error there, so CRV is one too.
enum class testlib_class { ok, wrong_answer, presentation_error, fail };

struct testlib_outcome {
	testlib_class kind;
	const char *word;        // on the outcome line: "ok", "wrong answer", ...
	const char *xml_outcome; // in the XML result: "accepted", "wrong-answer", ...
};

testlib_outcome testlib_outcome_of(verdict outcome);

// The outcome line on standard error, as testlib writes it: the word, a space, the message;
// returns 0 when it could not be written.
int write_outcome_line(const testlib_outcome &outcome, const char *message);
