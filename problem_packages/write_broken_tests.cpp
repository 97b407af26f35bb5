// Writes the broken test files of the checker's own suite (cases/failure_cases.h), each a
// test file the checker refuses, as FOLDER/01, FOLDER/02, ... in the order of its table, for
// the Polygon package's validator tests.
//
//     write_broken_tests FOLDER
#include <cstdio>
#include <filesystem>

#include "failure_cases.h"
#include "tool_files.h"

int main(int argc, char **argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: write_broken_tests FOLDER\n");
		return 2;
	}
	std::filesystem::create_directories(argv[1]);
	int number = 0;
	for (const failure_case &broken : failure_cases()) {
		char name[16];
		std::snprintf(name, sizeof name, "%02d", ++number);
		if (!write_whole_file("write_broken_tests", std::filesystem::path(argv[1]) / name, broken.test_file))
			return 1;
	}
	return 0;
}
