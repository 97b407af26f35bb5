// The report of why an answer got its verdict: the details of the finding, the sentence that
// says it, the warnings, and the report written as text for a judge or as one JSON object.
#include "explain_report.h"

#include <cinttypes>
#include <cstdarg>
#include <cstring>

#include "board.h"
#include "board_picture.h"
#include "fault_message.h"

#if defined(__GNUC__)
#define PRINTF_LIKE(format_index) __attribute__((format(printf, format_index, format_index + 1)))
#else
#define PRINTF_LIKE(format_index)
#endif

// Appends to a NUL-terminated text of `bytes` bytes, cutting what does not fit.
PRINTF_LIKE(3) static void append_text(char *text, std::size_t bytes, const char *format, ...)
{
	std::size_t used = std::strlen(text);
	if (used + 1 >= bytes)
		return;
	std::va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(text + used, bytes - used, format, arguments);
	va_end(arguments);
}

PRINTF_LIKE(2) static void add_warning(explanation *report, const char *format, ...)
{
	if (report->warning_count == REPORT_MAX_WARNINGS)
		return;
	char *warning = report->warnings[report->warning_count++];
	std::va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(warning, REPORT_WARNING_BYTES, format, arguments);
	va_end(arguments);
}

const char *report_verdict_word(verdict outcome)
{
	const char *word = verdict_word(outcome);
	return word ? word : "FAIL";
}

static const char *reason_word(finding found)
{
	switch (found) {
	case finding::none:
		break;
	case finding::attack:
		return nullptr; // same-column or same-diagonal, which the board tells
	case finding::off_board:
		return "off-board";
	case finding::end_of_answer:
		return "end-of-answer";
	case finding::not_a_number:
		return "not-a-number";
	case finding::extra_number:
		return "extra-number";
	case finding::test_file_unopened:
		return "cannot-open-test-file";
	case finding::test_file_unreadable:
		return "cannot-read-test-file";
	case finding::count_missing:
		return "missing-number-of-tests";
	case finding::count_invalid:
		return "invalid-number-of-tests";
	case finding::count_out_of_range:
		return "number-of-tests-out-of-range";
	case finding::size_missing:
		return "missing-board-size";
	case finding::size_invalid:
		return "invalid-board-size";
	case finding::size_out_of_range:
		return "board-size-out-of-range";
	}
	return nullptr;
}

static const char *report_reason(const explanation *report)
{
	if (report->result.found == finding::attack)
		return report->same_column ? "same-column" : "same-diagonal";
	return reason_word(report->result.found);
}

// The first row that another row attacks is a, and b the first row that attacks a. No row
// above a attacks it, or that row would be attacked first, so b comes after a.
static void find_attack(explanation *report)
{
	std::uint32_t attacked = 0;
	while (attacked < board_size && !queen_is_attacked(attacked))
		++attacked;
	if (attacked == board_size)
		return;
	std::uint32_t attacker = attacked + 1;
	while (!queens_attack(attacker, attacked))
		++attacker;
	report->rows[0] = attacked;
	report->rows[1] = attacker;
	report->row_count = 2;
	report->same_column = queen_columns[attacked] == queen_columns[attacker];
}

// "test 2 of 3 (8 × 8)"
static void append_test_label(char *text, const explanation *report)
{
	append_text(text, REPORT_MESSAGE_BYTES, "test %" PRIu32 " of %" PRIu32 " (%" PRIu32 " \u00d7 %" PRIu32 ")",
		    report->result.test + 1, report->result.test_count, report->size, report->size);
}

// " at line 2, column 3", or nothing when the place is not known.
static void append_place(char *text, const explanation *report)
{
	if (report->place_known)
		append_text(text, REPORT_MESSAGE_BYTES, " at line %" PRIu64 ", column %" PRIu64,
			    report->place.line, report->place.column);
}

// The item as written, quoted and escaped, cut after ITEM_TEXT_BYTES bytes.
static void append_quoted_item(char *text, const explanation *report)
{
	char escaped[ESCAPED_ITEM_BYTES];
	escape_bytes(escaped, report->place.text, report->place.text_length);
	append_text(text, REPORT_MESSAGE_BYTES, "\"%s%s\"", escaped, report->place.text_cut ? "..." : "");
}

static void append_tests_passed(char *text, const explanation *report)
{
	std::uint32_t count = report->result.test_count;
	if (count == 0)
		append_text(text, REPORT_MESSAGE_BYTES, "the test file holds no tests");
	else if (count == 1)
		append_text(text, REPORT_MESSAGE_BYTES, "the one test passed");
	else
		append_text(text, REPORT_MESSAGE_BYTES, "all %" PRIu32 " tests passed", count);
}

