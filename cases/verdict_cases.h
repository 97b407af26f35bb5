// The verdict table: test file, answer file and the verdict the checker must write, one folder
// a case in cases/verdicts (its README.md tells the format). Every build of the checker runs it as
// written, with one item a line, and with one item a line in CRLF lines.
#pragma once

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "program_run.h"

struct verdict_case {
	std::string name; // the folder's name
	std::string test_file;
	std::string answer_file;
	std::string verdict; // the word, without the line end
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const verdict_case &c, std::ostream *os) { *os << c.name; }

inline const std::filesystem::path verdict_cases_directory = VERDICT_CASES_DIRECTORY;

// The files of a case's folder, and the words its verdict file may hold.
inline constexpr std::string_view verdict_case_files[] = {"QUEENS.IN", "QUEENS.OUT", "verdict"};
inline constexpr std::string_view verdict_words[] = {"ACC", "WA", "PE", "CRV"};

// What is wrong with the folder of a case, or "" when it holds exactly its three files and the
// verdict file one line with a known word.
inline std::string verdict_case_fault(const std::filesystem::path &folder)
{
	std::error_code failed;
	std::vector<std::string> found;
	for (const auto &entry : std::filesystem::directory_iterator(folder, failed))
		found.push_back(entry.path().filename().string());
	if (failed)
		return "cannot list the folder: " + failed.message();
	for (std::string_view file : verdict_case_files) {
		if (std::find(found.begin(), found.end(), file) == found.end())
			return "the file " + std::string(file) + " is missing";
		if (!std::filesystem::is_regular_file(folder / file))
			return std::string(file) + " is not a file";
	}
	for (const std::string &file : found)
		if (std::find(std::begin(verdict_case_files), std::end(verdict_case_files), file) ==
		    std::end(verdict_case_files))
			return "the file " + file + " does not belong to a case";
	std::string verdict = read_bytes(folder / "verdict");
	for (std::string_view word : verdict_words)
		if (verdict == std::string(word) + "\n")
			return "";
	return "the verdict file holds \"" + verdict + "\", not one of ACC, WA, PE and CRV on a line of its own";
}

// The folders of the cases in name order; a file beside them, as README.md, is no case.
inline std::vector<std::filesystem::path> verdict_case_folders()
{
	std::vector<std::filesystem::path> folders;
	std::error_code failed;
	for (const auto &entry : std::filesystem::directory_iterator(verdict_cases_directory, failed))
		if (entry.is_directory())
			folders.push_back(entry.path());
	std::sort(folders.begin(), folders.end());
	return folders;
}

// The cases as their folders hold them; a faulty folder is read as far as it goes, and
// verdict_cases_test names the fault.
inline const std::vector<verdict_case> &verdict_cases()
{
	static const std::vector<verdict_case> cases = [] {
		std::vector<verdict_case> read;
		for (const auto &folder : verdict_case_folders()) {
			std::string verdict = read_bytes(folder / "verdict");
			if (!verdict.empty() && verdict.back() == '\n')
				verdict.pop_back();
			read.push_back({folder.filename().string(), read_bytes(folder / "QUEENS.IN"),
					read_bytes(folder / "QUEENS.OUT"), verdict});
		}
		return read;
	}();
	return cases;
}

// The file as it is.
inline std::string as_written(const std::string &text) { return text; }

// The same file with every line ending in a carriage return and a line feed.
inline std::string with_crlf_lines(const std::string &text)
{
	std::string out;
	for (char c : text) {
		if (c == '\n')
			out += '\r';
		out += c;
	}
	return out;
}

// The same file with every space turned into a line end, and the last line ended too: one
// item a line.
inline std::string one_item_a_line(const std::string &text)
{
	std::string out = text;
	std::replace(out.begin(), out.end(), ' ', '\n');
	if (!out.empty() && out.back() != '\n')
		out += '\n';
	return out;
}

// One item a line, each line ended by a carriage return and a line feed.
inline std::string one_item_a_crlf_line(const std::string &text)
{
	return with_crlf_lines(one_item_a_line(text));
}
