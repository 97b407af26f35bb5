// cms_checker: the checker as CMS runs it; also what the one-file testlib checker is when
// compiled with CMS defined, as CMS's Polygon loader compiles a package's checker.
//
//   cms_checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [batch | outputonly]
//
// INPUT is the test file, CONTESTANT_OUTPUT the answer, CORRECT_OUTPUT the jury's: both are
// judged, and the contestant's score stands only where the correct output is accepted (one that
// is not is a checker failure, as the files may be swapped; an empty one is none). The fourth
// argument is what CMS's BatchAndOutput task type adds, the kind of the test; the judgement is
// the same for both. Standard output gets the score, 1.0 or 0.0; standard error first the text
// CMS shows the contestant in their language (translate:success or translate:wrong), then the
// verdict and its message for the admins. Built with CMS_VERBOSE_FEEDBACK, as CMS's own
// testlib.h is, the first line is the message itself instead, for the CMS releases that read no
// line but the first. A broken test file exits 1 with the reason on standard error: CMS then
// reports an evaluation failure to the admins, never a score.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sentence.h"
#include "judge.h"
#include "task_files.h"
#include "program_start.h"
#include "verdict_message.h"

enum exit_status { EXIT_SCORED = 0, EXIT_CHECKER_FAILURE = 1 };

static const char usage[] = "usage: cms_checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [batch | outputonly]";

// CMS passes the three files, and BatchAndOutput also the kind of the test.
static int arguments_are_cms(int argc, char **argv)
{
	if (argc == 4)
		return 1;
	return argc == 5 && (!std::strcmp(argv[4], "batch") || !std::strcmp(argv[4], "outputonly"));
}

// The first line, which every CMS shows the contestant and the admins: the stock text to
// translate or, with CMS_VERBOSE_FEEDBACK, the message. Then the lines that the newest CMS joins
// into a text for the admins alone: the message where the first line is not, and why the answer
// read as empty where its file could not be read. Returns 0 when standard error could not take
// them (unbuffered, it fails at the write).
static int write_feedback(const verdict_message &judged, const char *answer_path, const number_reader *answer)
{
#ifdef CMS_VERBOSE_FEEDBACK
	if (std::fprintf(stderr, "%s\n", judged.text) < 0)
		return 0;
#else
	if (std::fprintf(stderr, "%s\nADMIN_MESSAGE: %s\n",
			 judged.result.outcome == verdict::accepted ? "translate:success" : "translate:wrong",
			 judged.text) < 0)
		return 0;
#endif
	char answer_fault[FAULT_MESSAGE_BYTES];
	if (describe_answer_fault(answer_fault, answer_path, answer) &&
	    std::fprintf(stderr, "ADMIN_MESSAGE: %s\n", answer_fault) < 0)
		return 0;
	return std::fflush(stderr) == 0;
}

int main(int argc, char **argv)
{
	start_program(&argc, &argv);
	if (asks_for_version(argc, argv))
		return write_version("cms_checker") ? EXIT_SCORED : EXIT_CHECKER_FAILURE;
	if (!arguments_are_cms(argc, argv)) {
		write_usage("cms_checker: ", usage);
		return EXIT_CHECKER_FAILURE;
	}
	const char *test_path = argv[1], *answer_path = argv[3];
	static judged_files files;
	static jury_answer jury;
	static verdict_message judged;
	files.jury = &jury;
	judge_files_at(&judged, &files, test_path, answer_path, argv[2]);

	if (judged.result.outcome == verdict::checker_failure) {
		std::fprintf(stderr, "cms_checker: %s\n", judged.text);
		return EXIT_CHECKER_FAILURE;
	}
	int accepted = judged.result.outcome == verdict::accepted;
	// The text CMS shows is part of the outcome: without it, no score.
	if (!write_feedback(judged, answer_path, &files.answer)) {
		std::fprintf(stderr, "cms_checker: standard error: cannot write the feedback: %s\n", std::strerror(errno));
		return EXIT_CHECKER_FAILURE;
	}
	// A score that did not reach CMS must not pass for one that did.
	if (std::fputs(accepted ? "1.0\n" : "0.0\n", stdout) < 0 || std::fflush(stdout)) {
		std::fprintf(stderr, "cms_checker: standard output: cannot write the score: %s\n",
			     std::strerror(errno));
		return EXIT_CHECKER_FAILURE;
	}
	return EXIT_SCORED;
}
