// Telling UTF-8 characters from stray bytes.
#include "utf8_text.h"

std::size_t utf8_character(const unsigned char *bytes, std::size_t length, std::uint32_t *code)
{
	unsigned char lead = bytes[0];
	std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
			 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
	if (size == 0 || size > length)
		return 0;
	std::uint32_t point = lead & (0x7Fu >> size);
	for (std::size_t i = 1; i < size; ++i) {
		if ((bytes[i] & 0xC0) != 0x80)
			return 0;
		point = point << 6 | (bytes[i] & 0x3Fu);
	}
	// No overlong forms, no surrogates, nothing above U+10FFFF.
	unsigned char second = bytes[1];
	if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
	    (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
		return 0;
	if (code)
		*code = point;
	return size;
}

void spell_text(const unsigned char *bytes, std::size_t length, text_speller spell, void *to)
{
	for (std::size_t i = 0; i < length;) {
		std::uint32_t code = bytes[i];
		std::size_t size = code >= 0x80 ? utf8_character(bytes + i, length - i, &code) : 0;
		if (size == 0) {
			code = bytes[i];
			size = 1;
		}
		spell(to, bytes + i, size, code);
		i += size;
	}
}
