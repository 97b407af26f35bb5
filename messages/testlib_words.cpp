// The outcomes of testlib's convention and the outcome line.
#include "testlib_words.h"

#include <cstdio>

testlib_outcome testlib_outcome_of(verdict outcome)
{
	switch (outcome) {
	case verdict::accepted:
		return {testlib_class::ok, "ok", "accepted"};
	case verdict::wrong_answer:
		return {testlib_class::wrong_answer, "wrong answer", "wrong-answer"};
	case verdict::presentation_error:
	case verdict::no_column:
		return {testlib_class::presentation_error, "wrong output format", "presentation-error"};
	case verdict::checker_failure:
		break;
	}
	return {testlib_class::fail, "FAIL", "fail"};
}

int write_outcome_line(const testlib_outcome &outcome, const char *message)
{
	// Standard error is unbuffered: a write that fails shows in fprintf's result, not in fflush's.
	int written = std::fprintf(stderr, "%s %s\n", outcome.word, message) >= 0;
	return std::fflush(stderr) == 0 && written;
}
