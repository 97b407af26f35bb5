// The number reader: block reads from the stream, the number syntax over them, and the place
// of an item read, taken from the stream already open.
#include "number_reader.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
static int is_regular_file(std::FILE *stream)
{
	struct _stat64 status;
	return _fstat64(_fileno(stream), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}
#else
static int is_regular_file(std::FILE *stream)
{
	struct stat status;
	return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}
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
	// A file read from where it stood is read again from there.
	reader->seekable = stream && is_regular_file(stream) && std::fgetpos(stream, &reader->start) == 0;
	reader->keeps_places = !reader->seekable;
	reader->lines_before = 0;
	reader->kept_bytes = 0;
	reader->kept_line_start = 0;
	reader->noted = 0;
}

// The line feeds in [at, end). With SSE2 64 bytes a step, each byte position's count kept in a
// lane of its own for at most 63 steps: a pipe's block then costs 0.35 instructions a byte more
// than a file's, against 2.3 for the byte loop.
static std::uint64_t count_line_feeds(const unsigned char *at, const unsigned char *end)
{
	std::uint64_t lines = 0;
#ifdef READER_SSE2
	const __m128i line_feed = _mm_set1_epi8('\n');
	auto line_feeds_at = [&line_feed](const unsigned char *bytes) {
		return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes)), line_feed);
	};
	while (end - at >= 64) {
		__m128i counts = _mm_setzero_si128();
		for (int step = 0; step < 63 && end - at >= 64; ++step, at += 64) {
			counts = _mm_sub_epi8(counts, line_feeds_at(at));
			counts = _mm_sub_epi8(counts, line_feeds_at(at + 16));
			counts = _mm_sub_epi8(counts, line_feeds_at(at + 32));
			counts = _mm_sub_epi8(counts, line_feeds_at(at + 48));
		}
		__m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
		lines += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
			 static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
	}
#endif
	for (; at < end; ++at)
		lines += *at == '\n';
	return lines;
}

// The byte after the last line feed in [from, to), or null when there is none; a line of
// megabytes goes 64 bytes a step.
static const unsigned char *after_last_line_feed(const unsigned char *from, const unsigned char *to)
{
#ifdef READER_SSE2
	const __m128i line_feed = _mm_set1_epi8('\n');
	auto line_feeds_at = [&line_feed](const unsigned char *bytes) {
		return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes)), line_feed);
	};
	while (to - from >= 64) {
		__m128i any = _mm_or_si128(_mm_or_si128(line_feeds_at(to - 64), line_feeds_at(to - 48)),
					   _mm_or_si128(line_feeds_at(to - 32), line_feeds_at(to - 16)));
		if (_mm_movemask_epi8(any))
			break;
		to -= 64;
	}
#endif
	for (; to > from; --to)
		if (to[-1] == '\n')
			return to;
	return nullptr;
}

// Before a block that cannot be read again is replaced: its line feeds counted and its last bytes
// moved in front of the next one.
static void pass_block(number_reader *reader)
{
	const unsigned char *kept_start = reader->buffer - reader->kept_bytes;
	reader->lines_before += count_line_feeds(reader->buffer, reader->end);
	std::size_t held = static_cast<std::size_t>(reader->end - kept_start);
	std::size_t kept = held < READER_KEPT_BYTES ? held : READER_KEPT_BYTES;
	const unsigned char *tail = reader->end - kept;
	if (const unsigned char *line_start = after_last_line_feed(kept_start, tail))
		reader->kept_line_start = offset_of(reader, line_start);
	std::memmove(reader->buffer - kept, tail, kept);
	reader->kept_bytes = kept;
}

// A read that gave less than asked for: the end of the data, or an error.
static void note_short_read(number_reader *reader)
{
	reader->data_ended = 1;
	reader->read_failed = std::ferror(reader->stream) != 0;
	if (reader->read_failed)
		reader->error_number = errno;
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
	if (reader->keeps_places)
		pass_block(reader);
	reader->buffer_offset += static_cast<std::uint64_t>(reader->end - reader->buffer);
	std::size_t got = std::fread(reader->buffer, 1, READER_BUFFER_BYTES, reader->stream);
	reader->next = reader->buffer;
	reader->end = reader->buffer + got;
	*reader->end = 0;
	if (got == 0) {
		note_short_read(reader);
		return 0;
	}
	return 1;
}

// Makes the bytes from `from` on, up to `wanted` of them, be in memory where the stream has
// them: what the block lacks is read onto its end, into the room kept there.
static void read_ahead(number_reader *reader, const unsigned char *from, std::size_t wanted)
{
	if (reader->data_ended || static_cast<std::size_t>(reader->end - from) >= wanted)
		return;
	std::size_t room = static_cast<std::size_t>(reader->storage + sizeof reader->storage - 1 - reader->end);
	std::size_t want = wanted - static_cast<std::size_t>(reader->end - from);
	if (want > room)
		want = room;
	std::size_t got = std::fread(reader->end, 1, want, reader->stream);
	reader->end += got;
	*reader->end = 0;
	if (got < want)
		note_short_read(reader);
}

