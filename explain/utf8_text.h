// Telling UTF-8 characters from stray bytes, for the reports that must keep our own text's
// characters (the × sign) and show any other byte above 0x7F as an escape or a reference.
#pragma once

#include <cstddef>
#include <cstdint>

// How many bytes of a well-formed UTF-8 character start `bytes`, or 0 when none does; with
// `code`, the character's code point is stored there.
std::size_t utf8_character(const unsigned char *bytes, std::size_t length, std::uint32_t *code = nullptr);
