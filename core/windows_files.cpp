// Files on Windows by their UTF-8 names, through the wide calls, at any length.
#include "windows_files.h"

#ifdef _WIN32
#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include <fcntl.h>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int windows_path(wchar_t (&wide)[WINDOWS_PATH_UNITS], const char *path)
{
	static wchar_t given[WINDOWS_PATH_UNITS];
	if (!MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, given, WINDOWS_PATH_UNITS)) {
		errno = GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ENAMETOOLONG : EILSEQ;
		return 0;
	}
	// The full path, with room before it for the longest prefix.
	constexpr std::size_t room = 8;
	wchar_t *full = wide + room;
	DWORD length = GetFullPathNameW(given, WINDOWS_PATH_UNITS - room, full, nullptr);
	if (length >= WINDOWS_PATH_UNITS - room) {
		errno = ENAMETOOLONG;
		return 0;
	}
	// Within MAX_PATH every call takes the path as given (a device such as NUL among them),
	// and where the system cannot make it full, the call says why.
	if (length == 0 || length < MAX_PATH || !std::wcsncmp(full, L"\\\\?\\", 4) || !std::wcsncmp(full, L"\\\\.\\", 4)) {
		if (length >= MAX_PATH)
			std::wmemmove(wide, full, length + 1);
		else
			std::wmemcpy(wide, given, std::wcslen(given) + 1);
		return 1;
	}
	if (!std::wcsncmp(full, L"\\\\", 2)) {
		std::wmemcpy(wide, L"\\\\?\\UNC", 7);
		std::wmemmove(wide + 7, full + 1, length);
	} else {
		std::wmemcpy(wide, L"\\\\?\\", 4);
		std::wmemmove(wide + 4, full, length + 1);
	}
	return 1;
}

int errno_of_windows_error(unsigned long error, int otherwise)
{
	switch (error) {
	case ERROR_FILE_NOT_FOUND:
	case ERROR_PATH_NOT_FOUND:
		return ENOENT;
	case ERROR_ACCESS_DENIED:
		return EACCES;
	case ERROR_SHARING_VIOLATION:
	case ERROR_LOCK_VIOLATION:
		return EAGAIN;
	case ERROR_FILENAME_EXCED_RANGE:
		return ENAMETOOLONG;
	case ERROR_INVALID_NAME:
		return EINVAL;
	case ERROR_DISK_FULL:
	case ERROR_HANDLE_DISK_FULL:
		return ENOSPC;
	default:
		return otherwise;
	}
}

int windows_errno()
{
	return errno_of_windows_error(_doserrno, errno);
}

// The one path of the calls below, each of which is done with it when it returns.
static wchar_t opened[WINDOWS_PATH_UNITS];

std::FILE *open_windows_file(const char *path, const wchar_t *mode)
{
	if (!windows_path(opened, path))
		return nullptr;
	// An error the C runtime finds itself leaves the Windows error as it was.
	_doserrno = 0;
	std::FILE *stream = _wfopen(opened, mode);
	if (!stream)
		errno = windows_errno();
	return stream;
}

int open_windows_descriptor(const char *path, int flags, int permissions)
{
	if (!windows_path(opened, path))
		return -1;
	_doserrno = 0;
	int descriptor = _wopen(opened, flags, permissions);
	if (descriptor < 0)
		errno = windows_errno();
	return descriptor;
}

int remove_windows_file(const char *path)
{
	if (!windows_path(opened, path))
		return -1;
	_doserrno = 0;
	int status = _wremove(opened);
	if (status != 0)
		errno = windows_errno();
	return status;
}

void *query_windows_file(const char *path)
{
	if (!windows_path(opened, path))
		return INVALID_HANDLE_VALUE;
	return CreateFileW(opened, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
			   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

int windows_folder_at(const char *path)
{
	if (!windows_path(opened, path))
		return -1;
	DWORD attributes = GetFileAttributesW(opened);
	if (attributes == INVALID_FILE_ATTRIBUTES) {
		errno = errno_of_windows_error(GetLastError(), EIO);
		return -1;
	}
	return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
#endif
