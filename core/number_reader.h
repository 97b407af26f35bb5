// A buffered reader of the numbers in a text stream, and the one rule of what a number is
// (white space, at most one sign, digits) and of a value that does not fit in 32 bits: every
// way of reading a number below runs that rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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

// A number of at most this many digits always fits in 32 bits: only a longer one can be too large.
constexpr int DIGITS_THAT_ALWAYS_FIT = 9;
static_assert(999999999ull <= 0xFFFFFFFFull && 9999999999ull > 0xFFFFFFFFull);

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

// Whether a number, taken exactly as written, lies below `low`: "-0" is 0, and a number too
// large for 32 bits lies below only with a minus sign.
inline int number_is_below(const number_item &item, std::uint32_t low)
{
	if (item.negative && (item.magnitude != 0 || item.too_large))
		return 1;
	return !item.too_large && item.magnitude < low;
}

// A number read by a fast path: no sign, at most DIGITS_THAT_ALWAYS_FIT digits.
inline number_item plain_number(std::uint64_t offset, std::uint32_t magnitude)
{
	return {item_kind::number, offset, magnitude, 0, 0};
}

// Room before the block where a stream that cannot seek keeps the last bytes of the one before
// (item_places.h), and the most one look ahead reads from the start of the item at hand. The
// reading goes on into the bytes read ahead, so an item placed after one near the block's end
// (where the run stops after an off-board column) may start in them and need a look ahead of
// its own: the room after the block holds two.
constexpr std::size_t READER_KEPT_BYTES = 4096;
constexpr std::size_t READER_AHEAD_BYTES = 65;
constexpr std::size_t READER_AHEAD_ROOM = 2 * READER_AHEAD_BYTES;
static_assert(READER_KEPT_BYTES % 64 == 0, "the block starts on a cache line");

struct number_reader;

// What a layer on top of the reader is told as the reading goes on: the one that places items
// (item_places.h) keeps what it needs through it.
struct reader_watch {
	void (*block_passing)(reader_watch *watch, number_reader *reader); // before the block is replaced
	void (*number_outside)(reader_watch *watch, number_reader *reader, std::uint64_t offset); // the first
	// number of a run that lies outside its range was read at `offset`
};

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
	reader_watch *watch;         // null where nothing needs to be told

	// The kept bytes, the block, the room for looks ahead, and the NUL after the last of them.
	alignas(64) unsigned char storage[READER_KEPT_BYTES + READER_BUFFER_BYTES + READER_AHEAD_ROOM + 1];
};

// Starts reading `stream`; a null stream, with the errno of its failed open, reads as empty.
void reader_start(number_reader *reader, std::FILE *stream, int open_error_number);

// read_number() for every case: signs, long numbers, numbers and white space that cross the
// end of the buffer, the end of the data.
number_item read_number_in_full(number_reader *reader);

// Skips white space, as every read does first: 1 when the data ends after it, 0 when an item
// follows.
int reader_ends_after_space(number_reader *reader);

// Starts `reader` over bytes already in memory, as a stream that held them from `offset` on would
// be read: the last of them that fit the reader's buffer. Returns the offset of the first byte
// it holds.
std::uint64_t reader_over_bytes(number_reader *reader, const unsigned char *bytes, std::size_t length,
				std::uint64_t offset);

// Makes the bytes from `from` on, up to `wanted` of them and at most READER_AHEAD_ROOM past
// the block, be in memory where the stream has them: what the block lacks is read onto its end.
void read_ahead(number_reader *reader, const unsigned char *from, std::size_t wanted);

inline std::uint64_t offset_of(const number_reader *reader, const unsigned char *at)
{
	return reader->buffer_offset + static_cast<std::uint64_t>(at - reader->buffer);
}

// Whether the reader stands at the very start of its data, and the data begins with a UTF-8
// byte order mark (EF BB BF): an item found there is no number for that reason.
inline int reader_at_byte_order_mark(const number_reader *reader)
{
	const unsigned char *at = reader->next;
	// The NUL after the data stops the comparison at its end.
	return offset_of(reader, at) == 0 && at[0] == 0xEF && at[1] == 0xBB && at[2] == 0xBF;
}

// The common number: up to DIGITS_THAT_ALWAYS_FIT digits without a sign, ending inside the buffer, white space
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
	if (scan - first > DIGITS_THAT_ALWAYS_FIT || scan == reader->end)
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
	return plain_number(offset_of(reader, start), magnitude);
}
