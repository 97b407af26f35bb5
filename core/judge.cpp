// Judging a contestant's answer against the test file, test by test: every rule of judging,
// and the limits of the test file, live here.
#include "judge.h"

#include <cerrno>
#include <cstring>

#include "board.h"
#include "number_runs.h"
#include "task_files.h"

// One number of the test file that must lie in [0, high]: its value, or the item at fault.
// Only a fault copies the item into the walk: a copy of it on every read, read back at once,
// would cost every small board a round trip through memory.
static finding read_test_number(test_file_walk *walk, std::uint32_t high, finding missing,
				finding invalid, finding out_of_range, std::uint32_t *value)
{
	const number_item item = read_number(walk->tests);
	if (item.kind == item_kind::number && number_is_within(item, 0, high)) {
		*value = item.magnitude;
		return finding::none;
	}
	walk->fault = item;
	// A read that failed leaves the data short: that, not what is left, is the fault.
	if (walk->tests->read_failed)
		return finding::test_file_unreadable;
	return item.kind == item_kind::end ? missing : item.kind == item_kind::other ? invalid : out_of_range;
}

finding start_test_file(test_file_walk *walk, number_reader *tests)
{
	*walk = test_file_walk{};
	walk->tests = tests;
	if (!tests->stream)
		return finding::test_file_unopened;
	return read_test_number(walk, MAX_TEST_COUNT, finding::count_missing, finding::count_invalid,
				finding::count_out_of_range, &walk->test_count);
}

finding read_board_size(test_file_walk *walk)
{
	return read_test_number(walk, MAX_BOARD_ROWS, finding::size_missing, finding::size_invalid,
				finding::size_out_of_range, &walk->size);
}

// Whether the item at hand, of `kind`, is no number because its file begins with a UTF-8 byte
// order mark there: such an item is said in its finding's second form.
static int is_after_mark(item_kind kind, const number_reader *reader)
{
	return kind == item_kind::other && reader_at_byte_order_mark(reader);
}

judgement test_file_fault(judgement result, const test_file_walk *walk, finding found)
{
	result.outcome = row_of(found).outcome;
	result.found = found;
	result.item = walk->fault.kind;
	result.item_offset = walk->fault.offset;
	result.item_below = number_is_below(walk->fault, 0);
	// Only the number of tests can stand at the file's start.
	result.item_after_mark = is_after_mark(walk->fault.kind, walk->tests);
	result.error_number = walk->tests->error_number;
	return result;
}

static judgement answer_item(judgement result, finding found, const number_item &item)
{
	result.outcome = row_of(found).outcome;
	result.found = found;
	result.item = item.kind;
	result.item_offset = item.offset;
	return result;
}

// One test of `rows` rows judged in `answer`: its columns read onto the board and checked.
// finding::none when they pass; else the finding, with the row and the item that decided, in
// `*result`.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
static inline finding judge_test(judgement *result, number_reader *answer, std::uint32_t rows)
{
	// The answer's columns are 1-based, the board's 0-based. A column must be from 1 to the
	// board size as written; one off the board, like an attack, is judged only once the whole
	// test is read.
	number_run run = read_numbers(answer, queen_columns, rows, {.lowered_by = 1, .low = 1, .high = rows});
	if (run.count < rows) {
		result->row = run.count;
		*result = answer_item(*result, run.stop.kind == item_kind::end ? finding::end_of_answer : finding::not_a_number,
				      run.stop);
		result->item_after_mark = is_after_mark(run.stop.kind, answer);
		return result->found;
	}
	if (run.outside_index < rows) {
		result->row = run.outside_index;
		result->item_below = run.outside_below;
		*result = answer_item(*result, finding::off_board, plain_number(run.outside_offset, 0));
		return result->found;
	}
	if (board_has_attack()) {
		result->outcome = row_of(finding::attack).outcome;
		result->found = finding::attack;
		return result->found;
	}
	return finding::none;
}

// What follows the last test's answer: only its first item counts, and a number is one too many.
static inline judgement after_last_test(judgement result, number_reader *answer)
{
	number_item after = read_number(answer);
	if (after.kind == item_kind::number)
		return answer_item(result, finding::extra_number, after);
	return answer_item(result, finding::none, after);
}

