// The quote of an item and the escaped file name, as every report writes them, and the walk
// under every escaper that tells UTF-8 characters from stray bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "quote.h"
#include "utf8_text.h"

namespace {

item_place place_of(const std::string &text, int cut = 0)
{
	item_place place{};
	place.known = 1;
	place.line = 1;
	place.column = 1;
	std::memcpy(place.text, text.data(), text.size());
	place.text_length = text.size();
	place.text_cut = cut;
	return place;
}

std::string quoted(const item_place &place, std::size_t characters = WHOLE_QUOTE)
{
	char out[QUOTED_ITEM_BYTES];
	quote_item(out, &place, characters);
	return out;
}

// `text` `count` times, then `end`, between quotes.
std::string quote_of_repeated(const char *text, std::size_t count, const char *end)
{
	std::string quote(1, '"');
	for (std::size_t i = 0; i < count; ++i)
		quote.append(text);
	quote.append(end);
	quote.push_back('"');
	return quote;
}

TEST(quote_item, escapes_and_marks_the_cut_in_one_rule)
{
	struct {
		const char *what;
		item_place place;
		std::size_t characters;
		std::string expected;
	} cases[] = {
		{"a number", place_of("+5"), WHOLE_QUOTE, "\"+5\""},
		{"cut by the reader", place_of(std::string("1\0", 2), 1), WHOLE_QUOTE, "\"1\\x00...\""},
		{"the quote and the backslash", place_of("a\"\\"), WHOLE_QUOTE, "\"a\\x22\\x5c\""},
		{"UTF-8 as its bytes", place_of("\u00d7"), WHOLE_QUOTE, "\"\\xc3\\x97\""},
		{"the longest item whole", place_of(std::string(ITEM_TEXT_BYTES, '\xff'), 1), WHOLE_QUOTE,
		 quote_of_repeated("\\xff", ITEM_TEXT_BYTES, "...")},
		{"exactly as long as the room", place_of("\xff\xff\xff\xff"), 16, "\"\\xff\\xff\\xff\\xff\""},
		{"longer: cut before a whole escape", place_of("\xff\xff\xff\xff\xff"), 16, "\"\\xff\\xff\\xff...\""},
		{"longer: cut after plain bytes", place_of("12345678901234567"), 16, "\"1234567890123...\""},
		{"an escape that would reach past the cut", place_of("1234567890\xff" "12345"), 16, "\"1234567890...\""},
		{"an item whose place could not be had", item_place{}, WHOLE_QUOTE, UNQUOTABLE_ITEM},
	};
	for (const auto &c : cases)
		EXPECT_EQ(quoted(c.place, c.characters), c.expected) << c.what;
}

TEST(escape_name, shows_each_byte_outside_printable_ascii_and_keeps_a_path_readable)
{
	struct {
		const char *what;
		std::string name;
		std::size_t room;
		std::string expected;
	} cases[] = {
		{"plain", "QUEENS.IN", 64, "QUEENS.IN"},
		{"a Windows path", "C:\\tests\\\"1\".in", 64, "C:\\tests\\\"1\".in"},
		{"a right-to-left override", "a\u202eb", 64, "a\\xe2\\x80\\xaeb"},
		{"a control byte", "a\nb\x7f", 64, "a\\x0ab\\x7f"},
		{"cut before the escape that does not fit", "ab\xff", 6, "ab"},
		{"cut after the last plain byte that fits", "abcdef", 4, "abc"},
	};
	for (const auto &c : cases) {
		std::vector<char> out(c.room, '#');
		escape_name(out.data(), out.size(), c.name.c_str());
		EXPECT_EQ(std::string(out.data()), c.expected) << c.what;
	}
}

struct piece {
	std::size_t length;
	std::uint32_t code;
	bool operator==(const piece &other) const { return length == other.length && code == other.code; }
};

void collect(void *to, const unsigned char *, std::size_t length, std::uint32_t code)
{
	static_cast<std::vector<piece> *>(to)->push_back({length, code});
}

TEST(spell_text, gives_characters_whole_and_stray_bytes_alone)
{
	const std::string text = "a\u00d7\xff\xe2\x82" "b\U0001F451\xed\xa0\x80";
	std::vector<piece> pieces;
	spell_text(reinterpret_cast<const unsigned char *>(text.data()), text.size(), collect, &pieces);
	std::vector<piece> expected = {{1, 'a'}, {2, 0xD7}, {1, 0xFF}, {1, 0xE2}, {1, 0x82}, {1, 'b'},
				       {4, 0x1F451}, {1, 0xED}, {1, 0xA0}, {1, 0x80}};
	EXPECT_TRUE(pieces == expected);
}

} // namespace
