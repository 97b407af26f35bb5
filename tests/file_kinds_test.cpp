// Each file read once: every program given its files as regular files, as named pipes (FIFOs)
// whose writer comes before or after the program starts and as anonymous pipes, with and without
// a /tmp that can be written, says the same verdict and message, place and quote alike, and exits
// alike. A FIFO no writer comes to reads as empty, and a read that fails anywhere in either file
// fails the judging, for every program and every build of it.
#include <gtest/gtest.h>

#include <algorithm>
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

#include "failure_cases.h"
#include "number_reader.h"
#include "program_builds.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

// A FIFO's writer may be there before the program opens it or come after, within the wait the
// programs give it; or never come at all.
enum class file_kind { regular, fifo, fifo_written_late, pipe, fifo_without_writer };

const char *kind_name(file_kind kind)
{
	static const char *const names[] = {"regular file", "FIFO", "FIFO whose writer comes after the program starts",
					    "anonymous pipe", "FIFO without a writer"};
	return names[static_cast<int>(kind)];
}

// How long after the program starts a late writer comes: well within the programs' wait.
constexpr std::chrono::milliseconds late_writer_delay{50};
// How long a program may take on a FIFO no writer comes to before the test takes it as hanging
// and comes as a writer itself, so that the run ends.
constexpr std::chrono::seconds hang_limit{20};

// Everything a run leaves for a judge to read.
struct run_result {
	program_output output;
	std::string judge_message; // Kattis's feedback files
	std::string judge_error;
	bool hung = false; // it waited for a writer until the test came as one
	bool operator==(const run_result &other) const
	{
		return output.out == other.output.out && output.err == other.output.err &&
		       output.status == other.output.status && judge_message == other.judge_message &&
		       judge_error == other.judge_error && hung == other.hung;
	}
};

