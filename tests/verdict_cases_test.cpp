// The verdict table's folders in cases/verdicts, which every build's run of the table reads, and the
// layouts each case also runs in.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "program_run.h"
#include "task_limits.h"
#include "verdict_cases.h"

namespace {

TEST(verdict_case_folders, each_holds_its_two_files_and_a_known_verdict)
{
	ASSERT_TRUE(std::filesystem::is_directory(verdict_cases_directory)) << verdict_cases_directory;
	ASSERT_FALSE(verdict_case_folders().empty()) << "no case in " << verdict_cases_directory;
	for (const auto &folder : verdict_case_folders())
		EXPECT_EQ(verdict_case_fault(folder), "") << folder;
}

// Folders as someone might leave them, each with the one fault that makes it no case.
TEST(verdict_case_folders, a_missing_file_a_stray_one_or_an_unknown_word_is_a_fault)
{
	struct {
		const char *name;
		const char *left_out; // nullptr: all three are there
		const char *verdict;
		const char *also;     // one more file, or nullptr
		const char *fault;    // "" for a good case
	} folders[] = {
		{"good", nullptr, "WA\n", nullptr, ""},
		{"no test file", "QUEENS.IN", "ACC\n", nullptr, "the file QUEENS.IN is missing"},
		{"no answer file", "QUEENS.OUT", "ACC\n", nullptr, "the file QUEENS.OUT is missing"},
		{"no verdict", "verdict", "", nullptr, "the file verdict is missing"},
		{"the answer file's name in other letters", "QUEENS.OUT", "PE\n", "queens.out", "the file QUEENS.OUT is missing"},
		{"a stray file", nullptr, "CRV\n", "notes", "the file notes does not belong to a case"},
		{"an unknown word", nullptr, "OK\n", nullptr, "the verdict file holds \"OK\n\", not one of ACC, WA, PE and CRV on a line of its own"},
		{"a word in small letters", nullptr, "acc\n", nullptr, "the verdict file holds \"acc\n\", not one of ACC, WA, PE and CRV on a line of its own"},
		{"no line end", nullptr, "ACC", nullptr, "the verdict file holds \"ACC\", not one of ACC, WA, PE and CRV on a line of its own"},
		{"CRLF line end", nullptr, "ACC\r\n", nullptr, "the verdict file holds \"ACC\r\n\", not one of ACC, WA, PE and CRV on a line of its own"},
	};
	for (const auto &f : folders) {
		scratch_directory scratch;
		for (const char *file : {"QUEENS.IN", "QUEENS.OUT", "verdict"})
			if (!f.left_out || std::string(file) != f.left_out)
				scratch.put(file, std::string(file) == "verdict" ? f.verdict : "1 1");
		if (f.also)
			scratch.put(f.also, "1");
		EXPECT_EQ(verdict_case_fault(scratch.work()), f.fault) << f.name;
	}
}

TEST(verdict_case_folders, a_directory_in_place_of_a_file_is_a_fault)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 1");
	std::filesystem::create_directory(scratch.work() / "QUEENS.OUT");
	scratch.put("verdict", "ACC\n");
	EXPECT_EQ(verdict_case_fault(scratch.work()), "QUEENS.OUT is not a file");
}

// The largest board is written out as a number where it cannot be taken from task_limits.h: the
// case folders of the largest board and the README's example of a board size too large.
TEST(verdict_case_folders, the_largest_board_written_out_is_the_task_limit)
{
	const std::string largest = std::to_string(MAX_BOARD_ROWS);
	for (const char *name : {"largest-board", "largest-board-and-an-extra-number"}) {
		std::istringstream tests(read_bytes(verdict_cases_directory / name / "QUEENS.IN"));
		std::string count, size;
		tests >> count >> size;
		EXPECT_EQ(count + " " + size, "1 " + largest) << name;
	}
	const std::string readme = read_bytes(std::filesystem::path(PROJECT_SOURCE_DIRECTORY) / "README.md");
	const std::string example = "checker: QUEENS.IN:3:1: test 2 of 4: the board size \"" +
				    std::to_string(MAX_BOARD_ROWS + 1) + "\" is too large (at most " + largest + ")\n";
	EXPECT_NE(readme.find(example), std::string::npos) << example;
}

// Each layout of a case must be other bytes than the case and the other layouts, or its run
// would only repeat another.
TEST(verdict_case_layouts, each_changes_the_bytes_of_every_case)
{
	using layout = std::string (*)(const std::string &);
	const struct {
		const char *name;
		layout lay_out;
	} layouts[] = {{"as written", as_written}, {"one item a line", one_item_a_line},
		       {"one item a CRLF line", one_item_a_crlf_line}};
	for (const verdict_case &c : verdict_cases())
		for (std::size_t a = 0; a < std::size(layouts); ++a)
			for (std::size_t b = a + 1; b < std::size(layouts); ++b)
				EXPECT_FALSE(layouts[a].lay_out(c.test_file) == layouts[b].lay_out(c.test_file) &&
					     layouts[a].lay_out(c.answer_file) == layouts[b].lay_out(c.answer_file))
					<< c.name << ": " << layouts[a].name << " and " << layouts[b].name
					<< " give the same files";
}

} // namespace
