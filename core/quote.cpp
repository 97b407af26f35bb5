// How every report quotes an item.
#include "quote.h"

#include <cstdio>
#include <cstring>

void quote_item(char (&out)[QUOTED_ITEM_BYTES], const item_place *place, std::size_t characters)
{
	if (!place->known) {
		std::snprintf(out, sizeof out, "%s", UNQUOTABLE_ITEM);
		return;
	}
	char escaped[ESCAPED_ITEM_BYTES];
	escape_bytes(escaped, place->text, place->text_length);
	std::size_t full = std::strlen(escaped), length = full;
	if (full > characters)
		for (length = 0; length < full;) {
			std::size_t step = escaped[length] == '\\' ? 4 : 1;
			if (length + step + 3 > characters)
				break;
			length += step;
		}
	const char *cut = length < full || place->text_cut ? "..." : "";
	std::snprintf(out, sizeof out, "\"%.*s%s\"", static_cast<int>(length), escaped, cut);
}
