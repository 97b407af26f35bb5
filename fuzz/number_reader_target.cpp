// Fuzz target: the number reader against the plain reading of the same bytes, read by read.
//
// An input that starts with the byte 0xFF is a request to shift the rest across the end of the
// reader's first block: the next byte picks how far before the end it starts and the filler in
// front of it (spaces, zeros, line feeds or nines), so items straddle a refill.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "number_reader.h"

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

void expect_same_read(const plain_item &want)
{
	read_result got = read_number(&reader);
	fuzz_require(reader.item_offset == want.offset);
	if (want.kind != plain_item::number) {
		fuzz_require(got == read_result::no_number);
		fuzz_require(reader.item_missing == (want.kind == plain_item::end));
		return;
	}
	fuzz_require(got == read_result::number);
	fuzz_require(reader.item_missing == 0);
	fuzz_require(reader.negative == want.negative);
	fuzz_require(reader.magnitude == want.magnitude);
	fuzz_require(reader.value == want.wrapped);
	fuzz_require(reader.too_large == plain_too_large(want));
	for (const range &r : ranges)
		fuzz_require(number_is_within(&reader, r.low, r.high) == plain_is_within(want, r.low, r.high));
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
		expect_same_read(want);
		if (want.kind == plain_item::end) {
			expect_same_read(plain.next());
			break;
		}
		if (want.kind == plain_item::other && want.offset == stopped_at)
			break;
		stopped_at = want.kind == plain_item::other ? want.offset : nowhere;
	}
	fuzz_require(reader.read_failed == 0);
	std::fclose(stream);
	return 0;
}
