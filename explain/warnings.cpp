// The warnings of a report: tests no answer can pass, a test file that goes on or breaks
// beyond what the run read, and an answer file that could not be read.
#include "warnings.h"

#include <cinttypes>
#include <cstdarg>

#include "fault_message.h"
#include "judge.h"
#include "placement.h"
#include "quote.h"
#include "task_files.h"

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
static void add_warning(explanation *report, const char *format, ...)
{
	if (report->warning_count == REPORT_MAX_WARNINGS)
		return;
	char *warning = report->warnings[report->warning_count++];
	std::va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(warning, REPORT_WARNING_BYTES, format, arguments);
	va_end(arguments);
}

void add_answer_warnings(explanation *report, const char *answer_path, const number_reader *answer)
{
	char message[FAULT_MESSAGE_BYTES];
	if (describe_answer_fault(message, answer_path, answer))
		add_warning(report, "%s", message);
}

static number_reader survey_reader;

static void warn_no_placement(explanation *report, const char *test_name, std::uint32_t test,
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
		    test_name, test + 1, count, size);
}

void add_test_file_warnings(explanation *report, const char *test_path)
{
	std::FILE *stream = std::fopen(test_path, "rt");
	if (!stream)
		return;
	char test_name[REPORT_WARNING_BYTES];
	escape_name(test_name, sizeof test_name, test_path);
	reader_start(&survey_reader, stream, 0);
	test_file_walk walk;
	judgement fault{};
	std::uint32_t listed = 0, unlisted = 0;
	if (start_test_file(&walk, &survey_reader) == finding::none) {
		fault.test_count_known = 1;
		fault.test_count = walk.test_count;
		for (; fault.test < fault.test_count; ++fault.test) {
			fault.found = read_board_size(&walk);
			if (fault.found != finding::none)
				break;
			if (!board_has_placement(walk.size))
				warn_no_placement(report, test_name, fault.test, fault.test_count, walk.size,
						  &listed, &unlisted);
		}
	}
	if (unlisted)
		add_warning(report, "%s: %" PRIu32 " more tests have boards of 2 or 3 rows", test_name, unlisted);

	if (fault.found != finding::none && report->result.outcome != verdict::checker_failure &&
	    !survey_reader.read_failed) {
		// The run ended before this test; the checker fails once an answer gets that far.
		fault.item_offset = walk.fault.offset;
		fault.item_negative = walk.fault.negative;
		char message[FAULT_MESSAGE_BYTES];
		describe_test_file_fault(message, &fault, test_path);
		add_warning(report, "%s; an answer that gets that far makes the checker fail", message);
	}
	if (fault.test_count_known && fault.found == finding::none) {
		number_item after = read_number(&survey_reader);
		item_place place{};
		if (after.kind != item_kind::end && locate_item(test_path, after.offset, &place)) {
			char quoted[QUOTED_ITEM_BYTES];
			quote_item(quoted, &place);
			add_warning(report, "%s:%" PRIu64 ":%" PRIu64 ": the test file goes on after its last "
				    "board size with %s, which is never read",
				    test_name, place.line, place.column, quoted);
		}
	}
	std::fclose(stream);
}
