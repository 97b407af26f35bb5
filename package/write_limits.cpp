// Writes a copy of a template with the limits of the test files written in, taken from the
// judging core, so that the package's input validator and statement cannot drift from the
// checker: @MAX_TEST_COUNT@ and @MAX_BOARD_SIZE@ become the numbers.
//
//     write_limits TEMPLATE OUTPUT
#include <cstdio>
#include <string>

#include "judge.h"
#include "tool_files.h"

namespace {

void replace_all(std::string &text, const std::string &name, const std::string &value)
{
	for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
		text.replace(at, name.size(), value);
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: write_limits TEMPLATE OUTPUT\n");
		return 2;
	}
	std::string text;
	if (!read_whole_file("write_limits", argv[1], text))
		return 1;
	replace_all(text, "@MAX_TEST_COUNT@", std::to_string(MAX_TEST_COUNT));
	replace_all(text, "@MAX_BOARD_SIZE@", std::to_string(MAX_BOARD_ROWS));
	if (std::size_t left = text.find("@MAX_"); left != std::string::npos) {
		std::fprintf(stderr, "write_limits: %s: an unknown limit at byte %zu\n", argv[1], left);
		return 1;
	}
	return write_whole_file("write_limits", argv[2], text) ? 0 : 1;
}
