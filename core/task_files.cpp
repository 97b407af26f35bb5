// Finding and opening the task's files.
#include "task_files.h"

#include "number_reader.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "windows_files.h"
#else
#include <dirent.h>
#endif

static void copy_name(char (&to)[FILE_NAME_BYTES], const char *from)
{
	std::size_t length = 0;
	for (; length < FILE_NAME_BYTES - 1 && from[length]; ++length)
		to[length] = from[length];
	to[length] = 0;
}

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

// `path` opened for reading as a text stream; null, with errno set, where it cannot be. Windows
// takes the path in UTF-8 through its wide calls, so that it is the file named at any length.
static std::FILE *open_text(const char *path)
{
#ifdef _WIN32
	return open_windows_file(path, L"rt");
#else
	return std::fopen(path, "rt");
#endif
}

std::FILE *open_task_file(const char *name, char (&opened_name)[FILE_NAME_BYTES])
{
	copy_name(opened_name, name);
	std::FILE *stream = open_text(name);
#ifndef _WIN32
	// Windows file names ignore case already; elsewhere "queens.out" must be found too.
	if (!stream && errno == ENOENT) {
		char found[FILE_NAME_BYTES];
		if (find_ignoring_case(name, found)) {
			copy_name(opened_name, found);
			stream = std::fopen(found, "rt");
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
	std::FILE *stream = open_text(path);
	reader_start(reader, stream, errno);
}
