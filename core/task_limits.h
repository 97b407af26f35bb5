// The limits of the task's test files: the one header of them that the core, solve and the
// packages include. The checker takes the test files within them as they are and anything
// beyond as a broken test file, never as a verdict.
#pragma once

#include <cstdint>

// The largest board a test file may announce, and the rows the board holds.
constexpr std::uint32_t MAX_BOARD_ROWS = 5001;

// The most tests a test file may announce.
constexpr std::uint32_t MAX_TEST_COUNT = 0xFFFFFFFFu;
