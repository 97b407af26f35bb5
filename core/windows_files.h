// Files on Windows by their UTF-8 names, through the system's wide calls: a name outside the
// ANSI code page is the file named, never the one its best fit names or none, and a path of
// any length is taken whole. Every program takes its arguments in UTF-8 (start_program), so
// that its messages name the files in UTF-8 as on every other system.
#pragma once

#ifdef _WIN32
#include <cstddef>
#include <cstdio>

// The longest path the wide calls take, in UTF-16 units with the ending zero.
constexpr std::size_t WINDOWS_PATH_UNITS = 32768;

// `path` (UTF-8) as the wide calls take it: as given where its full path is shorter than
// MAX_PATH, else that full path in the form Windows takes at any length ("\\?\C:\...",
// "\\?\UNC\server\..."). Returns 0, with errno set, where it is no UTF-8 or too long.
int windows_path(wchar_t (&wide)[WINDOWS_PATH_UNITS], const char *path);

// errno for the Windows error `error`, or `otherwise` where errno says it as well: a sharing
// or lock violation (another process holds the file) is EAGAIN, the judging system's side, not
// the EACCES of a file's own refused access; a name too long is ENAMETOOLONG.
int errno_of_windows_error(unsigned long error, int otherwise);

// errno of the C runtime's last failed call, told by the Windows error beneath it.
int windows_errno();

// _wfopen(), _wopen() and _wremove() of a UTF-8 path, with errno as windows_errno() says it.
std::FILE *open_windows_file(const char *path, const wchar_t *mode);
int open_windows_descriptor(const char *path, int flags, int permissions);
int remove_windows_file(const char *path);

// A handle (HANDLE) of the file or folder at `path` that reads only what the system knows of it
// (its kind, volume and number) and shares it with everyone; INVALID_HANDLE_VALUE where there
// is none.
void *query_windows_file(const char *path);

// 1 where `path` is a folder, 0 where it is another file, -1 with errno set where there is none.
int windows_folder_at(const char *path);
#endif
