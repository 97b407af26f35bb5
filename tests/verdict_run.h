// Running a build of the checker on one pair of files and checking all it did.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "failure_cases.h"
#include "program_run.h"
#include "verdict_cases.h"

// Runs `command` in a directory holding only the two files and expects exactly `out` on
// standard output, nothing on standard error, exit status 0, and both files as they were.
inline void expect_verdict_output(const std::vector<std::string> &command, const std::string &test_file,
				  const std::string &answer_file, const std::string &out)
{
	scratch_directory scratch;
	scratch.put_task(test_file, answer_file);
	program_output run = scratch.run(command);
	EXPECT_EQ(run.out, out);
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	expect_task_files_kept(scratch, test_file, answer_file);
}

// Runs `command` on a verdict case, both files laid out by `layout` (as_written,
// one_item_a_line, ...), and expects its verdict ended by `line_end`.
inline void expect_case_verdict(const std::vector<std::string> &command, const char *line_end, const verdict_case &c,
				std::string (*layout)(const std::string &))
{
	expect_verdict_output(command, layout(c.test_file), layout(c.answer_file), c.verdict + line_end);
}

// Runs `command` on the case's files and expects no verdict, the message as one line ending in
// `line_end` on standard error, and exit status 1.
inline void expect_failure_output(const std::vector<std::string> &command, const failure_case &c,
				  const char *line_end)
{
	scratch_directory scratch;
	scratch.put_task(c.test_file, c.answer_file);
	program_output run = scratch.run(command);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, "checker: " + c.message + line_end);
	EXPECT_EQ(run.status, 1);
	expect_task_files_kept(scratch, c.test_file, c.answer_file);
}

// An answer file that is missing, or a directory, reads as an empty answer: `CRV` as soon as
// a column is expected, `ACC` when none is, and standard error says why in `notice`. Nothing is
// created in its place.
inline void expect_unopened_answer_reads_empty(const std::vector<std::string> &command, const char *line_end,
					       int answer_is_directory, const std::string &notice)
{
	struct {
		const char *test_file;
		const char *verdict;
	} cases[] = {{"1 4", "CRV"}, {"0", "ACC"}, {"2 0 0", "ACC"}, {"2 0 1", "CRV"}};
	for (const auto &c : cases) {
		scratch_directory scratch;
		scratch.put("QUEENS.IN", c.test_file);
		if (answer_is_directory)
			std::filesystem::create_directory(scratch.work() / "QUEENS.OUT");
		program_output run = scratch.run(command);
		EXPECT_EQ(run.out, std::string(c.verdict) + line_end) << c.test_file;
		EXPECT_EQ(run.err, notice) << c.test_file;
		EXPECT_EQ(run.status, 0) << c.test_file;
		EXPECT_EQ(std::filesystem::exists(scratch.work() / "QUEENS.OUT"), answer_is_directory != 0)
			<< c.test_file;
	}
}

// Files named in lower or mixed case are found and judged.
inline void expect_names_in_other_cases_found(const std::vector<std::string> &command, const char *line_end)
{
	struct {
		const char *test_name;
		const char *answer_name;
	} cases[] = {{"queens.in", "queens.out"}, {"Queens.In", "QUEENS.out"}};
	for (const auto &c : cases) {
		scratch_directory scratch;
		scratch.put(c.test_name, "1 4");
		scratch.put(c.answer_name, "2 4 1 3");
		program_output run = scratch.run(command);
		EXPECT_EQ(run.out, std::string("ACC") + line_end) << c.test_name << ' ' << c.answer_name;
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.status, 0);
	}
}

// A verdict that cannot be written to standard output (a full device, a closed stream) is a
// failure of the checker: exit status 1 and one line on standard error that says so.
inline void expect_unwritten_verdict_fails(const std::vector<std::string> &command, const char *line_end)
{
	run_options full, closed;
	full.stdout_to = "/dev/full";
	closed.stdout_closed = true;
	for (const run_options &options : {full, closed}) {
		scratch_directory scratch;
		scratch.put_task("1 4", "2 4 1 3");
		program_output run = scratch.run(command, options);
		const char *stdout_is = options.stdout_closed ? "closed" : "/dev/full";
		EXPECT_EQ(run.status, 1) << stdout_is;
		EXPECT_TRUE(one_line_starting_with(run.err, "checker: standard output: cannot write the verdict ACC: ", line_end))
			<< stdout_is;
	}
}

// A broken test file found under the name "queens.in": the failure names it as `named`.
inline void expect_lower_case_test_file_named(const std::vector<std::string> &command, const char *named,
					      const char *line_end)
{
	scratch_directory scratch;
	scratch.put("queens.in", "1 x");
	program_output run = scratch.run(command);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, std::string("checker: ") + named +
				   ":1:3: test 1 of 1: the board size \"x\" is invalid: not a number" + line_end);
	EXPECT_EQ(run.status, 1);
}

// A test file that cannot be opened, missing or a directory: no verdict, and `message` (with
// its line end) on standard error; nothing is created in its place.
inline void expect_unopened_test_file_fails(const std::vector<std::string> &command, int make_directory,
					    const std::string &message)
{
	scratch_directory scratch;
	if (make_directory)
		std::filesystem::create_directory(scratch.work() / "QUEENS.IN");
	scratch.put("QUEENS.OUT", "1");
	program_output run = scratch.run(command);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, message);
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(std::filesystem::exists(scratch.work() / "QUEENS.IN"), make_directory != 0);
}