// The reads of both files are inlined into the run, so that a small board's size and columns
// cost no call.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
static inline judgement judge_run(number_reader *tests, number_reader *answer, test_size_survey *survey)
{
	judgement result{};
	test_file_walk walk;
	if (finding found = start_test_file(&walk, tests); found != finding::none)
		return test_file_fault(result, &walk, found);
	result.test_count_known = 1;
	result.test_count = walk.test_count;

	for (; result.test < result.test_count; ++result.test) {
		if (finding found = read_board_size(&walk); found != finding::none)
			return test_file_fault(result, &walk, found);
		const std::uint32_t rows = walk.size;
		board_size = rows;
		if (survey)
			survey_test(survey, result.test, rows);
		if (judge_test(&result, answer, rows) != finding::none)
			return result;
	}
	return after_last_test(result, answer);
}

// The contestant's board, kept while the walk goes on for the jury's answer alone.
static std::uint32_t kept_board_size;
static std::uint32_t kept_columns[MAX_BOARD_ROWS];

static void keep_board()
{
	kept_board_size = board_size;
	std::memcpy(kept_columns, queen_columns, board_size * sizeof queen_columns[0]);
}

static void restore_board()
{
	board_size = kept_board_size;
	std::memcpy(queen_columns, kept_columns, board_size * sizeof queen_columns[0]);
}

// judge_run() of the contestant's answer and of the jury's, in one walk of the test file: each
// test in the jury's answer, then, until it fails, in the contestant's. The walk stops at the
// jury's answer's first failure, the board holding that test; it goes on after the contestant's
// for the jury's answer alone, and gives the contestant's board back at the end. Returns the
// contestant's judgement, or the test file's fault; `*jury`, zeroed before, is the jury's answer's.
#if defined(__GNUC__)
__attribute__((flatten))
#endif
static judgement judge_run_beside_jury(number_reader *tests, number_reader *answer, number_reader *jury_reader,
				       judgement *jury)
{
	judgement result{};
	test_file_walk walk;
	if (finding found = start_test_file(&walk, tests); found != finding::none)
		return test_file_fault(result, &walk, found);
	result.test_count_known = jury->test_count_known = 1;
	result.test_count = jury->test_count = walk.test_count;

	int answer_failed = 0;
	for (; jury->test < jury->test_count; ++jury->test) {
		if (finding found = read_board_size(&walk); found != finding::none)
			return test_file_fault(*jury, &walk, found);
		const std::uint32_t rows = walk.size;
		board_size = rows;
		if (judge_test(jury, jury_reader, rows) != finding::none)
			return result;
		if (!answer_failed) {
			result.test = jury->test;
			if (judge_test(&result, answer, rows) != finding::none) {
				answer_failed = 1;
				keep_board();
			}
		}
	}
	*jury = after_last_test(*jury, jury_reader);
	if (jury->outcome != verdict::accepted)
		return result;
	if (answer_failed) {
		restore_board();
		return result;
	}
	result.test = jury->test;
	return after_last_test(result, answer);
}

int is_answers_own_fault(int error_number)
{
	switch (error_number) {
	case ENOENT:
	case ENOTDIR:
	case EISDIR:
	case EACCES:
	case EPERM:
#ifdef ELOOP
	case ELOOP:
#endif
		return 1;
	default:
		return 0;
	}
}

// A read of the test file that failed where the walk still went on, inside a number it took as
// ending there or past the last board size, leaves the tests unknown all the same.
judgement with_judges_side_of_tests(judgement result, const number_reader *tests)
{
	if (result.outcome == verdict::checker_failure || !tests->read_failed)
		return result;
	result.found = finding::test_file_unreadable;
	result.outcome = row_of(result.found).outcome;
	result.error_number = tests->error_number;
	return result;
}

// An answer that could not be opened or read for a reason not its own: no verdict stands on what
// was read of it. A broken test file is said first.
static judgement with_judges_side_of_answer(judgement result, const number_reader *answer)
{
	if (result.outcome == verdict::checker_failure || (answer->stream && !answer->read_failed) ||
	    is_answers_own_fault(answer->error_number))
		return result;
	result.found = answer->stream ? finding::answer_unreadable : finding::answer_unopened;
	result.outcome = row_of(result.found).outcome;
	result.error_number = answer->error_number;
	return result;
}

