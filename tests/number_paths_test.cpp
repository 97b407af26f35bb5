// Every way a number is read, on one table of numbers: a single read, a run of numbers, the
// judging of a board size, of the number of tests and of a column, each with the number at the
// start of the file, ending at the end of the reader's block, split across two blocks, and
// followed by more data, by text or by the end of the file. Each path must read what the one
// rule says: the digits modulo 2^32, the sign, and whether the value is above 4,294,967,295.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "judge.h"
#include "number_reader.h"
#include "number_runs.h"
#include "stream_holding.h"

namespace {

struct number_case {
	const char *text;
	std::uint32_t magnitude; // the digits modulo 2^32
	int negative;
	int too_large;
};

const number_case number_cases[] = {
	{"7", 7, 0, 0},
	{"999999999", 999999999, 0, 0},
	{"5001", 5001, 0, 0},
	{"5002", 5002, 0, 0},
	{"0000005001", 5001, 0, 0},
	{"00000000000000000004", 4, 0, 0},
	{"4294967295", 4294967295u, 0, 0},
	{"4294967296", 0, 0, 1},
	{"4294967297", 1, 0, 1},
	{"4294967298", 2, 0, 1},
	{"5000000001", 705032705, 0, 1},
	{"12345678901234567890", 3944680146u, 0, 1},
	{"+5001", 5001, 0, 0},
	{"-0", 0, 1, 0},
	{"-1", 1, 1, 0},
	{"-4294967297", 1, 1, 1},
};

// What stands after the number.
const char *const followers[] = {" 3", "", "x", "\n\n"};

// Where the number stands: at `offset` 0 of the file, or placed against the end of the first
// block: `before_block_end` bytes of it in the first block (all of it, one, or half).
enum class placing { at_start, ending_at_block_end, first_byte_in_block, half_in_block };
const placing placings[] = {placing::at_start, placing::ending_at_block_end, placing::first_byte_in_block,
			    placing::half_in_block};

const char *placing_name(placing where)
{
	switch (where) {
	case placing::at_start: return "at the start";
	case placing::ending_at_block_end: return "ending at the block's end";
	case placing::first_byte_in_block: return "its first byte in the first block";
	case placing::half_in_block: return "split in half across blocks";
	}
	return "";
}

// The number's offset for a placing, at least `least` so that what comes before fits.
std::size_t offset_for(placing where, const std::string &text, std::size_t least)
{
	std::size_t in_block = where == placing::ending_at_block_end ? text.size()
			       : where == placing::first_byte_in_block ? 1
								       : (text.size() + 1) / 2;
	if (where == placing::at_start)
		return least;
	return READER_BUFFER_BYTES - in_block;
}

// `head`, white space up to `offset`, the number, then what follows it.
std::string file_with(const std::string &head, std::size_t offset, const std::string &number, const char *follower)
{
	std::string bytes = head;
	bytes.append(offset - head.size(), ' ');
	return bytes + number + follower;
}

// Whether the rule takes the number as lying in [low, high].
bool within(const number_case &c, std::uint32_t low, std::uint32_t high)
{
	if (c.too_large || (c.negative && c.magnitude != 0))
		return false;
	return c.magnitude >= low && c.magnitude <= high;
}

std::uint32_t wrapped(const number_case &c)
{
	return c.negative ? 0u - c.magnitude : c.magnitude;
}

struct path_case {
	number_case number;
	const char *follower;
	placing where;
};

std::vector<path_case> all_path_cases()
{
	std::vector<path_case> cases;
	for (const number_case &number : number_cases)
		for (const char *follower : followers)
			for (placing where : placings)
				cases.push_back({number, follower, where});
	return cases;
}

std::string describe(const path_case &c)
{
	std::string follower = c.follower;
	for (char &byte : follower)
		if (byte == '\n')
			byte = '|';
	return std::string("\"") + c.number.text + "\" followed by \"" + follower + "\", " + placing_name(c.where);
}

inline void PrintTo(const path_case &c, std::ostream *os) { *os << describe(c); }

class number_paths : public testing::TestWithParam<path_case> {
protected:
	static inline number_reader tests, answer;
};

TEST_P(number_paths, one_read_finds_what_the_rule_says)
{
	const path_case &c = GetParam();
	SCOPED_TRACE(describe(c));
	const std::size_t offset = offset_for(c.where, c.number.text, 0);
	std::FILE *stream = stream_holding(file_with("", offset, c.number.text, c.follower));
	ASSERT_NE(stream, nullptr);
	reader_start(&answer, stream, 0);
	number_item item = read_number(&answer);
	ASSERT_EQ(item.kind, item_kind::number);
	EXPECT_EQ(item.offset, offset);
	EXPECT_EQ(item.magnitude, c.number.magnitude);
	EXPECT_EQ(item.negative, c.number.negative);
	EXPECT_EQ(item.too_large, c.number.too_large);
	EXPECT_EQ(wrapped_value(item), wrapped(c.number));
	// The reading goes on right after the number.
	number_item after = read_number(&answer);
	const std::string follower = c.follower;
	EXPECT_EQ(after.kind, follower == " 3" ? item_kind::number : follower == "x" ? item_kind::other : item_kind::end);
	std::fclose(stream);
}

TEST_P(number_paths, a_run_of_columns_stores_and_notes_what_the_rule_says)
{
	const path_case &c = GetParam();
	SCOPED_TRACE(describe(c));
	// The number second in a run of two or three, after a column of 1.
	const std::size_t offset = offset_for(c.where, c.number.text, 2);
	std::FILE *stream = stream_holding(file_with("1 ", offset, c.number.text, c.follower));
	ASSERT_NE(stream, nullptr);
	reader_start(&answer, stream, 0);
	const std::string follower = c.follower;
	const std::uint32_t wanted = follower == " 3" ? 3 : 2;
	std::uint32_t values[4] = {77, 77, 77, 77};
	number_run run = read_numbers(&answer, values, wanted, {.lowered_by = 1, .low = 1, .high = 5001});
	EXPECT_EQ(run.count, wanted);
	EXPECT_EQ(values[0], 0u);
	EXPECT_EQ(values[1], wrapped(c.number) - 1);
	EXPECT_EQ(values[3], 77u) << "a value beyond the run was written";
	if (within(c.number, 1, 5001)) {
		EXPECT_EQ(run.outside_index, wanted);
	} else {
		EXPECT_EQ(run.outside_index, 1u);
		EXPECT_EQ(run.outside_offset, offset);
	}
	std::fclose(stream);
}

// The judgement of a test file "1 1" and an answer holding the number alone.
TEST_P(number_paths, a_column_is_judged_as_the_rule_says)
{
	const path_case &c = GetParam();
	SCOPED_TRACE(describe(c));
	std::FILE *test_stream = stream_holding("1 1\n");
	std::FILE *answer_stream = stream_holding(file_with("", offset_for(c.where, c.number.text, 0), c.number.text, c.follower));
	ASSERT_NE(test_stream, nullptr);
	ASSERT_NE(answer_stream, nullptr);
	reader_start(&tests, test_stream, 0);
	reader_start(&answer, answer_stream, 0);
	judgement result = judge_answer(&tests, &answer);
	const std::string follower = c.follower;
	if (!within(c.number, 1, 1))
		EXPECT_EQ(result.found, finding::off_board);
	else
		EXPECT_EQ(result.found, follower == " 3" ? finding::extra_number : finding::none);
	std::fclose(test_stream);
	std::fclose(answer_stream);
}

// The number as a test's board size, and as the number of tests, with an empty answer.
TEST_P(number_paths, a_test_file_number_is_judged_as_the_rule_says)
{
	const path_case &c = GetParam();
	SCOPED_TRACE(describe(c));
	std::FILE *answer_stream = stream_holding("");
	ASSERT_NE(answer_stream, nullptr);

	std::FILE *size_stream = stream_holding(file_with("1", offset_for(c.where, c.number.text, 2), c.number.text, c.follower));
	ASSERT_NE(size_stream, nullptr);
	reader_start(&tests, size_stream, 0);
	reader_start(&answer, answer_stream, 0);
	judgement sized = judge_answer(&tests, &answer);
	if (!within(c.number, 0, MAX_BOARD_ROWS))
		EXPECT_EQ(sized.found, finding::size_out_of_range);
	else
		EXPECT_EQ(sized.found, c.number.magnitude == 0 ? finding::none : finding::end_of_answer);
	std::fclose(size_stream);

	std::rewind(answer_stream);
	std::FILE *count_stream = stream_holding(file_with("", offset_for(c.where, c.number.text, 0), c.number.text, c.follower));
	ASSERT_NE(count_stream, nullptr);
	reader_start(&tests, count_stream, 0);
	reader_start(&answer, answer_stream, 0);
	judgement counted = judge_answer(&tests, &answer);
	if (!within(c.number, 0, MAX_TEST_COUNT)) {
		EXPECT_EQ(counted.found, finding::count_out_of_range);
		EXPECT_EQ(counted.test_count_known, 0);
	} else {
		EXPECT_EQ(counted.test_count_known, 1);
		EXPECT_EQ(counted.test_count, c.number.magnitude);
	}
	std::fclose(count_stream);
	std::fclose(answer_stream);
}

// "minus_4294967297_then_text_split_in_half_across_blocks"
std::string case_name_of(const testing::TestParamInfo<path_case> &info)
{
	const path_case &c = info.param;
	std::string name;
	for (const char *at = c.number.text; *at; ++at)
		name += *at == '-' ? "minus_" : *at == '+' ? "plus_" : std::string(1, *at);
	const std::string follower = c.follower;
	name += follower == " 3" ? "_then_a_number" : follower == "x" ? "_then_text" : follower == "" ? "_at_the_end"
														   : "_then_lines";
	name += '_';
	for (const char *at = placing_name(c.where); *at; ++at)
		if (*at != '\'')
			name += *at == ' ' ? '_' : *at;
	return name;
}

INSTANTIATE_TEST_SUITE_P(numbers, number_paths, testing::ValuesIn(all_path_cases()), case_name_of);

} // namespace
