// The one-line messages for the judges: what is wrong with a broken test file, and why an
// answer file reads as empty.
#include "fault_message.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "task_files.h"

void describe_test_file_fault(char (&message)[FAULT_MESSAGE_BYTES], const judgement *result,
			      const char *path)
{
	if (result->found == finding::test_file_unopened ||
	    result->found == finding::test_file_unreadable) {
		std::snprintf(message, sizeof message, "%s: cannot %s: %s", path,
			      result->found == finding::test_file_unopened ? "open" : "read",
			      std::strerror(result->error_number));
		return;
	}

	item_place place{};
	char where[64] = "";
	char quoted[ESCAPED_ITEM_BYTES];
	quoted[0] = 0;
	if (locate_item(path, result->item_offset, &place)) {
		std::snprintf(where, sizeof where, ":%" PRIu64 ":%" PRIu64, place.line, place.column);
		escape_bytes(quoted, place.text, place.text_length);
	}
	const char *cut = place.text_cut ? "..." : "";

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
		std::snprintf(message, sizeof message, "%s%s:%s %s is missing: the file ends", path,
			      where, test, what);
		break;
	case finding::count_invalid:
	case finding::size_invalid:
		std::snprintf(message, sizeof message, "%s%s:%s %s \"%s%s\" is invalid: not a number",
			      path, where, test, what, quoted, cut);
		break;
	default:
		if (result->item_negative)
			std::snprintf(message, sizeof message,
				      "%s%s:%s %s \"%s%s\" is too small (at least 0)", path, where,
				      test, what, quoted, cut);
		else
			std::snprintf(message, sizeof message,
				      "%s%s:%s %s \"%s%s\" is too large (at most %" PRIu32 ")", path,
				      where, test, what, quoted, cut, high);
		break;
	}
}

int describe_answer_fault(char (&message)[FAULT_MESSAGE_BYTES], const char *answer_path,
			  const number_reader *answer)
{
	message[0] = 0;
	if (!answer->stream)
		std::snprintf(message, sizeof message, "%s: cannot open: %s; the answer reads as empty",
			      answer_path, std::strerror(answer->error_number));
	else if (answer->read_failed)
		std::snprintf(message, sizeof message, "%s: cannot read: %s; the answer reads as ending there",
			      answer_path, std::strerror(answer->error_number));
	return message[0] != 0;
}
