// Telling UTF-8 characters from stray bytes: the one walk under every escaper of the reports,
// each of which keeps our own text's characters (the × sign) or spells them out, and shows any
// other byte above 0x7F as an escape or a reference.
#pragma once

#include <cstddef>
#include <cstdint>

// How many bytes of a well-formed UTF-8 character start `bytes`, or 0 when none does; with
// `code`, the character's code point is stored there.
std::size_t utf8_character(const unsigned char *bytes, std::size_t length, std::uint32_t *code = nullptr);

// Writes one piece of a text in a format's spelling: a piece of `length` 1 is one byte (ASCII,
// or above 0x7F a byte that starts no character), and `code` is that byte; a longer piece is a
// well-formed UTF-8 character from U+0080 up, and `code` its code point.
using text_speller = void (*)(void *to, const unsigned char *piece, std::size_t length, std::uint32_t code);

// Cuts `length` bytes of `bytes` into pieces, in order, and has `spell` write each to `to`.
void spell_text(const unsigned char *bytes, std::size_t length, text_speller spell, void *to);
