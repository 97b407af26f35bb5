// dmoj_checker: the checker as DMOJ's judge runs a bridged checker of type testlib. Its one-file
// source is the checker of the DMOJ problem folder, which DMOJ compiles itself as C++17.
//
//   dmoj_checker INPUT OUTPUT ANSWER
//
// INPUT is the test file, OUTPUT the contestant's answer; no other file is ever opened, since
// any placement without attack passes. DMOJ reads the outcome from the exit status: 0 accepted,
// 1 wrong answer, 2 presentation error (PE and CRV), 3 the checker failed, which DMOJ reports
// as an internal error and where it stops judging. The message goes to standard output, the
// only text DMOJ shows, for every outcome: the verdict and its reason, or what is wrong with a
// broken test file; no line feed ends it, as DMOJ shows it inside a line of its own. Where the
// answer file could not be opened or read, a second line says so: DMOJ writes that file itself,
// so the judges must see it.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "judge.h"
#include "program_start.h"
#include "sentence.h"
#include "task_files.h"
#include "testlib_words.h"
#include "verdict_message.h"

enum exit_status { EXIT_OK = 0, EXIT_WRONG_ANSWER = 1, EXIT_PRESENTATION_ERROR = 2, EXIT_FAIL = 3 };

// In the order of testlib_class.
static const exit_status status_of_class[] = {EXIT_OK, EXIT_WRONG_ANSWER, EXIT_PRESENTATION_ERROR, EXIT_FAIL};

#define PROGRAM_NAME "dmoj_checker"
static const char usage[] = "usage: " PROGRAM_NAME " INPUT OUTPUT ANSWER";

// The message, and the answer file's fault where there is one, on standard output; returns 0
// when it could not be written.
static int write_feedback(const verdict_message &judged, const char *answer_path, const number_reader *answer)
{
	char answer_fault[FAULT_MESSAGE_BYTES];
	int written = std::fputs(judged.text, stdout) >= 0;
	if (describe_answer_fault(answer_fault, answer_path, answer))
		written = std::fprintf(stdout, "\n%s", answer_fault) >= 0 && written;
	return std::fflush(stdout) == 0 && written;
}

int main(int argc, char **argv)
{
	start_program(&argc, &argv);
	if (asks_for_version(argc, argv))
		return write_version(PROGRAM_NAME) ? EXIT_OK : EXIT_FAIL;
	if (argc != 4) {
		// DMOJ shows standard output only, so the usage goes there.
		std::printf(PROGRAM_NAME ": %s", usage);
		return EXIT_FAIL;
	}
	const char *test_path = argv[1], *answer_path = argv[2];

	static judged_files files;
	static verdict_message judged;
	judge_files_at(&judged, &files, test_path, answer_path);

	const testlib_outcome outcome = testlib_outcome_of(judged.result.outcome);
	if (!write_feedback(judged, answer_path, &files.answer)) {
		std::fprintf(stderr, PROGRAM_NAME ": standard output: cannot write the message \"%s\": %s\n", judged.text,
			     std::strerror(errno));
		return EXIT_FAIL;
	}
	return status_of_class[static_cast<int>(outcome.kind)];
}
