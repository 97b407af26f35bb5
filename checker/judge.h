// Judging a contestant's answer against the test file: the verdict and what decided it.
#pragma once

#include <cstdint>

#include "board.h"
#include "number_reader.h"

// The test files the checker judges: at most this many tests, each board at most
// MAX_BOARD_ROWS rows. Anything beyond is a broken test file, never a verdict.
constexpr std::uint32_t MAX_TEST_COUNT = 0xFFFFFFFFu;

enum class verdict {
	accepted,           // "ACC"
	wrong_answer,       // "WA"
	presentation_error, // "PE": a further number follows the last answer
	no_column,          // "CRV": a column was expected and none could be read
	checker_failure,    // the test file is broken: no verdict at all
};

enum class finding {
	none,
	attack,               // two queens of the test attack each other
	off_board,            // a column that is not from 1 to the board size
	end_of_answer,        // the answer ends where a column is expected
	not_a_number,         // the answer holds something else where a column is expected
	extra_number,         // a number follows the last answer
	test_file_unopened,   // the test file cannot be opened
	test_file_unreadable, // reading the test file failed
	count_missing,        // the test file ends before the number of tests
	count_invalid,        // the number of tests is not a number
	count_out_of_range,   // the number of tests does not fit in 32 bits
	size_missing,         // the test file ends before a board size
	size_invalid,         // a board size is not a number
	size_out_of_range,    // a board size is negative or above MAX_BOARD_ROWS
};

struct judgement {
	verdict outcome;
	finding found;
	int test_count_known;       // the number of tests was read
	std::uint32_t test_count;
	std::uint32_t test;         // 0-based: the test that failed, or whose size is broken; every
				    // test before it passed, so it is also the number of tests
				    // passed (all of them for ACC and PE)
	std::uint32_t row;          // 0-based: the off-board row, or the row whose column is missing
	item_kind item;             // what stood at item_offset; for an accepted answer, what
				    // followed the last answer (something else, or the end)
	std::uint64_t item_offset;  // where the item that decided starts, in the file it names
	int item_negative;          // a number out of range was written with a minus sign
	int error_number;           // errno for a test file that cannot be opened or read
};

// The test file as the judging run reads it: the number of tests, then one board size a test,
// each checked against the limits.
struct test_file_walk {
	number_reader *tests;
	std::uint32_t test_count;
	std::uint32_t size;       // the last board size read
	number_item fault;        // the item at fault, once a read found one
};

// Reads the number of tests: finding::none when it is from 0 to MAX_TEST_COUNT, else what is
// wrong with it (or with the file).
finding start_test_file(test_file_walk *walk, number_reader *tests);

// Reads the next test's board size: finding::none when it is from 0 to MAX_BOARD_ROWS.
finding read_board_size(test_file_walk *walk);

// Reads the number of tests and each test's board size from `tests` and the columns from
// `answer`, test by test; the first failure ends the judgement. The board is left holding the
// last test that was read in full.
judgement judge_answer(number_reader *tests, number_reader *answer);

// The board sizes of the tests a judgement read, for a report that tells of them without
// reading the test file again.
struct test_size_survey {
	std::uint32_t with_size[MAX_BOARD_ROWS + 1];      // how many tests have a board of n rows
	std::uint32_t first_tests[MAX_BOARD_ROWS + 1][3]; // 0-based: the first three of them
};

// Adds a test whose board size was read to the survey.
void survey_test(test_size_survey *survey, std::uint32_t test, std::uint32_t size);

// A judgement with the places of its decisive items, each taken from the stream already open.
struct placed_judgement {
	judgement result;
	item_place answer_place; // the answer's item that decided, or what follows an accepted answer
	item_place test_place;   // the item at fault in a broken test file
};

// judge_answer(), then the places of the items a message quotes: the test file's item at fault
// always, the answer's only when `places_answer` (the checker names none). Where `survey` is
// not null, each test's board size is added to it.
void judge_and_place(placed_judgement *out, number_reader *tests, number_reader *answer, int places_answer,
		     test_size_survey *survey);

// The verdict word the checker writes, or null for a checker failure.
const char *verdict_word(verdict outcome);
