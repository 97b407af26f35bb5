// The number reader: block reads from the stream and the number syntax over them.
#include "number_reader.h"

#include <cerrno>
#include <cstring>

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
	reader->copy = nullptr;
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
	if (reader->copy && got)
		std::fwrite(reader->buffer, 1, got, reader->copy);
	if (got == 0) {
		reader->data_ended = 1;
		reader->read_failed = std::ferror(reader->stream) != 0;
		if (reader->read_failed)
			reader->error_number = errno;
		return 0;
	}
	return 1;
}

// Long runs of white space, such as a tail of blank lines, go 16 bytes at a time; the byte
// loop finishes the run.
static unsigned char *skip_space_run(unsigned char *at, const unsigned char *end)
{
#ifdef READER_SSE2
	while (end - at >= 16) {
		__m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
		if (_mm_movemask_epi8(number_space_bytes(bytes)) != 0xFFFF)
			break;
		at += 16;
	}
#else
	(void)end;
#endif
	return at;
}

// The sentinel NUL at `end` is neither space nor digit, so the scans below stop there without
// a bounds test and refill only when they really reached the end.
number_item read_number_in_full(number_reader *reader)
{
	number_item item{item_kind::number, 0, 0, 0, 0};
	unsigned char *at = reader->next;
	for (;;) {
		at = skip_space_run(at, reader->end);
		while (is_number_space(*at))
			++at;
		if (at != reader->end)
			break;
		int more = refill(reader);
		at = reader->next;
		if (!more) {
			item.kind = item_kind::end;
			item.offset = reader->buffer_offset;
			return item;
		}
	}
	item.offset = offset_of(reader, at);
	item.negative = *at == '-';
	if (*at == '+' || *at == '-') {
		++at;
		if (at == reader->end) {
			refill(reader);
			at = reader->next;
		}
	}
	if (!is_decimal_digit(*at)) {
		reader->next = at;
		item.kind = item_kind::other;
		item.negative = 0;
		return item;
	}
	// Digits accumulate in 64 bits and fold back to 32 at each overflow, so the low 32 bits
	// stay the value modulo 2^32 while the flag remembers that the number was too large.
	std::uint64_t accumulated = 0;
	for (;;) {
		while (is_decimal_digit(*at)) {
			accumulated = accumulated * 10 + static_cast<unsigned>(*at - '0');
			if (accumulated >> 32) {
				item.too_large = 1;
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
	item.magnitude = static_cast<std::uint32_t>(accumulated);
	return item;
}

// Only the plain numbers take the loop below: nothing is stored per number but its value. The
// counts live in locals, not in the result, which the stores into `values` could alias.
number_run read_numbers_in_full(number_reader *reader, std::uint32_t *values, std::uint32_t wanted,
				std::uint32_t lowered_by, std::uint32_t low, std::uint32_t high)
{
	number_item stop{item_kind::number, 0, 0, 0, 0};
	std::uint32_t read = 0, outside_index = wanted;
	std::uint64_t outside_offset = 0;
	const unsigned char *at = reader->next;
	for (; read < wanted; ++read) {
#ifdef READER_SSE2
		// read_numbers() has tried a run of up to 8 from its start already: it fails alike.
		if (wanted - read >= 2 && (read != 0 || wanted > 8) && reader->end - at > 16) {
			std::uint32_t taken = read_single_digits(at, wanted - read, values + read, lowered_by, low, high);
			if (taken) {
				read += taken - 1;
				at += 2 * taken;
				continue;
			}
		}
#endif
		const unsigned char *start;
		std::uint32_t magnitude;
		if (read_plain_number(reader, &at, &start, &magnitude)) {
			values[read] = magnitude - lowered_by;
			if (((magnitude < low) | (magnitude > high)) && outside_index == wanted) {
				outside_index = read;
				outside_offset = offset_of(reader, start);
			}
			continue;
		}
		reader->next = const_cast<unsigned char *>(at);
		number_item item = read_number_in_full(reader);
		at = reader->next;
		if (item.kind != item_kind::number) {
			stop = item;
			break;
		}
		values[read] = wrapped_value(item) - lowered_by;
		if (!number_is_within(item, low, high) && outside_index == wanted) {
			outside_index = read;
			outside_offset = item.offset;
		}
	}
	reader->next = const_cast<unsigned char *>(at);
	return {read, stop, outside_index == wanted ? read : outside_index, outside_offset};
}
