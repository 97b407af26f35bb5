// Spelling text in each format: what every kind of byte becomes, the walk that tells UTF-8
// characters from stray bytes, the bytes a format refuses, and the cut of a bounded buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "escape.h"

namespace {

std::string escaped(text_format format, const std::string &text)
{
	std::vector<char> out(MOST_ESCAPED_BYTES * text.size() + 1);
	std::size_t length = escape_into(out.data(), out.size(), format, text.data(), text.size());
	EXPECT_EQ(length, std::string(out.data()).size());
	return std::string(out.data(), length);
}

// The page's spelling of the first `length` bytes at `bytes`, whatever follows them in memory.
std::string escape_into_string(const std::string &text, const char *bytes)
{
	std::FILE *file = std::tmpfile();
	write_escaped(file, text_format::html, bytes, text.size());
	std::string out(static_cast<std::size_t>(std::ftell(file)), '\0');
	std::rewind(file);
	EXPECT_EQ(std::fread(out.data(), 1, out.size(), file), out.size());
	std::fclose(file);
	return out;
}

std::string written(text_format format, const std::string &text)
{
	std::FILE *file = std::tmpfile();
	write_escaped(file, format, text.data(), text.size());
	std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
	std::rewind(file);
	EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
	std::fclose(file);
	return bytes;
}

// One byte of each kind: printable, markup, quote, apostrophe, backslash, the three line
// controls, two other controls, 0x7F, a character and a stray byte.
const std::string every_kind = "a&<>\"'\\\t\n\r\x01\x1f\x7f\u00d7\xff";

struct format_case {
	const char *what;
	text_format format;
	std::string text;
	std::string expected;
	std::size_t refused; // offset of the first byte the format cannot hold, or the text's length
};

TEST(escape, spells_each_kind_of_byte_as_its_format_says)
{
	const std::size_t all = every_kind.size();
	const format_case cases[] = {
		{"a quoted item", text_format::quoted_bytes, every_kind,
		 "a&<>\\x22'\\x5c\\x09\\x0a\\x0d\\x01\\x1f\\x7f\\xc3\\x97\\xff", all},
		{"a file name", text_format::file_name, every_kind, "a&<>\"'\\\\x09\\x0a\\x0d\\x01\\x1f\\x7f\\xc3\\x97\\xff", all},
		{"a validator's quote", text_format::c_string, every_kind,
		 "a&<>\\\"'\\\\\\t\\n\\r\\x01\\x1f\\x7f\\xc3\\x97\\xff", all},
		{"explain's page", text_format::html, every_kind,
		 "a&amp;&lt;&gt;&quot;&#39;\\\\x09\\x0a\\x0d\\x01\\x1f\\x7f\u00d7\\xff", all},
		{"the statement page", text_format::html_markup, every_kind,
		 "a&amp;&lt;&gt;&quot;'\\\t\n\r\x01\x1f\x7f\u00d7\xff", all},
		{"the testlib result file", text_format::ascii_xml, every_kind, "a&amp;&lt;&gt;&quot;'\\.....\x7f&#215;&#65533;", all},
		{"problem.xml, its refused bytes left out", text_format::utf8_xml, every_kind,
		 "a&amp;&lt;&gt;&quot;'\\\t\n\r\x7f\u00d7", 10},
		{"a JSON string of our text", text_format::json_text, every_kind,
		 "a&<>\\\"'\\\\\\u0009\\u000a\\u000d\\u0001\\u001f\\u007f\u00d7\\u00ff", all},
		{"a JSON string of a file's bytes", text_format::json_bytes, every_kind,
		 "a&<>\\\"'\\\\\\u0009\\u000a\\u000d\\u0001\\u001f\\u007f\\u00c3\\u0097\\u00ff", all},
		{"problem-properties.json, its refused byte left out", text_format::utf8_json, every_kind,
		 "a&<>\\\"'\\\\\\t\\n\\r\\u0001\\u001F\x7f\u00d7", 15},
		// The walk: a character whole, however long; a byte that starts none, a cut character,
		// an overlong form and a surrogate each byte alone.
		{"characters whole, stray bytes alone", text_format::html,
		 "a\u00d7\xff\xe2\x82" "b\U0001F451\xed\xa0\x80\xc0\xaf", "a\u00d7\\xff\\xe2\\x82b\U0001F451\\xed\\xa0\\x80\\xc0\\xaf",
		 16},
		{"a reference to each character, none to a byte", text_format::ascii_xml,
		 "\U0001F451\xe2\x82\xef\xbf\xbe\xef\xbf\xbd", "&#128081;&#65533;&#65533;&#65533;&#65533;", 12},
		{"problem.xml refuses a stray byte after a character", text_format::utf8_xml, "\u00d7\xff", "\u00d7", 2},
		{"problem-properties.json refuses a cut character", text_format::utf8_json, "ab\xe2\x82", "ab", 2},
	};
	for (const auto &c : cases) {
		EXPECT_EQ(escaped(c.format, c.text), c.expected) << c.what;
		EXPECT_EQ(written(c.format, c.text), c.expected) << c.what;
		EXPECT_EQ(refused_byte(c.format, c.text.data(), c.text.size()), c.refused) << c.what;
	}
}

// The edges of well-formed UTF-8: the first and last lead byte of each length, the overlong
// forms, the surrogates and the end of Unicode, a sequence cut short by the end of the text or by
// a byte that does not continue it. A character stands as it is in the page; anything else is a
// stray byte there, shown as \xHH.
TEST(escape, utf8_characters_at_every_edge)
{
	struct {
		const char *what;
		std::string bytes;
		std::size_t size; // of the character that starts them, 0 for none
		std::uint32_t code;
	} cases[] = {
		{"an overlong 2-byte form", "\xc1\xbf", 0, 0},
		{"the first 2-byte character", "\xc2\x80", 2, 0x80},
		{"the next lead", "\xc3\x97", 2, 0xd7},
		{"the last 2-byte character", "\xdf\xbf", 2, 0x7ff},
		{"an overlong 3-byte form", "\xe0\x9f\xbf", 0, 0},
		{"the first 3-byte character", "\xe0\xa0\x80", 3, 0x800},
		{"after the first 3-byte lead", "\xe1\x80\x80", 3, 0x1000},
		{"the last before the surrogates", "\xed\x9f\xbf", 3, 0xd7ff},
		{"a surrogate", "\xed\xa0\x80", 0, 0},
		{"the last 3-byte character", "\xef\xbf\xbf", 3, 0xffff},
		{"an overlong 4-byte form", "\xf0\x8f\xbf\xbf", 0, 0},
		{"the first 4-byte character", "\xf0\x90\x80\x80", 4, 0x10000},
		{"a 4-byte character after the first lead", "\xf1\x80\x80\x80", 4, 0x40000},
		{"the last character", "\xf4\x8f\xbf\xbf", 4, 0x10ffff},
		{"above the last character", "\xf4\x90\x80\x80", 0, 0},
		{"a lead beyond the last", "\xf5\x80\x80\x80", 0, 0},
		{"a continuation byte alone", "\x80\x80", 0, 0},
		{"a lead before a byte that does not continue it", "\xc2\x41", 0, 0},
		{"a sequence broken by another lead", "\xe2\x82\xc2", 0, 0},
		{"the last byte missing", "\xe2\x82", 0, 0},
	};
	for (const auto &c : cases) {
		std::uint32_t code = 0;
		const auto *bytes = reinterpret_cast<const unsigned char *>(c.bytes.data());
		EXPECT_EQ(utf8_character(bytes, c.bytes.size(), &code), c.size) << c.what;
		if (c.size) {
			EXPECT_EQ(code, c.code) << c.what;
		}
		std::string stray;
		for (unsigned char byte : c.bytes) {
			static const char hex[] = "0123456789abcdef";
			stray += byte < 0x80 ? std::string(1, static_cast<char>(byte))
					     : std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
		}
		const std::string expected = c.size == c.bytes.size() ? c.bytes : stray;
		EXPECT_EQ(written(text_format::html, c.bytes), expected) << c.what;
		// The same after a byte, where the walk asks of the rest of the text only.
		EXPECT_EQ(written(text_format::html, "x" + c.bytes), "x" + expected) << c.what;
	}
	// A character cut by the end of the text, though its last byte follows in memory.
	const std::string euro = "x\xe2\x82\xac";
	EXPECT_EQ(escape_into_string(euro.substr(0, 3), euro.data()), "x\\xe2\\x82");
}

TEST(escape, a_bounded_buffer_is_cut_before_the_spelling_that_does_not_fit)
{
	struct {
		const char *what;
		text_format format;
		std::string text;
		std::size_t room;
		std::string expected;
	} cases[] = {
		{"a file name as it is", text_format::file_name, "QUEENS.IN", 64, "QUEENS.IN"},
		{"a Windows path", text_format::file_name, "C:\\tests\\\"1\".in", 64, "C:\\tests\\\"1\".in"},
		{"a right-to-left override", text_format::file_name, "a\u202eb", 64, "a\\xe2\\x80\\xaeb"},
		{"a control byte", text_format::file_name, "a\nb\x7f", 64, "a\\x0ab\\x7f"},
		{"cut before the escape that does not fit", text_format::file_name, "ab\xff", 6, "ab"},
		{"cut after the last plain byte that fits", text_format::file_name, "abcdef", 4, "abc"},
		{"nothing after the cut, not even a shorter spelling", text_format::file_name, "a\xff" "b", 5, "a"},
		{"an escaped character cut between its bytes", text_format::quoted_bytes, "\u00d7", 6, "\\xc3"},
		{"a character kept whole or not at all", text_format::html, "ab\u00d7", 4, "ab"},
		{"an entity whole or not at all", text_format::html, "a&", 6, "a"},
		{"room for the terminator alone", text_format::html, "a", 1, ""},
	};
	for (const auto &c : cases) {
		std::vector<char> out(c.room, '#');
		std::size_t length = escape_into(out.data(), out.size(), c.format, c.text.data(), c.text.size());
		EXPECT_EQ(std::string(out.data()), c.expected) << c.what;
		EXPECT_EQ(length, c.expected.size()) << c.what;
	}
}

TEST(escape, escape_bytes_and_escape_name_are_the_quote_and_the_name)
{
	char out[4 * 3 + 1];
	const unsigned char item[] = {'"', 'x', 0xff};
	escape_bytes(out, item, sizeof item);
	EXPECT_STREQ(out, "\\x22x\\xff");
	char name[10];
	escape_name(name, sizeof name, "a\\b\x01" "cdef");
	EXPECT_STREQ(name, "a\\b\u2026def");
}

// A name too long for its room gives way in its middle: its start takes up to half of what the
// mark leaves, its end the rest, each of whole characters and escapes; a line keeps what follows
// the name whole.
TEST(escape, a_name_too_long_gives_way_in_its_middle_between_whole_pieces)
{
	const std::string mark = NAME_CUT_MARK;
	struct {
		const char *what;
		std::string name;
		std::size_t room; // with the terminator
		std::string expected;
	} cases[] = {
		{"whole where it fits", "abcdefgh", 9, "abcdefgh"},
		{"one byte over", "abcdefghi", 9, "ab" + mark + "ghi"},
		{"an odd room: the end takes the byte over", "abcdefghijk", 11, "abc" + mark + "hijk"},
		{"escapes whole", "\x01\x02\x03\x04\x05", 16, "\\x01" + mark + "\\x04\\x05"},
		{"a UTF-8 character's escape whole", "\u00e9\u00e9\u00e9", 24, "\\xc3\\xa9" + mark + "\\xc3\\xa9"},
		{"a stray byte is a piece of its own", "\xc3z\xa9\xa9", 13, "\\xc3" + mark + "\\xa9"},
		{"no room for a piece at the start", "\u00e9abc", 8, mark + "abc"},
		{"room for the mark alone", "abcdef", 4, mark},
		{"no room for the mark", "abcdef", 3, ""},
	};
	for (const auto &c : cases) {
		std::vector<char> out(c.room, '#');
		EXPECT_EQ(escape_name(out.data(), out.size(), c.name.c_str()), c.expected.size()) << c.what;
		EXPECT_EQ(std::string(out.data()), c.expected) << c.what;
	}

	char line[24] = "a: the reason";
	put_name_in_line(line, sizeof line, 1, "tests/QUEENS.IN");
	EXPECT_STREQ(line, ("ates" + mark + "S.IN: the reason").c_str());
	char fits[24] = ": why";
	put_name_in_line(fits, sizeof fits, 0, "QUEENS.IN");
	EXPECT_STREQ(fits, "QUEENS.IN: why");
}

// Names of every kind of piece, in every room from none to more than enough: what is written is
// the whole name where it fits, else the escapes of a start and of an end of the name, each cut
// between pieces, around the mark, the start in half the room, and no piece more would fit.
TEST(escape, a_name_given_way_keeps_an_escaped_start_and_end_of_whole_pieces)
{
	const std::string pieces[] = {"a", "/", "\x01", "\u00e9", "\u20ac", "\U0001d11e", "\xff", "\xc3"};
	const std::string mark = NAME_CUT_MARK;
	unsigned seed = 12345;
	for (int round = 0; round < 300; ++round) {
		std::vector<std::string> name_pieces;
		std::string name;
		for (int count = static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % 24; count > 0; --count) {
			name_pieces.push_back(pieces[((seed = seed * 1103515245 + 12345) >> 16) % std::size(pieces)]);
			name += name_pieces.back();
		}
		// The escapes of each start and each end of whole pieces.
		std::vector<std::string> starts{""}, ends{""};
		for (std::size_t i = 0; i < name_pieces.size(); ++i) {
			starts.push_back(starts.back() + escaped(text_format::file_name, name_pieces[i]));
			ends.push_back(escaped(text_format::file_name, name_pieces[name_pieces.size() - 1 - i]) + ends.back());
		}
		const std::string whole = starts.back();
		for (std::size_t room = 1; room <= whole.size() + 2; ++room) {
			SCOPED_TRACE(whole + " in " + std::to_string(room));
			std::vector<char> out(room);
			const std::string written(out.data(), escape_name(out.data(), room, name.c_str()));
			ASSERT_LT(written.size(), room);
			if (whole.size() < room) {
				EXPECT_EQ(written, whole);
				continue;
			}
			if (room <= mark.size()) {
				EXPECT_EQ(written, "");
				continue;
			}
			const std::size_t at = written.find(mark);
			ASSERT_NE(at, std::string::npos);
			const std::string start = written.substr(0, at), end = written.substr(at + mark.size());
			const auto start_at = std::find(starts.begin(), starts.end(), start);
			const auto end_at = std::find(ends.begin(), ends.end(), end);
			ASSERT_NE(start_at, starts.end());
			ASSERT_NE(end_at, ends.end());
			const std::size_t kept = static_cast<std::size_t>((start_at - starts.begin()) + (end_at - ends.begin()));
			ASSERT_LT(kept, name_pieces.size());
			const std::size_t pieces_room = room - 1 - mark.size();
			EXPECT_LE(2 * start.size(), pieces_room);
			EXPECT_TRUE(start_at + 1 == starts.end() || 2 * start_at[1].size() > pieces_room);
			EXPECT_TRUE(end_at + 1 == ends.end() || start.size() + end_at[1].size() > pieces_room);
		}
	}
}

} // namespace
