// A buffered reader of the numbers in a text stream: white space, at most one sign, digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr std::size_t READER_BUFFER_BYTES = 1 << 16;

enum class read_result { number, no_number };

// The six bytes that separate numbers: 0x09 to 0x0D and 0x20.
inline int is_number_space(unsigned char byte)
{
	return byte == ' ' || static_cast<unsigned char>(byte - '\t') < 5;
}

inline int is_decimal_digit(unsigned char byte)
{
	return static_cast<unsigned char>(byte - '0') < 10;
}

// One reader per stream, in static storage: the buffer lives inside the reader.
struct number_reader {
	std::FILE *stream;           // null reads as an empty stream
	unsigned char *next;         // next unread byte of the buffer
	unsigned char *end;          // end of the buffered data; *end is a NUL sentinel
	std::uint64_t buffer_offset; // stream offset of buffer[0]
	int data_ended;              // the stream has given its last byte (end of data or error)
	int read_failed;             // the stream reported a read error
	int error_number;            // errno of the failed open or read, for the message

	// What the last read found.
	std::uint64_t item_offset; // where its item starts: the sign or first digit, else the byte
	int item_missing;          // only white space was left: no item at all
	std::uint32_t value;       // the number modulo 2^32, a minus sign applied
	std::uint32_t magnitude;   // the digits' value modulo 2^32
	int negative;              // a minus sign was written
	int too_large;             // the digits' value is above 4,294,967,295

	unsigned char buffer[READER_BUFFER_BYTES + 1];
};

// Starts reading `stream`; a null stream, with the errno of its failed open, reads as empty.
void reader_start(number_reader *reader, std::FILE *stream, int open_error_number);

// read_number() for every case: signs, long numbers, numbers and white space that cross the
// end of the buffer, the end of the data.
read_result read_number_in_full(number_reader *reader);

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

// The fields read_number() leaves after finding the plain number that starts at `start`.
inline void record_plain_number(number_reader *reader, const unsigned char *start,
				const unsigned char *after, std::uint32_t magnitude)
{
	reader->next = const_cast<unsigned char *>(after);
	reader->item_offset = reader->buffer_offset + static_cast<std::uint64_t>(start - reader->buffer);
	reader->item_missing = 0;
	reader->value = magnitude;
	reader->magnitude = magnitude;
	reader->negative = 0;
	reader->too_large = 0;
}

// Skips white space (the bytes 0x09 to 0x0D and 0x20), then reads an optional + or - and one
// or more decimal digits. The first byte that is not a digit stays unread.
inline read_result read_number(number_reader *reader)
{
	const unsigned char *at = reader->next, *start;
	std::uint32_t magnitude;
	if (!read_plain_number(reader, &at, &start, &magnitude))
		return read_number_in_full(reader);
	record_plain_number(reader, start, at, magnitude);
	return read_result::number;
}

// Where a run of numbers left the range it was read against.
struct outside_number {
	std::uint32_t index;       // of the first number outside, or the count read if none was
	std::uint64_t item_offset; // where that number starts
};

// Reads up to `count` numbers as that many read_number() calls would, storing each value less
// `lowered_by` (modulo 2^32) in `values`, and stops at the first read that finds no number.
// Returns how many numbers were read; the reader's fields are those of the last read.
// `outside` receives the first number that is not in [low, high], taken exactly as written
// (number_is_within()).
std::uint32_t read_numbers(number_reader *reader, std::uint32_t *values, std::uint32_t count,
			   std::uint32_t lowered_by, std::uint32_t low, std::uint32_t high,
			   outside_number *outside);

// Whether the last number, taken exactly as written, lies in [low, high]; "-0" is 0.
inline int number_is_within(const number_reader *reader, std::uint32_t low, std::uint32_t high)
{
	if (reader->too_large || (reader->negative && reader->magnitude != 0))
		return 0;
	return reader->magnitude >= low && reader->magnitude <= high;
}
