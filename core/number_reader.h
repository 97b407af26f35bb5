// A buffered reader of the numbers in a text stream (white space, at most one sign, digits),
// and where an item it read stands, from that same stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define READER_SSE2 1
#endif

constexpr std::size_t READER_BUFFER_BYTES = 1 << 16;

// The six bytes that separate numbers: 0x09 to 0x0D and 0x20.
inline int is_number_space(unsigned char byte)
{
	return byte == ' ' || static_cast<unsigned char>(byte - '\t') < 5;
}

inline int is_decimal_digit(unsigned char byte)
{
	return static_cast<unsigned char>(byte - '0') < 10;
}

// What a read found where it looked.
enum class item_kind {
	number, // a number: at most one sign, then one or more digits
	other,  // something that is not a number; nothing of it is consumed but a sign
	end,    // the end of the data, after nothing but white space
};

struct number_item {
	item_kind kind;
	std::uint64_t offset;    // where it starts: the sign or first digit, else the byte; at the
				 // end of the data, the offset of the end
	std::uint32_t magnitude; // a number's digits, modulo 2^32
	int negative;            // a number written with a minus sign
	int too_large;           // a number whose digits' value is above 4,294,967,295
};

// The number modulo 2^32, a minus sign applied: what 32-bit arithmetic makes of it.
inline std::uint32_t wrapped_value(const number_item &item)
{
	return item.negative ? 0u - item.magnitude : item.magnitude;
}

// Whether a number, taken exactly as written, lies in [low, high]; "-0" is 0.
inline int number_is_within(const number_item &item, std::uint32_t low, std::uint32_t high)
{
	if (item.too_large || (item.negative && item.magnitude != 0))
		return 0;
	return item.magnitude >= low && item.magnitude <= high;
}

constexpr std::size_t ITEM_TEXT_BYTES = 40;
// The bytes of an item's line shown round it: at most this many before the item and after its start.
constexpr std::size_t LINE_BYTES_BEFORE = 24;
constexpr std::size_t LINE_BYTES_FROM_ITEM = ITEM_TEXT_BYTES + 24;
constexpr std::size_t LINE_VIEW_BYTES = LINE_BYTES_BEFORE + LINE_BYTES_FROM_ITEM;

// An item of a file as written: where it starts, its bytes up to the next white space, and its
// line round it.
struct item_place {
	int known;            // line, column and the bytes below were had; else nothing is known
	std::uint64_t line;   // 1-based
	std::uint64_t column; // 1-based, in bytes
	unsigned char text[ITEM_TEXT_BYTES];
	std::size_t text_length; // at most ITEM_TEXT_BYTES
	int text_cut;            // the item goes on beyond text
	// The item's line from at most LINE_BYTES_BEFORE bytes before the item to at most
	// LINE_BYTES_FROM_ITEM bytes from its start, without the line feed.
	unsigned char line_text[LINE_VIEW_BYTES];
	std::size_t line_length;
	std::size_t item_in_line; // where the item starts in line_text
	int line_cut_before;      // the line starts before line_text
	int line_cut_after;       // the line goes on after line_text
};

// How many bytes before the block a reader of a stream that cannot seek keeps, so that an item
// that started in the last block can still be placed and quoted, and the columns of a small
// test read across the block's start found again. Moving them costs a pipe's reading 1/16 more
// copying.
constexpr std::size_t READER_KEPT_BYTES = 4096;
// Room after the block for a look ahead at the bytes of the item at hand.
constexpr std::size_t READER_AHEAD_BYTES = LINE_BYTES_FROM_ITEM + 1;
static_assert(READER_KEPT_BYTES % 64 == 0, "the block starts on a cache line");

// One reader per stream, in static storage: the buffer lives inside the reader.
struct number_reader {
	std::FILE *stream;           // null reads as an empty stream
	unsigned char *next;         // next unread byte of the buffer
	unsigned char *end;          // end of the buffered data; *end is a NUL sentinel
	unsigned char *buffer;       // the block: storage + READER_KEPT_BYTES
	std::uint64_t buffer_offset; // stream offset of buffer[0]
	int data_ended;              // the stream has given its last byte (end of data or error)
	int read_failed;             // the stream reported a read error
	int error_number;            // errno of the failed open or read, for the message

