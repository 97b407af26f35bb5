// The built problem package as the tests see it: its files, its test files and their sizes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

const std::filesystem::path package_folder = PACKAGE_FOLDER;

// Every file below `folder`, as paths relative to it with '/', in byte order.
inline std::vector<std::string> files_below(const std::filesystem::path &folder)
{
	std::vector<std::string> names;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
		if (entry.is_regular_file())
			names.push_back(entry.path().lexically_relative(folder).generic_string());
	std::sort(names.begin(), names.end());
	return names;
}

// The package's test files, as "sample/01-example" and the like (no .in), in byte order.
inline std::vector<std::string> package_tests()
{
	std::vector<std::string> tests;
	for (const std::string &name : files_below(package_folder / "data"))
		if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0)
			tests.push_back(name.substr(0, name.size() - 3));
	return tests;
}

inline std::filesystem::path test_input(const std::string &test)
{
	return package_folder / "data" / (test + ".in");
}

inline std::filesystem::path test_answer(const std::string &test)
{
	return package_folder / "data" / (test + ".ans");
}

// The board sizes of a test file, after its number of tests.
inline std::vector<std::uint32_t> board_sizes(const std::string &test)
{
	std::istringstream numbers(read_bytes(test_input(test)));
	std::uint64_t count = 0, rows = 0;
	std::vector<std::uint32_t> sizes;
	numbers >> count;
	while (numbers >> rows)
		sizes.push_back(static_cast<std::uint32_t>(rows));
	return sizes;
}

// A submission compiled from the package, by the name of its file without .cpp.
inline std::vector<std::string> submission(const std::string &name)
{
	return {(std::filesystem::path(SUBMISSION_FOLDER) / name).string()};
}

const char *const wrong_answers[] = {"one_diagonal", "zero_based", "evens_then_odds", "extra_number"};
