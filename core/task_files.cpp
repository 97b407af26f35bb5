// Finding and opening the task's files.
#include "task_files.h"

#include "number_reader.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "windows_files.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

static void copy_name(char (&to)[FILE_NAME_BYTES], const char *from)
{
	std::size_t length = 0;
	for (; length < FILE_NAME_BYTES - 1 && from[length]; ++length)
		to[length] = from[length];
	to[length] = 0;
}

#ifndef _WIN32
// How long a FIFO's reader waits for a writer to come or write, in milliseconds.
constexpr int FIFO_WRITER_WAIT_MS = 1000;

// Opens `path` for reading as fopen() does, but for a FIFO: its open would wait for a writer for
// ever, and a contestant's program may leave one that none will come to. So the open does not
// wait, and the first read waits at most FIFO_WRITER_WAIT_MS for a writer to bring data or go:
// a FIFO no writer came to then reads as empty, and one whose writer came is read whole.
static std::FILE *open_for_reading(const char *path)
{
	int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (descriptor < 0)
		return nullptr;
	struct stat status;
	if (fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode)) {
		pollfd writer = {descriptor, POLLIN, 0};
		poll(&writer, 1, FIFO_WRITER_WAIT_MS);
	}
	const int flags = fcntl(descriptor, F_GETFL);
	std::FILE *stream = nullptr;
	if (flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1)
		stream = fdopen(descriptor, "r");
	if (!stream) {
		const int error_number = errno;
		close(descriptor);
		errno = error_number;
	}
	return stream;
}
#else
// Windows takes the path in UTF-8 through its wide calls, so that it is the file named at any
// length; it has no FIFOs that wait for a writer at the open.
static std::FILE *open_for_reading(const char *path)
{
	return open_windows_file(path, L"rt");
}
#endif

#ifndef _WIN32
static int same_ignoring_case(const char *a, const char *b)
{
	for (; *a && *b; ++a, ++b) {
		unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
		if (x >= 'a' && x <= 'z')
			x = static_cast<unsigned char>(x - 'a' + 'A');
		if (y >= 'a' && y <= 'z')
			y = static_cast<unsigned char>(y - 'a' + 'A');
		if (x != y)
			return 0;
	}
	return *a == *b;
}

// Sets `found` to the first name in byte order that matches `name` ignoring case.
static int find_ignoring_case(const char *name, char (&found)[FILE_NAME_BYTES])
{
	DIR *directory = opendir(".");
	if (!directory)
		return 0;
	int any = 0;
	while (const dirent *entry = readdir(directory)) {
		if (std::strlen(entry->d_name) >= FILE_NAME_BYTES || !same_ignoring_case(entry->d_name, name))
			continue;
		if (!any || std::strcmp(entry->d_name, found) < 0)
			copy_name(found, entry->d_name);
		any = 1;
	}
	closedir(directory);
	return any;
}
#endif

std::FILE *open_task_file(const char *name, char (&opened_name)[FILE_NAME_BYTES])
{
	copy_name(opened_name, name);
	std::FILE *stream = open_for_reading(name);
#ifndef _WIN32
	// Windows file names ignore case already; elsewhere "queens.out" must be found too.
	if (!stream && errno == ENOENT) {
		char found[FILE_NAME_BYTES];
		if (find_ignoring_case(name, found)) {
			copy_name(opened_name, found);
			stream = open_for_reading(found);
		}
		if (!stream)
			errno = ENOENT;
	}
#endif
	return stream;
}

void open_task_reader(number_reader *reader, const char *name, char (&opened_name)[FILE_NAME_BYTES])
{
	errno = 0;
	std::FILE *stream = open_task_file(name, opened_name);
	reader_start(reader, stream, errno);
}

void open_reader_at(number_reader *reader, const char *path)
{
	errno = 0;
	std::FILE *stream = open_for_reading(path);
	reader_start(reader, stream, errno);
}
