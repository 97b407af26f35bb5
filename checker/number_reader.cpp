// The number reader: block reads from the stream and the number syntax over them.
#include "number_reader.h"

#include <cerrno>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define READER_SSE2 1
#endif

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

#ifdef READER_SSE2
// Bit i is set when byte i of `bytes` is white space.
static unsigned space_bits(__m128i bytes)
{
	__m128i control = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
	__m128i is_space = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
					_mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control));
	return static_cast<unsigned>(_mm_movemask_epi8(is_space));
}
#endif

// Long runs of white space, such as a tail of blank lines, go 16 bytes at a time; the byte
// loop finishes the run.
static unsigned char *skip_space_run(unsigned char *at, const unsigned char *end)
{
#ifdef READER_SSE2
	while (end - at >= 16) {
		unsigned spaces = space_bits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)));
		if (spaces != 0xFFFF)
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

#ifdef READER_SSE2
// The columns of small boards are single digits, each after one byte of white space: up to 8
// of them are read from one 16-byte load. The byte after the last must not be a digit; the
// caller makes sure it is data, not the sentinel. Returns how many numbers were read (0 when
// the bytes do not have that shape or a number lies outside [low, high]).
static std::uint32_t read_single_digits(const unsigned char *at, std::uint32_t wanted,
					std::uint32_t *values, std::uint32_t lowered_by,
					std::uint32_t low, std::uint32_t high)
{
	std::uint32_t taken = wanted < 8 ? wanted : 8;
	__m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
	__m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
	__m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
	unsigned digits = static_cast<unsigned>(_mm_movemask_epi8(is_digit));
	unsigned spaces = space_bits(bytes);
	unsigned pairs = (1u << (2 * taken)) - 1;
	int digit_follows = taken < 8 ? (digits >> (2 * taken) & 1)
				      : static_cast<unsigned>(at[16]) - '0' < 10;
	if ((spaces & pairs) != (0x5555u & pairs) || (digits & pairs) != (0xAAAAu & pairs) ||
	    digit_follows)
		return 0;
	// Lane i of 16 bits holds the digit of byte 2i + 1 in its upper half.
	__m128i value = _mm_srli_epi16(digit, 8);
	__m128i lowest = _mm_set1_epi16(static_cast<short>(low < 10 ? low : 10));
	__m128i highest = _mm_set1_epi16(static_cast<short>(high < 9 ? high : 9));
	__m128i outside = _mm_or_si128(_mm_cmpgt_epi16(lowest, value), _mm_cmpgt_epi16(value, highest));
	if (static_cast<unsigned>(_mm_movemask_epi8(outside)) & pairs)
		return 0;
	std::uint32_t wide[8];
	_mm_storeu_si128(reinterpret_cast<__m128i *>(wide), _mm_unpacklo_epi16(value, _mm_setzero_si128()));
	_mm_storeu_si128(reinterpret_cast<__m128i *>(wide + 4), _mm_unpackhi_epi16(value, _mm_setzero_si128()));
	// One store a value: a wide load of the board soon after gets its data from these.
	for (std::uint32_t number = 0; number < taken; ++number)
		values[number] = wide[number] - lowered_by;
	return taken;
}
#endif

// Only the plain numbers take the loop below: nothing is stored per number but its value. The
// counts live in locals, not in the result, which the stores into `values` could alias: kept
// there, they made a million 8-row boards take twice as long.
number_run read_numbers(number_reader *reader, std::uint32_t *values, std::uint32_t wanted,
			std::uint32_t lowered_by, std::uint32_t low, std::uint32_t high)
{
	number_item stop{item_kind::number, 0, 0, 0, 0};
	std::uint32_t read = 0, outside_index = wanted;
	std::uint64_t outside_offset = 0;
	const unsigned char *at = reader->next;
	for (; read < wanted; ++read) {
#ifdef READER_SSE2
		if (wanted - read >= 2 && reader->end - at > 16) {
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
