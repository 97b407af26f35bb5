// The facts of a finding: what a judge is told about the judgement of one answer (the failed
// test, the rows that matter, where the decisive item stands and how it is written), and the
// sentence and warnings that say it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "judge.h"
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
	bool second_form;       // the finding is said in its second form (its row's second_form)
	item_place place;       // in the answer file: where the item starts or the answer ends, once known
	item_place test_place;  // the item at fault in a broken test file
	int has_text;           // `place.text` is the item the report quotes
	int trailing_text;      // an accepted answer goes on with an item that is not a number
	char message[REPORT_MESSAGE_BYTES]; // the sentence that says it (sentence.h)
	char warnings[REPORT_MAX_WARNINGS][REPORT_WARNING_BYTES]; // warnings.h
	int warning_count;
};

// The word of the report's first line: the checker's verdict word, or "FAIL" where the
// checker fails on a broken test file.
const char *report_verdict_word(verdict outcome);

// Whether the verdict is a failed test that the report names, with its board size: a wrong
// answer (WA), or an answer without a column where one belongs (CRV).
int names_failed_test(verdict outcome);

// The reason in a word or two, as in "same-diagonal" or "missing-board-size"; null for an
// accepted answer.
const char *report_reason(const explanation *report);

// Whether the judgement's finding is said in its second form, as its row's second_form tells;
// `diagonal`: the attacking pair's columns differ. Chosen here for every report and message.
bool in_second_form(const judgement *result, bool diagonal);

// Whether the report marks an attacking pair: its rows, their columns and the line that joins them.
bool marks_attacking_pair(const explanation *report);

// Fills `report` with the facts and the sentence of the judgement that judge_and_place()
// returned, from the board it left behind; `test_path` names the test file in the sentence of a
// broken one.
void explain_judgement(explanation *report, const placed_judgement *judged, const char *test_path,
		       const char *answer_path);
