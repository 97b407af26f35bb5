// Judging a contestant's answer against the test file: the verdict and what decided it.
#pragma once

#include <cstdint>

#include "board.h"
#include "item_places.h"
#include "number_reader.h"
#include "task_limits.h"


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
	answer_unopened,      // the answer file cannot be opened, for a reason not the answer's own
	answer_unreadable,    // reading the answer failed, for a reason not the answer's own
};

// Which of the task's files a finding is about, and so names.
enum class file_at_fault { answer, test_file };

// Which item of which file a finding's message quotes and places.
enum class quoted_item {
	nothing,
	answer_item,      // the answer's item that decided, or where the answer ended
	answer_text,      // what follows an accepted answer, where it is not a number
	test_file_item,   // the test file's item at fault
};

// Everything that is said of a finding, in one row. The words are the sentence, with these
// marks for what the judgement found (messages/sentence.cpp fills them in):
//   %P the tests passed ("all 3 tests passed")   %L the failed test ("test 2 of 3 (8 × 8)")
//   %r the row                                   %n the board size
//   %a %b the two attacking rows                 %c %d their columns
//   %Q the item quoted                           %@ its place (" at line 2, column 3"), if known
//   %F the name of the file at fault             %W its item's place (":3:1"), if known
//   %t %T the test and the number of tests       %h the highest number the item may be
//   %E why the file could not be opened or read
// A finding said in two ways has its second words (and reason) for the second form: an attack
// along a diagonal, a test-file number below 0, an accepted answer followed by text.
struct finding_row {
	finding found;
	verdict outcome;
	file_at_fault file;
	quoted_item quoted;
	const char *reason;        // the reason in a word or two, for the reports; null for none
	const char *second_reason;
	const char *words;
	const char *second_words;
};

inline constexpr finding_row FINDINGS[] = {
	{finding::none, verdict::accepted, file_at_fault::answer, quoted_item::answer_text, nullptr, nullptr,
	 "%P", "%P; what follows, %Q%@, is not a number and is not judged"},
	{finding::attack, verdict::wrong_answer, file_at_fault::answer, quoted_item::nothing, "same-column", "same-diagonal",
	 "%L: the queens in rows %a and %b attack each other along column %c",
	 "%L: the queens in rows %a and %b attack each other along a diagonal (columns %c and %d)"},
	{finding::off_board, verdict::wrong_answer, file_at_fault::answer, quoted_item::answer_item, "off-board", nullptr,
	 "%L, row %r: the column %Q%@ is off the board, whose columns are 1 to %n", nullptr},
	{finding::end_of_answer, verdict::no_column, file_at_fault::answer, quoted_item::answer_item, "end-of-answer", nullptr,
	 "%L, row %r: a column was expected%@, but the answer ends there", nullptr},
	{finding::not_a_number, verdict::no_column, file_at_fault::answer, quoted_item::answer_item, "not-a-number", nullptr,
	 "%L, row %r: a column was expected%@, but the answer holds %Q", nullptr},
	{finding::extra_number, verdict::presentation_error, file_at_fault::answer, quoted_item::answer_item, "extra-number", nullptr,
	 "%P, but the answer goes on with the number %Q%@", nullptr},
	{finding::test_file_unopened, verdict::checker_failure, file_at_fault::test_file, quoted_item::nothing, "cannot-open-test-file",
	 nullptr, "%F: cannot open: %E", nullptr},
	{finding::test_file_unreadable, verdict::checker_failure, file_at_fault::test_file, quoted_item::nothing, "cannot-read-test-file",
	 nullptr, "%F: cannot read: %E", nullptr},
	{finding::count_missing, verdict::checker_failure, file_at_fault::test_file, quoted_item::test_file_item, "missing-number-of-tests",
	 nullptr, "%F%W: the number of tests is missing: the file ends", nullptr},
	{finding::count_invalid, verdict::checker_failure, file_at_fault::test_file, quoted_item::test_file_item, "invalid-number-of-tests",
	 nullptr, "%F%W: the number of tests %Q is invalid: not a number", nullptr},
	{finding::count_out_of_range, verdict::checker_failure, file_at_fault::test_file, quoted_item::test_file_item,
	 "number-of-tests-out-of-range", "number-of-tests-out-of-range",
	 "%F%W: the number of tests %Q is too large (at most %h)", "%F%W: the number of tests %Q is too small (at least 0)"},
	{finding::size_missing, verdict::checker_failure, file_at_fault::test_file, quoted_item::test_file_item, "missing-board-size", nullptr,
	 "%F%W: test %t of %T: the board size is missing: the file ends", nullptr},
	{finding::size_invalid, verdict::checker_failure, file_at_fault::test_file, quoted_item::test_file_item, "invalid-board-size", nullptr,
	 "%F%W: test %t of %T: the board size %Q is invalid: not a number", nullptr},
	{finding::size_out_of_range, verdict::checker_failure, file_at_fault::test_file, quoted_item::test_file_item, "board-size-out-of-range",
	 "board-size-out-of-range", "%F%W: test %t of %T: the board size %Q is too large (at most %h)",
	 "%F%W: test %t of %T: the board size %Q is too small (at least 0)"},
	{finding::answer_unopened, verdict::checker_failure, file_at_fault::answer, quoted_item::nothing,
	 "cannot-open-answer-file", nullptr, "%F: cannot open: %E", nullptr},
	{finding::answer_unreadable, verdict::checker_failure, file_at_fault::answer, quoted_item::nothing,
	 "cannot-read-answer-file", nullptr, "%F: cannot read: %E", nullptr},
};