	// A stream that can seek is placed by reading it again from `start`. Any other keeps, as it
	// is read, the count of line feeds before the block and the block's last bytes, unless no
	// item of it will be placed (keeps_places 0, as for the checker's answer).
	int seekable;
	int keeps_places;
	std::fpos_t start;
	std::uint64_t lines_before;     // line feeds before buffer[0]
	std::size_t kept_bytes;         // bytes of the stream kept before buffer[0]
	std::uint64_t kept_line_start;  // offset after the last line feed before the kept bytes
	int noted;                      // `noted_place` holds the item at `noted_offset`
	std::uint64_t noted_offset;
	item_place noted_place;

	// The block starts on a cache line, as it did when it stood first in the reader.
	alignas(64) unsigned char storage[READER_KEPT_BYTES + READER_BUFFER_BYTES + READER_AHEAD_BYTES + 1];
};

// Starts reading `stream`; a null stream, with the errno of its failed open, reads as empty.
void reader_start(number_reader *reader, std::FILE *stream, int open_error_number);

// read_number() for every case: signs, long numbers, numbers and white space that cross the
// end of the buffer, the end of the data.
number_item read_number_in_full(number_reader *reader);

// For a stream that cannot seek: keeps the place of the item at `offset` while it is still in
// memory, for a message once the reading has gone on past it.
void note_item(number_reader *reader, std::uint64_t offset);

// Where the item at the stream offset `offset` of what `reader` has read stands, and its bytes and
// line: read again from where the reader started, on the same stream, where it can seek (the
// reading then goes on where it stood); otherwise from what the reader kept as it read, which
// holds the item at hand, the last block and the one item note_item() kept. `place->known` is 0
// where neither has it. The path is never opened again.
void locate_item(number_reader *reader, std::uint64_t offset, item_place *place);

inline std::uint64_t offset_of(const number_reader *reader, const unsigned char *at)
{
	return reader->buffer_offset + static_cast<std::uint64_t>(at - reader->buffer);
}

// The common number: up to 9 digits without a sign, ending inside the buffer, white space
// before it skipped. On success `*at` moves past it and `*start` is its first digit; otherwise
// nothing moves and the caller reads it in full. The NUL sentinel at `end` is neither white
// space nor a digit, so both loops stop there without a bounds test.
inline int read_plain_number(const number_reader *reader, const unsigned char **at,
			     const unsigned char **start, std::uint32_t *magnitude)
{
	const unsigned char *scan = *at;
	while (is_number_space(*scan))
		++scan;
	const unsigned char *first = scan;
	unsigned digit = static_cast<unsigned>(*scan) - '0';
	if (digit >= 10)
		return 0;
	std::uint32_t digits_value = digit;
	while ((digit = static_cast<unsigned>(*++scan) - '0') < 10)
		digits_value = digits_value * 10 + digit;
	if (scan - first > 9 || scan == reader->end)
		return 0;
	*at = scan;
	*start = first;
	*magnitude = digits_value;
	return 1;
}

// Skips white space (the bytes 0x09 to 0x0D and 0x20), then reads an optional + or - and one
// or more decimal digits. The first byte that is not a digit stays unread.
inline number_item read_number(number_reader *reader)
{
	const unsigned char *at = reader->next, *start;
	std::uint32_t magnitude;
	if (!read_plain_number(reader, &at, &start, &magnitude))
		return read_number_in_full(reader);
	reader->next = const_cast<unsigned char *>(at);
	return {item_kind::number, offset_of(reader, start), magnitude, 0, 0};
}

// A run of numbers read into a table, and where it left the range it was read against.
struct number_run {
	std::uint32_t count;          // how many numbers were read
	number_item stop;             // when fewer than wanted: what stood where the next one belonged
	std::uint32_t outside_index;  // the first number not in the range, as written, or `count`
	std::uint64_t outside_offset; // where that number starts
};

