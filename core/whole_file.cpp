// Writing a file for others whole or not at all: a temporary beside it, renamed onto it.
#include "whole_file.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <process.h>
#include <windows.h>

#include "windows_files.h"
#else
#include <unistd.h>
#endif

// Names a temporary may take in a run; another file may hold one, left by a run that was killed.
constexpr int TEMPORARY_NAMES = 100;

static unsigned long this_process()
{
#ifdef _WIN32
	return static_cast<unsigned long>(_getpid());
#else
	return static_cast<unsigned long>(getpid());
#endif
}

// A file created at `path` for this run alone, never one that is there already.
static std::FILE *create_new_file(const char *path, int binary)
{
#ifdef _WIN32
	int descriptor = open_windows_descriptor(path, _O_WRONLY | _O_CREAT | _O_EXCL | (binary ? _O_BINARY : _O_TEXT),
						 _S_IREAD | _S_IWRITE);
#else
	(void)binary;
	int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
	if (descriptor < 0)
		return nullptr;
#ifdef _WIN32
	std::FILE *stream = _fdopen(descriptor, binary ? "wb" : "w");
#else
	std::FILE *stream = fdopen(descriptor, "w");
#endif
	if (!stream) {
		int error = errno;
#ifdef _WIN32
		_close(descriptor);
#else
		close(descriptor);
#endif
		errno = error;
	}
	return stream;
}

// Puts the file `from` in the place of `to` in one step, whether or not `to` is there: rename()
// does that everywhere but on Windows, where it refuses a name that is taken.
static int replace_file(const char *from, const char *to)
{
#ifdef _WIN32
	static wchar_t wide_from[WINDOWS_PATH_UNITS], wide_to[WINDOWS_PATH_UNITS];
	if (!windows_path(wide_from, from) || !windows_path(wide_to, to))
		return 0;
	if (MoveFileExW(wide_from, wide_to, MOVEFILE_REPLACE_EXISTING))
		return 1;
	errno = errno_of_windows_error(GetLastError(), EIO);
	return 0;
#else
	return std::rename(from, to) == 0;
#endif
}

// Whether `path` is written as it is, not replaced: anything but a regular file (or none yet).
// A device (/dev/null, NUL) or a pipe has nothing to replace; a symbolic link (/dev/stdout among
// them) leads to a file of another name, and is followed, never replaced. On Windows, whose
// stat() takes no device name, the handle tells a device or a pipe.
static int written_in_place(const char *path)
{
#ifdef _WIN32
	HANDLE handle = query_windows_file(path);
	if (handle == INVALID_HANDLE_VALUE)
		return 0;
	DWORD type = GetFileType(handle);
	CloseHandle(handle);
	return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
#else
	struct stat status;
	return lstat(path, &status) == 0 && !S_ISREG(status.st_mode);
#endif
}

std::FILE *start_whole_file(whole_file *file, const char *path, int binary)
{
	file->path = path;
	file->temporary[0] = 0;
	if (written_in_place(path)) {
#ifdef _WIN32
		file->stream = open_windows_file(path, binary ? L"wb" : L"w");
#else
		file->stream = std::fopen(path, binary ? "wb" : "w");
#endif
		return file->stream;
	}
	// The path's own name and more, so that the temporary lies in the same folder, where the
	// rename cannot cross to another file system.
	file->stream = nullptr;
	for (int name = 0; name < TEMPORARY_NAMES && !file->stream; ++name) {
		int length = std::snprintf(file->temporary, sizeof file->temporary, "%s.%lu-%d.tmp", path,
					   this_process(), name);
		if (length < 0 || static_cast<std::size_t>(length) >= sizeof file->temporary) {
			errno = ENAMETOOLONG;
			break;
		}
		file->stream = create_new_file(file->temporary, binary);
		if (!file->stream && errno != EEXIST)
			break;
	}
	if (!file->stream)
		file->temporary[0] = 0;
	return file->stream;
}

int finish_whole_file(whole_file *file)
{
	int written = !std::ferror(file->stream);
	int error = written ? 0 : errno;
	if (std::fclose(file->stream) != 0 && written) {
		written = 0;
		error = errno;
	}
	file->stream = nullptr;
	if (file->temporary[0]) {
		if (written && !replace_file(file->temporary, file->path)) {
			written = 0;
			error = errno;
		}
		if (!written)
#ifdef _WIN32
			remove_windows_file(file->temporary);
#else
			std::remove(file->temporary);
#endif
		file->temporary[0] = 0;
	}
	if (!written)
		errno = error;
	return written;
}
