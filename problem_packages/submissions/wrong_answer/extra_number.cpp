// Wrong answer: every placement is right, but a 0 is written after the last one, as if the
// output had to end with a terminator; a number after the last answer is not accepted.
//
// The placement is another explicit one. For an even size m: unless m leaves 2 over 6, the
// queens stand at (i, 2i) and (m/2 + i, 2i - 1); else at (i, 1 + (2(i - 1) + m/2 - 1) mod m)
// and (m + 1 - i, m - (2(i - 1) + m/2 - 1) mod m), for i from 1 to m/2. An odd size adds a
// queen in the corner (m + 1, m + 1), on the diagonal both leave free.
#include <iostream>
#include <vector>

int main()
{
	int tests = 0;
	std::cin >> tests;
	for (int size = 0; tests-- > 0 && std::cin >> size;) {
		std::vector<int> column(size + 1); // 1-based rows
		const int m = size - size % 2, half = m / 2;
		for (int i = 1; i <= half; ++i) {
			if (m % 6 != 2) {
				column[i] = 2 * i;
				column[half + i] = 2 * i - 1;
			} else {
				const int shift = (2 * (i - 1) + half - 1) % m;
				column[i] = 1 + shift;
				column[m + 1 - i] = m - shift;
			}
		}
		if (size % 2 == 1)
			column[size] = size;
		for (int row = 1; row <= size; ++row)
			std::cout << column[row] << (row < size ? ' ' : '\n');
		if (size == 0)
			std::cout << '\n';
	}
	std::cout << 0 << '\n';
	return 0;
}