// read_numbers() for every case: numbers of any form, anywhere in the buffer.
number_run read_numbers_in_full(number_reader *reader, std::uint32_t *values, std::uint32_t wanted,
				std::uint32_t lowered_by, std::uint32_t low, std::uint32_t high);

#ifdef READER_SSE2
// 0xFF in each byte where `bytes` holds white space, 0 in the others.
inline __m128i number_space_bytes(__m128i bytes)
{
	__m128i control = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
	return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
			    _mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control));
}

// The columns of small boards: single digits, each after one byte of white space, up to 8 of
// them from the 16 bytes at `at`; the byte after those must be data, not the sentinel. Stores each
// value less `lowered_by` and returns how many it read, the lesser of `wanted` and 8; returns
// 0, storing nothing, when the bytes have another shape (the byte after the last digit must not
// be a digit) or a digit lies outside [low, high], so the caller reads them one by one.
inline std::uint32_t read_single_digits(const unsigned char *at, std::uint32_t wanted,
					std::uint32_t *values, std::uint32_t lowered_by,
					std::uint32_t low, std::uint32_t high)
{
	if (low > 9 || high < low)
		return 0;
	const std::uint32_t taken = wanted < 8 ? wanted : 8;
	const std::uint32_t highest = high < 9 ? high : 9;
	const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
	// A digit from low to highest is one unsigned comparison of its distance from low.
	const __m128i above_low = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('0' + low)));
	const __m128i in_range = _mm_cmpeq_epi8(
		_mm_min_epu8(above_low, _mm_set1_epi8(static_cast<char>(highest - low))), above_low);
	const unsigned shape = (static_cast<unsigned>(_mm_movemask_epi8(number_space_bytes(bytes))) & 0x5555u) |
			       (static_cast<unsigned>(_mm_movemask_epi8(in_range)) & 0xAAAAu);
	const unsigned pairs = (1u << (2 * taken)) - 1;
	if ((shape & pairs) != pairs || is_decimal_digit(at[2 * taken]))
		return 0;
	// Lane i of 16 bits holds the digit of byte 2i + 1 in its upper half.
	const __m128i digits = _mm_srli_epi16(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), 8);
	const __m128i lowered = _mm_set1_epi32(static_cast<int>(lowered_by));
	const __m128i first = _mm_sub_epi32(_mm_unpacklo_epi16(digits, _mm_setzero_si128()), lowered);
	const __m128i second = _mm_sub_epi32(_mm_unpackhi_epi16(digits, _mm_setzero_si128()), lowered);
	if (taken == 8) {
		// Two wide stores, which the attack test of an 8-row board loads back as they are.
		_mm_storeu_si128(reinterpret_cast<__m128i *>(values), first);
		_mm_storeu_si128(reinterpret_cast<__m128i *>(values + 4), second);
		return 8;
	}
	std::uint32_t wide[8];
	_mm_storeu_si128(reinterpret_cast<__m128i *>(wide), first);
	_mm_storeu_si128(reinterpret_cast<__m128i *>(wide + 4), second);
	for (std::uint32_t number = 0; number < taken; ++number)
		values[number] = wide[number];
	return taken;
}
#endif

// Reads up to `wanted` numbers as that many read_number() calls would, storing the wrapped
// value of each less `lowered_by` (modulo 2^32) in `values`, and stops at the first read that
// finds no number. The run notes the first number that is not in [low, high], taken exactly
// as written (number_is_within()).
inline number_run read_numbers(number_reader *reader, std::uint32_t *values, std::uint32_t wanted,
			       std::uint32_t lowered_by, std::uint32_t low, std::uint32_t high)
{
#ifdef READER_SSE2
	// A small board's whole answer in one step, inlined into the judging run: only the loop
	// in full has to keep counts and a place to stop.
	if (wanted - 1 < 8 && reader->end - reader->next > 16 &&
	    read_single_digits(reader->next, wanted, values, lowered_by, low, high)) {
		reader->next += 2 * wanted;
		return {wanted, {item_kind::number, 0, 0, 0, 0}, wanted, 0};
	}
#endif
	return read_numbers_in_full(reader, values, wanted, lowered_by, low, high);
}
