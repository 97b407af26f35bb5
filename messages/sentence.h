// The words of every message: the sentence that says a finding, as in "test 2 of 3 (8 × 8):
// the queens in rows 2 and 5 attack each other along a diagonal (columns 4 and 7)", and the
// judges' one-line messages about the task's files.
#pragma once

#include <cstddef>

#include "explanation.h"
#include "judge.h"
#include "number_reader.h"

constexpr std::size_t FAULT_MESSAGE_BYTES = 512;

// Writes the sentence of the facts in `report` into report->message. The paths name the file at
// fault where the checker fails.
void compose_sentence(explanation *report, const char *test_path, const char *answer_path);

// For a checker failure: the file at fault (`file_path`, the test file's or the answer's name as
// its finding says), the place in it, the test and what was found there, as in
// QUEENS.IN:3:1: test 2 of 4: the board size "5002" is too large (at most 5001), and `then`.
// `place` is where the item stands, from locate_item(); one whose place could not be had is
// said so. A name too long for the room gives way in its middle, never the rest.
void describe_checker_failure(char (&message)[FAULT_MESSAGE_BYTES], const judgement *result,
			      const item_place *place, const char *file_path, const char *then = "");

// For an answer file that could not be opened, or whose reading failed: the file and the
// reason, as in
// QUEENS.OUT: cannot open: No such file or directory; the answer reads as empty
// The verdict stands (the answer is judged as what was read), but the judges' configuration
// may name the wrong path. A name too long for the room gives way in its middle, never the reason. Returns 0, with `message` empty, when the answer was read as it is, or
// when the fault is not the answer's own (the checker fails then, and says so).
int describe_answer_fault(char (&message)[FAULT_MESSAGE_BYTES], const char *answer_path,
			  const number_reader *answer);

// Writes describe_answer_fault()'s message, where there is one, as a line of its own on standard
// error after "PROGRAM: ": the verdict stands, the judges learn why the answer read as empty.
void tell_answer_fault(const char *program_name, const char *answer_path, const number_reader *answer);
