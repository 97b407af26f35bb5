// The checker's entry: judges QUEENS.OUT against QUEENS.IN and writes one verdict line.
//
// Exit status 0 whenever a verdict line was written, whatever the verdict. Status 1 is a
// failure of the checker itself (a broken test file, or standard output that cannot be
// written): then no verdict is written and standard error says why in one line. An answer
// file that cannot be opened or read is judged as empty, and standard error says so in one line
// beside the verdict.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sentence.h"
#include "judge.h"
#include "number_reader.h"
#include "program_start.h"
#include "task_files.h"

enum exit_status { EXIT_VERDICT = 0, EXIT_CHECKER_FAILURE = 1 };

static int fail(const placed_judgement *result, const char *test_file_path)
{
	char message[FAULT_MESSAGE_BYTES];
	describe_test_file_fault(message, &result->result, &result->test_place, test_file_path);
	std::fprintf(stderr, "checker: %s\n", message);
	return EXIT_CHECKER_FAILURE;
}

int main()
{
	start_program();
	static judged_files files;
	static placed_judgement judged;
	char test_path[FILE_NAME_BYTES];
	char answer_path[FILE_NAME_BYTES];
	open_task_reader(&files.tests, TEST_FILE_NAME, test_path);
	// An answer file that is missing or unreadable reads as an empty answer.
	open_task_reader(&files.answer, ANSWER_FILE_NAME, answer_path);

	// The checker names no place in the answer, so nothing of it is kept or read again.
	start_places(&files, answer_placing::none);
	judge_and_place(&judged, &files);
	const char *word = verdict_word(judged.result.outcome);
	if (!word)
		return fail(&judged, test_path);
	// A verdict that did not reach standard output must not pass for one that did.
	if (std::fputs(word, stdout) < 0 || std::fputc('\n', stdout) == EOF || std::fflush(stdout)) {
		std::fprintf(stderr, "checker: standard output: cannot write the verdict %s: %s\n",
			     word, std::strerror(errno));
		return EXIT_CHECKER_FAILURE;
	}
	// The judges learn why the answer read as empty: their configuration may name the wrong file.
	tell_answer_fault("checker", answer_path, &files.answer);
	return EXIT_VERDICT;
}
