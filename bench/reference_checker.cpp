// The yardstick for bench/compare: the checking run done the plain way, every number read with
// fscanf "%u" and every ordered pair of rows compared. Not part of the product; it exists only
// so that the checker's figures have something to be measured against.
#include <cstdint>
#include <cstdio>

static std::uint32_t board_size;
static std::uint32_t queen_columns[5001];

static int queen_is_attacked(std::uint32_t row)
{
	for (std::uint32_t other = 0; other < board_size; ++other) {
		if (other == row)
			continue;
		std::uint32_t column_distance = queen_columns[other] - queen_columns[row];
		if (column_distance == 0 || column_distance == other - row ||
		    column_distance == row - other)
			return 1;
	}
	return 0;
}

static int board_has_attack()
{
	for (std::uint32_t row = 0; row < board_size; ++row)
		if (queen_is_attacked(row))
			return 1;
	return 0;
}

int main()
{
	std::FILE *tests = std::fopen("QUEENS.IN", "rt");
	std::FILE *answer = std::fopen("QUEENS.OUT", "rt");
	unsigned test_count = 0, value = 0;
	if (!tests || !answer || std::fscanf(tests, "%u", &test_count) != 1)
		return 1;
	for (unsigned test = 0; test < test_count; ++test) {
		if (std::fscanf(tests, "%u", &board_size) != 1)
			return 1;
		for (std::uint32_t row = 0; row < board_size; ++row) {
			if (std::fscanf(answer, "%u", &value) != 1) {
				std::printf("CRV\n");
				return 0;
			}
			queen_columns[row] = value - 1;
		}
		if (board_has_attack()) {
			std::printf("WA\n");
			return 0;
		}
	}
	std::printf(std::fscanf(answer, "%u", &value) == 1 ? "PE\n" : "ACC\n");
	return 0;
}
