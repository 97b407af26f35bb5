// escape_text: standard input written on standard output in the spelling of XML or of a JSON
// string, for the Polygon package's problem.xml and problem-properties.json, by the core's
// escaping (escape.h), as the reports escape.
//
//   escape_text xml|json < TEXT
//
// Both files are UTF-8, so a character from U+0080 up is written as it is. A byte that neither
// format can hold (in XML a control byte other than tab, line feed and carriage return; in
// either a byte that starts no UTF-8 character) stops the writing of the package, named with
// its offset: the text is the task's own, and a package must not carry a broken file.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "escape.h"

enum exit_status { EXIT_WRITTEN = 0, EXIT_UNWRITABLE = 1, EXIT_USAGE = 2 };

int main(int argc, char **argv)
{
	const int known = argc == 2 && (!std::strcmp(argv[1], "xml") || !std::strcmp(argv[1], "json"));
	if (!known) {
		std::fprintf(stderr, "usage: escape_text xml|json < TEXT\n");
		return EXIT_USAGE;
	}
	const text_format format = argv[1][0] == 'x' ? text_format::utf8_xml : text_format::utf8_json;
	std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
	std::size_t refused = refused_byte(format, text.data(), text.size());
	if (refused < text.size()) {
		std::fprintf(stderr, "escape_text: standard input: byte %zu: 0x%02X cannot stand in %s\n", refused + 1,
			     static_cast<unsigned>(static_cast<unsigned char>(text[refused])), argv[1]);
		return EXIT_UNWRITABLE;
	}
	write_escaped(stdout, format, text.data(), text.size());
	return std::fflush(stdout) ? EXIT_UNWRITABLE : EXIT_WRITTEN;
}
