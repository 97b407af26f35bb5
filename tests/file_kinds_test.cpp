// Each file read once: every program given its files as regular files, as named pipes (FIFOs)
// and as anonymous pipes, with and without a /tmp that can be written, says the same verdict
// and message, place and quote alike, and exits alike.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "contest_calls.h"
#include "failure_cases.h"
#include "number_reader.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

enum class file_kind { regular, fifo, pipe };

const char *kind_name(file_kind kind)
{
	return kind == file_kind::regular ? "regular file" : kind == file_kind::fifo ? "FIFO" : "anonymous pipe";
}

// A program and the arguments that give it QUEENS.IN and QUEENS.OUT of its working directory.
struct program_case {
	std::string name;
	std::vector<std::string> command;
	bool answer_on_stdin; // the Kattis convention
};

inline void PrintTo(const program_case &c, std::ostream *os) { *os << c.name; }

// The checker, explain in each format, then every contest program the build made.
const std::vector<program_case> programs = [] {
	std::vector<program_case> all = {
		{"checker", {CHECKER_PROGRAM}, false},
		{"explain", {EXPLAIN_PROGRAM, "QUEENS.IN", "QUEENS.OUT"}, false},
		{"explain_json", {EXPLAIN_PROGRAM, "--json", "QUEENS.IN", "QUEENS.OUT"}, false},
		{"explain_html", {EXPLAIN_PROGRAM, "--html", "QUEENS.IN", "QUEENS.OUT"}, false},
	};
	for (const auto &[name, call] : contest_program_calls("../feedback"))
		all.push_back({name, call.command, call.answer_on_stdin});
	return all;
}();

// Everything a run leaves for a judge to read.
struct run_result {
	program_output output;
	std::string judge_message; // Kattis's feedback files
	std::string judge_error;
	bool operator==(const run_result &other) const
	{
		return output.out == other.output.out && output.err == other.output.err &&
		       output.status == other.output.status && judge_message == other.judge_message &&
		       judge_error == other.judge_error;
	}
};

std::ostream &operator<<(std::ostream &os, const run_result &r)
{
	return os << "status " << r.output.status << "\nout: " << r.output.out << "\nerr: " << r.output.err
		  << "\njudgemessage.txt: " << r.judge_message << "\njudgeerror.txt: " << r.judge_error;
}

// Writes `bytes` to the descriptor and closes it; stops without a signal once the reader is gone.
void feed(int descriptor, const std::string &bytes)
{
	for (std::size_t done = 0; done < bytes.size();) {
		ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			break;
		done += static_cast<std::size_t>(written);
	}
	close(descriptor);
}

// The /tmp that is there bound read-only over itself, in a mount namespace of our own: what is
// in it stays (the programs, where the build tree is under /tmp), and nothing can be written.
const char read_only_tmp_mount[] = "mount --rbind -o ro /tmp /tmp";

// Whether a mount namespace of our own can be had here, with /tmp read-only in it.
bool read_only_tmp_possible()
{
	static const bool possible =
		std::system((std::string("unshare -rm sh -c '") + read_only_tmp_mount +
			     " && ! touch /tmp/x' >/dev/null 2>&1").c_str()) == 0;
	return possible;
}

