// testlib_checker: the checker for contest systems that follow testlib's convention (Polygon,
// Codeforces and others). Its one-file source is also ejudge_checker when compiled with EJUDGE
// defined, and cms_checker when compiled with CMS defined, as ejudge and CMS's Polygon loader
// compile a package's checker (the build puts their entries there beside this one).
//
//   testlib_checker [--testset NAME] [--group NAME] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]
//
// INPUT is the test file, OUTPUT the contestant's answer, ANSWER the jury's: both answers are
// judged, and the contestant's verdict stands only where the jury's is accepted (one that is
// not is FAIL, as the files may be swapped; an empty one is none). The outcome word and the
// message go to standard error as one line; with RESULT_FILE the message goes there instead,
// alone or, with -appes, as one XML element, and appears whole or not at all. A RESULT_FILE
// that is one of the other files is refused before anything is written. An answer file that
// cannot be opened or read is judged as empty, and standard error says so in one more line.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "windows_files.h"
#else
#include <sys/stat.h>
#endif

#include "escape.h"
#include "judge.h"
#include "program_start.h"
#include "sentence.h"
#include "task_files.h"
#include "testlib_words.h"
#include "verdict_message.h"
#include "whole_file.h"

enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 1, EXIT_PRESENTATION_ERROR = 2, EXIT_FAIL = 3 };

// In the order of testlib_class.
static const exit_status status_of_class[] = {EXIT_OK, EXIT_WRONG_ANSWER, EXIT_PRESENTATION_ERROR, EXIT_FAIL};

#define PROGRAM_NAME "testlib_checker"
static const char usage[] =
	"usage: " PROGRAM_NAME " [--testset NAME] [--group NAME] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]";

// Writes the message to RESULT_FILE, alone as testlib writes it (no outcome word, no line feed:
// the exit status carries the outcome) or as the XML element with -appes. Binary, so that the
// file holds the same bytes on every system; whole or not at all, so that the contest system
// never reads a part of it, nor a mix of two runs into one file. Returns 0 when it could not.
static int write_result_file(const testlib_outcome &outcome, const char *message, const char *result_path,
			     int appes)
{
	static whole_file result;
	std::FILE *out = start_whole_file(&result, result_path, file_mode::binary);
	if (!out)
		return 0;
	if (appes) {
		std::fprintf(out, "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"%s\">",
			     outcome.xml_outcome);
		// All in ASCII, so that it reads the same in the declared windows-1251 and in any
		// other encoding (the "×" of "8 × 8" as &#215;).
		write_escaped_text(out, text_format::ascii_xml, message);
		std::fputs("</result>\n", out);
	} else {
		std::fputs(message, out);
	}
	return finish_whole_file(&result);
}

// Writes the outcome where the contest system looks for it; returns 0 when it could not.
static int write_outcome(const testlib_outcome &outcome, const char *message, const char *result_path,
			 int appes)
{
	if (!result_path)
		return write_outcome_line(outcome, message);
	if (!write_result_file(outcome, message, result_path, appes))
		return 0;
	// Standard error only points to the file; nothing there may be taken for the outcome.
	static char shown[ESCAPED_NAME_BYTES];
	std::fprintf(stderr, PROGRAM_NAME ": the message is in %s\n", escaped_name(shown, result_path));
	return 1;
}

// The files named by the arguments; null where none is given.
struct arguments {
	const char *test_path;
	const char *answer_path;
	const char *judges_answer_path;
	const char *result_path;
	int appes;
};

