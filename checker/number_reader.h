// A buffered reader of the numbers in a text stream: white space, at most one sign, digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr std::size_t READER_BUFFER_BYTES = 1 << 16;

enum class read_result { number, no_number };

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

// Skips white space (the bytes 0x09 to 0x0D and 0x20), then reads an optional + or - and one
// or more decimal digits. The first byte that is not a digit stays unread.
read_result read_number(number_reader *reader);

// Whether the last number, taken exactly as written, lies in [low, high]; "-0" is 0.
inline int number_is_within(const number_reader *reader, std::uint32_t low, std::uint32_t high)
{
	if (reader->too_large || (reader->negative && reader->magnitude != 0))
		return 0;
	return reader->magnitude >= low && reader->magnitude <= high;
}