// Fills the item's text and its line round it from the bytes [from, to), which hold the item at
// `item`: `from` is where its line starts or, when `line_starts_at_from` is 0, as far back as is
// known; `more_after` says whether the stream may go on after `to`. Marks the place known.
static void view_item(item_place *place, const unsigned char *from, const unsigned char *item, const unsigned char *to,
	       int line_starts_at_from, int more_after)
{
	place->known = 1;
	std::size_t before = static_cast<std::size_t>(item - from);
	if (before > LINE_BYTES_BEFORE)
		before = LINE_BYTES_BEFORE;
	const unsigned char *view_start = item - before;
	place->line_cut_before = view_start > from || !line_starts_at_from;
	const unsigned char *view_end = item;
	while (view_end < to && *view_end != '\n' && static_cast<std::size_t>(view_end - item) < LINE_BYTES_FROM_ITEM)
		++view_end;
	place->line_cut_after = view_end < to ? *view_end != '\n' : more_after;
	place->line_length = static_cast<std::size_t>(view_end - view_start);
	std::memcpy(place->line_text, view_start, place->line_length);
	place->item_in_line = before;

	const unsigned char *text_end = item;
	while (text_end < to && !is_number_space(*text_end) && static_cast<std::size_t>(text_end - item) < ITEM_TEXT_BYTES)
		++text_end;
	place->text_length = static_cast<std::size_t>(text_end - item);
	std::memcpy(place->text, item, place->text_length);
	place->text_cut = text_end < to ? !is_number_space(*text_end) : more_after;
}

// The place of the item at `offset` from what the reader holds in memory, with the bytes after
// it read ahead where the block ends too soon. Known only when the item starts in memory.
static void place_from_memory(number_reader *reader, std::uint64_t offset, item_place *place)
{
	*place = item_place{};
	const unsigned char *kept_start = reader->buffer - reader->kept_bytes;
	const std::uint64_t kept_offset = offset_of(reader, kept_start);
	if (offset < kept_offset || offset > offset_of(reader, reader->end))
		return;
	const unsigned char *item = kept_start + (offset - kept_offset);
	read_ahead(reader, item, LINE_BYTES_FROM_ITEM + 1);

	std::uint64_t lines = reader->lines_before;
	for (const unsigned char *at = item; at < reader->buffer; ++at)
		lines -= *at == '\n';
	for (const unsigned char *at = reader->buffer; at < item; ++at)
		lines += *at == '\n';
	const unsigned char *line_start = item;
	while (line_start > kept_start && line_start[-1] != '\n')
		--line_start;
	// No line feed in memory before the item: its line starts where the last one before that ended.
	const std::uint64_t line_offset = line_start > kept_start ? offset_of(reader, line_start) : reader->kept_line_start;
	place->line = lines + 1;
	place->column = offset - line_offset + 1;
	view_item(place, line_start, item, reader->end, offset_of(reader, line_start) == line_offset, !reader->data_ended);
}

void note_item(number_reader *reader, std::uint64_t offset)
{
	reader->noted = 1;
	reader->noted_offset = offset;
	place_from_memory(reader, offset, &reader->noted_place);
}

// A stream that can seek, read again from where the reader started and then left where it
// stood. Its lines are counted in blocks, as a pipe's are: an item may stand after a GiB of
// white space. The bytes round the item are read into a window of their own.
static void place_by_reading_again(number_reader *reader, std::uint64_t offset, item_place *place)
{
	static unsigned char block[1 << 16];
	std::fpos_t resume;
	std::FILE *stream = reader->stream;
	if (std::fgetpos(stream, &resume) != 0 || std::fsetpos(stream, &reader->start) != 0)
		return;
	const std::uint64_t window_offset = offset > LINE_BYTES_BEFORE ? offset - LINE_BYTES_BEFORE : 0;
	std::uint64_t lines = 0, line_offset = 0, read = 0;
	while (read < window_offset) {
		std::uint64_t left = window_offset - read;
		std::size_t want = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
		std::size_t got = std::fread(block, 1, want, stream);
		if (got == 0)
			break;
		lines += count_line_feeds(block, block + got);
		if (const unsigned char *line_start = after_last_line_feed(block, block + got))
			line_offset = read + static_cast<std::uint64_t>(line_start - block);
		read += got;
	}
	unsigned char window[LINE_VIEW_BYTES + 1];
	const std::size_t before = static_cast<std::size_t>(offset - window_offset);
	std::size_t got = read == window_offset ? std::fread(window, 1, sizeof window, stream) : 0;
	if (read == window_offset && got >= before) {
		const unsigned char *item = window + before, *line_start = window;
		for (const unsigned char *at = window; at < item; ++at)
			if (*at == '\n') {
				++lines;
				line_start = at + 1;
			}
		if (line_start > window)
			line_offset = window_offset + static_cast<std::uint64_t>(line_start - window);
		place->line = lines + 1;
		place->column = offset - line_offset + 1;
		view_item(place, line_start, item, window + got,
			  window_offset + static_cast<std::uint64_t>(line_start - window) == line_offset,
			  got == sizeof window);
	}
	std::clearerr(stream);
	std::fsetpos(stream, &resume);
}

void locate_item(number_reader *reader, std::uint64_t offset, item_place *place)
{
	*place = item_place{};
	if (reader->seekable)
		place_by_reading_again(reader, offset, place);
	else if (reader->noted && reader->noted_offset == offset)
		*place = reader->noted_place;
	else
		place_from_memory(reader, offset, place);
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
// a bounds test and refill only when they really reached the end. GCC places the white-space
// loop wherever the code before it ends; in one such place (a change of the reader's size
// elsewhere moved it there) a GiB of white space took 1.4 times as long. With its loops
// aligned it takes the time it took before (user time 77 ms against 88 ms unaligned and 83 ms
// before the change, medians of 15 alternating runs).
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
				if (reader->keeps_places)
					note_item(reader, outside_offset);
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
			if (reader->keeps_places)
				note_item(reader, outside_offset);
		}
	}
	reader->next = const_cast<unsigned char *>(at);
	return {read, stop, outside_index == wanted ? read : outside_index, outside_offset};
}
