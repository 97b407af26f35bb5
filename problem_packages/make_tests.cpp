// Writes the package's test files (all but the example, which is copied from examples/) as
// NAME.in under the data folder given, in the canonical form: the number of tests on the first
// line, then one board size a line. Random sizes come from a fixed seed, so every run writes
// the same bytes. No test holds a board without a placement, and each keeps the task's bounds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "task_limits.h"
#include "placement.h"
#include "task_bounds.h"
#include "tool_files.h"

namespace {

constexpr std::uint32_t largest_board = MAX_BOARD_ROWS;

// Sizes drawn from [low, high] with the standard's Mersenne twister, the same everywhere.
class sizes_drawn {
public:
	explicit sizes_drawn(std::uint32_t seed) : random_(seed) {}

	// A size with a placement: any other is drawn again.
	std::uint32_t size(std::uint32_t low, std::uint32_t high)
	{
		std::uint32_t rows;
		do
			rows = low + static_cast<std::uint32_t>(random_() % (high - low + 1));
		while (!board_has_placement(rows));
		return rows;
	}

private:
	std::mt19937 random_;
};

int written_wrong = 0;

// Writes folder/NN-name.in, NN the number of the test file in two digits.
void write_test_file(const std::filesystem::path &folder, int number, const char *name,
		     const std::vector<std::uint32_t> &sizes)
{
	char file_name[64];
	std::snprintf(file_name, sizeof file_name, "%02d-%s.in", number, name);
	const std::filesystem::path path = folder / file_name;
	std::uint64_t rows_in_all = 0;
	for (std::uint32_t rows : sizes)
		rows_in_all += rows;
	if (sizes.size() > TASK_MAX_TESTS || rows_in_all > TASK_MAX_TOTAL_ROWS) {
		std::fprintf(stderr, "make_tests: %s: %zu tests of %llu rows in all, beyond the task's %llu tests and %llu rows\n",
			     path.string().c_str(), sizes.size(), static_cast<unsigned long long>(rows_in_all),
			     static_cast<unsigned long long>(TASK_MAX_TESTS), static_cast<unsigned long long>(TASK_MAX_TOTAL_ROWS));
		written_wrong = 1;
		return;
	}
	std::string bytes = std::to_string(sizes.size()) + "\n";
	for (std::uint32_t rows : sizes)
		bytes += std::to_string(rows) + "\n";
	if (!write_whole_file("make_tests", path, bytes))
		written_wrong = 1;
}

// Each size with this remainder over 6: the smallest three that have a placement, some drawn
// between, and the two largest up to the largest board.
std::vector<std::uint32_t> sizes_of_remainder(std::uint32_t rest, sizes_drawn &drawn)
{
	std::vector<std::uint32_t> sizes;
	for (std::uint32_t rows = rest; sizes.size() < 3; rows += 6)
		if (rows != 0 && board_has_placement(rows))
			sizes.push_back(rows);
	for (int count = 0; count < 20; ++count)
		sizes.push_back(drawn.size(20, largest_board - 12) / 6 * 6 + rest);
	std::uint32_t top = largest_board - (largest_board + 6 - rest) % 6;
	sizes.push_back(top - 6);
	sizes.push_back(top);
	return sizes;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: make_tests DATA_FOLDER\n");
		return 2;
	}
	const std::filesystem::path data = argv[1];
	const std::filesystem::path sample = data / "sample", secret = data / "secret";
	std::filesystem::create_directories(sample);
	std::filesystem::create_directories(secret);
	sizes_drawn drawn(20240601);

	write_test_file(sample, 2, "small-boards", {1, 0, 4, 5});

	std::vector<std::uint32_t> up_to_12;
	for (std::uint32_t rows = 1; rows <= 12; ++rows)
		if (board_has_placement(rows))
			up_to_12.push_back(rows);
	write_test_file(secret, 1, "sizes-1-to-12", up_to_12);

	const char *remainders[] = {"remainder-0", "remainder-1", "remainder-2", "remainder-3", "remainder-4", "remainder-5"};
	for (std::uint32_t rest = 0; rest < 6; ++rest)
		write_test_file(secret, static_cast<int>(rest) + 2, remainders[rest], sizes_of_remainder(rest, drawn));

	write_test_file(secret, 8, "largest-board", {largest_board});

	std::vector<std::uint32_t> large{largest_board, largest_board - 1};
	while (large.size() < 20)
		large.push_back(drawn.size(largest_board - 100, largest_board));
	write_test_file(secret, 9, "large-boards", large);

	std::vector<std::uint32_t> small;
	while (small.size() < 20000)
		small.push_back(drawn.size(0, 12));
	write_test_file(secret, 10, "many-small-boards", small);

	write_test_file(secret, 11, "empty-boards", {0, 0, 0, 0, 0});
	write_test_file(secret, 12, "empty-boards-between", {0, 1, 0, 4, 0, 8, 0, 9, 0});
	write_test_file(secret, 13, "no-tests", {});

	const char *randoms[] = {"random-1", "random-2", "random-3"};
	for (int file = 0; file < 3; ++file) {
		std::vector<std::uint32_t> any;
		while (any.size() < 40)
			any.push_back(drawn.size(0, largest_board));
		write_test_file(secret, 14 + file, randoms[file], any);
	}
	return written_wrong;
}
