// Running a built program in a scratch working directory and capturing all it does.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct program_output {
	std::string out;
	std::string err;
	int status; // exit status, or -1 when the program did not exit normally
};

struct measured_output {
	program_output output;
	long peak_kib;  // peak resident memory, at least that of this process when it forked
	long pages_touched; // page faults: memory the program itself first touched
	double seconds; // wall-clock time from start to exit
};

// `text` as one word for the shell, as a program's path in a command line.
inline std::string shell_quoted(const std::string &text) { return "'" + text + "'"; }

// Whether `err` is one line, ended by `line_end`, that starts with `start` and goes on after it
// (with the reason the system gave).
inline testing::AssertionResult one_line_starting_with(const std::string &err, const std::string &start,
							const std::string &line_end)
{
	bool one_line = std::count(err.begin(), err.end(), '\n') == 1 &&
			err.size() > start.size() + line_end.size() &&
			err.compare(err.size() - line_end.size(), line_end.size(), line_end) == 0;
	if (one_line && err.rfind(start, 0) == 0)
		return testing::AssertionSuccess();
	return testing::AssertionFailure() << "standard error is not one line starting with \"" << start
					   << "\": \"" << err << "\"";
}

inline std::string read_bytes(const std::filesystem::path &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

inline void write_bytes(const std::filesystem::path &path, const std::string &bytes)
{
	std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory holding `work`, the program's working directory, and beside it the
// captured output, so that nothing but the task's files lies where the program looks.
class scratch_directory {
public:
	scratch_directory()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "queens-XXXXXX").string();
		if (!mkdtemp(pattern.data()))
			std::abort();
		root_ = pattern;
		std::filesystem::create_directory(work());
	}
	~scratch_directory()
	{
		std::error_code ignored;
		for (const auto &entry : std::filesystem::recursive_directory_iterator(root_, ignored))
			std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
						     std::filesystem::perm_options::add, ignored);
		std::filesystem::remove_all(root_, ignored);
	}
	scratch_directory(const scratch_directory &) = delete;
	scratch_directory &operator=(const scratch_directory &) = delete;

	std::filesystem::path work() const { return root_ / "work"; }
	std::filesystem::path put(const std::string &name, const std::string &bytes) const
	{
		write_bytes(work() / name, bytes);
		return work() / name;
	}
	void put_task(const std::string &test_file, const std::string &answer_file) const
	{
		put("QUEENS.IN", test_file);
		put("QUEENS.OUT", answer_file);
	}

	// Root reads every file whatever its mode, so a test of an unreadable file runs `program`
	// as the user nobody instead; the directories must then let nobody in. Returns 0 when the
	// file's mode cannot be made to count here (no setpriv, or nobody cannot start `program`).
	int run_as_unprivileged_user(const std::string &program)
	{
		if (geteuid() != 0)
			return 1;
		std::string probe = std::string(NOBODY_PREFIX) + "test -x '" + program + "'";
		if (access("/usr/bin/setpriv", X_OK) != 0 || std::system(probe.c_str()) != 0)
			return 0;
		using std::filesystem::perms;
		for (const auto &directory : {root_, work()})
			std::filesystem::permissions(directory, perms::owner_all | perms::group_read |
								 perms::group_exec | perms::others_read |
								 perms::others_exec);
		unprivileged_ = true;
		return 1;
	}

	// Runs `command` (a program and its arguments, already quoted) in work(). `stdout_to`
	// replaces the capture of standard output, as in ">/dev/full" or ">&-".
	// `stdin_from` is the file standard input comes from.
	program_output run(const std::string &command, const std::string &stdout_to = "",
			   const std::filesystem::path &stdin_from = "/dev/null") const
	{
		std::filesystem::path out = root_ / "stdout", err = root_ / "stderr";
		std::filesystem::remove(out);
		std::string line = "cd '" + work().string() + "' && " +
				   (unprivileged_ ? NOBODY_PREFIX : "") + command + " <" +
				   shell_quoted(stdin_from.string()) + " " +
				   (stdout_to.empty() ? ">'" + out.string() + "'" : stdout_to) + " 2>'" +
				   err.string() + "'";
		int raw = std::system(line.c_str());
		program_output result;
		result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
		result.out = read_bytes(out);
		result.err = read_bytes(err);
		return result;
	}

	// run() with standard input from the file `input`; standard output goes to the file
	// `output` instead of being captured, when one is given.
	program_output run_on(const std::string &command, const std::filesystem::path &input,
			      const std::filesystem::path &output = "") const
	{
		std::string redirection;
		if (!output.empty())
			redirection.append(">").append(shell_quoted(output.string()));
		return run(command, redirection, input);
	}

	// Runs `program` (a path; no shell and no arguments) in work() with standard input from
	// /dev/null, and measures the program alone. `inherited` is a descriptor the program keeps,
	// so that a task file can name it as /dev/fd/N; -1 for none. `once_started` runs in this
	// process as soon as the program is started, as when it must feed that descriptor.
	measured_output run_measured(const std::string &program, int inherited = -1,
				     const std::function<void()> &once_started = {}) const
	{
		return run_directly(program, {}, -1, inherited, once_started);
	}

	// Runs `program` with `arguments` (no shell) in work() with standard output on a pipe whose
	// reader has gone, as when a judge stops reading early. SIGPIPE has its default action in
	// the program, so a write to the pipe ends it unless the program takes care. Nothing on
	// standard output can be read back: `out` stays empty.
	program_output run_into_pipe_without_reader(const std::string &program,
						    const std::vector<std::string> &arguments = {}) const
	{
		int ends[2];
		if (pipe2(ends, O_CLOEXEC) != 0)
			std::abort();
		close(ends[0]);
		measured_output run = run_directly(program, arguments, ends[1], -1, {});
		close(ends[1]);
		return run.output;
	}

