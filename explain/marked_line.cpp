// The answer's line round an item with a mark under the item.
#include "marked_line.h"

#include <cstring>

#include "escape.h"

// Appends the escaped bytes to `text` at `*used`; returns how many characters they took.
static std::size_t append_escaped(char *text, std::size_t *used, const unsigned char *bytes, std::size_t length)
{
	escape_bytes(text + *used, bytes, length);
	std::size_t added = std::strlen(text + *used);
	*used += added;
	return added;
}

int mark_item_line(marked_line *out, const item_place *place)
{
	out->line[0] = 0;
	out->mark[0] = 0;
	// An empty line, as where an empty answer ends, shows nothing.
	if (!place->known || (place->line_length == 0 && !place->line_cut_before && !place->line_cut_after))
		return 0;
	std::size_t used = 0;
	if (place->line_cut_before) {
		std::memcpy(out->line, "...", 4);
		used = 3;
	}
	const unsigned char *bytes = place->line_text;
	std::size_t item_length = place->text_length;
	if (place->item_in_line + item_length > place->line_length)
		item_length = place->line_length - place->item_in_line;
	append_escaped(out->line, &used, bytes, place->item_in_line);
	std::size_t before = used;
	std::size_t marked = append_escaped(out->line, &used, bytes + place->item_in_line, item_length);
	std::size_t after_item = place->item_in_line + item_length;
	append_escaped(out->line, &used, bytes + after_item, place->line_length - after_item);
	if (place->line_cut_after)
		std::memcpy(out->line + used, "...", 4);

	std::memset(out->mark, ' ', before);
	if (marked == 0)
		marked = 1;
	std::memset(out->mark + before, '^', marked);
	out->mark[before + marked] = 0;
	return 1;
}
