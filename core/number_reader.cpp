// The number reader: block reads from the stream and the number syntax over them.
#include "number_reader.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "windows_files.h"
#endif

void reader_start(number_reader *reader, std::FILE *stream, int open_error_number)
{
	reader->stream = stream;
	reader->buffer = reader->storage + READER_KEPT_BYTES;
	reader->next = reader->buffer;
	reader->end = reader->buffer;
	reader->buffer[0] = 0;
	reader->buffer_offset = 0;
	reader->data_ended = stream == nullptr;
	reader->read_failed = 0;
	reader->error_number = stream ? 0 : open_error_number;
	reader->watch = nullptr;
}

std::uint64_t reader_over_bytes(number_reader *reader, const unsigned char *bytes, std::size_t length,
				std::uint64_t offset)
{
	reader_start(reader, nullptr, 0);
	const std::size_t room = READER_BUFFER_BYTES + READER_AHEAD_BYTES;
	if (length > room) {
		bytes += length - room;
		offset += length - room;
		length = room;
	}
	std::memcpy(reader->buffer, bytes, length);
	reader->end = reader->buffer + length;
	*reader->end = 0;
	reader->buffer_offset = offset;
	return offset;
}

// A read that gave less than asked for met the end of the data or an error. An error counts
// even where the read gave bytes before it, and the first one is the one told.
static void note_read_error(number_reader *reader)
{
	if (!reader->read_failed && std::ferror(reader->stream)) {
		reader->read_failed = 1;
		// On Windows a range another process locked is a lock violation, which errno calls
		// EACCES.
#ifdef _WIN32
		reader->error_number = windows_errno();
#else
		reader->error_number = errno;
#endif
	}
}

static void note_short_read(number_reader *reader)
{
	reader->data_ended = 1;
	note_read_error(reader);
}

// Returns 0 once the stream has no more data. A read error ends the data like the end of the
// file does: what was read before it still counts. Either way `next` is valid afterwards.
static int refill(number_reader *reader)
{
	// A look ahead may have met the end already: the caller is at the end of the data then.
	if (reader->data_ended) {
		reader->next = reader->end;
		return 0;
	}
	if (reader->watch)
		reader->watch->block_passing(reader->watch, reader);
	reader->buffer_offset += static_cast<std::uint64_t>(reader->end - reader->buffer);
	std::size_t got = std::fread(reader->buffer, 1, READER_BUFFER_BYTES, reader->stream);
	reader->next = reader->buffer;
	reader->end = reader->buffer + got;
	*reader->end = 0;
	if (got == 0) {
		note_short_read(reader);
		return 0;
	}
	if (got < READER_BUFFER_BYTES)
		note_read_error(reader);
	return 1;
}

void read_ahead(number_reader *reader, const unsigned char *from, std::size_t wanted)
{
	if (reader->data_ended || static_cast<std::size_t>(reader->end - from) >= wanted)
		return;
	std::size_t room = static_cast<std::size_t>(reader->buffer + READER_BUFFER_BYTES + READER_AHEAD_ROOM - reader->end);
	std::size_t want = wanted - static_cast<std::size_t>(reader->end - from);
	if (want > room)
		want = room;
	std::size_t got = std::fread(reader->end, 1, want, reader->stream);
	reader->end += got;
	*reader->end = 0;
	if (got < want)
		note_short_read(reader);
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
// a bounds test and refill only when they really reached the end. The loops are aligned: where
// GCC happened to place them, a GiB of white space took 1.4 times as long (docs/performance.md).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("align-loops=32")))
#endif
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
			item.offset = offset_of(reader, reader->end);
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

// Where the first number of a run outside its range starts, and on which side of it it lies.
struct outside_number {
	std::uint64_t offset;
	int below;
};

// Notes that number, and tells the watch while it is still in memory: once a run at most, so
// out of the loop's way, whose registers it would take.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
static void note_outside(number_reader *reader, const number_item &item, std::uint32_t low, outside_number *outside)
{
	outside->offset = item.offset;
	outside->below = number_is_below(item, low);
	if (reader->watch)
		reader->watch->number_outside(reader->watch, reader, item.offset);
}

// Only the plain numbers take the loop below: nothing is stored per number but its value. The
// counts live in locals, not in the result, which the stores into `values` could alias.
number_run read_numbers_in_full(number_reader *reader, std::uint32_t *values, std::uint32_t wanted, run_rule rule)
{
	number_item stop = plain_number(0, 0);
	std::uint32_t read = 0, outside_index = wanted;
	outside_number outside{0, 0};
	const unsigned char *at = reader->next;
	for (; read < wanted; ++read) {
#ifdef READER_SSE2
		// read_numbers() has tried a run of up to 8 from its start already: it fails alike.
		if (wanted - read >= 2 && (read != 0 || wanted > 8) && reader->end - at > 16) {
			std::uint32_t taken = read_single_digits(at, wanted - read, values + read, rule);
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
			values[read] = magnitude - rule.lowered_by;
			if (!number_is_within(plain_number(0, magnitude), rule.low, rule.high) && outside_index == wanted) {
				outside_index = read;
				note_outside(reader, plain_number(offset_of(reader, start), magnitude), rule.low, &outside);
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
		values[read] = wrapped_value(item) - rule.lowered_by;
		if (!number_is_within(item, rule.low, rule.high) && outside_index == wanted) {
			outside_index = read;
			note_outside(reader, item, rule.low, &outside);
		}
	}
	reader->next = const_cast<unsigned char *>(at);
	return {read, stop, outside_index == wanted ? read : outside_index, outside.offset, outside.below};
}
