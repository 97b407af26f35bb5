// Finding and opening the task's files.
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
