// What every program finds at its start: each standard descriptor it was given closed is open
// again before any file, reading as empty and refusing writes as the closed one would, and a
// reader of standard output that has gone, or a file-size limit, is a write error, not a signal:
// every build of every program under a limit fails as on a full disk and leaves no temporary.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program_builds.h"
#include "program_run.h"
#include "program_start.h"

namespace {

// What start_program() left, seen from inside the process whose descriptors were closed.
enum start_fault {
	none = 0,
	a_descriptor_still_closed = 10,
	wrong_input_closed_flag,
	reads_something,
	takes_a_write,
	a_file_took_a_standard_descriptor,
	pipe_signal_not_ignored,
	file_size_signal_not_ignored,
};

// Runs start_program() in a child whose descriptors in `closed` (bits 0 to 2) are closed, and
// returns the first fault found there.
int start_with_closed(unsigned closed)
{
	pid_t child = fork();
	if (child == 0) {
		for (int descriptor = 0; descriptor < 3; ++descriptor)
			if (closed & (1u << descriptor))
				close(descriptor);
		const program_start started = start_program();
		for (int descriptor = 0; descriptor < 3; ++descriptor)
			if (fcntl(descriptor, F_GETFD) == -1)
				_exit(a_descriptor_still_closed);
		if (started.input_was_closed != ((closed & 1u) ? 1 : 0))
			_exit(wrong_input_closed_flag);
		char byte;
		for (int descriptor = 0; descriptor < 3; ++descriptor) {
			if (!(closed & (1u << descriptor)))
				continue;
			if (read(descriptor, &byte, 1) != 0)
				_exit(reads_something);
			if (write(descriptor, "x", 1) != -1 || errno != EBADF)
				_exit(takes_a_write);
		}
		if (open("/dev/null", O_RDONLY) < 3)
			_exit(a_file_took_a_standard_descriptor);
		struct sigaction pipe_action;
		if (sigaction(SIGPIPE, nullptr, &pipe_action) != 0 || pipe_action.sa_handler != SIG_IGN)
			_exit(pipe_signal_not_ignored);
		struct sigaction file_size_action;
		if (sigaction(SIGXFSZ, nullptr, &file_size_action) != 0 || file_size_action.sa_handler != SIG_IGN)
			_exit(file_size_signal_not_ignored);
		_exit(none);
	}
	int status = 0;
	if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

TEST(program_start, each_closed_standard_descriptor_is_open_again_and_takes_no_write)
{
	for (unsigned closed = 0; closed < 8; ++closed)
		EXPECT_EQ(start_with_closed(closed), none) << "descriptors closed (bits 0 to 2): " << closed;
}

// What a program writes for the judge: its standard output, its standard error (ejudge's
// message), or files it names.
enum class written { standard_output, standard_error, files };

// A program's call that writes what the judge reads, and the files it names for that.
struct writing_call {
	written where;
	std::vector<std::string> arguments;
	std::vector<std::string> files;
};

writing_call writing_call_of(const program_case &program)
{
	std::vector<std::string> arguments(program.command.begin() + 1, program.command.end());
	if (program.behaves_as == "testlib_checker")
		return {written::files, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result"}, {"result"}};
	if (program.behaves_as == "kattis_validator")
		return {written::files, {"QUEENS.IN", "QUEENS.ANS", "feedback"},
			{"feedback/judgemessage.txt", "feedback/judgeerror.txt"}};
	if (program.behaves_as == "ejudge_checker")
		return {written::standard_error, arguments, {}};
	return {written::standard_output, arguments, {}};
}

// Runs `program` by a shell that sends what it writes for the judge to `target` (a file name in
// the working directory), under `limit` when it is not empty; standard error goes through a
// pipe, which no limit holds, with the exit status after it.
program_output run_writing(const scratch_directory &scratch, const program_case &program, const writing_call &call,
			   const std::string &target, const std::string &limit)
{
	std::string script = "{ " + limit + " \"$0\" \"$@\"";
	if (call.where == written::standard_output)
		script += " >" + target;
	if (call.where == written::standard_error)
		script += " 2>" + target;
	if (program.answer_on_stdin)
		script += " <QUEENS.OUT";
	script += "; echo \" $?\"; } 2>&1 | cat >&2";
	std::vector<std::string> command = {"sh", "-c", script, program.command.front()};
	command.insert(command.end(), call.arguments.begin(), call.arguments.end());
	program_output run = scratch.run(command);
	const std::size_t status_at = run.err.rfind(' ');
	if (status_at == std::string::npos)
		return {run.out, run.err, -1};
	run.status = std::atoi(run.err.c_str() + status_at + 1);
	run.err.erase(status_at);
	return run;
}

std::set<std::string> names_in(const std::filesystem::path &folder)
{
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
		names.insert(std::filesystem::relative(entry.path(), folder).string());
	return names;
}

class file_size_limit : public testing::TestWithParam<program_case> {};

// A write past the file-size limit a judging system set fails as a write to a full disk does:
// the same failure, status and message, but for the reason, and a result file keeps what it
// held, with no temporary left beside it. Each file written is a link to /dev/full for the full
// disk, and holds an old text under the limit.
TEST_P(file_size_limit, a_write_past_it_fails_as_on_a_full_disk)
{
	const program_case &program = GetParam();
	const writing_call call = writing_call_of(program);
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	std::filesystem::create_directory(scratch.work() / "feedback");
	const std::vector<std::string> targets =
		call.where == written::files ? call.files : std::vector<std::string>{"written"};
	for (const std::string &target : targets)
		std::filesystem::create_symlink("/dev/full", scratch.work() / target);
	program_output full = run_writing(scratch, program, call, "written", "");
	for (const std::string &target : targets) {
		std::filesystem::remove(scratch.work() / target);
		scratch.put(target, "an old " + target);
	}
	const std::set<std::string> names = names_in(scratch.work());
	const program_output limited = run_writing(scratch, program, call, "written", "ulimit -f 0;");

	ASSERT_NE(full.status, 0) << full.err;
	for (std::size_t at; (at = full.err.find("No space left on device")) != std::string::npos;)
		full.err.replace(at, std::strlen("No space left on device"), "File too large");
	EXPECT_EQ(limited.err, full.err);
	EXPECT_EQ(limited.status, full.status);
	EXPECT_EQ(names_in(scratch.work()), names);
	if (call.where == written::files) {
		for (const std::string &target : targets)
			EXPECT_EQ(read_bytes(scratch.work() / target), "an old " + target);
	}
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
}

INSTANTIATE_TEST_SUITE_P(each_program_build, file_size_limit, testing::ValuesIn(all_program_builds()),
			 [](const testing::TestParamInfo<program_case> &info) { return info.param.name; });

} // namespace
