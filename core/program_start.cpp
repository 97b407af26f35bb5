// The start-up chores of every program: SIGPIPE and SIGXFSZ, the arguments in UTF-8 on Windows,
// --version and the usage line.
#include "program_start.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "windows_files.h"
#else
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

#ifdef _WIN32
#ifdef __MINGW32__
struct windows_startup_info {
	int new_mode;
};
extern "C" int __wgetmainargs(int *argc, wchar_t ***argv, wchar_t ***environment, int expand_wildcards,
			      windows_startup_info *startup);
#else
#include <corecrt_startup.h>
#endif

// The command line split into wide arguments by the C runtime itself, by the rules of the ANSI
// ones the program was given: mingw-w64's call for it (msvcrt's own, or its stand-in on the
// UCRT), or the UCRT's own under Microsoft's compilers. Returns 0 where it cannot.
static int wide_arguments(int *count, wchar_t ***wide)
{
#ifdef __MINGW32__
	wchar_t **environment = nullptr;
	windows_startup_info startup{};
	return __wgetmainargs(count, wide, &environment, 0, &startup) == 0;
#else
	if (_configure_wide_argv(_crt_argv_unexpanded_arguments) != 0)
		return 0;
	*count = __argc;
	*wide = __wargv;
	return 1;
#endif
}

// Each UTF-16 unit of the command line is 3 bytes of UTF-8 at most, with room for each
// argument's ending zero.
static char utf8_bytes[4 * WINDOWS_PATH_UNITS];
static char *utf8_arguments[WINDOWS_PATH_UNITS + 1];

// The arguments in UTF-8; as they were where the command line cannot be had.
static void take_utf8_arguments(int *argc, char ***argv)
{
	int count = 0;
	wchar_t **wide = nullptr;
	if (!wide_arguments(&count, &wide) || !wide || count < 0 || static_cast<std::size_t>(count) > WINDOWS_PATH_UNITS)
		return;
	std::size_t used = 0;
	for (int i = 0; i < count; ++i) {
		int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8_bytes + used,
						static_cast<int>(sizeof utf8_bytes - used), nullptr, nullptr);
		if (bytes <= 0)
			return;
		utf8_arguments[i] = utf8_bytes + used;
		used += static_cast<std::size_t>(bytes);
	}
	utf8_arguments[count] = nullptr;
	*argc = count;
	*argv = utf8_arguments;
}
#endif

program_start start_program(int *argc, char ***argv)
{
	program_start started{};
#ifdef _WIN32
	if (argc && argv)
		take_utf8_arguments(argc, argv);
#else
	(void)argc;
	(void)argv;
#endif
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
