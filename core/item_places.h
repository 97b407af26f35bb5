// Where the items of a stream stand, and their bytes and lines: the layer that the programs
// that quote or place items put on top of a number reader. Every place is taken from the stream
// already open: read again from where the reader started where the stream can seek, else from
// what this layer kept as the reader read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "number_reader.h"

constexpr std::size_t ITEM_TEXT_BYTES = 40;
// The bytes of an item's line shown round it: at most this many before the item and after its start.
constexpr std::size_t LINE_BYTES_BEFORE = 24;
constexpr std::size_t LINE_BYTES_FROM_ITEM = ITEM_TEXT_BYTES + 24;
constexpr std::size_t LINE_VIEW_BYTES = LINE_BYTES_BEFORE + LINE_BYTES_FROM_ITEM;
static_assert(LINE_BYTES_FROM_ITEM + 1 <= READER_AHEAD_BYTES, "the reader reads ahead what a line's view needs");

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

// The places of one reader's items. A stream that can seek is placed by reading it again from
// `start`. Any other keeps, as it is read, the count of line feeds before the block and the
// block's last READER_KEPT_BYTES bytes, and the place of the first number of a run outside its
// range, through the reader's watch.
struct item_places {
	reader_watch watch;
	number_reader *reader;
	int seekable;
	std::fpos_t start;
	std::uint64_t lines_before;     // line feeds before the reader's buffer[0]
	std::size_t kept_bytes;         // bytes of the stream kept before buffer[0]
	std::uint64_t kept_line_start;  // offset after the last line feed before the kept bytes
	int noted;                      // `noted_place` holds the item at `noted_offset`
	std::uint64_t noted_offset;
	item_place noted_place;
	unsigned char block[1 << 16];   // the blocks of a file read again
};

// Starts placing the items of `reader`, right after reader_start(), before anything is read.
void places_start(item_places *places, number_reader *reader);

// Where the item at the stream offset `offset` of what the reader has read stands, and its bytes
// and line: read again from where the reader started, on the same stream, where it can seek (the
// reading then goes on where it stood); otherwise from what was kept as it read, which holds the
// item at hand, the last block and the one noted number. `place->known` is 0 where neither has
// it. The path is never opened again.
void locate_item(item_places *places, std::uint64_t offset, item_place *place);

// The first of the bytes the reader and this layer hold in memory: the kept bytes, then the block.
const unsigned char *first_byte_in_memory(const item_places *places);
