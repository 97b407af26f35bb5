// hold_file.exe, a Windows helper of the Wine tests:
//
//   hold_file.exe FILE PROGRAM [ARGUMENT...]
//
// runs PROGRAM with its arguments and the standard streams of its own while FILE is held open
// with no sharing, as an antivirus scan or a writer not yet done holds a file; exits with
// PROGRAM's exit status, or 125 when FILE cannot be held or PROGRAM cannot be started.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

// `word` as one word of a command line; the tests give none that holds a quote.
static std::wstring quoted(const wchar_t *word)
{
	return L"\"" + std::wstring(word) + L"\"";
}

int main()
{
	int count = 0;
	wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
	if (!words || count < 3)
		return 125;
	HANDLE held = CreateFileW(words[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (held == INVALID_HANDLE_VALUE)
		return 125;
	std::wstring line = quoted(words[2]);
	for (int i = 3; i < count; ++i)
		line += L" " + quoted(words[i]);
	STARTUPINFOW startup{};
	startup.cb = sizeof startup;
	startup.dwFlags = STARTF_USESTDHANDLES;
	startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
	startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
	startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
	PROCESS_INFORMATION started{};
	if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
		return 125;
	// The test's own timeout ends a program that hangs; this one waits no longer than it.
	DWORD status = 125;
	if (WaitForSingleObject(started.hProcess, 60000) == WAIT_OBJECT_0)
		GetExitCodeProcess(started.hProcess, &status);
	CloseHandle(held);
	return static_cast<int>(status);
}