// Runs the program on the two files given as `kind`. With `read_only_tmp`, the program runs where
// nothing can be written in /tmp, as in many judging sandboxes: its working directory, opened
// before, stays as it was.
run_result run_on(const program_case &program, file_kind kind, bool read_only_tmp, const std::string &test_file,
		  const std::string &answer_file)
{
	scratch_directory scratch;
	const std::filesystem::path work = scratch.work();
	const std::filesystem::path feedback = work / "../feedback";
	std::filesystem::create_directory(feedback);
	const std::string names[2] = {"QUEENS.IN", "QUEENS.OUT"};
	const std::string bytes[2] = {test_file, answer_file};
	std::vector<std::thread> writers;
	std::atomic<int> fifo_writers_left = 0;
	int read_ends[2] = {-1, -1};
	int write_ends[2] = {-1, -1};
	for (int i = 0; i < 2; ++i) {
		const std::filesystem::path path = work / names[i];
		if (kind == file_kind::regular) {
			write_bytes(path, bytes[i]);
		} else if (kind == file_kind::fifo) {
			if (mkfifo(path.c_str(), 0600) != 0)
				std::abort();
			// Opening blocks until the program opens its end.
			++fifo_writers_left;
			writers.emplace_back([path, content = bytes[i], &fifo_writers_left] {
				int end = open(path.c_str(), O_WRONLY | O_CLOEXEC);
				if (end >= 0)
					feed(end, content);
				--fifo_writers_left;
			});
		} else {
			int ends[2];
			if (pipe2(ends, O_CLOEXEC) != 0 || fcntl(ends[0], F_SETFD, 0) != 0)
				std::abort();
			read_ends[i] = ends[0];
			write_ends[i] = ends[1];
			std::filesystem::create_symlink("/dev/fd/" + std::to_string(ends[0]), path);
		}
	}
	run_options options;
	if (program.answer_on_stdin)
		options.stdin_from = work / "QUEENS.OUT";
	options.once_started = [&] {
		for (int i = 0; i < 2; ++i)
			if (read_ends[i] >= 0) {
				close(read_ends[i]);
				writers.emplace_back(feed, write_ends[i], bytes[i]);
			}
	};
	std::vector<std::string> command = program.command;
	if (read_only_tmp)
		command.insert(command.begin(), {"unshare", "-rm", "sh", "-c",
						 std::string(read_only_tmp_mount) + " && exec \"$0\" \"$@\""});
	run_result result;
	result.output = scratch.run(command, options);
	// A FIFO the program never opened keeps its writer waiting in open(), which the writer may
	// not even have reached yet: a reader comes and goes until every writer is done.
	while (fifo_writers_left > 0) {
		for (const std::string &name : names) {
			int unblock = open((work / name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
			if (unblock >= 0)
				close(unblock);
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	for (std::thread &writer : writers)
		writer.join();
	result.judge_message = read_bytes(feedback / "judgemessage.txt");
	result.judge_error = read_bytes(feedback / "judgeerror.txt");
	return result;
}

struct file_pair {
	std::string name;
	std::string test_file;
	std::string answer_file;
};

// The verdict table, the broken test files, answers whose decisive item straddles the end of
// the reader's first block, and answers whose item is placed in the bytes read ahead past that
// end to place an off-board column before it, its line's end at either edge of what a place shows.
std::vector<file_pair> all_file_pairs()
{
	std::vector<file_pair> pairs;
	for (const verdict_case &c : verdict_cases())
		pairs.push_back({c.name, c.test_file, c.answer_file});
	for (const failure_case &c : failure_cases())
		pairs.push_back({c.name, c.test_file, c.answer_file});
	const std::string to_block_end(READER_BUFFER_BYTES - 8, ' ');
	pairs.push_back({"not a number across the first block's end", "1 4", "2 4" + to_block_end + " xyzxyz 3"});
	pairs.push_back({"off-board column across the first block's end", "1 4", "2 4" + to_block_end + "1234567 3"});
	pairs.push_back({"extra number across the first block's end", "1 4", "2 4 1" + to_block_end + "+123456"});
	pairs.push_back({"board size across the first block's end", "1" + to_block_end + "  5002000", ""});
	// An item that ends with the first block, its line feed the next block's first byte: the
	// line feed comes after the item's line, not before it.
	const std::string to_item_at_block_end(READER_BUFFER_BYTES - 4 - 2, ' ');
	pairs.push_back({"off-board column ending the first block", "1 4", "2\n4\n" + to_item_at_block_end + "99\n3\n"});
	pairs.push_back({"not a number ending the first block", "1 4", "2\n4\n" + to_item_at_block_end + "xy\n3\n"});
	// Attacking queens near the second block's end, where what the reader holds is more than a
	// block: the page finds them among the last bytes held.
	pairs.push_back({"attack near the second block's end", "1 8",
			 std::string(2 * READER_BUFFER_BYTES - 100, ' ') + "1 2 3 4 5 6 7 8\n"});
	for (std::size_t spaces : {READER_BUFFER_BYTES - 5, READER_BUFFER_BYTES - 4, READER_BUFFER_BYTES - 3})
		for (std::size_t tail : {62, 63, 64})
			pairs.push_back({"an item read ahead past an off-board column: " + std::to_string(spaces) +
						 " spaces, \"9 1  x\", " + std::to_string(tail) + " y",
					 "1 8",
					 std::string(spaces, ' ') + "9 1  x" + std::string(tail, 'y') + "\n2 3\n4 5\n"});
	return pairs;
}

class file_kinds : public testing::TestWithParam<program_case> {};

TEST_P(file_kinds, give_what_the_regular_file_gives)
{
	std::signal(SIGPIPE, SIG_IGN);
	const program_case &program = GetParam();
	const bool sandbox = read_only_tmp_possible();
	for (const file_pair &pair : all_file_pairs()) {
		SCOPED_TRACE(pair.name);
		const run_result expected = run_on(program, file_kind::regular, false, pair.test_file, pair.answer_file);
		ASSERT_NE(expected.output.status, -1);
		for (file_kind kind : {file_kind::regular, file_kind::fifo, file_kind::pipe})
			for (bool read_only_tmp : {false, true}) {
				if ((kind == file_kind::regular && !read_only_tmp) || (read_only_tmp && !sandbox))
					continue;
				SCOPED_TRACE(std::string(kind_name(kind)) + (read_only_tmp ? ", /tmp read-only" : ""));
				EXPECT_EQ(run_on(program, kind, read_only_tmp, pair.test_file, pair.answer_file), expected);
			}
	}
	if (!sandbox)
		GTEST_SKIP() << "no mount namespace here (unshare -rm): the runs with a read-only /tmp were left out";
}

INSTANTIATE_TEST_SUITE_P(each_program, file_kinds, testing::ValuesIn(programs),
			 [](const testing::TestParamInfo<program_case> &info) { return info.param.name; });

} // namespace
