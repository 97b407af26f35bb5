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
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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

// Where a program's standard streams come from and go to, and what else it gets. By default
// standard input is /dev/null and standard output and standard error are captured.
struct run_options {
	std::filesystem::path stdin_from = "/dev/null";
	bool stdin_closed = false;
	// A file that standard output goes to instead of being captured, as /dev/full.
	std::filesystem::path stdout_to;
	bool stdout_closed = false;
	// An open descriptor that becomes standard output, as the end of a pipe; -1 for none.
	int stdout_descriptor = -1;
	// "NAME=value" words that set variables in the program's environment.
	std::vector<std::string> environment;
	// A descriptor the program keeps, so that a task file can name it as /dev/fd/N; -1 for none.
	int inherited = -1;
	// Runs in this process as soon as the program is started, as when it must feed `inherited`.
	std::function<void()> once_started;
	// The most descriptors the program may have open, standard streams included; 0 for no limit.
	int open_files_limit = 0;
};

// Standard input from the file `input` and, when one is given, standard output to the file
// `output` instead of being captured.
inline run_options with_input(const std::filesystem::path &input, const std::filesystem::path &output = "")
{
	run_options options;
	options.stdin_from = input;
	options.stdout_to = output;
	return options;
}

// The command that runs `program` with `arguments`.
inline std::vector<std::string> command_of(const std::string &program, const std::vector<std::string> &arguments)
{
	std::vector<std::string> command = {program};
	command.insert(command.end(), arguments.begin(), arguments.end());
	return command;
}

// `word` as a POSIX shell reads it back whole, whatever it holds: in single quotes, each ' as '\''.
inline std::string shell_word(const std::string &word)
{
	std::string quoted = "'";
	for (char c : word)
		quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return quoted + "'";
}

