// Fuzz target: the number reader against the plain reading of the same bytes, read by read
// and in runs of numbers.
//
// An input that starts with the byte 0xFF is a request to shift the rest across the end of the
// reader's first block: the next byte picks how far before the end it starts and the filler in
// front of it (spaces, zeros, line feeds or nines), so items straddle a refill.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "number_reader.h"
#include "number_runs.h"

namespace {

number_reader reader;

std::string bytes_to_read(const std::uint8_t *data, std::size_t size)
{
	std::string bytes(reinterpret_cast<const char *>(data), size);
	if (size < 2 || data[0] != 0xFF)
		return bytes;
	static const char fillers[] = {' ', '0', '\n', '9'};
	std::size_t shift = READER_BUFFER_BYTES - (data[1] & 0x3F);
	return std::string(shift, fillers[data[1] >> 6]) + bytes.substr(2);
}

// The ranges the judging asks about: a column of a small and of the largest board, a board
// size, the number of tests.
struct range {
	std::uint32_t low, high;
};
const range ranges[] = {{1, 1}, {1, 4}, {1, 5001}, {0, 5001}, {0, 0}, {0, 0xFFFFFFFFu}};

item_kind kind_of(const plain_item &want)
{
	return want.kind == plain_item::number ? item_kind::number
	       : want.kind == plain_item::other ? item_kind::other
						: item_kind::end;
}

void expect_same_item(const number_item &got, const plain_item &want)
{
	fuzz_require(got.kind == kind_of(want));
	fuzz_require(got.offset == want.offset);
	if (want.kind != plain_item::number)
		return;
	fuzz_require(got.negative == want.negative);
	fuzz_require(got.magnitude == want.magnitude);
	fuzz_require(wrapped_value(got) == want.wrapped);
	fuzz_require(got.too_large == plain_too_large(want));
	for (const range &r : ranges)
		fuzz_require(number_is_within(got, r.low, r.high) == plain_is_within(want, r.low, r.high));
}

// The same bytes read as runs of numbers, as the judging reads a test's columns: each run
// stores what single reads would find, and notes the first number outside its range.
void expect_same_runs(const std::string &bytes, std::uint32_t run_length, const range &r)
{
	static std::uint32_t values[64];
	std::FILE *stream = stream_over(bytes);
	reader_start(&reader, stream, 0);
	plain_numbers plain(bytes);
	for (;;) {
		number_run run = read_numbers(&reader, values, run_length, {.lowered_by = 1, .low = r.low, .high = r.high});
		std::uint32_t outside = run_length;
		std::uint64_t outside_offset = 0;
		bool outside_below = false;
		plain_item want{};
		std::uint32_t read = 0;
		for (; read < run_length; ++read) {
			want = plain.next();
			if (want.kind != plain_item::number)
				break;
			fuzz_require(values[read] == want.wrapped - 1);
			if (outside == run_length && !plain_is_within(want, r.low, r.high)) {
				outside = read;
				outside_offset = want.offset;
				outside_below = plain_is_below(want, r.low);
			}
		}
		fuzz_require(run.count == read);
		fuzz_require(run.outside_index == (outside == run_length ? read : outside));
		if (outside != run_length) {
			fuzz_require(run.outside_offset == outside_offset);
			fuzz_require((run.outside_below != 0) == outside_below);
		}
		if (read < run_length) {
			expect_same_item(run.stop, want);
			break;
		}
	}
	std::fclose(stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	std::string bytes = bytes_to_read(data, size);
	std::FILE *stream = stream_over(bytes);
	reader_start(&reader, stream, 0);
	plain_numbers plain(bytes);
	// Read to the end and once more. A read that stops at a non-number is read a second time,
	// which must stop there again; what lies behind it is out of reach.
	const std::uint64_t nowhere = ~std::uint64_t(0);
	std::uint64_t stopped_at = nowhere;
	for (;;) {
		plain_item want = plain.next();
		expect_same_item(read_number(&reader), want);
		if (want.kind == plain_item::end) {
			expect_same_item(read_number(&reader), plain.next());
			break;
		}
		if (want.kind == plain_item::other && want.offset == stopped_at)
			break;
		stopped_at = want.kind == plain_item::other ? want.offset : nowhere;
	}
	fuzz_require(reader.read_failed == 0);
	std::fclose(stream);
	// Runs of a length and a range the input picks.
	std::uint32_t run_length = 1 + (size > 0 ? data[size - 1] % 63 : 0);
	expect_same_runs(bytes, run_length, ranges[run_length % (sizeof ranges / sizeof ranges[0])]);
	return 0;
}
