// Wrong answer: the even columns, then the odd ones, for every size. That is a placement
// unless the size leaves 2 or 3 when divided by 6: from 8 and 9 rows on, two queens of those
// sizes share a diagonal.
#include <cstdio>
#include <string>

int main()
{
	long tests = 0, rows = 0;
	if (std::scanf("%ld", &tests) != 1)
		return 1;
	std::string line;
	while (tests-- > 0 && std::scanf("%ld", &rows) == 1) {
		line.clear();
		for (long column = 2; column <= rows; column += 2)
			line += std::to_string(column) + ' ';
		for (long column = 1; column <= rows; column += 2)
			line += std::to_string(column) + ' ';
		if (!line.empty())
			line.pop_back();
		std::puts(line.c_str());
	}
	return 0;
}
