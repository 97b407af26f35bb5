// One answer judged for a contest system: the judgement and the one line that says it to the
// judges, as in "WA: test 2 of 3 (8 × 8): the queens in rows 2 and 5 attack each other along a
// diagonal (columns 4 and 7)".
#pragma once

#include <cstddef>

#include "explanation.h"
#include "judge.h"
#include "number_reader.h"

constexpr std::size_t VERDICT_MESSAGE_BYTES = REPORT_MESSAGE_BYTES + 8;

struct verdict_message {
	judgement result;
	// The checker's verdict word and explain's sentence; for a broken test file, the sentence
	// alone (it names the file and the place). Everything from the files comes escaped; a byte
	// below 0x20 or 0x7F that reached it anyway would be shown as '.', so the message is always
	// one printable line.
	char text[VERDICT_MESSAGE_BYTES];
	// The reader that judge_files() read the answer with, for what became of its file.
	const number_reader *answer;
};

// Judges the answer file at `answer_path` against the test file at `test_path`, both opened as
// given and each read once, as the checker judges its own: an answer that cannot be opened or
// read is an empty answer.
void judge_files(verdict_message *out, const char *test_path, const char *answer_path);

// The message of the judgement that judge_and_place() returned, from the board it left behind;
// `test_path` names the test file in the message.
void say_verdict(verdict_message *out, const placed_judgement *judged, const char *test_path);
