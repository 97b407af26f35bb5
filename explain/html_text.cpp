// Text into an HTML page, escaped.
#include "html_text.h"

#include <cstring>

#include "utf8_text.h"

void write_html_bytes(std::FILE *out, const char *text, std::size_t length)
{
	static const char hex[] = "0123456789abcdef";
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
	for (std::size_t i = 0; i < length; ++i) {
		unsigned char byte = bytes[i];
		std::size_t character = byte >= 0x80 ? utf8_character(bytes + i, length - i) : 0;
		if (character) {
			std::fwrite(bytes + i, 1, character, out);
			i += character - 1;
			continue;
		}
		switch (byte) {
		case '&':
			std::fputs("&amp;", out);
			break;
		case '<':
			std::fputs("&lt;", out);
			break;
		case '>':
			std::fputs("&gt;", out);
			break;
		case '"':
			std::fputs("&quot;", out);
			break;
		case '\'':
			std::fputs("&#39;", out);
			break;
		default:
			if (byte < 0x20 || byte >= 0x7F)
				std::fprintf(out, "\\x%c%c", hex[byte >> 4], hex[byte & 15]);
			else
				std::fputc(byte, out);
		}
	}
}

void write_html_text(std::FILE *out, const char *text)
{
	write_html_bytes(out, text, std::strlen(text));
}
