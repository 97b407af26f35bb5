// Running a built program in a scratch working directory and capturing all it does.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

struct program_output {
	std::string out;
	std::string err;
	int status; // exit status, or -1 when the program did not exit normally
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

	// Runs `command` (a program and its arguments, already quoted) in work(). `stdout_to`
	// replaces the capture of standard output, as in ">/dev/full" or ">&-".
	program_output run(const std::string &command, const std::string &stdout_to = "") const
	{
		std::filesystem::path out = root_ / "stdout", err = root_ / "stderr";
		std::filesystem::remove(out);
		std::string line = "cd '" + work().string() + "' && " + command + " </dev/null " +
				   (stdout_to.empty() ? ">'" + out.string() + "'" : stdout_to) + " 2>'" +
				   err.string() + "'";
		int raw = std::system(line.c_str());
		program_output result;
		result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
		result.out = read_bytes(out);
		result.err = read_bytes(err);
		return result;
	}

private:
	std::filesystem::path root_;
};
