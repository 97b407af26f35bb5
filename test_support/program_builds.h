// Every program that judges a task's files, each build of it: the checker, explain in each of its
// forms, and each contest program as CMake and as each contest system builds it from its one-file
// source, with the arguments that give it QUEENS.IN and QUEENS.OUT of its working directory in its
// convention. Which contest programs there are and where each was built comes from the build
// (the generated contest_programs.h, written from the lists in the top CMakeLists.txt); each
// one's convention from contest_conventions.h. For a test target that runs_every_program().
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "contest_conventions.h"
#include "contest_programs.h"

struct program_case {
	std::string name;
	std::string behaves_as; // the program whose convention it follows
	std::vector<std::string> command;
	bool answer_on_stdin; // the Kattis convention
	bool says_how_far_it_got = false; // explain's JSON and page: the tests read and passed
	int accepted_status = 0;          // Kattis: 42 (problemtools' output validator convention)
};

inline void PrintTo(const program_case &c, std::ostream *os) { *os << c.name; }

// The jury's answer QUEENS.ANS is missing where a test writes none, which reads as none given;
// Kattis's feedback directory is beside the working directory.
inline program_case contest_program_case(const std::string &name, const std::string &behaves_as, const std::string &path)
{
	switch (convention_of(behaves_as)) {
	case convention::testlib:
		return {name, behaves_as, {path, "QUEENS.IN", "QUEENS.OUT", judge_answer_name}, false};
	case convention::ejudge:
		return {name, behaves_as, {path, "QUEENS.IN", "QUEENS.OUT", judge_answer_name}, false};
	case convention::cms:
		return {name, behaves_as, {path, "QUEENS.IN", judge_answer_name, "QUEENS.OUT"}, false};
	case convention::kattis:
		return {name, behaves_as, {path, "QUEENS.IN", judge_answer_name, "../feedback"}, true, false, 42};
	}
	std::abort();
}

// The programs CMake built.
inline std::vector<program_case> built_programs()
{
	std::vector<program_case> programs = {
		{"checker", "checker", {CHECKER_PROGRAM}, false},
		{"explain", "explain", {EXPLAIN_PROGRAM, "QUEENS.IN", "QUEENS.OUT"}, false},
		{"explain_json", "explain", {EXPLAIN_PROGRAM, "--json", "QUEENS.IN", "QUEENS.OUT"}, false, true},
		{"explain_html", "explain", {EXPLAIN_PROGRAM, "--html", "QUEENS.IN", "QUEENS.OUT"}, false, true},
	};
	for (const contest_program_build &build : contest_program_builds)
		if (!build.from_one_file_source)
			programs.push_back(contest_program_case(build.name, build.behaves_as, build.path));
	return programs;
}

// built_programs(), then each build of a one-file source.
inline std::vector<program_case> all_program_builds()
{
	std::vector<program_case> programs = built_programs();
	for (const contest_program_build &build : contest_program_builds)
		if (build.from_one_file_source)
			programs.push_back(contest_program_case(build.name, build.behaves_as, build.path));
	return programs;
}
