// Each contest program's convention, the one table of them that the tests share: a new front end
// needs its row here, and every test that runs each contest program runs it too.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

enum class convention { testlib, ejudge, kattis, cms };

// The convention of the contest program `program`; one the table does not know ends the test
// run, so that none is left out unseen.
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
	std::fprintf(stderr, "contest_conventions.h: the program \"%s\" has no convention here\n", program.c_str());
	std::abort();
}

// The jury's answer: where a test does not write it, it is missing, which reads as none given.
inline constexpr char judge_answer_name[] = "QUEENS.ANS";
