// Wrong answer: a placement without attack, but its columns are written from 0 to N - 1, so
// column 0 is off the board on every board of at least one row.
#include <iostream>
#include <vector>

int main()
{
	std::ios::sync_with_stdio(false);
	int tests = 0;
	std::cin >> tests;
	for (int rows = 0; tests-- > 0 && std::cin >> rows;) {
		// Even columns, then odd ones (1-based here), with the moves some sizes need.
		std::vector<int> evens, odds;
		for (int column = 2; column <= rows; column += 2)
			evens.push_back(column);
		for (int column = 1; column <= rows; column += 2)
			odds.push_back(column);
		if (rows % 6 == 2) {
			odds[0] = 3;
			odds[1] = 1;
			odds.erase(odds.begin() + 2);
			odds.push_back(5);
		} else if (rows % 6 == 3) {
			evens.erase(evens.begin());
			evens.push_back(2);
			odds.erase(odds.begin(), odds.begin() + 2);
			odds.push_back(1);
			odds.push_back(3);
		}
		evens.insert(evens.end(), odds.begin(), odds.end());
		for (std::size_t row = 0; row < evens.size(); ++row)
			std::cout << (row ? " " : "") << evens[row] - 1;
		std::cout << '\n';
	}
	return 0;
}
