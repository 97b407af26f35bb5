// Running a built program in a scratch working directory and capturing all it does.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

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
	void put(const std::string &name, const std::string &bytes) const { write_bytes(work() / name, bytes); }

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
	program_output run(const std::string &command, const std::string &stdout_to = "") const
	{
		std::filesystem::path out = root_ / "stdout", err = root_ / "stderr";
		std::filesystem::remove(out);
		std::string line = "cd '" + work().string() + "' && " +
				   (unprivileged_ ? NOBODY_PREFIX : "") + command + " </dev/null " +
				   (stdout_to.empty() ? ">'" + out.string() + "'" : stdout_to) + " 2>'" +
				   err.string() + "'";
		int raw = std::system(line.c_str());
		program_output result;
		result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
		result.out = read_bytes(out);
		result.err = read_bytes(err);
		return result;
	}

	// Runs `program` (a path; no shell and no arguments) in work() with standard input from
	// /dev/null, and measures the program alone. `inherited` is a descriptor the program keeps,
	// so that a task file can name it as /dev/fd/N; -1 for none. `once_started` runs in this
	// process as soon as the program is started, as when it must feed that descriptor.
	measured_output run_measured(const std::string &program, int inherited = -1,
				     const std::function<void()> &once_started = {}) const
	{
		// Everything the child needs is ready before fork(): a test may have threads.
		std::string out = (root_ / "stdout").string(), err = (root_ / "stderr").string();
		std::string directory = work().string();
		auto started = std::chrono::steady_clock::now();
		pid_t child = fork();
		if (child == 0) {
			int in = open("/dev/null", O_RDONLY);
			int to_out = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			int to_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			if (chdir(directory.c_str()) != 0 || in < 0 || to_out < 0 || to_err < 0 ||
			    dup2(in, 0) < 0 || dup2(to_out, 1) < 0 || dup2(to_err, 2) < 0 ||
			    (inherited >= 0 && fcntl(inherited, F_SETFD, 0) < 0))
				_exit(127);
			if (unprivileged_ && (setgroups(0, nullptr) != 0 || setgid(NOBODY_ID) != 0 ||
					      setuid(NOBODY_ID) != 0))
				_exit(127);
			execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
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

private:
	static constexpr const char *NOBODY_PREFIX = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
	static constexpr unsigned NOBODY_ID = 65534;
	std::filesystem::path root_;
	bool unprivileged_ = false;
};
