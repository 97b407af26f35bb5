// explain's entry: judges an answer as the checker does and reports to a judge why it got its
// verdict, as text, as one JSON object or as an HTML page.
//
// Exit status 0 whenever the report was written, whatever the verdict; 1 when standard output
// could not take it; 2 for bad usage.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "escape.h"
#include "explanation.h"
#include "html_report.h"
#include "json_report.h"
#include "judge.h"
#include "number_reader.h"
#include "page_facts.h"
#include "program_start.h"
#include "task_files.h"
#include "text_report.h"
#include "warnings.h"

enum exit_status { EXIT_REPORT = 0, EXIT_NO_REPORT = 1, EXIT_USAGE = 2 };

enum class report_format { text, json, html };

static const char usage[] =
	"usage: explain [--json | --html] [TEST_FILE ANSWER_FILE]\n"
	"Judges ANSWER_FILE against TEST_FILE exactly as the checker does and says why the answer\n"
	"gets its verdict: the first line is the checker's verdict word, or FAIL for a broken test\n"
	"file. Without files, the working directory's QUEENS.IN and QUEENS.OUT are judged, found as\n"
	"the checker finds them.\n"
	"  --json  write one JSON object instead of text\n"
	"  --html  write one self-contained HTML page instead of text, the whole board drawn\n"
	"  --help  write this and exit\n"
	"  --version  write the program's name and version and exit\n";

// The argument escaped as a file name is, so that the complaint stays one printable line.
static int usage_error(const char *what, const char *argument)
{
	static char shown[ESCAPED_NAME_BYTES];
	std::fprintf(stderr, "explain: %s \"%s\"\n%s", what, escaped_name(shown, argument), usage);
	return EXIT_USAGE;
}

static int colour_wanted()
{
#ifdef _WIN32
	int terminal = _isatty(_fileno(stdout));
#else
	int terminal = isatty(fileno(stdout));
#endif
	return terminal && !std::getenv("NO_COLOR");
}

#ifdef _WIN32
static UINT console_code_page;

static void restore_console_code_page()
{
	SetConsoleOutputCP(console_code_page);
}
#endif

// A Windows console shows standard output in its own code page, in which the UTF-8 of our "×"
// reads as two wrong characters: where standard output is a console, it takes UTF-8 for the
// run. The C runtime would still write a console's text stream a byte at a time, each byte
// turned into a character of its own; in binary mode and buffered, the report reaches the
// console whole, its bytes as they are (a console ends a line at a line feed alone). A file or
// a pipe gets the same bytes as anywhere.
static void show_utf8_on_console()
{
#ifdef _WIN32
	DWORD mode;
	if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
		return;
	console_code_page = GetConsoleOutputCP();
	if (console_code_page != CP_UTF8) {
		if (!SetConsoleOutputCP(CP_UTF8))
			return;
		std::atexit(restore_console_code_page);
	}
	// Large enough for the page of the largest board, so that no character is cut in two.
	static char buffer[1 << 20];
	_setmode(_fileno(stdout), _O_BINARY);
	std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
#endif
}

int main(int argc, char **argv)
{
	show_utf8_on_console();
	start_program(&argc, &argv);
	report_format format = report_format::text;
	int options_ended = 0;
	const char *paths[2] = {nullptr, nullptr};
	int path_count = 0;
	for (int i = 1; i < argc; ++i) {
		const char *argument = argv[i];
		if (!options_ended && argument[0] == '-' && argument[1]) {
			if (!std::strcmp(argument, "--")) {
				options_ended = 1;
			} else if (!std::strcmp(argument, "--help")) {
				std::fputs(usage, stdout);
				return std::fflush(stdout) ? EXIT_NO_REPORT : EXIT_REPORT;
			} else if (!std::strcmp(argument, "--version")) {
				return write_version("explain") ? EXIT_REPORT : EXIT_NO_REPORT;
			} else if (!std::strcmp(argument, "--json") || !std::strcmp(argument, "--html")) {
				report_format wanted = argument[2] == 'j' ? report_format::json : report_format::html;
				if (format != report_format::text && format != wanted)
					return usage_error("--json and --html do not go together:", argument);
				format = wanted;
			} else {
				return usage_error("unknown option", argument);
			}
			continue;
		}
		if (path_count == 2)
			return usage_error("one file too many:", argument);
		paths[path_count++] = argument;
	}
	if (path_count == 1)
		return usage_error("an answer file must follow the test file", paths[0]);

	static judged_files files;
	static placed_judgement judged;
	static test_size_survey survey;
	static explanation report;
	static page_facts facts;
	static char test_name[FILE_NAME_BYTES];
	static char answer_name[FILE_NAME_BYTES];
	if (path_count == 2) {
		open_reader_at(&files.tests, paths[0]);
		// An answer file that is missing or unreadable reads as an empty answer.
		open_reader_at(&files.answer, paths[1]);
	} else {
		open_task_reader(&files.tests, TEST_FILE_NAME, test_name);
		open_task_reader(&files.answer, ANSWER_FILE_NAME, answer_name);
		paths[0] = test_name;
		paths[1] = answer_name;
	}

	// One walk of each file: the judgement takes the survey of the board sizes, and the
	// warnings read the test file on from where it stopped.
	start_places(&files, answer_placing::placed);
	judge_and_place(&judged, &files, &survey);
	explain_judgement(&report, &judged, paths[0], paths[1]);
	add_answer_warnings(&report, paths[1], &files.answer);
	if (files.tests.stream)
		add_test_file_warnings(&report, paths[0], &files.test_places, &survey);
	// The warnings read the test file on from where the judgement stopped: a read that fails
	// there leaves no verdict standing either.
	if (files.tests.read_failed && judged.result.outcome != verdict::checker_failure) {
		judged.result = with_judges_side_of_tests(judged.result, &files.tests);
		explain_judgement(&report, &judged, paths[0], paths[1]);
		add_answer_warnings(&report, paths[1], &files.answer);
	}
	int written = format == report_format::json ? write_json_report(stdout, &report)
		      : format == report_format::html
			      ? write_html_report(stdout, &report, paths[0], paths[1], &survey, &files.answer_places, &facts)
			      : write_text_report(stdout, &report, colour_wanted());
	if (!written) {
		std::fprintf(stderr, "explain: standard output: cannot write the report: %s\n",
			     std::strerror(errno));
		return EXIT_NO_REPORT;
	}
	return EXIT_REPORT;
}
