// The reference solution: reads the test file (the number of tests, then one board size per
// test) on standard input and writes, for each test, one line of the 1-based columns of its
// rows' queens on standard output. A board of 2 or 3 rows has no placement: the answers of
// the tests before it are written, then a message on standard error and exit status 1. A test
// file the checker refuses (a number that is missing, not a number or beyond the checker's
// limits) or standard input that cannot be read is refused in the checker's words, with exit
// status 2, once the answers before it are written.
// `--help` and `--version` say what it is; any other argument is bad usage, exit status 2.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "task_limits.h"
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
// What the checker refuses as a test file, solve refuses with the same status as bad usage.
constexpr int EXIT_REFUSED = 2;

// What a read of the test file found.
enum class found { number, end, not_a_number, out_of_range, unreadable };

// The bytes of standard input, read in blocks, with the place of each and the item of a fault.
class input {
public:
	// The next number from 0 to `high` after any white space, as the checker reads one: at most
	// one sign, then digits, the first other byte ending it. Anything else is what was found.
	found read_number(std::uint64_t high, std::uint64_t &value)
	{
		int c = peek();
		while (is_space(c)) {
			skip();
			c = peek();
		}
		item_line_ = line_;
		item_column_ = column_;
		item_length_ = 0;
		negative_ = c == '-';
		if (c == '+' || c == '-') {
			keep(c);
			c = peek();
		}
		if (c < '0' || c > '9')
			return failed_ ? found::unreadable : c < 0 && item_length_ == 0 ? found::end : rest_of_item(found::not_a_number);
		value = 0;
		bool too_large = false;
		while (c >= '0' && c <= '9') {
			value = value * 10 + static_cast<std::uint64_t>(c - '0');
			too_large = too_large || value > 0xFFFFFFFFu;
			if (too_large)
				value = 0xFFFFFFFFu + std::uint64_t{1};
			keep(c);
			c = peek();
		}
		if (failed_)
			return found::unreadable;
		if (too_large || value > high || (negative_ && value != 0))
			return rest_of_item(found::out_of_range);
		return found::number;
	}

	// Where the item of the last read starts, and its bytes up to white space, cut to 40.
	unsigned long long item_line() const { return item_line_; }
	unsigned long long item_column() const { return item_column_; }
	const unsigned char *item() const { return item_; }
	std::size_t item_length() const { return item_length_; }
	bool item_cut() const { return item_cut_; }
	bool item_negative() const { return negative_; }
	int error_number() const { return error_number_; }

private:
	static bool is_space(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f'; }

	// -1 at the end of the input or when it cannot be read.
	int peek()
	{
		if (at_ == end_) {
			if (failed_)
				return -1;
			end_ = std::fread(block_, 1, sizeof block_, stdin);
			at_ = 0;
			if (end_ == 0) {
				if (std::ferror(stdin)) {
					failed_ = true;
					error_number_ = errno;
				}
				return -1;
			}
		}
		return static_cast<unsigned char>(block_[at_]);
	}
	void skip()
	{
		if (block_[at_++] == '\n') {
			++line_;
			column_ = 1;
		} else {
			++column_;
		}
	}
	// Takes the byte `c` that peek() gave into the item.
	void keep(int c)
	{
		if (item_length_ < sizeof item_)
			item_[item_length_++] = static_cast<unsigned char>(c);
		else
			item_cut_ = true;
		skip();
	}
	// Reads the rest of a faulty item, to quote it.
	found rest_of_item(found what)
	{
		for (int c = peek(); c >= 0 && !is_space(c) && !item_cut_; c = peek())
			keep(c);
		return failed_ ? found::unreadable : what;
	}

	char block_[1 << 16];
	std::size_t at_ = 0, end_ = 0;
	unsigned long long line_ = 1, column_ = 1;
	bool failed_ = false;
	int error_number_ = 0;
	unsigned long long item_line_ = 1, item_column_ = 1;
	unsigned char item_[40];
	std::size_t item_length_ = 0;
	bool item_cut_ = false, negative_ = false;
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
int stop(int status)
{
	out.flush();
	return status;
}

// Whether the item at hand is the number of tests (test 0), at the file's very start, behind a
// UTF-8 byte order mark.
bool begins_with_byte_order_mark(std::uint64_t test)
{
	const unsigned char *item = in.item();
	return test == 0 && in.item_line() == 1 && in.item_column() == 1 && in.item_length() >= 3 && item[0] == 0xEF &&
	       item[1] == 0xBB && item[2] == 0xBF;
}

// Refuses the test file as the checker does, in its words, naming standard input: `test` is 0
// for the number of tests, else the 1-based test whose board size was read.
int refuse(found what, std::uint64_t test, std::uint64_t tests, std::uint64_t high)
{
	if (what == found::unreadable) {
		std::fprintf(stderr, "solve: standard input: cannot read: %s\n", std::strerror(in.error_number()));
		return stop(EXIT_REFUSED);
	}
	char quoted[4 * 40 + 1], *end = quoted;
	for (std::size_t at = 0; at < in.item_length(); ++at) {
		unsigned char byte = in.item()[at];
		if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
			*end++ = static_cast<char>(byte);
		else
			end += std::snprintf(end, 5, "\\x%02x", byte);
	}
	*end = 0;
	std::fprintf(stderr, "solve: standard input:%llu:%llu:", in.item_line(), in.item_column());
	if (test != 0)
		std::fprintf(stderr, " test %llu of %llu:", static_cast<unsigned long long>(test), static_cast<unsigned long long>(tests));
	const char *item = test != 0 ? "the board size" : "the number of tests", *cut = in.item_cut() ? "..." : "";
	if (what == found::end)
		std::fprintf(stderr, " %s is missing: the file ends\n", item);
	else if (what == found::not_a_number)
		std::fprintf(stderr, " %s \"%s%s\" is invalid: %s\n", item, quoted, cut,
			     begins_with_byte_order_mark(test) ? "the file begins with a UTF-8 byte order mark" : "not a number");
	else if (in.item_negative())
		std::fprintf(stderr, " %s \"%s%s\" is too small (at least 0)\n", item, quoted, cut);
	else
		std::fprintf(stderr, " %s \"%s%s\" is too large (at most %llu)\n", item, quoted, cut, static_cast<unsigned long long>(high));
	return stop(EXIT_REFUSED);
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
	if (found what = in.read_number(MAX_TEST_COUNT, tests); what != found::number)
		return refuse(what, 0, 0, MAX_TEST_COUNT);
	for (std::uint64_t test = 1; test <= tests; ++test) {
		std::uint64_t rows = 0;
		if (found what = in.read_number(MAX_BOARD_ROWS, rows); what != found::number)
			return refuse(what, test, tests, MAX_BOARD_ROWS);
		if (!board_has_placement(rows)) {
			std::fprintf(stderr, "solve: test %llu: a board of %llu rows has no placement\n",
				     static_cast<unsigned long long>(test), static_cast<unsigned long long>(rows));
			return stop(EXIT_FAILURE);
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