// testlib's own reading: --testset NAME and --group NAME may stand anywhere and are dropped
// (this checker is the same for every test set and group), the rest are the files, then
// -appes in either case. Returns 0, with the reason written, when the arguments are wrong.
static int read_arguments(int argc, char **argv, arguments *out)
{
	const char *files[5];
	int file_count = 0;
	for (int i = 1; i < argc; ++i) {
		int testset = !std::strcmp(argv[i], "--testset");
		if (testset || !std::strcmp(argv[i], "--group")) {
			// testlib takes an empty group, never an empty test set.
			if (i + 1 >= argc || (testset && !argv[i + 1][0])) {
				std::fprintf(stderr, "FAIL argument %d: %s is not followed by a %s name; %s\n", i,
					     argv[i], testset ? "test set's" : "group's", usage);
				return 0;
			}
			++i;
		} else if (file_count == 5) {
			file_count = 6;
			break;
		} else {
			files[file_count++] = argv[i];
		}
	}
	int appes = file_count == 5 && (!std::strcmp(files[4], "-appes") || !std::strcmp(files[4], "-APPES"));
	if (file_count < 3 || file_count > 5 || (file_count == 5 && !appes)) {
		write_usage("FAIL ", usage);
		return 0;
	}
	*out = {files[0], files[1], files[2], file_count >= 4 ? files[3] : nullptr, appes};
	return 1;
}

#ifdef _WIN32
// The volume and the number of the file at `path`, which Windows gives through a handle only (its
// stat() has no file number); 0 where there is no such file.
static int windows_file_identity(const char *path, BY_HANDLE_FILE_INFORMATION *identity)
{
	HANDLE handle = query_windows_file(path);
	if (handle == INVALID_HANDLE_VALUE)
		return 0;
	int known = GetFileInformationByHandle(handle, identity) != 0;
	CloseHandle(handle);
	return known;
}
#endif

// The same file by its name or by its device (volume) and number: a link, another path, and on
// Windows the name in other case.
static int same_file(const char *a, const char *b)
{
	if (!std::strcmp(a, b))
		return 1;
#ifdef _WIN32
	BY_HANDLE_FILE_INFORMATION first, second;
	return windows_file_identity(a, &first) && windows_file_identity(b, &second) &&
	       first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
	       first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
#else
	struct stat first, second;
	return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
	       first.st_ino == second.st_ino;
#endif
}

// A result file that is the test file, the output or the answer would be overwritten by the
// result: the test lost, or the contestant's answer replaced. Nothing a contest system does
// needs that. Returns 0, with the reason written, for such a result file.
static int result_file_is_apart(const arguments &given)
{
	if (!given.result_path)
		return 1;
	const struct {
		const char *role;
		const char *path;
	} others[] = {{"test file", given.test_path},
		      {"output", given.answer_path},
		      {"answer", given.judges_answer_path}};
	for (const auto &other : others) {
		if (same_file(given.result_path, other.path)) {
			static char shown_result[ESCAPED_NAME_BYTES], shown_other[ESCAPED_NAME_BYTES];
			std::fprintf(stderr, "FAIL %s: the result file is the same file as the %s, %s: writing the "
				     "result would overwrite it\n", escaped_name(shown_result, given.result_path), other.role,
				     escaped_name(shown_other, other.path));
			return 0;
		}
	}
	return 1;
}

int main(int argc, char **argv)
{
	start_program(&argc, &argv);
	if (asks_for_version(argc, argv))
		return write_version(PROGRAM_NAME) ? EXIT_OK : EXIT_FAIL;
	arguments given;
	if (!read_arguments(argc, argv, &given) || !result_file_is_apart(given))
		return EXIT_FAIL;

	static judged_files files;
	static jury_answer jury;
	static verdict_message judged;
	files.jury = &jury;
	judge_files_at(&judged, &files, given.test_path, given.answer_path, given.judges_answer_path);

	const testlib_outcome outcome = testlib_outcome_of(judged.result.outcome);
	if (!write_outcome(outcome, judged.text, given.result_path, given.appes)) {
		int error = errno;
		static char shown[ESCAPED_NAME_BYTES];
		std::fprintf(stderr, "FAIL %s: cannot write the outcome \"%s\": %s\n",
			     given.result_path ? escaped_name(shown, given.result_path) : "standard error", outcome.word,
			     std::strerror(error));
		return EXIT_FAIL;
	}
	if (judged.result.outcome != verdict::checker_failure)
		tell_answer_fault(PROGRAM_NAME, given.answer_path, &files.answer);
	return status_of_class[static_cast<int>(outcome.kind)];
}