private:
	// Starts `program` with `arguments` in work(): standard input from /dev/null, standard
	// output to `standard_output` (-1: captured in a file), standard error captured, SIGPIPE at
	// its default action whatever this process does with it; waits for it and measures it.
	measured_output run_directly(const std::string &program, const std::vector<std::string> &arguments,
				     int standard_output, int inherited,
				     const std::function<void()> &once_started) const
	{
		// Everything the child needs is ready before fork(): a test may have threads.
		std::string out = (root_ / "stdout").string(), err = (root_ / "stderr").string();
		std::string directory = work().string();
		std::vector<std::string> words = {program};
		words.insert(words.end(), arguments.begin(), arguments.end());
		std::vector<char *> argv;
		for (std::string &word : words)
			argv.push_back(word.data());
		argv.push_back(nullptr);
		std::filesystem::remove(out);
		sigset_t pipe_signal;
		sigemptyset(&pipe_signal);
		sigaddset(&pipe_signal, SIGPIPE);
		auto started = std::chrono::steady_clock::now();
		pid_t child = fork();
		if (child == 0) {
			int in = open("/dev/null", O_RDONLY);
			int to_out = standard_output >= 0 ? standard_output
							  : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			int to_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			if (chdir(directory.c_str()) != 0 || in < 0 || to_out < 0 || to_err < 0 ||
			    dup2(in, 0) < 0 || dup2(to_out, 1) < 0 || dup2(to_err, 2) < 0 ||
			    (inherited >= 0 && fcntl(inherited, F_SETFD, 0) < 0))
				_exit(127);
			if (unprivileged_ && (setgroups(0, nullptr) != 0 || setgid(NOBODY_ID) != 0 ||
					      setuid(NOBODY_ID) != 0))
				_exit(127);
			if (signal(SIGPIPE, SIG_DFL) == SIG_ERR || sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr) != 0)
				_exit(127);
			execv(program.c_str(), argv.data());
			_exit(127);
		}
		if (child > 0 && once_started)
			once_started();
		measured_output result{{"", "", -1}, -1, -1, 0};
		int raw = 0;
		rusage usage{};
		if (child > 0 && wait4(child, &raw, 0, &usage) == child) {
			result.output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
			result.peak_kib = usage.ru_maxrss;
			result.pages_touched = usage.ru_minflt + usage.ru_majflt;
		}
		result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
		result.output.out = read_bytes(out);
		result.output.err = read_bytes(err);
		return result;
	}

	static constexpr const char *NOBODY_PREFIX = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
	static constexpr unsigned NOBODY_ID = 65534;
	std::filesystem::path root_;
	bool unprivileged_ = false;
};

// The checker and explain only read: both task files stay as they were.
inline void expect_task_files_kept(const scratch_directory &scratch, const std::string &test_file,
				   const std::string &answer_file)
{
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.IN"), test_file);
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.OUT"), answer_file);
}
