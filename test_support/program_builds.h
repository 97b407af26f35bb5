// Every program that judges a task's files, each build of it: the checker, explain in each of its
// forms, and each contest program as CMake and as each contest system builds it from its one-file
// source, with the arguments that give it QUEENS.IN and QUEENS.OUT of its working directory in its
// convention. For a test target that runs_every_program() and includes the generated
// contest_programs.h.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "contest_programs.h"

struct program_case {
	std::string name;
	std::string behaves_as; // the program whose convention it follows
	std::vector<std::string> command;
	bool answer_on_stdin; // the Kattis convention
	bool says_how_far_it_got = false; // explain's JSON and page: the tests read and passed
};

inline void PrintTo(const program_case &c, std::ostream *os) { *os << c.name; }

// The judge's own answer is never opened, so it need not exist; Kattis's feedback directory is
// beside the working directory.
inline program_case contest_program_case(const std::string &name, const std::string &behaves_as, const std::string &path)
{
	if (behaves_as == "testlib_checker")
		return {name, behaves_as, {path, "QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS"}, false};
	if (behaves_as == "ejudge_checker")
		return {name, behaves_as, {path, "QUEENS.IN", "QUEENS.OUT"}, false};
	if (behaves_as == "cms_checker")
		return {name, behaves_as, {path, "QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT"}, false};
	if (behaves_as == "kattis_validator")
		return {name, behaves_as, {path, "QUEENS.IN", "QUEENS.ANS", "../feedback"}, true};
	std::fprintf(stderr, "program_builds.h: the program \"%s\" has no convention here\n", behaves_as.c_str());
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
	for (const char *name : {"testlib_checker", "ejudge_checker", "cms_checker", "kattis_validator"})
		for (const contest_program_build &build : contest_program_builds)
			if (name == std::string(build.name))
				programs.push_back(contest_program_case(build.name, build.behaves_as, build.path));
	return programs;
}

// built_programs(), then each build of a one-file source.
inline std::vector<program_case> all_program_builds()
{
	std::vector<program_case> programs = built_programs();
	for (const contest_program_build &build : contest_program_builds)
		if (build.name != std::string(build.behaves_as))
			programs.push_back(contest_program_case(build.name, build.behaves_as, build.path));
	return programs;
}
