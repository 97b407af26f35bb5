// The start-up chores of every program: SIGPIPE and SIGXFSZ, --version and the usage line.
#include "program_start.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "queens_version.h"

// Windows keeps descriptors 0 to 2 for the standard streams whether or not they were given.
static int reopen_if_closed(int descriptor)
{
#ifdef _WIN32
	(void)descriptor;
	return 0;
#else
	if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
		return 0;
	// The lowest free descriptor is this one.
	int opened = open("/dev/null", O_RDONLY);
	if (opened >= 0 && opened != descriptor)
		close(opened);
	return 1;
#endif
}

program_start start_program()
{
	program_start started{};
	started.input_was_closed = reopen_if_closed(0);
	reopen_if_closed(1);
	reopen_if_closed(2);
#ifdef SIGPIPE
	std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
	std::signal(SIGXFSZ, SIG_IGN);
#endif
	return started;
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
