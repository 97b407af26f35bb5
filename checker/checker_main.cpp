// The checker's entry: judges QUEENS.OUT against QUEENS.IN and writes one verdict line.
//
// Exit status 0 whenever a verdict line was written, whatever the verdict. Status 1 is a
// failure on the judges' side (a broken test file, an answer file that the system failed to
// open or read, or standard output that cannot be written): then no verdict is written and
// standard error says why in one line. An answer file that is missing, a directory, a dangling
// or looping link, or may not be read is the contestant's: it is judged as empty, and standard
// error says so in one line beside the verdict.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sentence.h"
#include "judge.h"
#include "number_reader.h"
#include "program_start.h"
#include "task_files.h"

enum exit_status { EXIT_VERDICT = 0, EXIT_CHECKER_FAILURE = 1 };

// The test file is broken, or the answer could not be read on the judges' side.
static int fail(const placed_judgement *result, const char *test_path, const char *answer_path)
{
	char message[FAULT_MESSAGE_BYTES];
	const int answer_at_fault = row_of(result->result.found).file == file_at_fault::answer;
	describe_checker_failure(message, &result->result, &result->test_place, answer_at_fault ? answer_path : test_path);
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
		return fail(&judged, test_path, answer_path);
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
