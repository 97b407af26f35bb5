// The report of why an answer got its verdict: the details of the finding, the sentence that
// says it, the warnings, and the report written as text for a judge or as one JSON object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "judge.h"
#include "number_reader.h"
#include "task_files.h"

constexpr std::size_t REPORT_MESSAGE_BYTES = 1024;
constexpr std::size_t REPORT_WARNING_BYTES = 512;
constexpr int REPORT_MAX_WARNINGS = 8;

struct explanation {
	judgement result;
	std::uint32_t size;     // the board size of the failed test (WA and CRV)
	std::uint32_t rows[2];  // 0-based: the attacked row and its first attacker, or the one row
	int row_count;          // how many of `rows` are in use: 0, 1 or 2
	int same_column;        // the attack runs along a column, not a diagonal
	int place_known;        // `place` says where the item starts or the answer ends
	item_place place;       // in the answer file
	int has_text;           // `place.text` is the item the report quotes
	int trailing_text;      // an accepted answer goes on with an item that is not a number
	char message[REPORT_MESSAGE_BYTES];
	char warnings[REPORT_MAX_WARNINGS][REPORT_WARNING_BYTES];
	int warning_count;
};

// The word of the report's first line: the checker's verdict word, or "FAIL" where the
// checker fails on a broken test file.
const char *report_verdict_word(verdict outcome);

// Fills `report` from the judgement that judge_answer() returned, the board it left behind and
// the answer reader as it left it. `answer_path` is read again to quote the item that decided.
void explain_judgement(explanation *report, const judgement *result, const char *test_path,
		       const char *answer_path, const number_reader *answer);

// Reads the test file at `test_path` once more, in full, and adds a warning for each test of
// 2 or 3 rows, for anything after the last board size, and for a broken board size that the
// run did not reach.
void add_test_file_warnings(explanation *report, const char *test_path);

// Both return 0 when standard output could not take the report.
int write_text_report(std::FILE *out, const explanation *report, int colour);
int write_json_report(std::FILE *out, const explanation *report);
