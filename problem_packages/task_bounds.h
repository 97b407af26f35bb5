// The bounds the task keeps, below what the checker takes (task_limits.h): the statement promises
// them, the input validators enforce them and every test file of the packages keeps them. At
// most 100,000 tests and 1,000,000 rows in all leave room above the package's largest tests
// (20,000 boards; about 130,000 rows), and a plain solution writes the largest answer (some
// 5 MB of columns) well within the time limit.
#pragma once

#include <cstdint>

constexpr std::uint64_t TASK_MAX_TESTS = 100000;
constexpr std::uint64_t TASK_MAX_TOTAL_ROWS = 1000000;
