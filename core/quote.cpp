// How every report writes what came from outside: an item quoted, a file name escaped.
#include "quote.h"

#include <cstdio>
#include <cstring>

#include "utf8_text.h"

namespace {

struct escaped_text {
	char *at;
	char *end;          // room for the terminating NUL is kept before it
	int quote_and_slash; // " and \ are escaped too
};

// Every byte of a piece alike: an escape shows bytes, not characters.
void spell_escaped(void *to, const unsigned char *piece, std::size_t length, std::uint32_t)
{
	static const char hex[] = "0123456789abcdef";
	escaped_text *text = static_cast<escaped_text *>(to);
	for (std::size_t i = 0; i < length; ++i) {
		unsigned char byte = piece[i];
		int plain = byte >= 0x20 && byte < 0x7F && !(text->quote_and_slash && (byte == '"' || byte == '\\'));
		if (text->end - text->at < (plain ? 2 : 5)) {
			text->end = text->at; // full: nothing more, not even a shorter byte after
			return;
		}
		if (plain) {
			*text->at++ = static_cast<char>(byte);
			continue;
		}
		*text->at++ = '\\';
		*text->at++ = 'x';
		*text->at++ = hex[byte >> 4];
		*text->at++ = hex[byte & 15];
	}
}

void escape_into(char *out, std::size_t out_bytes, const unsigned char *bytes, std::size_t length, int quote_and_slash)
{
	escaped_text text{out, out + out_bytes, quote_and_slash};
	spell_text(bytes, length, spell_escaped, &text);
	*text.at = 0;
}

} // namespace

void escape_bytes(char *out, const unsigned char *bytes, std::size_t length)
{
	escape_into(out, 4 * length + 1, bytes, length, 1);
}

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

void escape_name(char *out, std::size_t out_bytes, const char *name)
{
	escape_into(out, out_bytes, reinterpret_cast<const unsigned char *>(name), std::strlen(name), 0);
}
