// The number reader on byte strings: each read's result, value and place.
#include <gtest/gtest.h>

#include "case_name.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "item_places.h"
#include "number_reader.h"
#include "number_runs.h"
#include "stream_holding.h"
#include "task_files.h"

#include <thread>

#include <unistd.h>

namespace {

// What one read is expected to find; `value` is the number modulo 2^32.
struct expected_read {
	item_kind kind;
	std::uint32_t value;
	int negative;
	int too_large;
	std::uint64_t offset;
};

expected_read number(std::uint32_t value, std::uint64_t offset, int negative = 0, int too_large = 0)
{
	return {item_kind::number, value, negative, too_large, offset};
}
expected_read no_number(std::uint64_t offset)
{
	return {item_kind::other, 0, 0, 0, offset};
}
expected_read end_of_data(std::uint64_t offset)
{
	return {item_kind::end, 0, 0, 0, offset};
}

struct reader_case {
	const char *name;
	std::string bytes;
	std::vector<expected_read> reads;
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const reader_case &c, std::ostream *os) { *os << c.name; }

const reader_case reader_cases[] = {
	{"empty", "", {end_of_data(0), end_of_data(0)}},
	{"only white space", " \t\n\v\f\r ", {end_of_data(7)}},
	{"one digit", "7", {number(7, 0), end_of_data(1)}},
	{"leading white space of every kind", "\t\n\v\f\r 42", {number(42, 6)}},
	{"plus sign", "+5", {number(5, 0)}},
	{"minus one wraps", "-1", {number(4294967295u, 0, 1)}},
	{"minus zero", "-0", {number(0, 0, 1)}},
	{"leading zeros", "003", {number(3, 0)}},
	{"largest 32-bit value", "4294967295", {number(4294967295u, 0)}},
	{"2^32 wraps to 0", "4294967296", {number(0, 0, 0, 1)}},
	{"2^32 + 2 wraps to 2", "4294967298", {number(2, 0, 0, 1)}},
	{"2^63 wraps to 0", "9223372036854775808", {number(0, 0, 0, 1)}},
	{"many digits", "123456789012345678901234567890", {number(1312754386u, 0, 0, 1)}},
	{"negative and too large", "-4294967297", {number(4294967295u, 0, 1, 1)}},
	{"two numbers", "1 2", {number(1, 0), number(2, 2), end_of_data(3)}},
	{"letter ends the number and stays unread", "12x", {number(12, 0), no_number(2), no_number(2)}},
	{"letter first", "x1", {no_number(0), no_number(0)}},
	{"sign then space", "- 3", {no_number(0)}},
	{"lone sign at the end", "-", {no_number(0), end_of_data(1)}},
	{"two signs", "+-1", {no_number(0)}},
	{"a sign starts the next number", "1-2", {number(1, 0), number(4294967294u, 1, 1)}},
	{"decimal point", "1.0", {number(1, 0), no_number(1)}},
	{"NUL byte", std::string("\0" "5", 2), {no_number(0)}},
	{"NUL after a number", std::string("5\0" "6", 3), {number(5, 0), no_number(1)}},
	{"byte 0x80", "\x80" "1", {no_number(0)}},
	{"byte order mark", "\xEF\xBB\xBF" "1", {no_number(0)}},
	{"byte 0x1A after a number", "3\x1A" "5", {number(3, 0), no_number(1)}},
	{"CRLF line ends", "1\r\n2\r\n", {number(1, 0), number(2, 3), end_of_data(6)}},
	{"NaN", "NaN", {no_number(0)}},
	{"inf", "inf", {no_number(0)}},
};

class reader_cases_test : public testing::TestWithParam<reader_case> {};

void expect_reads(const std::string &bytes, const std::vector<expected_read> &reads)
{
	static number_reader reader;
	std::FILE *stream = stream_holding(bytes);
	ASSERT_NE(stream, nullptr);
	reader_start(&reader, stream, 0);
	for (std::size_t i = 0; i < reads.size(); ++i) {
		SCOPED_TRACE("read " + std::to_string(i + 1));
		const expected_read &want = reads[i];
		number_item got = read_number(&reader);
		ASSERT_EQ(got.kind, want.kind);
		EXPECT_EQ(got.offset, want.offset);
		if (want.kind == item_kind::number) {
			EXPECT_EQ(wrapped_value(got), want.value);
			EXPECT_EQ(got.negative, want.negative);
			EXPECT_EQ(got.too_large, want.too_large);
		}
	}
	std::fclose(stream);
}

TEST_P(reader_cases_test, reads_as_expected)
{
	expect_reads(GetParam().bytes, GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(byte_strings, reader_cases_test, testing::ValuesIn(reader_cases),
			 case_name());

// Numbers, signs and white space that straddle the end of one block of the stream.
TEST(number_reader, items_across_block_boundaries)
{
	const std::size_t block = READER_BUFFER_BYTES;
	expect_reads(std::string(block - 2, ' ') + "12345 6",
		     {number(12345, block - 2), number(6, block + 4), end_of_data(block + 5)});
	expect_reads(std::string(block - 1, ' ') + "-7", {number(4294967289u, block - 1, 1)});
	expect_reads(std::string(block - 1, ' ') + "-", {no_number(block - 1), end_of_data(block)});
	expect_reads(std::string(block - 1, ' ') + "+x", {no_number(block - 1)});
	expect_reads(std::string(block, ' ') + std::string(block, ' ') + "9",
		     {number(9, 2 * block), end_of_data(2 * block + 1)});
	expect_reads(std::string(3 * block, '0') + "8", {number(8, 0), end_of_data(3 * block + 1)});
}

TEST(number_reader, within_takes_the_number_as_written)
{
	struct range_case {
		const char *bytes;
		std::uint32_t low, high;
		int within;
	} cases[] = {
		{"1", 1, 4, 1},          {"4", 1, 4, 1},           {"5", 1, 4, 0},
		{"0", 1, 4, 0},          {"-0", 0, 4, 1},          {"-1", 0, 4, 0},
		{"+3", 1, 4, 1},         {"4294967297", 1, 4, 0},  {"4294967295", 0, 4294967295u, 1},
		{"4294967296", 0, 4294967295u, 0}, {"-4294967295", 0, 4294967295u, 0},
	};
	static number_reader reader;
	for (const auto &c : cases) {
		std::FILE *stream = stream_holding(c.bytes);
		ASSERT_NE(stream, nullptr);
		reader_start(&reader, stream, 0);
		number_item got = read_number(&reader);
		ASSERT_EQ(got.kind, item_kind::number) << c.bytes;
		EXPECT_EQ(number_is_within(got, c.low, c.high), c.within) << c.bytes;
		std::fclose(stream);
	}
}

TEST(number_reader, a_stream_that_never_opened_is_empty)
{
	static number_reader reader;
	reader_start(&reader, nullptr, 2);
	EXPECT_EQ(read_number(&reader).kind, item_kind::end);
	EXPECT_EQ(reader.error_number, 2);
}

} // namespace

namespace {

// What a run of reads gives: the values, where it stopped and left its range, and the read
// that follows it.
struct read_trace {
	std::vector<std::uint32_t> values;
	std::uint32_t read;
	std::uint32_t outside_index;
	std::uint64_t outside_offset;
	int outside_below; // that number lies below the range
	item_kind stop_kind; // when fewer than asked were read
	std::uint64_t stop_offset;
	item_kind after; // the read that follows the run
	std::uint64_t after_offset;

	bool operator==(const read_trace &) const = default;
};

const char *kind_name(item_kind kind)
{
	return kind == item_kind::number ? "a number" : kind == item_kind::other ? "something else" : "the end";
}

inline void PrintTo(const read_trace &t, std::ostream *os)
{
	*os << "read " << t.read << ", outside " << t.outside_index << " at " << t.outside_offset
	    << (t.outside_below ? " below" : "")
	    << ", stopped by " << kind_name(t.stop_kind) << " at " << t.stop_offset << ", then "
	    << kind_name(t.after) << " at " << t.after_offset << ", values";
	for (std::uint32_t value : t.values)
		*os << ' ' << value;
}

std::string random_numbers_text(std::mt19937 &random, std::size_t items)
{
	static const char *const spaces[] = {" ", "\n", "\r\n", "\t", "  ", "\v\f"};
	static const char *const odd_items[] = {"-3", "+4", "-0", "4294967296", "99999999999",
						 "x", "-", "1.5", "0", "0009", "123456789", "1234567890"};
	std::string text;
	for (std::size_t i = 0; i < items; ++i) {
		if (random() % 16 == 0)
			text += odd_items[random() % 12];
		else
			text += std::to_string(random() % (random() % 2 ? 10 : 6000));
		text += spaces[random() % 6];
	}
	return text;
}

// The run as read_numbers() does it, and as that many read_number() calls would.
read_trace trace_run(std::FILE *stream, std::uint32_t count, int one_by_one)
{
	static number_reader reader;
	std::rewind(stream);
	reader_start(&reader, stream, 0);
	read_trace trace{};
	trace.values.assign(count, 0);
	if (one_by_one) {
		trace.outside_index = count;
		for (trace.read = 0; trace.read < count; ++trace.read) {
			number_item item = read_number(&reader);
			if (item.kind != item_kind::number) {
				trace.stop_kind = item.kind;
				trace.stop_offset = item.offset;
				break;
			}
			trace.values[trace.read] = wrapped_value(item);
			if (!number_is_within(item, 1, 5001) && trace.outside_index == count) {
				trace.outside_index = trace.read;
				trace.outside_offset = item.offset;
				// Below 1: a minus sign, or no digit but zeros.
				trace.outside_below = item.negative || (item.magnitude == 0 && !item.too_large);
			}
		}
		if (trace.outside_index == count)
			trace.outside_index = trace.read;
	} else {
		number_run run = read_numbers(&reader, trace.values.data(), count, {.lowered_by = 0, .low = 1, .high = 5001});
		trace.read = run.count;
		trace.outside_index = run.outside_index;
		trace.outside_offset = run.outside_index < run.count ? run.outside_offset : 0;
		trace.outside_below = run.outside_index < run.count ? run.outside_below : 0;
		if (run.count < count) {
			trace.stop_kind = run.stop.kind;
			trace.stop_offset = run.stop.offset;
		}
	}
	number_item after = read_number(&reader);
	trace.after = after.kind;
	trace.after_offset = after.offset;
	return trace;
}

TEST(number_reader, a_run_of_reads_equals_one_read_at_a_time)
{
	std::mt19937 random(64);
	for (int round = 0; round < 300; ++round) {
		// Some texts span several blocks, so items cross the buffer's end.
		std::size_t items = round % 10 == 0 ? 40000 : random() % 60;
		std::string text = random_numbers_text(random, items);
		std::FILE *stream = stream_holding(text);
		ASSERT_NE(stream, nullptr);
		std::uint32_t count = static_cast<std::uint32_t>(random() % (items + 5));
		read_trace together = trace_run(stream, count, 0);
		read_trace alone = trace_run(stream, count, 1);
		std::fclose(stream);
		SCOPED_TRACE("round " + std::to_string(round));
		ASSERT_EQ(together, alone);
	}
}

// The reads that stop a run, at the start, in the middle and across a block's end.
TEST(number_reader, a_run_stops_where_one_read_would)
{
	struct run_case {
		const char *name;
		std::string bytes;
		std::uint32_t count;
		std::uint32_t high; // of the range [1, high]
		std::uint32_t read;
		std::uint32_t outside;
		item_kind next;           // what stops the run, or what follows it when it is full
		std::uint64_t next_offset;
		std::vector<std::uint32_t> values;
	} cases[] = {
		{"empty", "", 3, 9, 0, 0, item_kind::end, 0, {}},
		{"all read", "1 2 3", 3, 9, 3, 3, item_kind::end, 5, {1, 2, 3}},
		{"fewer asked", "1 2 3", 2, 9, 2, 2, item_kind::number, 4, {1, 2}},
		{"a letter", "1 2 x 4", 4, 9, 2, 2, item_kind::other, 4, {1, 2}},
		{"ends early", "1 2\n", 3, 9, 2, 2, item_kind::end, 4, {1, 2}},
		{"zero is outside", "1 0 3", 3, 9, 3, 1, item_kind::end, 5, {1, 0, 3}},
		{"negative and too large", "1 -2 4294967297", 3, 9, 3, 1, item_kind::end, 15, {1, 4294967294u, 1}},
		{"outside then a letter", "9999 x", 2, 9, 1, 0, item_kind::other, 5, {9999}},
		{"number across a block's end", std::string(READER_BUFFER_BYTES - 2, ' ') + "1234 5", 2, 9999, 2, 2,
		 item_kind::end, READER_BUFFER_BYTES + 4, {1234, 5}},
		// Single digits each after one byte of white space, as small boards' columns are.
		{"single digits, fewer asked", " 1 2 3 4 5 6 7 8 9", 3, 9, 3, 3, item_kind::number, 7, {1, 2, 3}},
		{"single digits, many asked", " 1 2 3 4 5 6 7 8 9 1 2", 11, 9, 11, 11, item_kind::end, 22,
		 {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}},
		{"single digits, one above the range", " 1 2 9 3 4 1 2 1 2", 9, 4, 9, 2, item_kind::end, 18,
		 {1, 2, 9, 3, 4, 1, 2, 1, 2}},
		{"single digits, zero below it", "\n1\t2\n0 3 4 1 2 1 2", 6, 4, 6, 2, item_kind::number, 13, {1, 2, 0, 3, 4, 1}},
		{"single digits, then a letter", " 1 2 x 4 5 6 7 8 9", 4, 9, 2, 2, item_kind::other, 5, {1, 2}},
		{"eight single digits, a letter right after", " 1 2 3 4 5 6 7 8x", 8, 9, 8, 8, item_kind::other, 16,
		 {1, 2, 3, 4, 5, 6, 7, 8}},
		{"eight single digits, the last longer", " 1 2 3 4 5 6 7 80 1", 8, 99, 8, 8, item_kind::number, 18,
		 {1, 2, 3, 4, 5, 6, 7, 80}},
		{"single digits, a letter last", " 1 2 x 4 5 6 7 8", 3, 5001, 2, 2, item_kind::other, 5, {1, 2}},
		{"seven single digits, then a longer number", " 1 2 3 4 5 6 7 89 1", 9, 99, 9, 9, item_kind::end, 19,
		 {1, 2, 3, 4, 5, 6, 7, 89, 1}},
		{"single digits, then a longer number", " 1 2 34 5 6 7 8 9", 4, 99, 4, 4, item_kind::number, 10, {1, 2, 34, 5}},
		{"single digits, then a sign", " 1 2 -3 4 5 6 7 8", 4, 9, 4, 2, item_kind::number, 10, {1, 2, 4294967293u, 4}},
		{"single digits, then two spaces", " 1 2  3 4 5 6 7 8", 4, 9, 4, 4, item_kind::number, 10, {1, 2, 3, 4}},
	};
	static number_reader reader;
	for (const auto &c : cases) {
		std::FILE *stream = stream_holding(c.bytes);
		ASSERT_NE(stream, nullptr);
		reader_start(&reader, stream, 0);
		// Stored less 1, as the board's columns are; one more value than asked must stay
		// unwritten.
		std::vector<std::uint32_t> values(c.count + 1, 77);
		number_run run = read_numbers(&reader, values.data(), c.count, {.lowered_by = 1, .low = 1, .high = c.high});
		EXPECT_EQ(run.count, c.read) << c.name;
		std::vector<std::uint32_t> lowered = c.values;
		for (auto &value : lowered)
			value -= 1;
		EXPECT_EQ(std::vector<std::uint32_t>(values.begin(), values.begin() + c.read), lowered) << c.name;
		EXPECT_EQ(values[c.count], 77u) << c.name;
		EXPECT_EQ(run.outside_index, c.outside) << c.name;
		number_item next = run.count < c.count ? run.stop : read_number(&reader);
		EXPECT_EQ(next.kind, c.next) << c.name;
		EXPECT_EQ(next.offset, c.next_offset) << c.name;
		std::fclose(stream);
	}
}

// A small board's whole run, which is read in one step where its bytes have the common shape
// and in full where they do not: both give what one read at a time would. A number goes first,
// as the board size goes before a test's columns, so that the run finds its bytes buffered.
TEST(number_reader, a_small_run_reads_as_one_read_at_a_time_would)
{
	const std::string block_end(READER_BUFFER_BYTES - 10, ' ');
	struct small_run_case {
		const char *name;
		std::string bytes;
		std::uint32_t count;
		std::uint32_t lowered_by;
		std::uint32_t low, high;
		std::uint32_t read;
		std::uint32_t outside;
		std::uint64_t outside_offset;
		item_kind next; // what stops the run, or what follows it when it is full
		std::uint64_t next_offset;
		std::vector<std::uint32_t> values; // as stored, lowered
	} cases[] = {
		{"eight rows, every kind of white space", "\t1\n2\v3\f4\r5 6\t7\n8 ", 8, 1, 1, 8, 8, 8, 0,
		 item_kind::end, 17, {0, 1, 2, 3, 4, 5, 6, 7}},
		{"one row", " 1 7 7 7 7 7 7 7 7", 1, 1, 1, 1, 1, 1, 0, item_kind::number, 3, {0}},
		{"five rows", "\n3\n1\n4\n2\n5\n9 9 9 9", 5, 1, 1, 5, 5, 5, 0, item_kind::number, 11, {2, 0, 3, 1, 4}},
		{"none asked", " 1 2 3 4 5 6 7 8 9", 0, 1, 1, 8, 0, 0, 0, item_kind::number, 1, {}},
		{"only the 16 bytes of the run left", " 1 2 3 4 5 6 7 8", 8, 1, 1, 8, 8, 8, 0, item_kind::end, 16,
		 {0, 1, 2, 3, 4, 5, 6, 7}},
		{"a digit above the board", " 1 2 3 9 5 6 7 8 ", 8, 1, 1, 8, 8, 3, 7, item_kind::end, 17,
		 {0, 1, 2, 8, 4, 5, 6, 7}},
		{"a digit above the board first", " 9 2 3 4 5 6 7 8 ", 8, 1, 1, 8, 8, 0, 1, item_kind::end, 17,
		 {8, 1, 2, 3, 4, 5, 6, 7}},
		{"a letter first", " x 2 3 4 5 6 7 8 ", 8, 1, 1, 8, 0, 0, 0, item_kind::other, 1, {}},
		{"a zero below it", " 1 2 3 4 5 6 7 0 ", 8, 1, 1, 8, 8, 7, 15, item_kind::end, 17,
		 {0, 1, 2, 3, 4, 5, 6, 4294967295u}},
		{"a range above every digit", " 1 2 3 4 5 6 7 8 ", 8, 0, 10, 20, 8, 0, 1, item_kind::end, 17,
		 {1, 2, 3, 4, 5, 6, 7, 8}},
		{"an empty range", " 1 2 3 4 5 6 7 8 ", 3, 0, 5, 4, 3, 0, 1, item_kind::number, 7, {1, 2, 3}},
		{"zero in the range from 0", " 0 9 0 9 0 9 0 9 ", 8, 0, 0, 4294967295u, 8, 8, 0, item_kind::end, 17,
		 {0, 9, 0, 9, 0, 9, 0, 9}},
		{"lowered by more than a digit", " 1 2 3 4 5 6 7 8 ", 8, 5, 1, 8, 8, 8, 0, item_kind::end, 17,
		 {4294967292u, 4294967293u, 4294967294u, 4294967295u, 0, 1, 2, 3}},
		{"the last digit runs on", " 1 2 3 4 5 6 7 89 ", 8, 1, 1, 8, 8, 7, 15, item_kind::end, 18,
		 {0, 1, 2, 3, 4, 5, 6, 88}},
		{"two spaces before a digit", " 1 2  3 4 5 6 7 8 ", 8, 1, 1, 8, 8, 8, 0, item_kind::end, 18,
		 {0, 1, 2, 3, 4, 5, 6, 7}},
		{"a sign", " 1 2 +3 4 5 6 7 8 ", 8, 1, 1, 8, 8, 8, 0, item_kind::end, 18, {0, 1, 2, 3, 4, 5, 6, 7}},
		{"a byte below the white space", " 1 2\x08" "3 4 5 6 7 8 ", 8, 1, 1, 8, 2, 2, 0, item_kind::other, 4, {0, 1}},
		{"a byte above it", " 1 2!3 4 5 6 7 8 ", 8, 1, 1, 8, 2, 2, 0, item_kind::other, 4, {0, 1}},
		{"ends after five", " 1 2 3 4 5", 8, 1, 1, 8, 5, 5, 0, item_kind::end, 10, {0, 1, 2, 3, 4}},
		{"across the end of a block", block_end + " 1 2 3 4 5 6 7 8 ", 8, 1, 1, 8, 8, 8, 0, item_kind::end,
		 block_end.size() + 17, {0, 1, 2, 3, 4, 5, 6, 7}},
	};
	static number_reader reader;
	for (const auto &c : cases) {
		std::FILE *stream = stream_holding("9" + c.bytes);
		ASSERT_NE(stream, nullptr);
		reader_start(&reader, stream, 0);
		ASSERT_EQ(wrapped_value(read_number(&reader)), 9u);
		// One more value than asked must stay unwritten.
		std::vector<std::uint32_t> values(c.count + 1, 77);
		number_run run = read_numbers(&reader, values.data(), c.count,
					      {.lowered_by = c.lowered_by, .low = c.low, .high = c.high});
		EXPECT_EQ(run.count, c.read) << c.name;
		EXPECT_EQ(std::vector<std::uint32_t>(values.begin(), values.begin() + c.read), c.values) << c.name;
		EXPECT_EQ(values[c.count], 77u) << c.name;
		EXPECT_EQ(run.outside_index, c.outside) << c.name;
		if (c.outside < c.read) {
			EXPECT_EQ(run.outside_offset, 1 + c.outside_offset) << c.name;
		}
		number_item next = run.count < c.count ? run.stop : read_number(&reader);
		EXPECT_EQ(next.kind, c.next) << c.name;
		EXPECT_EQ(next.offset, 1 + c.next_offset) << c.name;
		std::fclose(stream);
	}
}

} // namespace

namespace {

// Runs of white space longer than a vector, ending at every place within one.
TEST(number_reader, long_runs_of_white_space)
{
	const std::string every_kind = " \t\n\v\f\r";
	for (std::size_t run = 14; run < 40; ++run) {
		std::string bytes;
		for (std::size_t i = 0; i < run; ++i)
			bytes += every_kind[i % every_kind.size()];
		SCOPED_TRACE("run of " + std::to_string(run));
		expect_reads(bytes + "5 x", {number(5, run), no_number(run + 2)});
		expect_reads(bytes + "\x1F" "5", {no_number(run)});
		expect_reads(bytes, {end_of_data(run)});
	}
}

// The place of an item, found from the stream already open: read again from its start where it
// is a file, from what the reader kept where it is a pipe. Both must say the same of every item
// read, at the moment it is read, and of an off-board column noted while the run went on past it.
class pipe_holding {
public:
	explicit pipe_holding(const std::string &bytes)
	{
		int ends[2];
		if (pipe(ends) != 0)
			std::abort();
		writer_ = std::thread([end = ends[1], bytes] {
			for (std::size_t done = 0; done < bytes.size();) {
				ssize_t written = write(end, bytes.data() + done, bytes.size() - done);
				if (written <= 0)
					break;
				done += static_cast<std::size_t>(written);
			}
			close(end);
		});
		stream_ = fdopen(ends[0], "r");
	}
	~pipe_holding()
	{
		std::fclose(stream_);
		writer_.join();
	}
	std::FILE *stream() const { return stream_; }

private:
	std::thread writer_;
	std::FILE *stream_;
};

// The same bytes through a pipe and in a file, a reader and the places of its items started on
// each; they are large, so they live in static storage.
class pipe_and_file {
public:
	explicit pipe_and_file(const std::string &bytes) : piped_(bytes), file_(stream_holding(bytes))
	{
		reader_start(&from_pipe, piped_.stream(), 0);
		reader_start(&from_file, file_, 0);
		places_start(&pipe_places, &from_pipe);
		places_start(&file_places, &from_file);
	}
	~pipe_and_file()
	{
		if (file_)
			std::fclose(file_);
	}
	static inline number_reader from_pipe, from_file;
	static inline item_places pipe_places, file_places;

private:
	pipe_holding piped_;
	std::FILE *file_;
};

void expect_same_place(const item_place &kept, const item_place &read_again)
{
	ASSERT_TRUE(read_again.known);
	ASSERT_TRUE(kept.known);
	EXPECT_EQ(kept.line, read_again.line);
	EXPECT_EQ(kept.column, read_again.column);
	EXPECT_EQ(std::string(kept.text, kept.text + kept.text_length),
		  std::string(read_again.text, read_again.text + read_again.text_length));
	EXPECT_EQ(kept.text_cut, read_again.text_cut);
	EXPECT_EQ(std::string(kept.line_text, kept.line_text + kept.line_length),
		  std::string(read_again.line_text, read_again.line_text + read_again.line_length));
	EXPECT_EQ(kept.item_in_line, read_again.item_in_line);
	EXPECT_EQ(kept.line_cut_before, read_again.line_cut_before);
	EXPECT_EQ(kept.line_cut_after, read_again.line_cut_after);
}

TEST(item_places, kept_from_a_pipe_as_read_again_from_a_file)
{
	// Items and white space of every length up to a few blocks, line feeds among them.
	std::mt19937 random(7);
	std::string bytes;
	const std::string long_space(70000, ' '), long_lines(70000, '\n');
	while (bytes.size() < 400000) {
		switch (random() % 9) {
		case 0: bytes += long_space; break;
		case 1: bytes += long_lines; break;
		case 2:
			bytes += 'x';
			bytes.append(random() % 60, 'y');
			break;
		case 3: bytes.append(1 + random() % 50, '7'); break;
		default: bytes += std::to_string(random() % 100000); break;
		}
		bytes += random() % 3 ? " " : "\r\n";
	}
	pipe_and_file both(bytes);
	number_reader &from_pipe = pipe_and_file::from_pipe, &from_file = pipe_and_file::from_file;
	ASSERT_FALSE(pipe_and_file::pipe_places.seekable);
	ASSERT_TRUE(pipe_and_file::file_places.seekable);
	for (int read = 0;; ++read) {
		number_item a = read_number(&from_pipe), b = read_number(&from_file);
		ASSERT_EQ(a.kind, b.kind);
		ASSERT_EQ(a.offset, b.offset);
		SCOPED_TRACE("item " + std::to_string(read) + " at " + std::to_string(a.offset));
		item_place kept, read_again;
		locate_item(&pipe_and_file::pipe_places, a.offset, &kept);
		locate_item(&pipe_and_file::file_places, b.offset, &read_again);
		expect_same_place(kept, read_again);
		if (a.kind == item_kind::end)
			break;
		if (a.kind == item_kind::other) {
			// Past the item that is not a number, as a run that goes on would be.
			while (!is_number_space(*from_pipe.next) && from_pipe.next != from_pipe.end)
				++from_pipe.next;
			while (!is_number_space(*from_file.next) && from_file.next != from_file.end)
				++from_file.next;
		}
	}
}

TEST(item_places, a_column_off_the_board_is_kept_while_the_run_goes_on)
{
	const std::string bytes = "1 2\n  3 99" + std::string(200000, ' ') + "\n4";
	pipe_and_file both(bytes);
	number_reader &from_pipe = pipe_and_file::from_pipe, &from_file = pipe_and_file::from_file;
	std::uint32_t columns[5];
	const run_rule columns_of_5_rows{.lowered_by = 1, .low = 1, .high = 5};
	number_run a = read_numbers(&from_pipe, columns, 5, columns_of_5_rows),
		   b = read_numbers(&from_file, columns, 5, columns_of_5_rows);
	ASSERT_EQ(a.count, 5u);
	ASSERT_EQ(a.outside_index, 3u);
	ASSERT_EQ(a.outside_offset, b.outside_offset);
	item_place kept, read_again;
	locate_item(&pipe_and_file::pipe_places, a.outside_offset, &kept);
	locate_item(&pipe_and_file::file_places, b.outside_offset, &read_again);
	expect_same_place(kept, read_again);
	EXPECT_EQ(kept.line, 2u);
	EXPECT_EQ(kept.column, 5u);
	EXPECT_EQ(std::string(kept.text, kept.text + kept.text_length), "99");
}

} // namespace
