// The report as one JSON object on one line, for scripts.
#include "json_report.h"

#include <cinttypes>
#include <cstring>

#include "board.h"
#include "escape.h"

// A JSON string. Bytes quoted from a file (text_format::json_bytes) become \u00XX from 0x80
// up; our own sentences (text_format::json_text) keep their UTF-8 (the × sign), and only a byte
// that is no part of it is escaped, so the object always parses.
static void write_json_string(std::FILE *out, const unsigned char *bytes, std::size_t length, text_format format)
{
	std::fputc('"', out);
	write_escaped(out, format, bytes, length);
	std::fputc('"', out);
}

static void write_json_text(std::FILE *out, const char *text)
{
	write_json_string(out, reinterpret_cast<const unsigned char *>(text), std::strlen(text), text_format::json_text);
}

int write_json_report(std::FILE *out, const explanation *report)
{
	const judgement *result = &report->result;
	std::fputs("{\"verdict\": ", out);
	write_json_text(out, report_verdict_word(result->outcome));
	if (result->test_count_known)
		std::fprintf(out, ", \"tests\": %" PRIu32, result->test_count);
	std::fprintf(out, ", \"passed\": %" PRIu32, result->test);
	if (names_failed_test(result->outcome))
		std::fprintf(out, ", \"test\": %" PRIu32 ", \"size\": %" PRIu32, result->test + 1, report->size);
	if (const char *reason = report_reason(report)) {
		std::fputs(", \"reason\": ", out);
		write_json_text(out, reason);
	}
	if (report->row_count == 2)
		std::fprintf(out, ", \"rows\": [%" PRIu32 ", %" PRIu32 "], \"columns\": [%" PRIu32 ", %" PRIu32 "]",
			     report->rows[0] + 1, report->rows[1] + 1, queen_columns[report->rows[0]] + 1,
			     queen_columns[report->rows[1]] + 1);
	else if (report->row_count == 1)
		std::fprintf(out, ", \"rows\": [%" PRIu32 "]", report->rows[0] + 1);
	if (report->has_text && !report->trailing_text) {
		std::fputs(", \"text\": ", out);
		write_json_string(out, report->place.text, report->place.text_length, text_format::json_bytes);
	}
	if (report->place.known && !report->trailing_text)
		std::fprintf(out, ", \"line\": %" PRIu64 ", \"column\": %" PRIu64, report->place.line,
			     report->place.column);
	std::fputs(", \"message\": ", out);
	write_json_text(out, report->message);
	std::fputs(", \"warnings\": [", out);
	for (int i = 0; i < report->warning_count; ++i) {
		if (i)
			std::fputs(", ", out);
		write_json_text(out, report->warnings[i]);
	}
	std::fputs("]}\n", out);
	return !std::ferror(out) && std::fflush(out) == 0;
}
