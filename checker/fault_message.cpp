// The one-line message that says what is wrong with a broken test file.
#include "fault_message.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "task_files.h"

void quote_place(char (&quoted)[QUOTED_PLACE_BYTES], const item_place *place)
{
	if (!place->known) {
		std::snprintf(quoted, sizeof quoted, "%s", UNQUOTABLE_ITEM);
		return;
	}
	char escaped[ESCAPED_ITEM_BYTES];
	escape_bytes(escaped, place->text, place->text_length);
	std::snprintf(quoted, sizeof quoted, "\"%s%s\"", escaped, place->text_cut ? "..." : "");
}

void describe_test_file_fault(char (&message)[FAULT_MESSAGE_BYTES], const judgement *result,
			      const item_place *place, const char *path)
{
	if (result->found == finding::test_file_unopened ||
	    result->found == finding::test_file_unreadable) {
		std::snprintf(message, sizeof message, "%s: cannot %s: %s", path,
			      result->found == finding::test_file_unopened ? "open" : "read",
			      std::strerror(result->error_number));
		return;
	}

	char where[64] = "";
	if (place->known)
		std::snprintf(where, sizeof where, ":%" PRIu64 ":%" PRIu64, place->line, place->column);
	char quoted[QUOTED_PLACE_BYTES];
	quote_place(quoted, place);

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
		std::snprintf(message, sizeof message, "%s%s:%s %s %s is invalid: not a number",
			      path, where, test, what, quoted);
		break;
	default:
		if (result->item_negative)
			std::snprintf(message, sizeof message,
				      "%s%s:%s %s %s is too small (at least 0)", path, where,
				      test, what, quoted);
		else
			std::snprintf(message, sizeof message,
				      "%s%s:%s %s %s is too large (at most %" PRIu32 ")", path,
				      where, test, what, quoted, high);
		break;
	}
}
