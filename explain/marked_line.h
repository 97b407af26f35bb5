// The answer's line round an item, escaped as every quote is, with a mark under the item: what
// the text report and the page show below the sentence that places the item.
#pragma once

#include <cstddef>

#include "item_places.h"

// "..." where the line is cut, 4 bytes an escaped byte, and the terminating NUL.
constexpr std::size_t MARKED_LINE_BYTES = 3 + 4 * LINE_VIEW_BYTES + 3 + 1;

struct marked_line {
	char line[MARKED_LINE_BYTES]; // the line's bytes round the item, escaped, cut with "..."
	char mark[MARKED_LINE_BYTES]; // spaces up to the item, then a '^' under each of its bytes
};

// Fills `out` from a place that locate_item() found; returns 0, leaving it empty, when the
// place is not known or the line is empty. An item of no bytes, where the answer ends, is marked by one '^' after
// the line's last byte.
int mark_item_line(marked_line *out, const item_place *place);
