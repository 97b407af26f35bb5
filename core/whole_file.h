// A file written for others, which appears whole or not at all: its bytes go to a temporary file
// of this run's own beside it, renamed onto it once they are all written, so that no reader ever
// finds a part of it or a mix of two runs' (the rename replaces the file in one step). A write
// that fails leaves the file as it was, and no temporary behind.
#pragma once

#include <cstddef>
#include <cstdio>

// The longest path a system takes, and room for the temporary's ending after it.
constexpr std::size_t WHOLE_FILE_PATH_BYTES = 4096 + 32;

struct whole_file {
	std::FILE *stream; // where the bytes go
	const char *path;  // the file meant
	// The temporary beside it, as in "result.xml.4242-0.tmp"; empty where the bytes go to `path`
	// itself: a device or a pipe has nothing to replace, and a symbolic link is followed, never
	// replaced.
	char temporary[WHOLE_FILE_PATH_BYTES];
};

// How the file's stream writes: its bytes as they are, or as a text stream (CRLF line ends on
// Windows).
enum class file_mode { text, binary };

// Starts writing the file at `path` in `mode`; returns the stream to write, or null with errno
// set when nothing could be started (nothing is then written).
std::FILE *start_whole_file(whole_file *file, const char *path, file_mode mode);

// Closes the stream and puts the file in place. Returns 0, with errno set, when a write, the
// close or the rename failed: the temporary is then removed, and the file at `path` is as it was.
int finish_whole_file(whole_file *file);
