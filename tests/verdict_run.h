// Running a build of the checker on one pair of files and checking all it did.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "program_run.h"

// A GoogleTest name for a case: its description with every other byte turned into '_'.
inline std::string test_name(const char *text)
{
	std::string name;
	for (const char *c = text; *c; ++c)
		name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
	return name;
}

// Runs `command` in a directory holding only the two files and expects exactly `out` on
// standard output, nothing on standard error, exit status 0, and both files as they were.
inline void expect_verdict_output(const std::string &command, const std::string &test_file,
				  const std::string &answer_file, const std::string &out)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", test_file);
	scratch.put("QUEENS.OUT", answer_file);
	program_output run = scratch.run(command);
	EXPECT_EQ(run.out, out);
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	// The checker only reads: both files stay as they were.
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.IN"), test_file);
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.OUT"), answer_file);
}