// A command or its arguments as one quoted line, for the messages of failed expectations.
inline std::string words_of(const std::vector<std::string> &words)
{
	std::string line;
	for (const std::string &word : words)
		line += (line.empty() ? "" : " ") + word;
	return "\"" + line + "\"";
}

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

	// Root reads every file whatever its mode, so a test of an unreadable file runs its programs
	// as the user nobody instead; the directories must then let nobody in. Where nobody cannot
	// reach `program` (a tree in root's home, of mode 0700), a copy beside work() runs in its
	// place, wherever a command names it. Returns 0 when the file's mode cannot be made to count
	// here (nobody can run neither the program nor a copy).
	int run_as_unprivileged_user(const std::string &program)
	{
		if (geteuid() != 0)
			return 1;
		using std::filesystem::perms;
		for (const auto &directory : {root_, work()})
			std::filesystem::permissions(directory, perms::owner_all | perms::group_read |
								 perms::group_exec | perms::others_read |
								 perms::others_exec);
		if (program != program_copy_.first && !unprivileged_can_run(program)) {
			const std::filesystem::path copy = root_ / std::filesystem::path(program).filename();
			std::error_code failed;
			std::filesystem::copy_file(program, copy, failed);
			if (failed || !unprivileged_can_run(copy.string()))
				return 0;
			program_copy_ = {program, copy.string()};
		}
		unprivileged_ = true;
		return 1;
	}

	// Runs `command` (a program, found on PATH unless it names a path, and its arguments; no
	// shell) in work() and captures what it writes.
	// Wine that fails to start a program, as on a loaded machine, exits 1 having written nothing,
	// which none of the programs under test does: such a run under Wine is tried again, twice at
	// most, where nothing of it is fed or handed in by the test (a program that does fail so
	// still fails).
	program_output run(const std::vector<std::string> &command, const run_options &options = {}) const
	{
		program_output output = run_measured(command, options).output;
		const bool repeatable = started_under_wine(command) && !options.once_started &&
					options.stdout_descriptor < 0 && options.inherited < 0;
		for (int again = 0; again < 2 && repeatable && output.status == 1 && output.out.empty() &&
				    output.err.empty();
		     ++again)
			output = run_measured(command, options).output;
		return output;
	}

	// A command that starts Wine with its settings: `env WINEPREFIX=... wine PROGRAM ...`.
	static bool started_under_wine(const std::vector<std::string> &command)
	{
		return command.size() > 1 && command[0] == "env" && command[1].rfind("WINEPREFIX=", 0) == 0;
	}

	// run(), and how much time and memory the program alone took.
	measured_output run_measured(const std::vector<std::string> &command, const run_options &options = {}) const
	{
		// Everything the child needs is ready before fork(): a test may have threads.
		std::string out = (root_ / "stdout").string(), err = (root_ / "stderr").string();
		std::string directory = work().string();
		std::string in = options.stdin_from.string(), out_to = options.stdout_to.string();
		std::vector<std::string> words = command;
		if (!program_copy_.first.empty())
			std::replace(words.begin(), words.end(), program_copy_.first, program_copy_.second);
		std::vector<char *> argv;
		for (std::string &word : words)
			argv.push_back(word.data());
		argv.push_back(nullptr);
		// LeakSanitizer needs descriptors of its own at exit, which a limit would deny it.
		std::vector<std::string> settings = options.environment;
		if (options.open_files_limit > 0)
			settings.push_back("LSAN_OPTIONS=detect_leaks=0");
		std::vector<std::string> variables = environment_with(settings);
		std::vector<char *> envp;
		for (std::string &variable : variables)
			envp.push_back(variable.data());
		envp.push_back(nullptr);
		std::filesystem::remove(out);
		sigset_t pipe_signal;
		sigemptyset(&pipe_signal);
		sigaddset(&pipe_signal, SIGPIPE);
		auto started = std::chrono::steady_clock::now();
		pid_t child = fork();
		if (child == 0) {
			// SIGPIPE at its default action whatever this process does with it.
			if (signal(SIGPIPE, SIG_DFL) == SIG_ERR || sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr) != 0)
				_exit(127);
			// Each stream is opened above the standard three first, so that no open lands on a
			// descriptor that is closed here or is to be closed, then put in its place.
			const auto opened_high = [](int descriptor) {
				int high = descriptor < 0 ? -1 : fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
				if (descriptor >= 0)
					close(descriptor);
				return high;
			};
			const int to_err = opened_high(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
			const int from = options.stdin_closed ? -2 : opened_high(open(in.c_str(), O_RDONLY));
			const int to_out = options.stdout_closed ? -2
					   : options.stdout_descriptor >= 0
						   ? options.stdout_descriptor
						   : opened_high(open((out_to.empty() ? out : out_to).c_str(),
								      O_WRONLY | O_CREAT | O_TRUNC, 0600));
			if (chdir(directory.c_str()) != 0 || to_err < 0 || from == -1 || to_out == -1 || dup2(to_err, 2) < 0 ||
			    (from >= 0 && dup2(from, 0) < 0) || (to_out >= 0 && dup2(to_out, 1) < 0))
				_exit(127);
			if (options.stdin_closed)
				close(0);
			if (options.stdout_closed)
				close(1);
			if (options.inherited >= 0 && fcntl(options.inherited, F_SETFD, 0) < 0)
				_exit(127);
			// The program starts with its three streams and what it inherits, nothing more.
			for (int stream : {to_err, from, to_out})
				if (stream > 2 && stream != options.inherited)
					close(stream);
			// Under a limit, what this process inherited from whoever ran it would count too.
			const rlimit open_files = {rlim_t(options.open_files_limit), rlim_t(options.open_files_limit)};
			if (options.open_files_limit > 0 &&
			    (options.inherited >= 0 || close_range(3, ~0U, 0) != 0 || setrlimit(RLIMIT_NOFILE, &open_files) != 0))
				_exit(127);
			if (unprivileged_)
				become_unprivileged();
			execvpe(argv[0], argv.data(), envp.data());
			_exit(127);
		}
		if (child > 0 && options.once_started)
			options.once_started();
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

	// run() with standard output on a pipe whose reader has gone, as when a judge stops reading
	// early. SIGPIPE has its default action in the program, so a write to the pipe ends it
	// unless the program takes care. Nothing on standard output can be read back: `out` stays
	// empty.
	program_output run_into_pipe_without_reader(const std::vector<std::string> &command) const
	{
		int ends[2];
		if (pipe2(ends, O_CLOEXEC) != 0)
			std::abort();
		close(ends[0]);
		run_options options;
		options.stdout_descriptor = ends[1];
		program_output output = run(command, options);
		close(ends[1]);
		return output;
	}

private:
	// This process's environment with `settings` ("NAME=value") put in.
	static std::vector<std::string> environment_with(const std::vector<std::string> &settings)
	{
		std::vector<std::string> variables;
		for (char **variable = environ; *variable; ++variable)
			variables.emplace_back(*variable);
		for (const std::string &setting : settings) {
			std::size_t equals = setting.find('=');
			std::string name = setting.substr(0, equals == std::string::npos ? setting.size() : equals + 1);
			std::erase_if(variables, [&](const std::string &v) { return v.rfind(name, 0) == 0; });
			variables.push_back(setting);
		}
		return variables;
	}

	// Whether the user nobody may start `program`.
	static bool unprivileged_can_run(const std::string &program)
	{
		pid_t child = fork();
		if (child == 0) {
			become_unprivileged();
			_exit(access(program.c_str(), X_OK) == 0 ? 0 : 1);
		}
		int raw = 0;
		return child > 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
	}

	// In a child, before exec: the user and group nobody, without supplementary groups.
	static void become_unprivileged()
	{
		if (setgroups(0, nullptr) != 0 || setgid(NOBODY_ID) != 0 || setuid(NOBODY_ID) != 0)
			_exit(127);
	}

	static constexpr unsigned NOBODY_ID = 65534;
	std::filesystem::path root_;
	bool unprivileged_ = false;
	std::pair<std::string, std::string> program_copy_; // a program nobody cannot reach, and its copy
};

