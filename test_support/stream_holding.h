// A stream that holds given bytes, for the tests that hand the reader or the judging run a file
// of their own making.
#pragma once

#include <cstdio>
#include <string>

// A temporary file holding `bytes`, read from its start; null where none could be made.
inline std::FILE *stream_holding(const std::string &bytes)
{
	std::FILE *stream = std::tmpfile();
	if (stream) {
		std::fwrite(bytes.data(), 1, bytes.size(), stream);
		std::rewind(stream);
	}
	return stream;
}
