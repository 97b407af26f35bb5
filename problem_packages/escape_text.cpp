// escape_text: standard input written on standard output in the spelling of XML or of a JSON
// string, for the Polygon package's problem.xml and problem-properties.json, through the one
// walk that tells UTF-8 characters from stray bytes that the reports' escapers use.
//
//   escape_text xml|json < TEXT
//
// Both files are UTF-8, so a character from U+0080 up is written as it is. A byte that neither
// format can hold (in XML a control byte other than tab, line feed and carriage return; in
// either a byte that starts no UTF-8 character) stops the writing of the package, named with
// its offset: the text is the task's own, and a package must not carry a broken file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "utf8_text.h"

enum exit_status { EXIT_WRITTEN = 0, EXIT_UNWRITABLE = 1, EXIT_USAGE = 2 };

namespace {

struct spelling {
	std::string text;
	std::size_t offset = 0;       // of the piece at hand
	std::size_t bad_offset = 0;   // of the first byte the format cannot hold
	int bad_byte = -1;
};

void refuse(spelling &out, unsigned char byte)
{
	if (out.bad_byte < 0) {
		out.bad_byte = byte;
		out.bad_offset = out.offset;
	}
}

void spell_xml(void *to, const unsigned char *piece, std::size_t length, std::uint32_t code)
{
	spelling &out = *static_cast<spelling *>(to);
	if (length > 1)
		out.text.append(reinterpret_cast<const char *>(piece), length);
	else if (code == '&')
		out.text += "&amp;";
	else if (code == '<')
		out.text += "&lt;";
	else if (code == '>')
		out.text += "&gt;";
	else if (code == '"')
		out.text += "&quot;";
	else if (code >= 0x80 || (code < 0x20 && code != '\t' && code != '\n' && code != '\r'))
		refuse(out, piece[0]);
	else
		out.text += static_cast<char>(code);
	out.offset += length;
}

void spell_json(void *to, const unsigned char *piece, std::size_t length, std::uint32_t code)
{
	spelling &out = *static_cast<spelling *>(to);
	if (length > 1)
		out.text.append(reinterpret_cast<const char *>(piece), length);
	else if (code == '"' || code == '\\')
		out.text += {'\\', static_cast<char>(code)};
	else if (code == '\n')
		out.text += "\\n";
	else if (code == '\t')
		out.text += "\\t";
	else if (code == '\r')
		out.text += "\\r";
	else if (code >= 0x80)
		refuse(out, piece[0]);
	else if (code < 0x20) {
		char escape[8];
		std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
		out.text += escape;
	} else
		out.text += static_cast<char>(code);
	out.offset += length;
}

} // namespace

int main(int argc, char **argv)
{
	text_speller spell = nullptr;
	if (argc == 2 && !std::strcmp(argv[1], "xml"))
		spell = spell_xml;
	else if (argc == 2 && !std::strcmp(argv[1], "json"))
		spell = spell_json;
	if (!spell) {
		std::fprintf(stderr, "usage: escape_text xml|json < TEXT\n");
		return EXIT_USAGE;
	}
	std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
	spelling out;
	spell_text(reinterpret_cast<const unsigned char *>(text.data()), text.size(), spell, &out);
	if (out.bad_byte >= 0) {
		std::fprintf(stderr, "escape_text: standard input: byte %zu: 0x%02X cannot stand in %s\n",
			     out.bad_offset + 1, static_cast<unsigned>(out.bad_byte), argv[1]);
		return EXIT_UNWRITABLE;
	}
	std::fwrite(out.text.data(), 1, out.text.size(), stdout);
	return std::fflush(stdout) ? EXIT_UNWRITABLE : EXIT_WRITTEN;
}
