// Running programs through the shell in a scratch folder of their own, capturing all they do.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

struct shell_result {
	std::string out;
	std::string err;
	int status; // exit status, or -1 when the command did not exit normally
};

inline std::string file_bytes(const std::filesystem::path &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

// A path quoted for the shell.
inline std::string quoted(const std::filesystem::path &path)
{
	std::string quoted = "'";
	for (char c : path.string())
		quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return quoted + "'";
}

// A fresh folder, removed with all it holds when done.
class scratch_folder {
public:
	scratch_folder()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "queens-package-XXXXXX").string();
		if (!mkdtemp(pattern.data()))
			std::abort();
		root_ = pattern;
	}
	~scratch_folder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(root_, ignored);
	}
	scratch_folder(const scratch_folder &) = delete;
	scratch_folder &operator=(const scratch_folder &) = delete;

	std::filesystem::path path(const std::string &name) const { return root_ / name; }
	std::filesystem::path put(const std::string &name, const std::string &bytes) const
	{
		std::ofstream(path(name), std::ios::binary) << bytes;
		return path(name);
	}

	// Runs `command` (already quoted) in the folder, with standard input from `input` (a path,
	// or /dev/null when empty); standard output goes to `output_to` when it is given.
	shell_result run(const std::string &command, const std::filesystem::path &input = "",
			 const std::filesystem::path &output_to = "") const
	{
		std::filesystem::path out = output_to.empty() ? root_ / ".stdout" : output_to;
		std::filesystem::path err = root_ / ".stderr";
		std::string line = "cd " + quoted(root_) + " && " + command + " <" +
				   quoted(input.empty() ? std::filesystem::path("/dev/null") : input) + " >" +
				   quoted(out) + " 2>" + quoted(err);
		int raw = std::system(line.c_str());
		shell_result result;
		result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
		result.out = output_to.empty() ? file_bytes(out) : "";
		result.err = file_bytes(err);
		return result;
	}

private:
	std::filesystem::path root_;
};
