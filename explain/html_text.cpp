// Text into an HTML page, escaped.
#include "html_text.h"

#include <cstring>

#include "utf8_text.h"

static void spell_html(void *to, const unsigned char *piece, std::size_t length, std::uint32_t code)
{
	static const char hex[] = "0123456789abcdef";
	std::FILE *out = static_cast<std::FILE *>(to);
	if (length > 1) {
		std::fwrite(piece, 1, length, out);
		return;
	}
	switch (code) {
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
		if (code < 0x20 || code >= 0x7F)
			std::fprintf(out, "\\x%c%c", hex[code >> 4], hex[code & 15]);
		else
			std::fputc(static_cast<int>(code), out);
	}
}

void write_html_bytes(std::FILE *out, const char *text, std::size_t length)
{
	spell_text(reinterpret_cast<const unsigned char *>(text), length, spell_html, out);
}

void write_html_text(std::FILE *out, const char *text)
{
	write_html_bytes(out, text, std::strlen(text));
}
