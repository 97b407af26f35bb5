// How every report quotes an item of a file: its bytes escaped (escape.h), with the one rule of
// its cut.
#pragma once

#include <cstddef>

#include "escape.h"
#include "item_places.h"

constexpr std::size_t ESCAPED_ITEM_BYTES = 4 * ITEM_TEXT_BYTES + 1;

// The item escaped, between quotes, with ... before the closing quote where it was cut.
constexpr std::size_t QUOTED_ITEM_BYTES = ESCAPED_ITEM_BYTES + 5;
constexpr std::size_t WHOLE_QUOTE = QUOTED_ITEM_BYTES;

// What a message says in place of an item that can be neither quoted nor placed: one that began
// further back in a pipe than its reader keeps.
inline constexpr char UNQUOTABLE_ITEM[] =
	"(an item that can be neither quoted nor placed: it began further back than a pipe's reader keeps)";
static_assert(sizeof UNQUOTABLE_ITEM <= QUOTED_ITEM_BYTES);

// Writes the quote of the item at `place` into `out`: its escaped text, cut where the reader
// cut the item, or where it would be longer than `characters` (cut then before whole escapes,
// to leave room for the ...), as in "+5", "1\x00..." or "abc..."; for an item whose place
// could not be had, the words of UNQUOTABLE_ITEM.
void quote_item(char (&out)[QUOTED_ITEM_BYTES], const item_place *place, std::size_t characters = WHOLE_QUOTE);
