// Whole files in and out for the programs that write the package; each says what failed on
// standard error, under the program's name.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The bytes of `path` into `bytes`; false when it cannot be read.
inline bool read_whole_file(const char *program, const std::filesystem::path &path, std::string &bytes)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream read;
	read << in.rdbuf();
	bytes = read.str();
	if (!in)
		std::fprintf(stderr, "%s: cannot read %s\n", program, path.string().c_str());
	return static_cast<bool>(in);
}

// `bytes` as the whole of `path`; false when it cannot be written.
inline bool write_whole_file(const char *program, const std::filesystem::path &path, const std::string &bytes)
{
	std::ofstream out(path, std::ios::binary);
	out << bytes;
	out.close();
	if (!out)
		std::fprintf(stderr, "%s: cannot write %s\n", program, path.string().c_str());
	return static_cast<bool>(out);
}
