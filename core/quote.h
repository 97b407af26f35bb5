// How every report writes what came from outside: an item of a file quoted, with the one rule
// of its cut, and a file name escaped. Both show each byte outside printable ASCII as \xHH, so
// neither can hide a control byte or turn a line's direction round (U+202E).
#pragma once

#include <cstddef>

#include "item_places.h"

// Copies `length` bytes into `out` as text, always terminated, each byte outside printable
// ASCII escaped as \xHH. The quote and the backslash are escaped too, so the text can stand
// between quotes. `out` needs room for 4 bytes per byte and 1 more.
void escape_bytes(char *out, const unsigned char *bytes, std::size_t length);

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

// Copies the file name `name` into `out` of `out_bytes` bytes, always terminated, each byte
// outside printable ASCII escaped as \xHH; the backslash of a Windows path stays as it is. A
// name too long for `out` is cut before the escape that does not fit.
void escape_name(char *out, std::size_t out_bytes, const char *name);
