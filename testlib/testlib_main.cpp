// testlib_checker: the checker for contest systems that follow testlib's convention (Polygon,
// Codeforces and others). Built with EJUDGE defined it is ejudge_checker, called as ejudge calls
// a checker, with ejudge's exit statuses. Its one-file source compiled with CMS defined, as
// CMS's Polygon loader compiles a package's checker, is cms_checker instead (the build puts
// cms_main.cpp there in place of this file).
//
//   testlib_checker [--testset NAME] [--group NAME] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]
//   ejudge_checker INPUT OUTPUT [CORRECT] [INFO] [TGZ_DIR WORKING_DIR]
//
// INPUT is the test file, OUTPUT the contestant's answer; no other file is ever opened, since
// any placement without attack passes. The outcome word and the message go to standard error
// as one line; with RESULT_FILE the message goes there instead, alone or, with -appes, as one
// XML element. A RESULT_FILE that is one of the other files is refused before anything is
// written. Where ejudge runs the program as a scoring checker, standard output gets the score.
// An answer file that cannot be opened or read is judged as empty, and standard error says so
// in one more line.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "escape.h"
#include "fault_message.h"
#include "judge.h"
#include "queens_version.h"
#include "verdict_message.h"

#ifdef EJUDGE
enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 5, EXIT_PRESENTATION_ERROR = 4, EXIT_FAIL = 6 };
#define PROGRAM_NAME "ejudge_checker"
// ejudge passes the correct answer only with use_corr, the test's info file only with
// use_info, and two more with use_tgz: from none to all of them may follow the answer.
static const char usage[] = "usage: " PROGRAM_NAME " INPUT OUTPUT [CORRECT] [INFO] [TGZ_DIR WORKING_DIR]";
#else
enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 1, EXIT_PRESENTATION_ERROR = 2, EXIT_FAIL = 3 };
#define PROGRAM_NAME "testlib_checker"
static const char usage[] =
	"usage: " PROGRAM_NAME " [--testset NAME] [--group NAME] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]";
#endif

// How the convention names an outcome: in the line, in the XML, and as the exit status. A
// missing or unreadable token is a presentation error there, so CRV is one too.
struct testlib_outcome {
	const char *word;
	const char *xml_outcome;
	exit_status status;
};

static testlib_outcome outcome_of(verdict outcome)
{
	switch (outcome) {
	case verdict::accepted:
		return {"ok", "accepted", EXIT_OK};
	case verdict::wrong_answer:
		return {"wrong answer", "wrong-answer", EXIT_WRONG_ANSWER};
	case verdict::presentation_error:
	case verdict::no_column:
		return {"wrong output format", "presentation-error", EXIT_PRESENTATION_ERROR};
	case verdict::checker_failure:
		break;
	}
	return {"FAIL", "fail", EXIT_FAIL};
}

static verdict_message judged;

// Writes the message to RESULT_FILE, alone as testlib writes it (no outcome word, no line feed:
// the exit status carries the outcome) or as the XML element with -appes. Binary, so that the
// file holds the same bytes on every system. Returns 0 when it could not.
static int write_result_file(const testlib_outcome &outcome, const char *message, const char *result_path,
			     int appes)
{
	std::FILE *out = std::fopen(result_path, "wb");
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
	int written = !std::ferror(out);
	return std::fclose(out) == 0 && written;
}

