// Wrong answer: the queen of row i stands in column i, so every queen shares the main diagonal
// with every other; only boards of 0 and 1 rows pass.
#include <cstdio>

int main()
{
	unsigned tests = 0, rows = 0;
	if (std::scanf("%u", &tests) != 1)
		return 1;
	while (tests-- > 0 && std::scanf("%u", &rows) == 1) {
		for (unsigned row = 1; row <= rows; ++row)
			std::printf(row < rows ? "%u " : "%u", row);
		std::printf("\n");
	}
	return 0;
}
