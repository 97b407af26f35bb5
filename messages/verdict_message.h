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
};

// The one entry every contest front end judges through: the answer of `files` judged against
// its test file, and where files->jury is given the jury's answer too (judge_beside_jury_and_place()),
// every reader started and none read yet, each file read once, the answers' items placed; and the
// message that says it. The paths name the files in the message.
void judge_and_say(verdict_message *out, judged_files *files, const char *test_path, const char *answer_path,
		   const char *jury_path = nullptr);

// judge_and_say() of the files at the paths, each opened as given, the jury's answer where
// files->jury is given; an answer file that is missing or unreadable reads as an empty answer,
// and a jury's answer that does is none.
void judge_files_at(verdict_message *out, judged_files *files, const char *test_path, const char *answer_path,
		    const char *jury_path = nullptr);
