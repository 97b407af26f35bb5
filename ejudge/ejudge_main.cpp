// ejudge_checker: the checker as ejudge calls a checker, with ejudge's exit statuses. The
// testlib checker's one-file source compiled with EJUDGE defined is this program, as ejudge
// builds a Polygon package's check.cpp.
//
//   ejudge_checker INPUT OUTPUT [CORRECT] [INFO] [TGZ_DIR WORKING_DIR]
//
// INPUT is the test file, OUTPUT the contestant's answer, CORRECT the jury's (ejudge passes it
// with use_corr): both answers are judged, and the contestant's verdict stands only where the
// jury's is accepted (one that is not is "check failed", as the files may be swapped; an empty
// one, or a folder, is none). No other file is ever opened. The outcome word and the message go
// to standard error as one line. Where ejudge runs the program as a scoring checker, standard
// output gets the score. An answer file that cannot be opened or read is judged as empty, and
// standard error says so in one more line.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "judge.h"
#include "program_start.h"
#include "sentence.h"
#include "task_files.h"
#include "testlib_words.h"
#include "verdict_message.h"

enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 5, EXIT_PRESENTATION_ERROR = 4, EXIT_FAIL = 6 };

// In the order of testlib_class.
static const exit_status status_of_class[] = {EXIT_OK, EXIT_WRONG_ANSWER, EXIT_PRESENTATION_ERROR, EXIT_FAIL};

// ejudge passes the correct answer only with use_corr, the test's info file only with
// use_info, and two more with use_tgz: from none to all of them may follow the answer.
static const char usage[] = "usage: ejudge_checker INPUT OUTPUT [CORRECT] [INFO] [TGZ_DIR WORKING_DIR]";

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

int main(int argc, char **argv)
{
	start_program(&argc, &argv);
	if (asks_for_version(argc, argv))
		return write_version("ejudge_checker") ? EXIT_OK : EXIT_FAIL;
	if (argc < 3 || argc > 7) {
		write_usage("FAIL ", usage);
		return EXIT_FAIL;
	}
	const char *test_path = argv[1], *answer_path = argv[2];

	static judged_files files;
	static jury_answer jury;
	static verdict_message judged;
	const char *correct_path = argc > 3 ? argv[3] : nullptr;
	if (correct_path)
		files.jury = &jury;
	judge_files_at(&judged, &files, test_path, answer_path, correct_path);

	const testlib_outcome outcome = testlib_outcome_of(judged.result.outcome);
	if (!write_outcome_line(outcome, judged.text)) {
		std::fprintf(stderr, "FAIL standard error: cannot write the outcome \"%s\": %s\n", outcome.word,
			     std::strerror(errno));
		return EXIT_FAIL;
	}
	if (judged.result.outcome == verdict::checker_failure)
		return EXIT_FAIL;
	tell_answer_fault("ejudge_checker", answer_path, &files.answer);
	if (!write_ejudge_score(judged.result.outcome)) {
		std::fprintf(stderr, "FAIL standard output: cannot write the score: %s\n", std::strerror(errno));
		return EXIT_FAIL;
	}
	return status_of_class[static_cast<int>(outcome.kind)];
}