constexpr int findings_in_enum_order()
{
	for (int row = 0; row < static_cast<int>(sizeof FINDINGS / sizeof FINDINGS[0]); ++row)
		if (static_cast<int>(FINDINGS[row].found) != row)
			return 0;
	return 1;
}
static_assert(findings_in_enum_order(), "each finding's row stands where its enum value says");

inline const finding_row &row_of(finding found)
{
	return FINDINGS[static_cast<int>(found)];
}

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
	int item_below;             // a number out of range lies below it, as written: a test
				    // file's number with a minus sign, a column of 0 or less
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

// The judgement of a broken test file: `result` with what the walk found at fault.
judgement test_file_fault(judgement result, const test_file_walk *walk, finding found);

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

// Whether a program places the answer's items: the checker names none.
enum class answer_placing { none, placed };

// The two files of a run, each read once, and the places of their items: owned by the
// program's main and passed down.
struct judged_files {
	number_reader tests;
	number_reader answer;
	answer_placing answer_placed;
	item_places test_places;   // a broken test file's item is always quoted
	item_places answer_places; // started only where the answer is placed
};

// Starts the places of both files, once both readers are started and before anything is read.
void start_places(judged_files *files, answer_placing placing);

// Whether an answer file that could not be opened or read failed for a reason of its own: it does
// not exist (or is a dangling link), it is a directory or a looping link, or it may not be read.
// Then it reads as empty, or as ending there, and the verdict stands; any other error is the
// judge's side failing, and no verdict stands on it.
int is_answers_own_fault(int error_number);

// `result`, or the test file's read failure where a read of `tests` failed and the result is a
// verdict: no verdict stands on a test file that could not be read whole, wherever it failed.
judgement with_judges_side_of_tests(judgement result, const number_reader *tests);

// judge_answer(), then the places of the items a message quotes: the test file's item at fault
// always, the answer's where it is placed. Where `survey` is not null, each test's board size is
// added to it.
void judge_and_place(placed_judgement *out, judged_files *files, test_size_survey *survey = nullptr);

// The verdict word the checker writes, or null for a checker failure.
const char *verdict_word(verdict outcome);
