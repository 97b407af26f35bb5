// Text into an HTML page: every byte that could open markup or end an attribute written as an
// entity, so nothing quoted from a file or a file name can become part of the page.
#pragma once

#include <cstddef>
#include <cstdio>

// Writes `length` bytes of `text` as HTML text, fit for an element or a quoted attribute:
// & < > " ' as entities, UTF-8 characters as they are, and every other byte outside printable
// ASCII (a control byte, a stray byte of a file name) as the text \xHH.
void write_html_bytes(std::FILE *out, const char *text, std::size_t length);

// write_html_bytes() of a NUL-terminated text.
void write_html_text(std::FILE *out, const char *text);
