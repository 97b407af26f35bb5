// The report as one JSON object on one line, for scripts.
#include "json_report.h"

#include <cinttypes>
#include <cstring>

#include "board.h"
#include "utf8_text.h"

// A JSON string. Bytes quoted from a file become \u00XX from 0x80 up; our own sentences keep
// their UTF-8 (the × sign), and only a byte that is no part of it is escaped, so the object
// always parses.
struct json_string {
	std::FILE *out;
	int from_file;
};

static void spell_json(void *to, const unsigned char *piece, std::size_t length, std::uint32_t)
{
	static const char hex[] = "0123456789abcdef";
	const json_string *string = static_cast<const json_string *>(to);
	if (length > 1 && !string->from_file) {
		std::fwrite(piece, 1, length, string->out);
		return;
	}
	for (std::size_t i = 0; i < length; ++i) {
		unsigned char byte = piece[i];
		if (byte == '"' || byte == '\\')
			std::fprintf(string->out, "\\%c", byte);
		else if (byte < 0x20 || byte >= 0x7F)
			std::fprintf(string->out, "\\u00%c%c", hex[byte >> 4], hex[byte & 15]);
		else
			std::fputc(byte, string->out);
	}
}

static void write_json_string(std::FILE *out, const unsigned char *bytes, std::size_t length, int from_file)
{
	json_string string{out, from_file};
	std::fputc('"', out);
	spell_text(bytes, length, spell_json, &string);
	std::fputc('"', out);
}

static void write_json_text(std::FILE *out, const char *text)
{
	write_json_string(out, reinterpret_cast<const unsigned char *>(text), std::strlen(text), 0);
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
		write_json_string(out, report->place.text, report->place.text_length, 1);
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