static void compose_message(explanation *report, const char *test_path)
{
	char *text = report->message;
	const judgement *result = &report->result;
	text[0] = 0;
	switch (result->found) {
	case finding::none:
		append_tests_passed(text, report);
		if (report->trailing_text) {
			append_text(text, REPORT_MESSAGE_BYTES, "; what follows, ");
			append_quoted_item(text, report);
			append_place(text, report);
			append_text(text, REPORT_MESSAGE_BYTES, ", is not a number and is not judged");
		}
		break;
	case finding::extra_number:
		append_tests_passed(text, report);
		append_text(text, REPORT_MESSAGE_BYTES, ", but the answer goes on with the number ");
		append_quoted_item(text, report);
		append_place(text, report);
		break;
	case finding::attack:
		append_test_label(text, report);
		if (report->same_column)
			append_text(text, REPORT_MESSAGE_BYTES,
				    ": the queens in rows %" PRIu32 " and %" PRIu32 " attack each other along column %" PRIu32,
				    report->rows[0] + 1, report->rows[1] + 1, queen_columns[report->rows[0]] + 1);
		else
			append_text(text, REPORT_MESSAGE_BYTES,
				    ": the queens in rows %" PRIu32 " and %" PRIu32 " attack each other along a "
				    "diagonal (columns %" PRIu32 " and %" PRIu32 ")",
				    report->rows[0] + 1, report->rows[1] + 1, queen_columns[report->rows[0]] + 1,
				    queen_columns[report->rows[1]] + 1);
		break;
	case finding::off_board:
		append_test_label(text, report);
		append_text(text, REPORT_MESSAGE_BYTES, ", row %" PRIu32 ": the column ", result->row + 1);
		append_quoted_item(text, report);
		append_place(text, report);
		append_text(text, REPORT_MESSAGE_BYTES, " is off the board, whose columns are 1 to %" PRIu32, report->size);
		break;
	case finding::end_of_answer:
	case finding::not_a_number:
		append_test_label(text, report);
		append_text(text, REPORT_MESSAGE_BYTES, ", row %" PRIu32 ": a column was expected", result->row + 1);
		append_place(text, report);
		if (result->found == finding::end_of_answer) {
			append_text(text, REPORT_MESSAGE_BYTES, ", but the answer ends there");
		} else {
			append_text(text, REPORT_MESSAGE_BYTES, ", but the answer holds ");
			append_quoted_item(text, report);
		}
		break;
	default: {
		char fault[FAULT_MESSAGE_BYTES];
		describe_test_file_fault(fault, result, test_path);
		append_text(text, REPORT_MESSAGE_BYTES, "%s", fault);
		break;
	}
	}
}

static void add_answer_warnings(explanation *report, const char *answer_path, const number_reader *answer)
{
	if (!answer->stream)
		add_warning(report, "%s: cannot open: %s; the answer reads as empty", answer_path,
			    std::strerror(answer->error_number));
	else if (answer->read_failed)
		add_warning(report, "%s: cannot read: %s; the answer reads as ending there", answer_path,
			    std::strerror(answer->error_number));
}

void explain_judgement(explanation *report, const judgement *result, const char *test_path,
		       const char *answer_path, const number_reader *answer)
{
	*report = explanation{};
	report->result = *result;
	const finding found = result->found;
	if (result->outcome == verdict::wrong_answer || result->outcome == verdict::no_column)
		report->size = board_size;
	if (found == finding::attack)
		find_attack(report);
	if (found == finding::off_board || found == finding::end_of_answer || found == finding::not_a_number) {
		report->rows[0] = result->row;
		report->row_count = 1;
	}

	// An accepted answer's last read looked for a further number; an item there is quoted.
	std::uint64_t offset = result->item_offset;
	if (result->outcome == verdict::accepted && !answer->item_missing) {
		report->trailing_text = 1;
		offset = answer->item_offset;
	}
	int quotes_item = found == finding::off_board || found == finding::not_a_number ||
			  found == finding::extra_number || report->trailing_text;
	if (quotes_item || found == finding::end_of_answer) {
		report->place_known = locate_item(answer_path, offset, &report->place);
		// An answer that never opened ended at its very start.
		if (!report->place_known && offset == 0) {
			report->place = item_place{};
			report->place.line = 1;
			report->place.column = 1;
			report->place_known = 1;
		}
		report->has_text = quotes_item && report->place_known;
	}
	compose_message(report, test_path);
	add_answer_warnings(report, answer_path, answer);
}

static number_reader survey_reader;

static void warn_no_placement(explanation *report, const char *test_path, std::uint32_t test,
			      std::uint32_t count, std::uint32_t size, std::uint32_t *listed,
			      std::uint32_t *unlisted)
{
	// A test file with many such tests must not crowd out the other warnings.
	if (*listed == 3) {
		++*unlisted;
		return;
	}
	++*listed;
	add_warning(report, "%s: test %" PRIu32 " of %" PRIu32 " has a board of %" PRIu32 " rows, which "
		    "has no placement: every answer to it is wrong",
		    test_path, test + 1, count, size);
}

