// How every writer spells text it did not write itself, or writes into a format: one walk that
// tells UTF-8 characters from stray bytes, and for each format one row of what each kind of
// byte becomes there (the \xHH form, the entities of HTML and XML, the escapes of a JSON
// string). The text goes into a FILE or into a bounded buffer; no escape can hide a control
// byte or turn a line's direction round (U+202E). And the one rule of a file name in a line
// that has no room for it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The formats, each a row of the table in escape.cpp. "Outside printable ASCII" is every byte
// below 0x20 and from 0x7F up.
enum class text_format {
	quoted_bytes, // an item between quotes in a message: " and \ and every byte outside
		      // printable ASCII as \xHH
	file_name,    // a file name: every byte outside printable ASCII as \xHH; the backslash of a
		      // Windows path stays as it is
	c_string,     // the input validators' quote of a line: \" \\ \t \r, every other byte
		      // outside printable ASCII as \xHH
	html,         // explain's page, in an element or a quoted attribute: & < > " ' as entities,
		      // UTF-8 characters as they are, every other byte outside printable ASCII as
		      // the text \xHH
	html_markup,  // the statement page, our own UTF-8 text: & < > " as entities, every other
		      // byte as it is
	ascii_xml,    // the testlib result file, the same in any encoding it is declared in: & < > "
		      // as entities, a character from U+0080 up as &#N; (a stray byte, U+FFFE and
		      // U+FFFF as &#65533;), a control byte as '.'
	utf8_xml,     // Polygon's problem.xml: & < > " as entities, UTF-8 characters as they are; a
		      // stray byte, or a control byte other than tab, line feed and carriage return,
		      // cannot stand
	json_text,    // a JSON string of our own text: \" \\, UTF-8 characters as they are, every
		      // other byte outside printable ASCII as \u00hh
	json_bytes,   // a JSON string of a file's bytes: \" \\, every byte outside printable ASCII
		      // as \u00hh
	utf8_json,    // Polygon's problem-properties.json: \" \\ \n \t \r, another control byte as
		      // \u00HH, UTF-8 characters and 0x7F as they are; a stray byte cannot stand
};

// The most bytes one byte of text can take in any format (&#65533; for a stray byte).
inline constexpr std::size_t MOST_ESCAPED_BYTES = 8;

// How many bytes of a well-formed UTF-8 character start `bytes`, or 0 when none does; with
// `code`, the character's code point is stored there.
std::size_t utf8_character(const unsigned char *bytes, std::size_t length, std::uint32_t *code = nullptr);

// The offset of the first byte of `bytes` that `format` cannot hold, or `length` when it holds
// every one.
std::size_t refused_byte(text_format format, const void *bytes, std::size_t length);

// Writes `length` bytes of `bytes` to `out` in `format`; a byte that cannot stand in it is left
// out, so a writer that must not lose one asks refused_byte() first.
void write_escaped(std::FILE *out, text_format format, const void *bytes, std::size_t length);

inline void write_escaped_text(std::FILE *out, text_format format, const char *text)
{
	write_escaped(out, format, text, std::strlen(text));
}

// Writes `length` bytes of `bytes` in `format` into `out` of `out_bytes` bytes (at least 1),
// always terminated; the text is cut before the first byte's or character's spelling that does
// not fit whole. Returns the length written.
std::size_t escape_into(char *out, std::size_t out_bytes, text_format format, const void *bytes,
			std::size_t length);

// An item's bytes, to stand between quotes: `out` needs room for 4 bytes per byte and 1 more.
inline void escape_bytes(char *out, const unsigned char *bytes, std::size_t length)
{
	escape_into(out, 4 * length + 1, text_format::quoted_bytes, bytes, length);
}

// What stands for the part of a file name left out where a line has no room for it whole: "…"
// (U+2026), which no escaped name holds, since every byte from 0x80 up is escaped there.
inline constexpr char NAME_CUT_MARK[] = "\u2026";

// The file name `name` escaped into `out` of `out_bytes` bytes (at least 1): whole where it fits;
// where it does not, its middle gives way to NAME_CUT_MARK, between whole characters and
// escapes, and its start and its end share the room. Returns the length written.
std::size_t escape_name(char *out, std::size_t out_bytes, const char *name);

// Puts `name`, as escape_name() writes it, into `line` (a text of `line_bytes` bytes at most,
// its NUL included) at offset `at`, before what stands there: that stays whole, and the name takes
// the room left. The one rule of every message that names a file, so that the place and the
// reason are never what a long name crowds out.
void put_name_in_line(char *line, std::size_t line_bytes, std::size_t at, const char *name);

// Room for the escape of any path a system takes (4096 bytes, each as \xHH at most).
inline constexpr std::size_t ESCAPED_NAME_BYTES = 4 * 4096 + 1;

// `name` escaped into `out`, for a line that names the file or quotes an argument; returns `out`.
inline const char *escaped_name(char (&out)[ESCAPED_NAME_BYTES], const char *name)
{
	escape_name(out, sizeof out, name);
	return out;
}
