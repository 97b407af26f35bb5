// Judging a contestant's answer against the test file, test by test.
#include "judge.h"

#include "board.h"

static judgement test_file_fault(judgement result, const number_reader *tests, finding found)
{
	result.outcome = verdict::checker_failure;
	result.found = tests->read_failed ? finding::test_file_unreadable : found;
	result.item_offset = tests->item_offset;
	result.item_negative = tests->negative;
	result.error_number = tests->error_number;
	return result;
}

// One number of the test file that must lie in [0, high].
static finding read_test_number(number_reader *tests, std::uint32_t high, finding missing,
				finding invalid, finding out_of_range)
{
	if (read_number(tests) != read_result::number)
		return tests->item_missing ? missing : invalid;
	return number_is_within(tests, 0, high) ? finding::none : out_of_range;
}

finding read_test_count(number_reader *tests)
{
	return read_test_number(tests, MAX_TEST_COUNT, finding::count_missing, finding::count_invalid,
				finding::count_out_of_range);
}

finding read_board_size(number_reader *tests)
{
	return read_test_number(tests, MAX_BOARD_SIZE, finding::size_missing, finding::size_invalid,
				finding::size_out_of_range);
}

judgement judge_answer(number_reader *tests, number_reader *answer)
{
	judgement result{};
	if (!tests->stream)
		return test_file_fault(result, tests, finding::test_file_unopened);
	if (finding found = read_test_count(tests); found != finding::none)
		return test_file_fault(result, tests, found);
	result.test_count_known = 1;
	result.test_count = tests->value;

	for (; result.test < result.test_count; ++result.test) {
		if (finding found = read_board_size(tests); found != finding::none)
			return test_file_fault(result, tests, found);
		const std::uint32_t rows = tests->value;
		board_size = rows;

		// The answer's columns are 1-based, the board's 0-based. An off-board column, like an
		// attack, is judged only once the whole test is read.
		outside_number off_board_column;
		std::uint32_t read =
			read_numbers(answer, queen_columns, rows, 1, 1, rows, &off_board_column);
		if (read < rows) {
			result.outcome = verdict::no_column;
			result.found = answer->item_missing ? finding::end_of_answer : finding::not_a_number;
			result.row = read;
			result.item_offset = answer->item_offset;
			return result;
		}
		int off_board = off_board_column.index < rows;
		if (off_board) {
			result.row = off_board_column.index;
			result.item_offset = off_board_column.item_offset;
		}
		if (off_board || board_has_attack()) {
			result.outcome = verdict::wrong_answer;
			result.found = off_board ? finding::off_board : finding::attack;
			return result;
		}
		++result.tests_passed;
	}

	if (read_number(answer) == read_result::number) {
		result.outcome = verdict::presentation_error;
		result.found = finding::extra_number;
		result.item_offset = answer->item_offset;
		return result;
	}
	result.outcome = verdict::accepted;
	return result;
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
