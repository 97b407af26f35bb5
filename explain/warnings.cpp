// The warnings of a report: tests no answer can pass, a test file that goes on or breaks
// beyond what the run read, and an answer file that could not be read.
#include "warnings.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "escape.h"
#include "sentence.h"
#include "judge.h"
#include "placement.h"
#include "quote.h"
#include "task_files.h"

using warning_text = char[REPORT_WARNING_BYTES];

// The next warning's room; null once every one is taken.
static warning_text *next_warning(explanation *report)
{
	return report->warning_count == REPORT_MAX_WARNINGS ? nullptr : &report->warnings[report->warning_count++];
}

// A warning about the file at `path`: its name, then the words, which stay whole where the name
// must give way (put_name_in_line()).
#if defined(__GNUC__)
__attribute__((format(printf, 3, 4)))
#endif
static void add_file_warning(explanation *report, const char *path, const char *format, ...)
{
	warning_text *warning = next_warning(report);
	if (!warning)
		return;
	std::va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(*warning, sizeof *warning, format, arguments);
	va_end(arguments);
	put_name_in_line(*warning, sizeof *warning, 0, path);
}

void add_answer_warnings(explanation *report, const char *answer_path, const number_reader *answer)
{
	char message[FAULT_MESSAGE_BYTES];
	if (!describe_answer_fault(message, answer_path, answer))
		return;
	if (warning_text *warning = next_warning(report))
		std::snprintf(*warning, sizeof *warning, "%s", message);
}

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
	add_file_warning(report, test_path, ": test %" PRIu32 " of %" PRIu32 " has a board of %" PRIu32 " rows, which "
			 "has no placement: every answer to it is wrong",
			 test + 1, count, size);
}

// The tests the judgement read without a placement, in their order: the first three of each
// such size hold the first three of them all.
static void warn_surveyed(explanation *report, const char *test_path, const test_size_survey *survey,
			  std::uint32_t *listed, std::uint32_t *unlisted)
{
	std::uint32_t tests[6], sizes[6], found = 0, total = 0;
	for (std::uint32_t size = 0; size <= MAX_BOARD_ROWS; ++size) {
		if (board_has_placement(size) || !survey->with_size[size])
			continue;
		total += survey->with_size[size];
		for (std::uint32_t i = 0; i < survey->with_size[size] && i < 3 && found < 6; ++i) {
			tests[found] = survey->first_tests[size][i];
			sizes[found++] = size;
		}
	}
	for (std::uint32_t i = 0; i < found; ++i)
		for (std::uint32_t j = i + 1; j < found; ++j)
			if (tests[j] < tests[i]) {
				std::swap(tests[i], tests[j]);
				std::swap(sizes[i], sizes[j]);
			}
	for (std::uint32_t i = 0; i < found && *listed < 3; ++i)
		warn_no_placement(report, test_path, tests[i], report->result.test_count, sizes[i], listed, unlisted);
	*unlisted += total - *listed;
}

void add_test_file_warnings(explanation *report, const char *test_path, item_places *test_places,
			    const test_size_survey *survey)
{
	number_reader *tests = test_places->reader;
	const judgement *result = &report->result;
	if (!result->test_count_known)
		return;
	std::uint32_t listed = 0, unlisted = 0;
	warn_surveyed(report, test_path, survey, &listed, &unlisted);

	// The judgement stopped at a test whose size it read, or after the last: the rest of the
	// file is read on from there.
	judgement fault{};
	fault.test_count_known = 1;
	fault.test_count = result->test_count;
	fault.found = result->outcome == verdict::checker_failure ? result->found : finding::none;
	test_file_walk walk{tests, result->test_count, 0, {}};
	if (fault.found == finding::none) {
		fault.test = result->test + (result->test < result->test_count ? 1 : 0);
		for (; fault.test < fault.test_count; ++fault.test) {
			fault.found = read_board_size(&walk);
			if (fault.found != finding::none)
				break;
			if (!board_has_placement(walk.size))
				warn_no_placement(report, test_path, fault.test, fault.test_count, walk.size,
						  &listed, &unlisted);
		}
	}
	if (unlisted)
		add_file_warning(report, test_path, ": %" PRIu32 " more tests have boards of 2 or 3 rows", unlisted);

	if (fault.found != finding::none && result->outcome != verdict::checker_failure && !tests->read_failed) {
		// The run ended before this test; the checker fails once an answer gets that far.
		fault.item_offset = walk.fault.offset;
		fault.item_below = number_is_below(walk.fault, 0);
		item_place place;
		locate_item(test_places, walk.fault.offset, &place);
		if (warning_text *warning = next_warning(report))
			describe_checker_failure(*warning, &fault, &place, test_path,
						 "; an answer that gets that far makes the checker fail");
	}
	if (fault.found == finding::none) {
		number_item after = read_number(tests);
		if (after.kind != item_kind::end) {
			item_place place;
			locate_item(test_places, after.offset, &place);
			char quoted[QUOTED_ITEM_BYTES];
			quote_item(quoted, &place);
			char where[64] = "";
			if (place.known)
				std::snprintf(where, sizeof where, ":%" PRIu64 ":%" PRIu64, place.line, place.column);
			add_file_warning(report, test_path, "%s: the test file goes on after its last board size with %s, "
					 "which is never read",
					 where, quoted);
		}
	}
}