// What the judging's own side adds to a run's judgement, in its order: a test file, then an
// answer, that the machine could not read.
static judgement with_judges_side(judgement result, const number_reader *tests, const number_reader *answer)
{
	return with_judges_side_of_answer(with_judges_side_of_tests(result, tests), answer);
}

// The checker's run, where no survey is taken: the test above is compiled away.
#if defined(__GNUC__)
__attribute__((flatten))
#endif
judgement judge_answer(number_reader *tests, number_reader *answer)
{
	return with_judges_side(judge_run(tests, answer, nullptr), tests, answer);
}

void survey_test(test_size_survey *survey, std::uint32_t test, std::uint32_t size)
{
	std::uint32_t earlier = survey->with_size[size]++;
	if (earlier < 3)
		survey->first_tests[size][earlier] = test;
}

// Where a message quotes the answer's item: what decided, or what follows an accepted answer
// when it is not a number.
static int quotes_answer_item(const judgement *result)
{
	const quoted_item quoted = row_of(result->found).quoted;
	return quoted == quoted_item::answer_item ||
	       (quoted == quoted_item::answer_text && result->item == item_kind::other);
}

void start_places(judged_files *files, answer_placing placing)
{
	files->answer_placed = placing;
	places_start(&files->test_places, &files->tests);
	// An answer no message will place need not keep what placing it through a pipe takes.
	if (placing == answer_placing::placed)
		places_start(&files->answer_places, &files->answer);
	if (files->jury)
		places_start(&files->jury->places, &files->jury->reader);
}

// The places of the items the judgement's message quotes.
static void place_items(placed_judgement *out, judged_files *files)
{
	out->answer_place = item_place{};
	out->test_place = item_place{};
	const judgement *result = &out->result;
	if (row_of(result->found).quoted == quoted_item::test_file_item)
		locate_item(&files->test_places, result->item_offset, &out->test_place);
	if (files->answer_placed == answer_placing::placed && quotes_answer_item(result))
		locate_item(&files->answer_places, result->item_offset, &out->answer_place);
}

#if defined(__GNUC__)
__attribute__((flatten))
#endif
void judge_and_place(placed_judgement *out, judged_files *files, test_size_survey *survey)
{
	// Two copies of the run, inlined: the one without a survey takes no test for it per board.
	out->result = with_judges_side(survey ? judge_run(&files->tests, &files->answer, survey)
					      : judge_run(&files->tests, &files->answer, nullptr),
				       &files->tests, &files->answer);
	place_items(out, files);
}

void judge_beside_jury_and_place(placed_judgement *out, judged_files *files)
{
	number_reader *jury_reader = &files->jury->reader;
	out->jury = judgement{};
	out->jury_place = item_place{};
	// An answer of nothing but white space is none: the reading goes on after it.
	if (reader_ends_after_space(jury_reader)) {
		judge_and_place(out, files);
	} else {
		out->result = with_judges_side(judge_run_beside_jury(&files->tests, &files->answer, jury_reader, &out->jury),
					       &files->tests, &files->answer);
		place_items(out, files);
	}
	judgement *result = &out->result;
	if (result->outcome == verdict::checker_failure)
		return;
	// The jury's answer read as the contestant's is: only a reason not its own is a fault.
	const judgement jury_side = with_judges_side_of_answer(judgement{}, jury_reader);
	finding jury_fault = finding::none;
	if (jury_side.found != finding::none) {
		jury_fault = jury_side.found == finding::answer_unopened ? finding::jury_answer_unopened
									 : finding::jury_answer_unreadable;
		result->error_number = jury_side.error_number;
	} else if (out->jury.outcome != verdict::accepted) {
		jury_fault = finding::jury_answer_rejected;
		if (quotes_answer_item(&out->jury))
			locate_item(&files->jury->places, out->jury.item_offset, &out->jury_place);
	}
	if (jury_fault != finding::none) {
		result->found = jury_fault;
		result->outcome = row_of(jury_fault).outcome;
	}
}

const char *verdict_word(verdict outcome)
{
	switch (outcome) {
	case verdict::accepted:
		return "ACC";
	case verdict::wrong_answer:
		return "WA";
	case verdict::presentation_error:
		return "PE";
	case verdict::no_column:
		return "CRV";
	case verdict::checker_failure:
		break;
	}
	return nullptr;
}
