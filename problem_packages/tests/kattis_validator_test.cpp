// The package judged as a Kattis or DOMjudge judgehost judges it: the output validator, built
// from its one-file source in the package the way they build it, run as
//     validator INPUT JUDGE_ANSWER FEEDBACK_DIR < team_output
// gives 42 for every answer of the package and every answer of the accepted submission, and 43
// for each wrong submission on the test it is meant to fail. Run by hand with a terminal as
// standard input, it says where it reads the team's output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "package_files.h"
#include "case_name.h"
#include "program_run.h"

namespace {

const std::filesystem::path validator_program = OUTPUT_VALIDATOR_PROGRAM;

class package_output_validator : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(std::filesystem::exists(validator_program))
			<< validator_program << " was not built from "
			<< package_folder / "output_validators/queens/kattis_validator.cpp";
	}

	// The validator's exit status on `team_output` for the package's test `test`.
	static int judged(const std::string &test, const std::filesystem::path &team_output)
	{
		scratch_directory scratch;
		std::filesystem::create_directory((scratch.work() / "feedback"));
		program_output run = scratch.run({validator_program, test_input(test).string(), test_answer(test).string(),
						  (scratch.work() / "feedback").string()},
						 with_input(team_output));
		return run.status;
	}
};

TEST_F(package_output_validator, accepts_every_answer_of_the_package)
{
	for (const std::string &test : package_tests())
		EXPECT_EQ(judged(test, test_answer(test)), 42) << test;
}

TEST_F(package_output_validator, accepts_the_accepted_submission_on_every_test)
{
	for (const std::string &test : package_tests()) {
		scratch_directory scratch;
		program_output answered = scratch.run(submission("accepted/solve"), with_input(test_input(test), (scratch.work() / "team.out")));
		ASSERT_EQ(answered.status, 0) << test;
		EXPECT_EQ(judged(test, (scratch.work() / "team.out")), 42) << test;
	}
}

// The answer typed on a terminal (a pseudo-terminal here), then the end of the file, is judged
// as any other, and standard error says first where the validator reads it.
TEST_F(package_output_validator, says_when_it_reads_the_team_output_from_a_terminal)
{
	const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
	ASSERT_GE(terminal, 0);
	ASSERT_EQ(grantpt(terminal), 0);
	ASSERT_EQ(unlockpt(terminal), 0);
	// Open once, the terminal's side of the pair takes what is typed on the other.
	const std::string terminal_path = ptsname(terminal);
	const int typed_into = open(terminal_path.c_str(), O_RDWR | O_NOCTTY);
	ASSERT_GE(typed_into, 0);
	// The column, then Ctrl-D twice: the reader, at the end, asks once more.
	const std::string typed = "1\n\x04\x04";
	ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
	scratch_directory scratch;
	scratch.put("test", "1\n1\n");
	std::filesystem::create_directory(scratch.work() / "feedback");
	program_output run = scratch.run({validator_program.string(), "test", "test", "feedback"}, with_input(terminal_path));
	close(typed_into);
	close(terminal);
	EXPECT_EQ(run.status, 42);
	EXPECT_EQ(run.err, "kattis_validator: reading the team's output from standard input, a terminal\n");
}

class package_output_validator_on_wrong : public package_output_validator, public testing::WithParamInterface<failing_test> {};

TEST_P(package_output_validator_on_wrong, rejects_the_answer)
{
	scratch_directory scratch;
	program_output answered = scratch.run(submission(std::string("wrong_answer/") + GetParam().submission), with_input(test_input(GetParam().test), (scratch.work() / "team.out")));
	ASSERT_EQ(answered.status, 0);
	EXPECT_EQ(judged(GetParam().test, (scratch.work() / "team.out")), 43);
}

INSTANTIATE_TEST_SUITE_P(package, package_output_validator_on_wrong, testing::ValuesIn(failing_tests),
			 failing_test_name());

} // namespace
