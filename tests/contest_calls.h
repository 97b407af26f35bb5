// Each contest program's convention and the plainest call of it, the one table of them that the
// tests share. Which programs there are and where each was built comes from the build
// (contest_programs.h, written from the lists in the top CMakeLists.txt): a new front end needs
// its convention here, and every test that runs each program runs it too.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "contest_programs.h"

enum class convention { testlib, ejudge, kattis, cms };

// The convention of the contest program `program`; a program the table does not know ends the
// test run, so that none is left out unseen.
inline convention convention_of(const std::string &program)
{
	static const struct {
		const char *program;
		convention kind;
	} conventions[] = {
		{"testlib_checker", convention::testlib},
		{"ejudge_checker", convention::ejudge},
		{"kattis_validator", convention::kattis},
		{"cms_checker", convention::cms},
	};
	for (const auto &known : conventions)
		if (program == known.program)
			return known.kind;
	std::fprintf(stderr, "the contest program \"%s\" has no convention in contest_calls.h\n", program.c_str());
	std::abort();
}

// The judge's own answer is never opened, so it need not exist.
inline constexpr char judge_answer_name[] = "QUEENS.ANS";

// A program's call on QUEENS.IN and QUEENS.OUT of its working directory, the files named in the
// order its convention takes them.
struct contest_call {
	std::vector<std::string> command; // the program and its arguments
	bool answer_on_stdin;             // Kattis's convention
	int accepted_status;              // Kattis: 42 accepts (problemtools' output validator convention)
};

// The call of each program CMake built (not the builds of the one-file sources), in the build's
// order; Kattis's feedback goes to `feedback_dir`.
inline std::vector<std::pair<std::string, contest_call>> contest_program_calls(const std::string &feedback_dir)
{
	std::vector<std::pair<std::string, contest_call>> calls;
	for (const contest_program_build &build : contest_program_builds) {
		if (build.from_one_file_source)
			continue;
		const std::string path = build.path;
		switch (convention_of(build.behaves_as)) {
		case convention::testlib:
			calls.push_back({build.name, {{path, "QUEENS.IN", "QUEENS.OUT", judge_answer_name}, false, 0}});
			break;
		case convention::ejudge:
			calls.push_back({build.name, {{path, "QUEENS.IN", "QUEENS.OUT"}, false, 0}});
			break;
		case convention::cms:
			calls.push_back({build.name, {{path, "QUEENS.IN", judge_answer_name, "QUEENS.OUT"}, false, 0}});
			break;
		case convention::kattis:
			calls.push_back({build.name, {{path, "QUEENS.IN", judge_answer_name, feedback_dir}, true, 42}});
			break;
		}
	}
	return calls;
}