// Runs the command that `command_for` makes of the path /dev/fd/N, which names a pipe holding
// `bytes` and then ending: a file that can be read only once, from its start, as a program
// reading from a pipe meets it.
inline program_output run_with_piped_file(const scratch_directory &scratch, const std::string &bytes,
					  const std::function<std::vector<std::string>(const std::string &)> &command_for)
{
	int ends[2];
	if (pipe2(ends, O_CLOEXEC) != 0)
		std::abort();
	// Room for all of it, so that it is written before the program starts.
	if (fcntl(ends[1], F_SETPIPE_SZ, 1 << 20) < 0 || bytes.size() > (1u << 20))
		std::abort();
	for (std::size_t done = 0; done < bytes.size();) {
		ssize_t written = write(ends[1], bytes.data() + done, bytes.size() - done);
		if (written <= 0)
			std::abort();
		done += static_cast<std::size_t>(written);
	}
	close(ends[1]);
	run_options piped;
	piped.inherited = ends[0];
	program_output output = scratch.run(command_for("/dev/fd/" + std::to_string(ends[0])), piped);
	close(ends[0]);
	return output;
}

// The checker and explain only read: both task files stay as they were.
inline void expect_task_files_kept(const scratch_directory &scratch, const std::string &test_file,
				   const std::string &answer_file)
{
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.IN"), test_file);
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.OUT"), answer_file);
}

// Faults of the judging side at the answer, for QUEENS.IN "1 4": reading /proc/self/mem at its
// start is an I/O error on every Linux; four descriptors leave room for the three streams and
// the test file alone.
struct judges_side_fault {
	const char *name;
	bool answer_is_process_memory;
	int open_files_limit;
	const char *message; // what the checker says of it, without its name and the line end
	const char *reason;  // explain's reason
};

inline const judges_side_fault judges_side_faults[] = {
	{"an I/O error", true, 0, "QUEENS.OUT: cannot read: Input/output error", "cannot-read-answer-file"},
	{"too many open files", false, 4, "QUEENS.OUT: cannot open: Too many open files", "cannot-open-answer-file"},
};

// Writes the task files of `fault` into the scratch directory; returns the options to run with.
inline run_options with_judges_side_fault(const scratch_directory &scratch, const judges_side_fault &fault)
{
	scratch.put("QUEENS.IN", "1 4");
	if (fault.answer_is_process_memory)
		std::filesystem::create_symlink("/proc/self/mem", scratch.work() / "QUEENS.OUT");
	else
		scratch.put("QUEENS.OUT", "2 4 1 3"); // were it read, it would be accepted
	run_options options;
	options.open_files_limit = fault.open_files_limit;
	return options;
}
