// Fuzz target: the whole judgement of an in-memory test file and answer, against a plain
// judgement written from the rules alone.
//
// The input is the test file, the byte '|', then the answer; without a '|' it is all test file
// and the answer is empty.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board.h"
#include "fuzz_support.h"
#include "judge.h"
#include "number_reader.h"
#include "plain_rule.h"

namespace {

number_reader test_reader;
number_reader answer_reader;

struct plain_judgement {
	verdict outcome = verdict::accepted;
	finding found = finding::none;
	bool test_count_known = false;
	std::uint32_t test_count = 0;
	std::uint32_t test = 0;
	std::uint32_t row = 0;
	std::uint64_t item_offset = 0;
	bool item_below = false;
};

// A test file item that must be a number from 0 to `high`: else the finding that stops the run.
finding test_number_fault(const plain_item &item, std::uint32_t high, finding missing,
			  finding invalid, finding out_of_range)
{
	if (item.kind == plain_item::end)
		return missing;
	if (item.kind == plain_item::other)
		return invalid;
	return plain_is_within(item, 0, high) ? finding::none : out_of_range;
}

plain_judgement test_file_broken(plain_judgement result, const plain_item &item, finding found)
{
	result.outcome = verdict::checker_failure;
	result.found = found;
	result.item_offset = item.offset;
	result.item_below = plain_is_below(item, 0);
	return result;
}

plain_judgement judge_plainly(std::string_view test_file, std::string_view answer_file)
{
	plain_judgement result;
	plain_numbers tests(test_file), answer(answer_file);
	plain_item item = tests.next();
	finding fault = test_number_fault(item, 0xFFFFFFFFu, finding::count_missing,
					  finding::count_invalid, finding::count_out_of_range);
	if (fault != finding::none)
		return test_file_broken(result, item, fault);
	result.test_count_known = true;
	result.test_count = item.magnitude;

	for (; result.test < result.test_count; ++result.test) {
		item = tests.next();
		fault = test_number_fault(item, MAX_BOARD_ROWS, finding::size_missing,
					  finding::size_invalid, finding::size_out_of_range);
		if (fault != finding::none)
			return test_file_broken(result, item, fault);
		std::uint32_t rows = item.magnitude;
		std::vector<std::uint32_t> columns;
		bool off_board = false;
		for (std::uint32_t row = 0; row < rows; ++row) {
			plain_item column = answer.next();
			if (column.kind != plain_item::number) {
				result.outcome = verdict::no_column;
				result.found = column.kind == plain_item::end ? finding::end_of_answer
									       : finding::not_a_number;
				result.row = row;
				result.item_offset = column.offset;
				return result;
			}
			if (!off_board && !plain_is_within(column, 1, rows)) {
				off_board = true;
				result.row = row;
				result.item_offset = column.offset;
				result.item_below = plain_is_below(column, 1);
			}
			if (!off_board)
				columns.push_back(column.magnitude);
		}
		if (off_board || plain_board_has_attack(columns)) {
			result.outcome = verdict::wrong_answer;
			result.found = off_board ? finding::off_board : finding::attack;
			return result;
		}
	}
	item = answer.next();
	if (item.kind == plain_item::number) {
		result.outcome = verdict::presentation_error;
		result.found = finding::extra_number;
		result.item_offset = item.offset;
	}
	return result;
}

void expect_same_judgement(const judgement &got, const plain_judgement &want)
{
	fuzz_require(got.outcome == want.outcome);
	fuzz_require(got.found == want.found);
	fuzz_require((got.test_count_known != 0) == want.test_count_known);
	fuzz_require(got.test_count == want.test_count);
	fuzz_require(got.test == want.test);
	const char *word = verdict_word(got.outcome);
	switch (got.found) {
	case finding::attack:
	case finding::none:
		break;
	case finding::count_out_of_range:
	case finding::size_out_of_range:
	case finding::off_board:
		fuzz_require((got.item_below != 0) == want.item_below);
		[[fallthrough]];
	default:
		fuzz_require(got.item_offset == want.item_offset);
		break;
	}
	if (got.outcome == verdict::no_column || got.found == finding::off_board)
		fuzz_require(got.row == want.row);
	if (got.outcome == verdict::checker_failure)
		fuzz_require(word == nullptr);
	else
		fuzz_require(word != nullptr && (std::string_view(word) == "ACC" ||
						 std::string_view(word) == "WA" ||
						 std::string_view(word) == "PE" ||
						 std::string_view(word) == "CRV"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	std::string_view input(reinterpret_cast<const char *>(data), size);
	std::size_t split = input.find('|');
	std::string_view test_file = input.substr(0, split);
	std::string_view answer_file = split == input.npos ? std::string_view() : input.substr(split + 1);

	std::FILE *tests = stream_over(test_file);
	std::FILE *answer = stream_over(answer_file);
	reader_start(&test_reader, tests, 0);
	reader_start(&answer_reader, answer, 0);
	judgement got = judge_answer(&test_reader, &answer_reader);
	expect_same_judgement(got, judge_plainly(test_file, answer_file));
	std::fclose(tests);
	std::fclose(answer);
	return 0;
}