// Writes the outcome where the contest system looks for it; returns 0 when it could not.
static int write_outcome(const testlib_outcome &outcome, const char *message, const char *result_path,
			 int appes)
{
	if (!result_path) {
		std::fprintf(stderr, "%s %s\n", outcome.word, message);
		return std::fflush(stderr) == 0;
	}
	if (!write_result_file(outcome, message, result_path, appes))
		return 0;
	// Standard error only points to the file; nothing there may be taken for the outcome.
	std::fprintf(stderr, PROGRAM_NAME ": the message is in %s\n", result_path);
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

#ifdef EJUDGE
// A problem with scoring_checker set has ejudge set EJUDGE_SCORING_CHECKER, and
// EJUDGE_MAX_SCORE where the test has a maximum, and read the score from standard output:
// outside its testlib_mode an empty score after a wrong answer is "check failed", while after
// OK it gives the maximum itself. So a rejected answer scores 0, an accepted one the maximum
// where it is given as a plain number, else nothing. Returns 0 when the score could not be
// written.
static int write_ejudge_score(verdict outcome)
{
	const char *scoring = std::getenv("EJUDGE_SCORING_CHECKER");
	if (!scoring || std::strcmp(scoring, "1") != 0)
		return 1;
	const char *score = "0";
	if (outcome == verdict::accepted) {
		const char *maximum = std::getenv("EJUDGE_MAX_SCORE");
		std::size_t digits = maximum ? std::strspn(maximum, "0123456789") : 0;
		score = digits > 0 && digits <= 9 && !maximum[digits] ? maximum : nullptr;
	}
	if (score && std::printf("%s\n", score) < 0)
		return 0;
	return std::fflush(stdout) == 0;
}

// Returns 0, with the usage written, when the arguments are not what ejudge passes.
static int read_arguments(int argc, char **argv, arguments *out)
{
	if (argc < 3 || argc > 7) {
		std::fprintf(stderr, "FAIL %s\n", usage);
		return 0;
	}
	*out = {argv[1], argv[2], nullptr, nullptr, 0};
	return 1;
}
#else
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
		std::fprintf(stderr, "FAIL %s\n", usage);
		return 0;
	}
	*out = {files[0], files[1], files[2], file_count >= 4 ? files[3] : nullptr, appes};
	return 1;
}

// The same file by its name or, where file numbers are real, by its device and number (a link,
// another path); Windows gives no file number through stat().
static int same_file(const char *a, const char *b)
{
	if (!std::strcmp(a, b))
		return 1;
#ifdef _WIN32
	return 0;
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
			std::fprintf(stderr, "FAIL %s: the result file is the same file as the %s, %s: writing the "
				     "result would overwrite it\n", given.result_path, other.role, other.path);
			return 0;
		}
	}
	return 1;
}
#endif

// The judges learn why the answer read as empty: their configuration may name the wrong file.
static void tell_of_answer_fault(const char *answer_path)
{
	char message[FAULT_MESSAGE_BYTES];
	if (describe_answer_fault(message, answer_path, judged.answer))
		std::fprintf(stderr, PROGRAM_NAME ": %s\n", message);
}

int main(int argc, char **argv)
{
#ifdef SIGPIPE
	std::signal(SIGPIPE, SIG_IGN);
#endif
	if (argc == 2 && !std::strcmp(argv[1], "--version")) {
		std::printf("%s %s\n", PROGRAM_NAME, QUEENS_VERSION);
		return std::fflush(stdout) ? EXIT_FAIL : EXIT_OK;
	}
	arguments given;
	if (!read_arguments(argc, argv, &given))
		return EXIT_FAIL;
#ifndef EJUDGE
	if (!result_file_is_apart(given))
		return EXIT_FAIL;
#endif

	judge_files(&judged, given.test_path, given.answer_path);

	testlib_outcome outcome = outcome_of(judged.result.outcome);
	if (!write_outcome(outcome, judged.text, given.result_path, given.appes)) {
		std::fprintf(stderr, "FAIL %s: cannot write the outcome \"%s\": %s\n",
			     given.result_path ? given.result_path : "standard error", outcome.word,
			     std::strerror(errno));
		return EXIT_FAIL;
	}
	if (judged.result.outcome != verdict::checker_failure)
		tell_of_answer_fault(given.answer_path);
#ifdef EJUDGE
	if (judged.result.outcome != verdict::checker_failure && !write_ejudge_score(judged.result.outcome)) {
		std::fprintf(stderr, "FAIL standard output: cannot write the score: %s\n", std::strerror(errno));
		return EXIT_FAIL;
	}
#endif
	return outcome.status;
}
