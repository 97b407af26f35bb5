// The sentence that says a finding, built from its facts.
#include "sentence.h"

#include <cinttypes>
#include <cstdarg>
#include <cstring>

#include "board.h"
#include "fault_message.h"
#include "quote.h"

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

// "test 2 of 3 (8 × 8)"
static void append_test_label(char *text, const explanation *report)
{
	append_text(text, REPORT_MESSAGE_BYTES, "test %" PRIu32 " of %" PRIu32 " (%" PRIu32 " \u00d7 %" PRIu32 ")",
		    report->result.test + 1, report->result.test_count, report->size, report->size);
}

// " at line 2, column 3", or nothing when the place is not known.
static void append_place(char *text, const explanation *report)
{
	if (report->place.known)
		append_text(text, REPORT_MESSAGE_BYTES, " at line %" PRIu64 ", column %" PRIu64,
			    report->place.line, report->place.column);
}

static void append_quoted_item(char *text, const explanation *report)
{
	char quoted[QUOTED_ITEM_BYTES];
	quote_item(quoted, &report->place);
	append_text(text, REPORT_MESSAGE_BYTES, "%s", quoted);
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

void compose_sentence(explanation *report, const char *test_path)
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
		describe_test_file_fault(fault, result, &report->test_place, test_path);
		append_text(text, REPORT_MESSAGE_BYTES, "%s", fault);
		break;
	}
	}
}
