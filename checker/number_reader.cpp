// The number reader: block reads from the stream and the number syntax over them.
#include "number_reader.h"

#include <cerrno>

void reader_start(number_reader *reader, std::FILE *stream, int open_error_number)
{
	reader->stream = stream;
	reader->next = reader->buffer;
	reader->end = reader->buffer;
	reader->buffer[0] = 0;
	reader->buffer_offset = 0;
	reader->data_ended = stream == nullptr;
	reader->read_failed = 0;
	reader->error_number = stream ? 0 : open_error_number;
	reader->item_offset = 0;
	reader->item_missing = 0;
	reader->value = 0;
	reader->magnitude = 0;
	reader->negative = 0;
	reader->too_large = 0;
}

// Returns 0 once the stream has no more data. A read error ends the data like the end of the
// file does: what was read before it still counts. Either way `next` is valid afterwards.
static int refill(number_reader *reader)
{
	if (reader->data_ended)
		return 0;
	reader->buffer_offset += static_cast<std::uint64_t>(reader->end - reader->buffer);
	std::size_t got = std::fread(reader->buffer, 1, READER_BUFFER_BYTES, reader->stream);
	reader->next = reader->buffer;
	reader->end = reader->buffer + got;
	*reader->end = 0;
	if (got == 0) {
		reader->data_ended = 1;
		reader->read_failed = std::ferror(reader->stream) != 0;
		if (reader->read_failed)
			reader->error_number = errno;
		return 0;
	}
	return 1;
}

static int is_space(unsigned char byte)
{
	return byte == ' ' || static_cast<unsigned char>(byte - '\t') < 5;
}

static int is_digit(unsigned char byte)
{
	return static_cast<unsigned char>(byte - '0') < 10;
}

// The sentinel NUL at `end` is neither space nor digit, so the scans below stop there without
// a bounds test and refill only when they really reached the end.
read_result read_number_in_full(number_reader *reader)
{
	unsigned char *at = reader->next;
	for (;;) {
		while (is_space(*at))
			++at;
		if (at != reader->end)
			break;
		int more = refill(reader);
		at = reader->next;
		if (!more) {
			reader->item_offset = reader->buffer_offset;
			reader->item_missing = 1;
			return read_result::no_number;
		}
	}
	reader->item_offset = reader->buffer_offset + static_cast<std::uint64_t>(at - reader->buffer);
	reader->item_missing = 0;
	reader->negative = *at == '-';
	if (*at == '+' || *at == '-') {
		++at;
		if (at == reader->end) {
			refill(reader);
			at = reader->next;
		}
	}
	if (!is_digit(*at)) {
		reader->next = at;
		return read_result::no_number;
	}
	// Digits accumulate in 64 bits and fold back to 32 at each overflow, so the low 32 bits
	// stay the value modulo 2^32 while the flag remembers that the number was too large.
	std::uint64_t accumulated = 0;
	int too_large = 0;
	for (;;) {
		while (is_digit(*at)) {
			accumulated = accumulated * 10 + static_cast<unsigned>(*at - '0');
			if (accumulated >> 32) {
				too_large = 1;
				accumulated &= 0xFFFFFFFFu;
			}
			++at;
		}
		if (at != reader->end)
			break;
		int more = refill(reader);
		at = reader->next;
		if (!more)
			break;
	}
	reader->next = at;
	reader->magnitude = static_cast<std::uint32_t>(accumulated);
	reader->too_large = too_large;
	reader->value = reader->negative ? 0u - reader->magnitude : reader->magnitude;
	return read_result::number;
}

// Only the plain numbers take the loop below, and they need none of the reader's fields until
// the run ends: a stored field per number costs more than the number itself.
std::uint32_t read_numbers(number_reader *reader, std::uint32_t *values, std::uint32_t count,
			   std::uint32_t low, std::uint32_t high, outside_number *outside)
{
	outside->index = count;
	outside->item_offset = 0;
	const unsigned char *at = reader->next;
	const unsigned char *last_start = nullptr;
	std::uint32_t last_magnitude = 0;
	std::uint32_t read = 0;
	for (; read < count; ++read) {
		const unsigned char *start;
		std::uint32_t magnitude;
		if (read_plain_number(reader, &at, &start, &magnitude)) {
			values[read] = magnitude;
			last_start = start;
			last_magnitude = magnitude;
			if ((magnitude < low || magnitude > high) && outside->index == count) {
				outside->index = read;
				outside->item_offset = reader->buffer_offset +
						       static_cast<std::uint64_t>(start - reader->buffer);
			}
			continue;
		}
		// Everything else is read in full, from the fields of the last plain number on.
		if (last_start)
			record_plain_number(reader, last_start, at, last_magnitude);
		last_start = nullptr;
		reader->next = const_cast<unsigned char *>(at);
		if (read_number_in_full(reader) != read_result::number)
			return read;
		values[read] = reader->value;
		if (!number_is_within(reader, low, high) && outside->index == count) {
			outside->index = read;
			outside->item_offset = reader->item_offset;
		}
		at = reader->next;
	}
	if (last_start)
		record_plain_number(reader, last_start, at, last_magnitude);
	return read;
}
