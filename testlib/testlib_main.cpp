// testlib_checker: the checker for contest systems that follow testlib's convention (Polygon,
// Codeforces, ejudge and others). Built with EJUDGE defined it is ejudge_checker, which differs
// only in ejudge's exit statuses. Its one-file source compiled with CMS defined, as CMS's
// Polygon loader compiles a package's checker, is cms_checker instead (the build puts
// cms_main.cpp there in place of this file).
//
//   testlib_checker INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]
//
// INPUT is the test file, OUTPUT the contestant's answer; the judge's ANSWER is never opened,
// since any placement without attack passes. The outcome word and the message go to standard
// error as one line, or to RESULT_FILE instead, as one XML element with -appes.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "judge.h"
#include "queens_version.h"
#include "verdict_message.h"

#ifdef EJUDGE
enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 5, EXIT_PRESENTATION_ERROR = 4, EXIT_FAIL = 6 };
#define PROGRAM_NAME "ejudge_checker"
#else
enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 1, EXIT_PRESENTATION_ERROR = 2, EXIT_FAIL = 3 };
#define PROGRAM_NAME "testlib_checker"
#endif

static const char usage[] = "usage: " PROGRAM_NAME " INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]";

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

// The message inside the XML element: &, <, > and " as entities, bytes 0 to 31 as '.'.
static void write_xml_text(std::FILE *out, const char *text)
{
	for (; *text; ++text) {
		unsigned char byte = static_cast<unsigned char>(*text);
		if (byte == '&')
			std::fputs("&amp;", out);
		else if (byte == '<')
			std::fputs("&lt;", out);
		else if (byte == '>')
			std::fputs("&gt;", out);
		else if (byte == '"')
			std::fputs("&quot;", out);
		else
			std::fputc(byte < 0x20 ? '.' : byte, out);
	}
}

// Writes the outcome where the contest system looks for it; returns 0 when it could not.
static int write_outcome(const testlib_outcome &outcome, const char *message, const char *result_path,
			 int appes)
{
	if (!result_path) {
		std::fprintf(stderr, "%s %s\n", outcome.word, message);
		return std::fflush(stderr) == 0;
	}
	std::FILE *out = std::fopen(result_path, "w");
	if (!out)
		return 0;
	if (appes) {
		std::fprintf(out, "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"%s\">",
			     outcome.xml_outcome);
		write_xml_text(out, message);
		std::fputs("</result>", out);
	} else {
		std::fprintf(out, "%s %s\n", outcome.word, message);
	}
	int written = !std::ferror(out);
	return std::fclose(out) == 0 && written;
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
	int appes = argc == 6 && !std::strcmp(argv[5], "-appes");
	if (argc < 4 || argc > 6 || (argc == 6 && !appes)) {
		std::fprintf(stderr, "FAIL %s\n", usage);
		return EXIT_FAIL;
	}
	const char *test_path = argv[1], *answer_path = argv[2];
	const char *result_path = argc >= 5 ? argv[4] : nullptr;

	judge_files(&judged, test_path, answer_path);

	testlib_outcome outcome = outcome_of(judged.result.outcome);
	if (!write_outcome(outcome, judged.text, result_path, appes)) {
		std::fprintf(stderr, "FAIL %s: cannot write the outcome \"%s\": %s\n",
			     result_path ? result_path : "standard error", outcome.word, std::strerror(errno));
		return EXIT_FAIL;
	}
	return outcome.status;
}
