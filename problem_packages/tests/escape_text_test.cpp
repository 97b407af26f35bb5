// escape_text, which spells the Polygon package's texts for problem.xml and
// problem-properties.json: each kind of byte in each format, and the bytes it refuses, named
// with their offset, with nothing written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "program_run.h"

namespace {

struct spelling_case {
	const char *name;
	const char *format;
	std::string text;
	std::string spelled; // standard output; for a refused text, what standard error says
	int status;
};

void PrintTo(const spelling_case &c, std::ostream *out) { *out << c.name; }

const spelling_case spelling_cases[] = {
	{"XML: the characters markup gives a meaning to", "xml", "a&b <c> \"d\" 'e'", "a&amp;b &lt;c&gt; &quot;d&quot; 'e'", 0},
	{"XML: tab, line ends and characters beyond ASCII as they are", "xml", "1\t\u00d7\r\n2", "1\t\u00d7\r\n2", 0},
	{"XML: a control byte is refused", "xml", "ab\x01", "escape_text: standard input: byte 3: 0x01 cannot stand in xml\n", 1},
	{"XML: a byte that starts no character is refused", "xml", "\u00d7\xff", "escape_text: standard input: byte 3: 0xFF cannot stand in xml\n", 1},
	{"JSON: quote, backslash and line ends escaped", "json", "\"a\\b\"\n\t\r", "\\\"a\\\\b\\\"\\n\\t\\r", 0},
	{"JSON: other control bytes as code points", "json", std::string("\x01\x1f", 2), "\\u0001\\u001F", 0},
	{"JSON: characters beyond ASCII as they are, a stray byte refused", "json", "\u00d7\x80",
	 "escape_text: standard input: byte 3: 0x80 cannot stand in json\n", 1},
};

class escape_text : public testing::TestWithParam<spelling_case> {};

TEST_P(escape_text, spells_the_text_or_refuses_it)
{
	scratch_directory scratch;
	scratch.put("text", GetParam().text);
	program_output run = scratch.run({ESCAPE_TEXT_PROGRAM, GetParam().format}, with_input(scratch.work() / "text"));
	EXPECT_EQ(run.status, GetParam().status);
	if (GetParam().status == 0) {
		EXPECT_EQ(run.out, GetParam().spelled);
		EXPECT_EQ(run.err, "");
	} else {
		EXPECT_EQ(run.err, GetParam().spelled);
		EXPECT_EQ(run.out, "");
	}
}

INSTANTIATE_TEST_SUITE_P(formats, escape_text, testing::ValuesIn(spelling_cases), case_name());

TEST(escape_text, usage)
{
	scratch_directory scratch;
	for (const char *format : {"", "html", "XML"}) {
		program_output run = scratch.run({ESCAPE_TEXT_PROGRAM, format});
		EXPECT_EQ(run.status, 2) << format;
		EXPECT_EQ(run.err, "usage: escape_text xml|json < TEXT\n") << format;
		EXPECT_EQ(run.out, "") << format;
	}
}

} // namespace
