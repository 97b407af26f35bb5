// The reference solution: reads the test file (the number of tests, then one board size per
// test) on standard input and writes, for each test, one line of the 1-based columns of its
// rows' queens on standard output. A board of 2 or 3 rows has no placement: the answers of
// the tests before it are written, then a message on standard error and exit status 1. The
// test file is read as the checker reads it, by the checker's own reader and walk, so a test
// file the checker refuses (a number that is missing, not a number or beyond the checker's
// limits) or standard input that cannot be read is refused in the checker's words, with exit
// status 2, once the answers before it are written.
// `--help` and `--version` say what it is; any other argument is bad usage, exit status 2.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sentence.h"
#include "judge.h"
#include "number_reader.h"
#include "placement.h"
#include "queens_version.h"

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

// Ends a run that cannot go on, once its message is written: the answers so far still go out.
int stop(output *out, int status)
{
	out->flush();
	return status;
}

// How far a walk had come at the board size of `test` (0-based): the number of tests was read.
judgement at_board_size(std::uint32_t test)
{
	judgement so_far{};
	so_far.test_count_known = 1;
	so_far.test = test;
	return so_far;
}

// Refuses the test file as the checker does, in its words, naming standard input: `found` is
// what the walk found, `so_far` how far it had come (the number of tests read, the test).
int refuse(output *out, const test_file_walk *walk, item_places *places, finding found, judgement so_far)
{
	so_far.test_count = walk->test_count;
	const judgement result = test_file_fault(so_far, walk, found);
	item_place place{};
	if (row_of(found).quoted == quoted_item::test_file_item)
		locate_item(places, walk->fault.offset, &place);
	char message[FAULT_MESSAGE_BYTES];
	describe_checker_failure(message, &result, &place, "standard input");
	std::fprintf(stderr, "solve: %s\n", message);
	return stop(out, EXIT_REFUSED);
}

} // namespace

int main(int argc, char **argv)
{
	if (argc > 1) {
		const bool alone = argc == 2;
		if (alone && !std::strcmp(argv[1], "--help")) {
			std::fputs(usage, stdout);
		} else if (alone && !std::strcmp(argv[1], "--version")) {
			std::puts("solve " QUEENS_VERSION);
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
	static number_reader tests;
	static item_places places;
	static output out;
	reader_start(&tests, stdin, 0);
	places_start(&places, &tests);
	test_file_walk walk;
	if (finding found = start_test_file(&walk, &tests); found != finding::none)
		return refuse(&out, &walk, &places, found, judgement{});
	for (std::uint32_t test = 0; test < walk.test_count; ++test) {
		if (finding found = read_board_size(&walk); found != finding::none)
			return refuse(&out, &walk, &places, found, at_board_size(test));
		const std::uint32_t rows = walk.size;
		if (!board_has_placement(rows)) {
			std::fprintf(stderr, "solve: test %llu: a board of %llu rows has no placement\n",
				     static_cast<unsigned long long>(test) + 1, static_cast<unsigned long long>(rows));
			return stop(&out, EXIT_FAILURE);
		}
		for (std::uint32_t row = 0; row < rows; ++row) {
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
