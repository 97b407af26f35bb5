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

// Counts lines in blocks: an item may stand after a GiB of white space.
void locate_item_in(std::FILE *stream, std::uint64_t offset, item_place *place)
{
	static unsigned char block[1 << 16];
	std::rewind(stream);
	place->line = 1;
	place->column = 1;
	place->text_length = 0;
	place->text_cut = 0;
	for (std::uint64_t left = offset; left > 0;) {
		std::size_t want = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
		std::size_t got = std::fread(block, 1, want, stream);
		if (got == 0)
			break;
		left -= got;
		const unsigned char *line_start = block, *block_end = block + got;
		while (const void *line_end = std::memchr(line_start, '\n', static_cast<std::size_t>(block_end - line_start))) {
			++place->line;
			place->column = 1;
			line_start = static_cast<const unsigned char *>(line_end) + 1;
		}
		place->column += static_cast<std::uint64_t>(block_end - line_start);
	}
	int byte;
	while ((byte = std::getc(stream)) != EOF && !is_number_space(static_cast<unsigned char>(byte))) {
		if (place->text_length == ITEM_TEXT_BYTES) {
			place->text_cut = 1;
			break;
		}
		place->text[place->text_length++] = static_cast<unsigned char>(byte);
	}
}

void open_reader_at(number_reader *reader, const char *path)
{
	errno = 0;
	std::FILE *stream = std::fopen(path, "rt");
	reader_start(reader, stream, errno);
}

std::FILE *answer_to_read_again(number_reader *reader)
{
	if (!reader->stream)
		return nullptr;
	if (std::fseek(reader->stream, 0, SEEK_CUR) == 0 && std::ftell(reader->stream) == 0)
		return reader->stream;
	reader->copy = std::tmpfile();
	return reader->copy;
}

void finish_answer_copy(number_reader *reader, std::FILE *again)
{
	if (!again || again == reader->stream)
		return;
	unsigned char more[ITEM_TEXT_BYTES + 1];
	std::size_t got = reader->data_ended ? 0 : std::fread(more, 1, sizeof more, reader->stream);
	std::fwrite(more, 1, got, again);
	std::fflush(again);
}

int locate_item(const char *path, std::uint64_t offset, item_place *place)
{
	std::FILE *stream = std::fopen(path, "rt");
	if (!stream)
		return 0;
	locate_item_in(stream, offset, place);
	std::fclose(stream);
	return 1;
}
