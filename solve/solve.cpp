// The reference solution: reads the test file (the number of tests, then one board size per
// test) on standard input and writes, for each test, one line of the 1-based columns of its
// rows' queens on standard output. A board of 2 or 3 rows has no placement: the answers of
// the tests before it are written, then a message on standard error and exit status 1.
// `--help` and `--version` say what it is; any other argument is bad usage, exit status 2.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "placement.h"

// The build names the release; a copy compiled on its own, as a problem package's, has none.
#ifndef SOLVE_RELEASE
#define SOLVE_RELEASE "(no release)"
#endif

namespace {

const char usage[] =
	"usage: solve < TEST_FILE > ANSWER_FILE\n"
	"Answers each test of the N-queens test file on standard input with a placement without\n"
	"attack: one line a test of the 1-based columns of its rows' queens.\n"
	"  --help     write this and exit\n"
	"  --version  write the program's name and version and exit\n";

constexpr int EXIT_BAD_USAGE = 2;

// The bytes of standard input, read in blocks.
class input {
public:
	// -1 at the end of the input.
	int peek()
	{
		if (at_ == end_) {
			end_ = std::fread(block_, 1, sizeof block_, stdin);
			at_ = 0;
			if (end_ == 0)
				return -1;
		}
		return static_cast<unsigned char>(block_[at_]);
	}
	void skip() { ++at_; }

	// The next number, from 0 to 2^32 - 1, after any white space; false when there is none.
	bool read_number(std::uint64_t &value)
	{
		int c = peek();
		while (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f') {
			skip();
			c = peek();
		}
		if (c < '0' || c > '9')
			return false;
		value = 0;
		while (c >= '0' && c <= '9') {
			value = value * 10 + static_cast<std::uint64_t>(c - '0');
			if (value > 0xFFFFFFFFu)
				return false;
			skip();
			c = peek();
		}
		return true;
	}

private:
	char block_[1 << 16];
	std::size_t at_ = 0, end_ = 0;
};

// Standard output, written in blocks.
class output {
public:
	void put(char c)
	{
		if (used_ == sizeof block_)
			flush();
		block_[used_++] = c;
	}
	void put_number(std::uint64_t value)
	{
		char digits[20];
		int count = 0;
		do {
			digits[count++] = static_cast<char>('0' + value % 10);
			value /= 10;
		} while (value != 0);
		while (count > 0)
			put(digits[--count]);
	}
	// False when the output could not be written.
	bool flush()
	{
		bool written = std::fwrite(block_, 1, used_, stdout) == used_;
		used_ = 0;
		return written && std::fflush(stdout) == 0;
	}

private:
	char block_[1 << 16];
	std::size_t used_ = 0;
};

input in;
output out;

// Ends a run that cannot go on, once its message is written: the answers so far still go out.
int stop()
{
	out.flush();
	return EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc > 1) {
		const bool alone = argc == 2;
		if (alone && !std::strcmp(argv[1], "--help")) {
			std::fputs(usage, stdout);
		} else if (alone && !std::strcmp(argv[1], "--version")) {
			std::puts("solve " SOLVE_RELEASE);
		} else {
			// --help or --version with more after it: the first word after it is the fault.
			const bool option_first = !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "--version");
			std::fprintf(stderr, "solve: unexpected argument \"%s\": the test file comes on standard input\n%s",
				     argv[option_first ? 2 : 1], usage);
			return EXIT_BAD_USAGE;
		}
		if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
			std::fprintf(stderr, "solve: cannot write to standard output\n");
			return EXIT_FAILURE;
		}
		return EXIT_SUCCESS;
	}
	std::uint64_t tests = 0;
	if (!in.read_number(tests)) {
		std::fprintf(stderr, "solve: the number of tests is not a number from 0 to 4294967295\n");
		return stop();
	}
	for (std::uint64_t test = 1; test <= tests; ++test) {
		std::uint64_t rows = 0;
		if (!in.read_number(rows)) {
			std::fprintf(stderr, "solve: test %llu: the board size is not a number from 0 to 4294967295\n",
				     static_cast<unsigned long long>(test));
			return stop();
		}
		if (!board_has_placement(rows)) {
			std::fprintf(stderr, "solve: test %llu: a board of %llu rows has no placement\n",
				     static_cast<unsigned long long>(test), static_cast<unsigned long long>(rows));
			return stop();
		}
		for (std::uint64_t row = 0; row < rows; ++row) {
			if (row != 0)
				out.put(' ');
			out.put_number(placement_column(rows, row));
		}
		out.put('\n');
	}
	if (!out.flush()) {
		std::fprintf(stderr, "solve: cannot write the answer\n");
		return EXIT_FAILURE;
	}
	return EXIT_SUCCESS;
}
