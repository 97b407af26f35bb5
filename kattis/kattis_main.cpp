// kattis_validator: the output validator of a Kattis problem package, as Kattis and DOMjudge
// run it.
//
//   kattis_validator INPUT JUDGE_ANSWER FEEDBACK_DIR [FLAGS...] < team_output
//
// INPUT is the test file; the answer comes on standard input, from a file or a pipe. The
// judge's answer is never opened, since any placement without attack passes. Exit status 42
// accepts, 43 rejects; anything else is a judge error, so a broken test file or a mistake in
// the problem's configuration exits 1 with the reason in FEEDBACK_DIR/judgeerror.txt and on
// standard error. The judges find the verdict and its message in FEEDBACK_DIR/judgemessage.txt,
// and there too why the answer read as empty where standard input could not be read; teams see
// only the verdict. Each feedback file appears whole or not at all. A FEEDBACK_DIR that is empty,
// missing or no directory is a judge error with nothing written but standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include "windows_files.h"
#else
#include <sys/stat.h>
#endif
#include <unistd.h>

#include "escape.h"
#include "sentence.h"
#include "judge.h"
#include "number_reader.h"
#include "program_start.h"
#include "task_files.h"
#include "verdict_message.h"
#include "whole_file.h"

enum exit_status { EXIT_ACCEPTED = 42, EXIT_REJECTED = 43, EXIT_JUDGE_ERROR = 1 };

static const char usage[] = "usage: kattis_validator INPUT JUDGE_ANSWER FEEDBACK_DIR < team_output";

constexpr std::size_t FEEDBACK_PATH_BYTES = 4096;
constexpr std::size_t JUDGE_ERROR_BYTES = ESCAPED_NAME_BYTES + 512;

static char feedback_dir[FEEDBACK_PATH_BYTES];

// FEEDBACK_DIR/name; 0 when it does not fit.
static int feedback_path(char (&path)[FEEDBACK_PATH_BYTES], const char *name)
{
	int length = std::snprintf(path, sizeof path, "%s%s", feedback_dir, name);
	return length > 0 && static_cast<std::size_t>(length) < sizeof path;
}

// Writes `text` and a line end as the feedback file `name`, then `more` and a line end unless it
// is empty; whole or not at all, so that the judges never read a part of it, nor a mix of two
// runs into one feedback directory. Returns 0 when it could not.
static int write_feedback(const char *name, const char *text, const char *more = "")
{
	static char path[FEEDBACK_PATH_BYTES];
	if (!feedback_path(path, name)) {
		errno = ENAMETOOLONG;
		return 0;
	}
	static whole_file feedback;
	std::FILE *out = start_whole_file(&feedback, path, 0);
	if (!out)
		return 0;
	std::fprintf(out, "%s\n", text);
	if (more[0])
		std::fprintf(out, "%s\n", more);
	return finish_whole_file(&feedback);
}

// A file name or an argument in a message, escaped as every message escapes one.
static char shown[ESCAPED_NAME_BYTES];

static int judge_error(const char *message)
{
	std::fprintf(stderr, "kattis_validator: %s\n", message);
	if (!write_feedback("judgeerror.txt", message)) {
		int error = errno;
		std::fprintf(stderr, "kattis_validator: %sjudgeerror.txt: cannot write: %s\n",
			     escaped_name(shown, feedback_dir), std::strerror(error));
	}
	return EXIT_JUDGE_ERROR;
}

// A backslash separates a path's parts on Windows only; elsewhere it is a byte of the name.
static int is_separator(char c)
{
#ifdef _WIN32
	return c == '/' || c == '\\';
#else
	return c == '/';
#endif
}

// 1 where `path` is a directory, 0 where it is another file, -1 with errno set where there is none;
// on Windows by its UTF-8 name at any length.
static int directory_at(const char *path)
{
#ifdef _WIN32
	return windows_folder_at(path);
#else
	struct stat status;
	return stat(path, &status) != 0 ? -1 : S_ISDIR(status.st_mode);
#endif
}

// An empty FEEDBACK_DIR would put the feedback files at the root, a missing one or a file would
// take none. Returns 0, with the reason on standard error, when `dir` is not a directory.
static int feedback_dir_is_usable(const char *dir)
{
	char without_separator[FEEDBACK_PATH_BYTES];
	std::size_t length = std::strlen(dir);
	// stat() takes "dir/" where a folder is meant, but not on Windows.
	while (length > 1 && is_separator(dir[length - 1]))
		--length;
	const char *reason = "it is empty";
	if (length >= sizeof without_separator) {
		reason = std::strerror(ENAMETOOLONG);
	} else if (length > 0) {
		std::memcpy(without_separator, dir, length);
		without_separator[length] = 0;
		int directory = directory_at(without_separator);
		if (directory < 0)
			reason = std::strerror(errno);
		else if (!directory)
			reason = "not a directory";
		else
			return 1;
	}
	std::fprintf(stderr, "kattis_validator: feedback directory \"%s\": %s; nothing is written\n",
		     escaped_name(shown, dir), reason);
	return 0;
}

// The verdict and its message for the judges, and why the answer read as empty where standard
// input could not be read; returns 0 when the file could not be written.
static int write_judge_message(const verdict_message &judged, const number_reader *answer)
{
	char answer_fault[FAULT_MESSAGE_BYTES];
	describe_answer_fault(answer_fault, "standard input", answer);
	return write_feedback("judgemessage.txt", judged.text, answer_fault);
}

int main(int argc, char **argv)
{
	const program_start started = start_program(&argc, &argv);
	if (asks_for_version(argc, argv))
		return write_version("kattis_validator") ? 0 : EXIT_JUDGE_ERROR;
	if (argc < 4) {
		write_usage("kattis_validator: ", usage);
		return EXIT_JUDGE_ERROR;
	}
	const char *test_path = argv[1], *dir = argv[3];
	if (!feedback_dir_is_usable(dir))
		return EXIT_JUDGE_ERROR;
	std::size_t dir_length = std::strlen(dir);
	int has_separator = dir_length > 0 && is_separator(dir[dir_length - 1]);
	std::snprintf(feedback_dir, sizeof feedback_dir, "%s%s", dir, has_separator ? "" : "/");
	if (argc > 4) {
		char message[JUDGE_ERROR_BYTES];
		std::snprintf(message, sizeof message,
			      "unknown flag \"%s\": this output validator takes none; %s", escaped_name(shown, argv[4]),
			      usage);
		return judge_error(message);
	}
	// Standard input closed is the judging system's failure, not an empty output of the team's.
	if (started.input_was_closed)
		return judge_error("standard input is closed: the team's output cannot be read");
	if (isatty(0))
		std::fputs("kattis_validator: reading the team's output from standard input, a terminal\n", stderr);

	static judged_files files;
	static verdict_message judged;
	open_reader_at(&files.tests, test_path);
	reader_start(&files.answer, stdin, 0);
	// The answer on standard input, a file or a pipe, is read once: what the message quotes
	// comes from that one stream.
	judge_and_say(&judged, &files, test_path, "standard input");
	const judgement &result = judged.result;
	if (result.outcome == verdict::checker_failure)
		return judge_error(judged.text);
	if (!write_judge_message(judged, &files.answer)) {
		int error = errno;
		char message[JUDGE_ERROR_BYTES];
		std::snprintf(message, sizeof message, "%sjudgemessage.txt: cannot write the verdict %s: %s",
			      escaped_name(shown, feedback_dir), verdict_word(result.outcome), std::strerror(error));
		return judge_error(message);
	}
	return result.outcome == verdict::accepted ? EXIT_ACCEPTED : EXIT_REJECTED;
}
