// The places of a reader's items, taken from the stream already open.
#include "item_places.h"

#include <cstddef>
#include <cstring>

#include <sys/stat.h>
#include <sys/types.h>

#include "reader_sse2.h"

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

const unsigned char *first_byte_in_memory(const item_places *places)
{
	return places->reader->buffer - places->kept_bytes;
}

// The line feeds in [at, end). With SSE2 64 bytes a step, each byte position's count kept in a
// lane of its own for at most 63 steps, so that a pipe is read nearly as fast as a file.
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
static void pass_block(reader_watch *watch, number_reader *reader)
{
	item_places *places = reinterpret_cast<item_places *>(watch);
	const unsigned char *kept_start = first_byte_in_memory(places);
	places->lines_before += count_line_feeds(reader->buffer, reader->end);
	std::size_t held = static_cast<std::size_t>(reader->end - kept_start);
	std::size_t kept = held < READER_KEPT_BYTES ? held : READER_KEPT_BYTES;
	const unsigned char *tail = reader->end - kept;
	if (const unsigned char *line_start = after_last_line_feed(kept_start, tail))
		places->kept_line_start = offset_of(reader, line_start);
	std::memmove(reader->buffer - kept, tail, kept);
	places->kept_bytes = kept;
}

static void note_number(reader_watch *watch, number_reader *reader, std::uint64_t offset);

void places_start(item_places *places, number_reader *reader)
{
	places->reader = reader;
	std::FILE *stream = reader->stream;
	// A file read from where it stood is read again from there; any other stream keeps what
	// placing its items takes as it is read.
	places->seekable = stream && is_regular_file(stream) && std::fgetpos(stream, &places->start) == 0;
	places->lines_before = 0;
	places->kept_bytes = 0;
	places->kept_line_start = 0;
	places->noted = 0;
	places->watch = {pass_block, note_number};
	reader->watch = places->seekable ? nullptr : &places->watch;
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
static void place_from_memory(item_places *places, std::uint64_t offset, item_place *place)
{
	*place = item_place{};
	number_reader *reader = places->reader;
	const unsigned char *kept_start = first_byte_in_memory(places);
	const std::uint64_t kept_offset = offset_of(reader, kept_start);
	if (offset < kept_offset || offset > offset_of(reader, reader->end))
		return;
	const unsigned char *item = kept_start + (offset - kept_offset);
	read_ahead(reader, item, LINE_BYTES_FROM_ITEM + 1);

	std::uint64_t lines = places->lines_before;
	for (const unsigned char *at = item; at < reader->buffer; ++at)
		lines -= *at == '\n';
	for (const unsigned char *at = reader->buffer; at < item; ++at)
		lines += *at == '\n';
	const unsigned char *line_start = item;
	while (line_start > kept_start && line_start[-1] != '\n')
		--line_start;
	// No line feed in memory before the item: its line starts where the last one before that ended.
	const std::uint64_t line_offset = line_start > kept_start ? offset_of(reader, line_start) : places->kept_line_start;
	place->line = lines + 1;
	place->column = offset - line_offset + 1;
	view_item(place, line_start, item, reader->end, offset_of(reader, line_start) == line_offset, !reader->data_ended);
}

// For a stream that cannot seek: the place of the number at `offset` kept while it is still in
// memory, for a message once the reading has gone on past it.
static void note_number(reader_watch *watch, number_reader *, std::uint64_t offset)
{
	item_places *places = reinterpret_cast<item_places *>(watch);
	places->noted = 1;
	places->noted_offset = offset;
	place_from_memory(places, offset, &places->noted_place);
}

// A stream that can seek, read again from where the reader started and then left where it
// stood. Its lines are counted in blocks, as a pipe's are: an item may stand after a GiB of
// white space. The bytes round the item are read into a window of their own.
static void place_by_reading_again(item_places *places, std::uint64_t offset, item_place *place)
{
	unsigned char *block = places->block;
	const std::size_t block_bytes = sizeof places->block;
	std::fpos_t resume;
	std::FILE *stream = places->reader->stream;
	if (std::fgetpos(stream, &resume) != 0 || std::fsetpos(stream, &places->start) != 0)
		return;
	const std::uint64_t window_offset = offset > LINE_BYTES_BEFORE ? offset - LINE_BYTES_BEFORE : 0;
	std::uint64_t lines = 0, line_offset = 0, read = 0;
	while (read < window_offset) {
		std::uint64_t left = window_offset - read;
		std::size_t want = left < block_bytes ? static_cast<std::size_t>(left) : block_bytes;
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

void locate_item(item_places *places, std::uint64_t offset, item_place *place)
{
	*place = item_place{};
	if (places->seekable)
		place_by_reading_again(places, offset, place);
	else if (places->noted && places->noted_offset == offset)
		*place = places->noted_place;
	else
		place_from_memory(places, offset, place);
}