std::ostream &operator<<(std::ostream &os, const run_result &r)
{
	return os << "status " << r.output.status << (r.hung ? " (hung)" : "") << "\nout: " << r.output.out
		  << "\nerr: " << r.output.err << "\njudgemessage.txt: " << r.judge_message
		  << "\njudgeerror.txt: " << r.judge_error;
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

// Runs the program on the two files, the test file given as `test_kind` and the answer as
// `answer_kind`, and where `jury_answer` is given the jury's answer QUEENS.ANS as `answer_kind`
// too. With `read_only_tmp`, the program runs where nothing can be written in /tmp, as in many
// judging sandboxes: its working directory, opened before, stays as it was.
run_result run_on(const program_case &program, file_kind test_kind, file_kind answer_kind, bool read_only_tmp,
		  const std::string &test_file, const std::string &answer_file,
		  const std::string *jury_answer = nullptr)
{
	scratch_directory scratch;
	const std::filesystem::path work = scratch.work();
	const std::filesystem::path feedback = work / "../feedback";
	std::filesystem::create_directory(feedback);
	const int count = jury_answer ? 3 : 2;
	const std::string names[3] = {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS"};
	const std::string bytes[3] = {test_file, answer_file, jury_answer ? *jury_answer : ""};
	const file_kind kinds[3] = {test_kind, answer_kind, answer_kind};
	std::vector<std::thread> writers;
	std::atomic<int> fifo_writers_left = 0;
	int read_ends[3] = {-1, -1, -1};
	int write_ends[3] = {-1, -1, -1};
	// Opening blocks until the other end is open too.
	const auto fifo_writer = [&fifo_writers_left](std::filesystem::path path, std::string content,
						      std::chrono::milliseconds delay) {
		std::this_thread::sleep_for(delay);
		int end = open(path.c_str(), O_WRONLY | O_CLOEXEC);
		if (end >= 0)
			feed(end, content);
		--fifo_writers_left;
	};
	for (int i = 0; i < count; ++i) {
		const std::filesystem::path path = work / names[i];
		if (kinds[i] == file_kind::regular) {
			write_bytes(path, bytes[i]);
		} else if (kinds[i] == file_kind::pipe) {
			int ends[2];
			if (pipe2(ends, O_CLOEXEC) != 0 || fcntl(ends[0], F_SETFD, 0) != 0)
				std::abort();
			read_ends[i] = ends[0];
			write_ends[i] = ends[1];
			std::filesystem::create_symlink("/dev/fd/" + std::to_string(ends[0]), path);
		} else {
			if (mkfifo(path.c_str(), 0600) != 0)
				std::abort();
			if (kinds[i] == file_kind::fifo) {
				++fifo_writers_left;
				writers.emplace_back(fifo_writer, path, bytes[i], std::chrono::milliseconds(0));
			}
		}
	}
	run_options options;
	if (program.answer_on_stdin)
		options.stdin_from = work / "QUEENS.OUT";
	std::atomic<bool> finished = false, hung = false;
	options.once_started = [&] {
		for (int i = 0; i < count; ++i) {
			if (read_ends[i] >= 0) {
				close(read_ends[i]);
				writers.emplace_back(feed, write_ends[i], bytes[i]);
			}
			if (kinds[i] == file_kind::fifo_written_late) {
				++fifo_writers_left;
				writers.emplace_back(fifo_writer, work / names[i], bytes[i], late_writer_delay);
			}
			// A program that waits for ever in the open of a FIFO without a writer is given one
			// that writes nothing, once it has waited far longer than it may.
			if (kinds[i] == file_kind::fifo_without_writer)
				writers.emplace_back([&finished, &hung, path = work / names[i]] {
					const auto deadline = std::chrono::steady_clock::now() + hang_limit;
					while (!finished && std::chrono::steady_clock::now() < deadline)
						std::this_thread::sleep_for(std::chrono::milliseconds(10));
					int end = finished ? -1 : open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
					if (end >= 0) {
						hung = true;
						close(end);
					}
				});
		}
	};
	std::vector<std::string> command = program.command;
	if (read_only_tmp)
		command.insert(command.begin(), {"unshare", "-rm", "sh", "-c",
						 std::string(read_only_tmp_mount) + " && exec \"$0\" \"$@\""});
	run_result result;
	result.output = scratch.run(command, options);
	finished = true;
	// A FIFO the program never opened keeps its writer waiting in open(), which the writer may
	// not even have reached yet: a reader comes and goes until every writer is done.
	while (fifo_writers_left > 0) {
		for (int i = 0; i < count; ++i) {
			int unblock = open((work / names[i]).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
			if (unblock >= 0)
				close(unblock);
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	for (std::thread &writer : writers)
		writer.join();
	result.hung = hung;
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

// Runs `program` on the files given as every kind, with and without a writable /tmp where a
// read-only one can be had, and expects what the regular files give.
void expect_every_kind_alike(const program_case &program, const std::string &test_file, const std::string &answer_file,
			     const std::string *jury_answer = nullptr)
{
	const run_result expected =
		run_on(program, file_kind::regular, file_kind::regular, false, test_file, answer_file, jury_answer);
	ASSERT_NE(expected.output.status, -1);
	for (file_kind kind : {file_kind::regular, file_kind::fifo, file_kind::fifo_written_late, file_kind::pipe})
		for (bool read_only_tmp : {false, true}) {
			if ((kind == file_kind::regular && !read_only_tmp) || (read_only_tmp && !read_only_tmp_possible()))
				continue;
			SCOPED_TRACE(std::string(kind_name(kind)) + (read_only_tmp ? ", /tmp read-only" : ""));
			EXPECT_EQ(run_on(program, kind, kind, read_only_tmp, test_file, answer_file, jury_answer), expected);
		}
}

const char no_read_only_tmp[] = "no mount namespace here (unshare -rm): the runs with a read-only /tmp were left out";

TEST_P(file_kinds, give_what_the_regular_file_gives)
{
	std::signal(SIGPIPE, SIG_IGN);
	for (const file_pair &pair : all_file_pairs()) {
		SCOPED_TRACE(pair.name);
		expect_every_kind_alike(GetParam(), pair.test_file, pair.answer_file);
	}
	if (!read_only_tmp_possible())
		GTEST_SKIP() << no_read_only_tmp;
}

// A FIFO that no writer comes to, as a contestant's program may leave for its answer, reads as
// empty once the program has waited for a writer a short while: the answer gets the empty
// answer's verdict, and the test file is the empty test file's failure. The validator's answer
// is standard input, which the contest system opens.
TEST_P(file_kinds, a_fifo_that_no_writer_comes_to_reads_as_empty)
{
	const program_case &program = GetParam();
	const std::string test_file = "1 4", answer_file = "2 4 1 3";
	EXPECT_EQ(run_on(program, file_kind::fifo_without_writer, file_kind::regular, false, test_file, answer_file),
		  run_on(program, file_kind::regular, file_kind::regular, false, "", answer_file));
	if (program.answer_on_stdin)
		return;
	EXPECT_EQ(run_on(program, file_kind::regular, file_kind::fifo_without_writer, false, test_file, answer_file),
		  run_on(program, file_kind::regular, file_kind::regular, false, test_file, ""));
}

INSTANTIATE_TEST_SUITE_P(each_program, file_kinds, testing::ValuesIn(built_programs()),
			 [](const testing::TestParamInfo<program_case> &info) { return info.param.name; });

// The jury's answer, the front ends' third file, of every kind beside the other two: a wrong
// one's item is quoted and placed alike, across the first block's end and at the second's, and
// a good or an empty one leaves the output's verdict.
class jury_file_kinds : public testing::TestWithParam<program_case> {};

TEST_P(jury_file_kinds, give_what_the_regular_file_gives)
{
	std::signal(SIGPIPE, SIG_IGN);
	const std::string to_block_end(READER_BUFFER_BYTES - 8, ' ');
	const struct {
		const char *name;
		std::string answer_file, jury_answer;
	} cases[] = {
		{"a good jury's answer, a wrong output", "1 2 3 4", "3 1 4 2\n"},
		{"a jury's answer not a number across the first block's end", "2 4 1 3", "2 4" + to_block_end + " xyzxyz 3"},
		{"a jury's answer with an attack at the second block's end", "2 4 1 3",
		 std::string(2 * READER_BUFFER_BYTES - 100, ' ') + "1 2 3 4\n"},
		{"an empty jury's answer", "2 4 1 3 5", ""},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		expect_every_kind_alike(GetParam(), "1 4", c.answer_file, &c.jury_answer);
	}
	if (!read_only_tmp_possible())
		GTEST_SKIP() << no_read_only_tmp;
}

// The programs CMake built that are given a jury's answer.
std::vector<program_case> given_a_jury_answer()
{
	std::vector<program_case> given;
	for (const program_case &program : built_programs())
		for (const std::string &argument : program.command)
			if (argument == "QUEENS.ANS")
				given.push_back(program);
	return given;
}

INSTANTIATE_TEST_SUITE_P(each_front_end, jury_file_kinds, testing::ValuesIn(given_a_jury_answer()),
			 [](const testing::TestParamInfo<program_case> &info) { return info.param.name; });

// Pairs of files whose reads each fail in turn: one file's first block ending inside a number
// (a leading zero, so that the number cut short there is still one a test can hold) or between
// two numbers, the other read in one block.
std::vector<file_pair> read_error_pairs()
{
	const std::string eight = "1 5 8 6 3 7 2 4\n";
	const auto first_block_then = [](std::string block_start, const std::string &pad, const std::string &next) {
		block_start.resize(READER_BUFFER_BYTES - 1, ' ');
		return block_start + pad + next;
	};
	return {
		{"the test file's first block ending inside a number", first_block_then("1", "0", "8\n"), eight},
		{"the test file's first block ending between numbers", first_block_then("2", " ", "8\n8\n"), eight + eight},
		{"the answer's first block ending inside a number", "1 8\n", first_block_then("1 5 8 6 3 7 2", "0", "4\n")},
		{"the answer's first block ending between numbers", "2 8 8\n", first_block_then(eight, " ", eight)},
	};
}

// What `program` leaves in `scratch`, run as `command` is, the feedback directory emptied before.
run_result run_for_feedback(const scratch_directory &scratch, const program_case &program,
			    const std::vector<std::string> &command)
{
	const std::filesystem::path feedback = scratch.work() / "../feedback";
	std::filesystem::remove_all(feedback);
	std::filesystem::create_directory(feedback);
	run_options options;
	if (program.answer_on_stdin)
		options.stdin_from = scratch.work() / "QUEENS.OUT";
	// LeakSanitizer cannot stop the world in a process that is traced already.
	options.environment.push_back("LSAN_OPTIONS=detect_leaks=0");
	run_result result;
	result.output = scratch.run(command, options);
	result.judge_message = read_bytes(feedback / "judgemessage.txt");
	result.judge_error = read_bytes(feedback / "judgeerror.txt");
	return result;
}

// Runs `program` in `scratch` under strace, which makes the `failing`-th read of the file at
// `path` fail with EIO (none where it is 0); `*reads` is how many reads of it strace saw.
run_result run_failing_read(const scratch_directory &scratch, const program_case &program,
			    const std::filesystem::path &path, int failing, int *reads)
{
	const std::filesystem::path log = scratch.work() / "../strace.log";
	std::vector<std::string> command = {"strace", "-o", log.string(), "-P", path.string(), "-e", "trace=read"};
	if (failing > 0)
		command.insert(command.end(), {"-e", "inject=read:error=EIO:when=" + std::to_string(failing)});
	command.insert(command.end(), program.command.begin(), program.command.end());
	const run_result result = run_for_feedback(scratch, program, command);
	const std::string traced = read_bytes(log);
	*reads = 0;
	for (std::size_t at = 0; (at = traced.find("read(", at)) != std::string::npos; ++at)
		*reads += at == 0 || traced[at - 1] == '\n';
	return result;
}

// Whether strace can trace a program here.
bool strace_works()
{
	static const bool works = std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
	return works;
}

class read_errors : public testing::TestWithParam<program_case> {};

// A read that fails, anywhere in either file, is the judging system's fault: each read of each
// file, failing in turn, gives the failure the program gives where the file's first read fails,
// which says that the file cannot be read. Never a verdict on what was read before it, not even
// where the walk takes a number as ending at the failed read, nor after the last number.
// explain's JSON and page say as well how far the judging got: the failure's line is in them.
TEST_P(read_errors, any_read_that_fails_fails_the_judging)
{
	if (!strace_works())
		GTEST_SKIP() << "strace cannot trace a program here";
	const program_case &program = GetParam();
	const std::string names[2] = {"QUEENS.IN", "QUEENS.OUT"};
	for (const file_pair &pair : read_error_pairs())
		for (const std::string &failing_file : names) {
			SCOPED_TRACE(pair.name + ", reads of " + failing_file + " failing");
			scratch_directory scratch;
			scratch.put_task(pair.test_file, pair.answer_file);
			const std::filesystem::path path = std::filesystem::canonical(scratch.work() / failing_file);
			int reads = 0;
			const run_result judged = run_failing_read(scratch, program, path, 0, &reads);
			ASSERT_GE(reads, 2);
			// The validator's answer is its standard input.
			const std::string failure_line =
				(program.answer_on_stdin && failing_file == names[1] ? "standard input" : failing_file) +
				": cannot read: Input/output error";
			int unused;
			const run_result first_failing = run_failing_read(scratch, program, path, 1, &unused);
			ASSERT_NE(first_failing, judged);
			ASSERT_NE((first_failing.output.out + first_failing.output.err).find(failure_line), std::string::npos)
				<< first_failing;
			for (int failing = 2; failing <= reads; ++failing) {
				SCOPED_TRACE("read " + std::to_string(failing) + " of " + std::to_string(reads));
				const run_result run = run_failing_read(scratch, program, path, failing, &unused);
				if (program.says_how_far_it_got)
					EXPECT_NE(run.output.out.find(failure_line), std::string::npos) << run.output.out;
				else
					EXPECT_EQ(run, first_failing);
			}
		}
}

INSTANTIATE_TEST_SUITE_P(each_program_build, read_errors, testing::ValuesIn(all_program_builds()),
			 [](const testing::TestParamInfo<program_case> &info) { return info.param.name; });

// explain's warnings read the test file on past the test the answer failed: a read that fails
// there leaves the failure alone in the report, with none of the rows or columns of the attack
// found before it.
TEST(read_errors, a_failure_after_a_finding_keeps_nothing_of_the_finding)
{
	if (!strace_works())
		GTEST_SKIP() << "strace cannot trace a program here";
	std::string test_file = "2 8";
	test_file.resize(READER_BUFFER_BYTES + 100, ' ');
	test_file += "8\n";
	scratch_directory scratch;
	scratch.put_task(test_file, "1 2 3 4 5 6 7 8\n1 5 8 6 3 7 2 4\n");
	const std::vector<program_case> programs = built_programs();
	const program_case &explain_json = *std::find_if(programs.begin(), programs.end(),
							 [](const program_case &p) { return p.name == "explain_json"; });
	const std::filesystem::path path = std::filesystem::canonical(scratch.work() / "QUEENS.IN");
	int reads = 0;
	const run_result judged = run_failing_read(scratch, explain_json, path, 0, &reads);
	ASSERT_NE(judged.output.out.find("\"verdict\": \"WA\""), std::string::npos) << judged.output.out;
	ASSERT_NE(judged.output.out.find("\"rows\": [1, 2]"), std::string::npos) << judged.output.out;
	const run_result failed = run_failing_read(scratch, explain_json, path, 2, &reads);
	EXPECT_EQ(failed.output.status, 0);
	EXPECT_EQ(failed.output.err, "");
	EXPECT_EQ(failed.output.out, "{\"verdict\": \"FAIL\", \"tests\": 2, \"passed\": 0, \"reason\": \"cannot-read-test-file\", "
				     "\"message\": \"QUEENS.IN: cannot read: Input/output error\", \"warnings\": []}\n");
}

} // namespace
