// What every program finds at its start: each standard descriptor it was given closed is open
// again before any file, reading as empty and refusing writes as the closed one would, and a
// reader of standard output that has gone is a write error, not a signal.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

} // namespace
