// The quote of an item, as every report writes it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quote.h"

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

} // namespace
