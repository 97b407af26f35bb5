// Whether the reader's steps of 16 bytes are built: on x86-64, and on 32-bit x86 with SSE2. The
// reader, its runs of numbers and the line counts of the places take them; a build without them
// runs the same rules a byte at a time.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define READER_SSE2 1
#endif
