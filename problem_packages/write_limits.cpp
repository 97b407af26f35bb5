// Writes a copy of a template with the limits of the test files written in, taken from the
// judging core, so that the package's input validators and statement cannot drift from the
// checker: @MAX_TEST_COUNT@ and @MAX_BOARD_SIZE@ become the numbers (@BEYOND_MAX_BOARD_SIZE@ the
// board size just too large), @TASK_MAX_TESTS@ and
// @TASK_MAX_TOTAL_ROWS@ the bounds of task_bounds.h, and each NAME=VALUE
// given after the files turns @NAME@ into VALUE (the validators' exit statuses, which differ
// from one contest system to the next).
//
//     write_limits TEMPLATE OUTPUT [NAME=VALUE]...
#include <cstdio>
#include <string>

#include "task_limits.h"
#include "task_bounds.h"
#include "tool_files.h"

// The task keeps within what the checker takes.
static_assert(TASK_MAX_TESTS <= MAX_TEST_COUNT && TASK_MAX_TOTAL_ROWS >= MAX_BOARD_ROWS);

namespace {

void replace_all(std::string &text, const std::string &name, const std::string &value)
{
	for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
		text.replace(at, name.size(), value);
}

// Where the first @NAME@ (capitals and '_') that is left starts, or npos.
std::size_t first_name_left(const std::string &text)
{
	for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
		std::size_t end = at + 1;
		while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || text[end] == '_'))
			++end;
		if (end > at + 1 && end < text.size() && text[end] == '@')
			return at;
	}
	return std::string::npos;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc < 3) {
		std::fprintf(stderr, "usage: write_limits TEMPLATE OUTPUT [NAME=VALUE]...\n");
		return 2;
	}
	std::string text;
	if (!read_whole_file("write_limits", argv[1], text))
		return 1;
	replace_all(text, "@MAX_TEST_COUNT@", std::to_string(MAX_TEST_COUNT));
	replace_all(text, "@MAX_BOARD_SIZE@", std::to_string(MAX_BOARD_ROWS));
	replace_all(text, "@BEYOND_MAX_BOARD_SIZE@", std::to_string(MAX_BOARD_ROWS + 1));
	replace_all(text, "@TASK_MAX_TESTS@", std::to_string(TASK_MAX_TESTS));
	replace_all(text, "@TASK_MAX_TOTAL_ROWS@", std::to_string(TASK_MAX_TOTAL_ROWS));
	for (int given = 3; given < argc; ++given) {
		std::string setting = argv[given];
		std::size_t equals = setting.find('=');
		if (equals == std::string::npos || equals == 0) {
			std::fprintf(stderr, "write_limits: argument %d is not NAME=VALUE: %s\n", given, argv[given]);
			return 2;
		}
		std::string name(1, '@');
		name.append(setting, 0, equals).push_back('@');
		replace_all(text, name, setting.substr(equals + 1));
	}
	if (std::size_t left = first_name_left(text); left != std::string::npos) {
		std::fprintf(stderr, "write_limits: %s: byte %zu: nothing given for %s\n", argv[1], left,
			     text.substr(left, text.find('@', left + 1) - left + 1).c_str());
		return 1;
	}
	return write_whole_file("write_limits", argv[2], text) ? 0 : 1;
}
