// Judging a contestant's answer against the test file, test by test: every rule of judging,
// and the limits of the test file, live here.
#include "judge.h"

#include <cerrno>

#include "board.h"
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

judgement test_file_fault(judgement result, const test_file_walk *walk, finding found)
{
	result.outcome = row_of(found).outcome;
	result.found = found;
	result.item = walk->fault.kind;
	result.item_offset = walk->fault.offset;
	result.item_below = number_is_below(walk->fault, 0);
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

		// The answer's columns are 1-based, the board's 0-based. A column must be from 1 to
		// the board size as written; one off the board, like an attack, is judged only once
		// the whole test is read.
		number_run run = read_numbers(answer, queen_columns, rows, {.lowered_by = 1, .low = 1, .high = rows});
		if (run.count < rows) {
			result.row = run.count;
			return answer_item(result,
					   run.stop.kind == item_kind::end ? finding::end_of_answer
									   : finding::not_a_number,
					   run.stop);
		}
		if (run.outside_index < rows) {
			result.row = run.outside_index;
			result.item_below = run.outside_below;
			return answer_item(result, finding::off_board,
					   plain_number(run.outside_offset, 0));
		}
		if (board_has_attack()) {
			result.outcome = row_of(finding::attack).outcome;
			result.found = finding::attack;
			return result;
		}
	}

	// Only the first item after the last answer counts: a number is one too many.
	number_item after = read_number(answer);
	if (after.kind == item_kind::number)
		return answer_item(result, finding::extra_number, after);
	return answer_item(result, finding::none, after);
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

// The checker's run, where no survey is taken: the test above is compiled away.
#if defined(__GNUC__)
__attribute__((flatten))
#endif
judgement judge_answer(number_reader *tests, number_reader *answer)
{
	return with_judges_side_of_answer(with_judges_side_of_tests(judge_run(tests, answer, nullptr), tests), answer);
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
}

#if defined(__GNUC__)
__attribute__((flatten))
#endif
void judge_and_place(placed_judgement *out, judged_files *files, test_size_survey *survey)
{
	// Two copies of the run, inlined: the one without a survey takes no test for it per board.
	out->result = with_judges_side_of_answer(
		with_judges_side_of_tests(survey ? judge_run(&files->tests, &files->answer, survey)
						 : judge_run(&files->tests, &files->answer, nullptr),
					  &files->tests),
		&files->answer);
	out->answer_place = item_place{};
	out->test_place = item_place{};
	const judgement *result = &out->result;
	if (row_of(result->found).quoted == quoted_item::test_file_item)
		locate_item(&files->test_places, result->item_offset, &out->test_place);
	if (files->answer_placed == answer_placing::placed && quotes_answer_item(result))
		locate_item(&files->answer_places, result->item_offset, &out->answer_place);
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
