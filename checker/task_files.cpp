// Finding and opening the task's files, and looking back at an item of one of them.
#include "task_files.h"

#include "number_reader.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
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

std::FILE *open_task_file(const char *name, char (&opened_name)[FILE_NAME_BYTES])
{
	copy_name(opened_name, name);
	std::FILE *stream = std::fopen(name, "rt");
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
	std::FILE *stream = std::fopen(path, "rt");
	reader_start(reader, stream, errno);
}

// Counts lines in blocks: an item may stand after a GiB of white space. The bytes round the item
// are read into a window of their own.
static void locate_by_reading_again(number_reader *reader, std::uint64_t offset, item_place *place)
{
	static unsigned char block[1 << 16];
	std::fpos_t resume;
	std::FILE *stream = reader->stream;
	if (std::fgetpos(stream, &resume) != 0 || std::fsetpos(stream, &reader->start) != 0)
		return;
	const std::uint64_t window_offset = offset > LINE_BYTES_BEFORE ? offset - LINE_BYTES_BEFORE : 0;
	std::uint64_t lines = 0, line_offset = 0, read = 0;
	while (read < window_offset) {
		std::uint64_t left = window_offset - read;
		std::size_t want = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
		std::size_t got = std::fread(block, 1, want, stream);
		if (got == 0)
			break;
		for (std::size_t at = 0; at < got; ++at)
			if (block[at] == '\n') {
				++lines;
				line_offset = read + at + 1;
			}
		read += got;
	}
	unsigned char window[LINE_VIEW_BYTES + 1];
	const std::size_t before = static_cast<std::size_t>(offset - window_offset);
	std::size_t got = read == window_offset ? std::fread(window, 1, sizeof window, stream) : 0;
	if (read == window_offset && got >= before) {
		const unsigned char *item = window + before, *line_start = window;
		for (const unsigned char *at = window; at < item; ++at)
			if (*at == '\n') {
				++lines;
				line_start = at + 1;
			}
		if (line_start > window)
			line_offset = window_offset + static_cast<std::uint64_t>(line_start - window);
		place->line = lines + 1;
		place->column = offset - line_offset + 1;
		view_item(place, line_start, item, window + got,
			  window_offset + static_cast<std::uint64_t>(line_start - window) == line_offset,
			  got == sizeof window);
	}
	std::clearerr(stream);
	std::fsetpos(stream, &resume);
}

void locate_item(number_reader *reader, std::uint64_t offset, item_place *place)
{
	*place = item_place{};
	if (reader->seekable)
		locate_by_reading_again(reader, offset, place);
	else if (reader->noted && reader->noted_offset == offset)
		*place = reader->noted_place;
	else
		place_from_memory(reader, offset, place);
}
