// The one-line messages for the judges: what is wrong with a broken test file, and why an
// answer file reads as empty.
#include "fault_message.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "quote.h"
#include "task_files.h"

void describe_test_file_fault(char (&message)[FAULT_MESSAGE_BYTES], const judgement *result,
			      const item_place *place, const char *test_file_path)
{
	// The name first, escaped in place; the rest follows it.
	escape_name(message, sizeof message, test_file_path);
	std::size_t used = std::strlen(message);
	char *rest = message + used;
	std::size_t room = sizeof message - used;
	if (result->found == finding::test_file_unopened ||
	    result->found == finding::test_file_unreadable) {
		std::snprintf(rest, room, ": cannot %s: %s",
			      result->found == finding::test_file_unopened ? "open" : "read",
			      std::strerror(result->error_number));
		return;
	}

	char where[64] = "";
	if (place->known)
		std::snprintf(where, sizeof where, ":%" PRIu64 ":%" PRIu64, place->line, place->column);
	char quoted[QUOTED_ITEM_BYTES];
	quote_item(quoted, place);

	char test[64] = "";
	const char *what = "the number of tests";
	if (result->test_count_known) {
		std::snprintf(test, sizeof test, " test %" PRIu32 " of %" PRIu32 ":", result->test + 1,
			      result->test_count);
		what = "the board size";
	}
	std::uint32_t high = result->test_count_known ? MAX_BOARD_ROWS : MAX_TEST_COUNT;

	switch (result->found) {
	case finding::count_missing:
	case finding::size_missing:
		std::snprintf(rest, room, "%s:%s %s is missing: the file ends", where, test, what);
		break;
	case finding::count_invalid:
	case finding::size_invalid:
		std::snprintf(rest, room, "%s:%s %s %s is invalid: not a number", where, test, what, quoted);
		break;
	default:
		if (result->item_negative)
			std::snprintf(rest, room, "%s:%s %s %s is too small (at least 0)", where, test,
				      what, quoted);
		else
			std::snprintf(rest, room, "%s:%s %s %s is too large (at most %" PRIu32 ")", where,
				      test, what, quoted, high);
		break;
	}
}

int describe_answer_fault(char (&message)[FAULT_MESSAGE_BYTES], const char *answer_path,
			  const number_reader *answer)
{
	if (answer->stream && !answer->read_failed) {
		message[0] = 0;
		return 0;
	}
	// The name first, escaped in place, as in the test file's message.
	escape_name(message, sizeof message, answer_path);
	std::size_t used = std::strlen(message);
	if (!answer->stream)
		std::snprintf(message + used, sizeof message - used, ": cannot open: %s; the answer reads as empty",
			      std::strerror(answer->error_number));
	else
		std::snprintf(message + used, sizeof message - used,
			      ": cannot read: %s; the answer reads as ending there",
			      std::strerror(answer->error_number));
	return 1;
}