void add_test_file_warnings(explanation *report, const char *test_path)
{
	std::FILE *stream = std::fopen(test_path, "rt");
	if (!stream)
		return;
	reader_start(&survey_reader, stream, 0);
	judgement fault{};
	std::uint32_t listed = 0, unlisted = 0;
	if (read_test_count(&survey_reader) == finding::none) {
		fault.test_count_known = 1;
		fault.test_count = survey_reader.value;
		for (; fault.test < fault.test_count; ++fault.test) {
			fault.found = read_board_size(&survey_reader);
			if (fault.found != finding::none)
				break;
			if (survey_reader.value == 2 || survey_reader.value == 3)
				warn_no_placement(report, test_path, fault.test, fault.test_count,
						  survey_reader.value, &listed, &unlisted);
		}
	}
	if (unlisted)
		add_warning(report, "%s: %" PRIu32 " more tests have boards of 2 or 3 rows", test_path, unlisted);

	if (fault.found != finding::none && report->result.outcome != verdict::checker_failure &&
	    !survey_reader.read_failed) {
		// The run ended before this test; the checker fails once an answer gets that far.
		fault.item_offset = survey_reader.item_offset;
		fault.item_negative = survey_reader.negative;
		char message[FAULT_MESSAGE_BYTES];
		describe_test_file_fault(message, &fault, test_path);
		add_warning(report, "%s; an answer that gets that far makes the checker fail", message);
	}
	if (fault.test_count_known && fault.found == finding::none) {
		read_number(&survey_reader);
		item_place place{};
		if (!survey_reader.item_missing && locate_item(test_path, survey_reader.item_offset, &place)) {
			char escaped[ESCAPED_ITEM_BYTES];
			escape_bytes(escaped, place.text, place.text_length);
			add_warning(report, "%s:%" PRIu64 ":%" PRIu64 ": the test file goes on after its last "
				    "board size with \"%s%s\", which is never read",
				    test_path, place.line, place.column, escaped, place.text_cut ? "..." : "");
		}
	}
	std::fclose(stream);
}

static void write_colour(std::FILE *out, int colour, const char *code)
{
	if (colour)
		std::fputs(code, out);
}

int write_text_report(std::FILE *out, const explanation *report, int colour)
{
	const char *word = report_verdict_word(report->result.outcome);
	const char *tint = report->result.outcome == verdict::accepted ? COLOUR_GOOD : COLOUR_BAD;
	write_colour(out, colour, tint);
	std::fputs(word, out);
	write_colour(out, colour, COLOUR_RESET);
	std::fprintf(out, "\n%s\n", report->message);
	if (report->result.outcome == verdict::wrong_answer) {
		std::fputc('\n', out);
		write_board_picture(out, report, colour);
	}
	for (int i = 0; i < report->warning_count; ++i) {
		write_colour(out, colour, COLOUR_WARNING);
		std::fputs("warning:", out);
		write_colour(out, colour, COLOUR_RESET);
		std::fprintf(out, " %s\n", report->warnings[i]);
	}
	return !std::ferror(out) && std::fflush(out) == 0;
}

// How many bytes of a well-formed UTF-8 character start `bytes`, or 0 when none does.
static std::size_t utf8_character(const unsigned char *bytes, std::size_t length)
{
	unsigned char lead = bytes[0];
	std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
			 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
	if (size == 0 || size > length)
		return 0;
	for (std::size_t i = 1; i < size; ++i)
		if ((bytes[i] & 0xC0) != 0x80)
			return 0;
	// No overlong forms, no surrogates, nothing above U+10FFFF.
	unsigned char second = bytes[1];
	if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
	    (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
		return 0;
	return size;
}

// A JSON string. Bytes quoted from a file become \u00XX from 0x80 up; our own sentences keep
// their UTF-8 (the × sign), and only a byte that is no part of it, as in a file name given on
// the command line, is escaped, so the object always parses.
static void write_json_string(std::FILE *out, const unsigned char *bytes, std::size_t length, int from_file)
{
	static const char hex[] = "0123456789abcdef";
	std::fputc('"', out);
	for (std::size_t i = 0; i < length; ++i) {
		unsigned char byte = bytes[i];
		std::size_t character = byte >= 0x80 && !from_file ? utf8_character(bytes + i, length - i) : 0;
		if (character) {
			std::fwrite(bytes + i, 1, character, out);
			i += character - 1;
		} else if (byte == '"' || byte == '\\') {
			std::fprintf(out, "\\%c", byte);
		} else if (byte < 0x20 || byte >= 0x7F) {
			std::fprintf(out, "\\u00%c%c", hex[byte >> 4], hex[byte & 15]);
		} else {
			std::fputc(byte, out);
		}
	}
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
	std::fprintf(out, ", \"passed\": %" PRIu32, result->tests_passed);
	if (result->outcome == verdict::wrong_answer || result->outcome == verdict::no_column)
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
	if (report->place_known && !report->trailing_text)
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
