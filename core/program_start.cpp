// The start-up chores of every program: SIGPIPE, --version and the usage line.
#include "program_start.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "queens_version.h"

void start_program()
{
#ifdef SIGPIPE
	std::signal(SIGPIPE, SIG_IGN);
#endif
}

int asks_for_version(int argc, char **argv)
{
	return argc == 2 && !std::strcmp(argv[1], "--version");
}

int write_version(const char *program_name)
{
	std::printf("%s %s\n", program_name, QUEENS_VERSION);
	return std::fflush(stdout) == 0;
}

void write_usage(const char *lead, const char *usage)
{
	std::fprintf(stderr, "%s%s\n", lead, usage);
}
