// Finding and opening the task's files, and looking back at an item of one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "number_reader.h"

inline constexpr char TEST_FILE_NAME[] = "QUEENS.IN";
inline constexpr char ANSWER_FILE_NAME[] = "QUEENS.OUT";
constexpr std::size_t FILE_NAME_BYTES = 256;

// Opens `name` for reading as a text stream. Where file names are case-sensitive and no file
// has exactly that name, a file of the working directory whose name matches it ignoring case
// is opened instead (the first in byte order). `opened_name` receives the name tried last.
// Returns null, with errno set, when nothing could be opened.
std::FILE *open_task_file(const char *name, char (&opened_name)[FILE_NAME_BYTES]);

// open_task_file() into `reader`; a file that cannot be opened reads as empty, with its errno
// kept for the message.
void open_task_reader(number_reader *reader, const char *name, char (&opened_name)[FILE_NAME_BYTES]);

// `path` opened as given, as a text stream, into `reader`; a file that cannot be opened reads as
// empty, with its errno kept for the message.
void open_reader_at(number_reader *reader, const char *path);

constexpr std::size_t ITEM_TEXT_BYTES = 40;

// An item of a file as written: where it starts and its bytes up to the next white space.
struct item_place {
	std::uint64_t line;   // 1-based
	std::uint64_t column; // 1-based, in bytes
	unsigned char text[ITEM_TEXT_BYTES];
	std::size_t text_length; // at most ITEM_TEXT_BYTES
	int text_cut;            // the item goes on beyond text
};

// Reads `stream` from its start up to the item that starts at the stream offset `offset`, and
// that item. The stream must give the bytes the reader was given, in the same text mode.
void locate_item_in(std::FILE *stream, std::uint64_t offset, item_place *place);

// Where the answer that `reader` is about to judge can be read again from its start, to quote
// from it: the reader's own stream when that is a file read from its start; else (a pipe, a
// stream that started inside a file) a temporary file into which the reader copies every block
// it reads, or null when none can be made, as when the answer could not be opened.
std::FILE *answer_to_read_again(number_reader *reader);

// After the judging: where `again` is a copy, the bytes of a quoted item that the reader has not
// reached, a few more from the stream, never the rest of it.
void finish_answer_copy(number_reader *reader, std::FILE *again);

// locate_item_in() on `path`, opened again as a text stream like the first time. Returns 0
// when the file cannot be opened again.
int locate_item(const char *path, std::uint64_t offset, item_place *place);
