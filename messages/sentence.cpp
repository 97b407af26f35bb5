// The words of every message, filled in from the facts of a judgement: each finding's words
// stand in its row of the findings table (judge.h); here are only the marks they use.
#include "sentence.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "board.h"
#include "escape.h"
#include "quote.h"

#if defined(__GNUC__)
#define PRINTF_LIKE(format_index) __attribute__((format(printf, format_index, format_index + 1)))
#else
#define PRINTF_LIKE(format_index)
#endif

namespace {

// A NUL-terminated text being written, cut where it would not fit; the file it names goes in
// last, at `name_at`, in the room the rest leaves (put_name_in_line()).
struct text_under_way {
	char *text;
	std::size_t bytes;
	const char *name;
	std::size_t name_at;
};

PRINTF_LIKE(2) void append(text_under_way *out, const char *format, ...)
{
	std::size_t used = std::strlen(out->text);
	if (used + 1 >= out->bytes)
		return;
	std::va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(out->text + used, out->bytes - used, format, arguments);
	va_end(arguments);
}

// What the marks of a finding's words stand for.
struct sentence_facts {
	const judgement *result;
	std::uint32_t size;       // the failed test's board size
	const std::uint32_t *rows; // the attacking rows, 0-based
	const item_place *place;  // the item the words quote and place
	const char *file_path;    // the file at fault, where the checker fails
};

void append_place(text_under_way *out, const item_place *place, const char *format)
{
	if (place->known)
		append(out, format, place->line, place->column);
}

void append_mark(text_under_way *out, char mark, const sentence_facts &facts)
{
	const judgement *result = facts.result;
	switch (mark) {
	case 'P':
		if (result->test_count == 0)
			append(out, "the test file holds no tests");
		else if (result->test_count == 1)
			append(out, "the one test passed");
		else
			append(out, "all %" PRIu32 " tests passed", result->test_count);
		break;
	case 'L':
		append(out, "test %" PRIu32 " of %" PRIu32 " (%" PRIu32 " \u00d7 %" PRIu32 ")", result->test + 1,
		       result->test_count, facts.size, facts.size);
		break;
	case 'r':
		append(out, "%" PRIu32, result->row + 1);
		break;
	case 'n':
		append(out, "%" PRIu32, facts.size);
		break;
	case 'a':
	case 'b':
		append(out, "%" PRIu32, facts.rows[mark - 'a'] + 1);
		break;
	case 'c':
	case 'd':
		append(out, "%" PRIu32, queen_columns[facts.rows[mark - 'c']] + 1);
		break;
	case 'Q': {
		char quoted[QUOTED_ITEM_BYTES];
		quote_item(quoted, facts.place);
		append(out, "%s", quoted);
		break;
	}
	case '@':
		append_place(out, facts.place, " at line %" PRIu64 ", column %" PRIu64);
		break;
	case 'F':
		out->name = facts.file_path;
		out->name_at = std::strlen(out->text);
		break;
	case 'W':
		append_place(out, facts.place, ":%" PRIu64 ":%" PRIu64);
		break;
	case 't':
		append(out, "%" PRIu32, result->test + 1);
		break;
	case 'T':
		append(out, "%" PRIu32, result->test_count);
		break;
	case 'h':
		append(out, "%" PRIu32, result->test_count_known ? MAX_BOARD_ROWS : MAX_TEST_COUNT);
		break;
	case 'E':
		append(out, "%s", std::strerror(result->error_number));
		break;
	default:
		append(out, "%%%c", mark);
		break;
	}
}

// Writes `words` with each mark filled in, then `then`.
void say(text_under_way *out, const char *words, const sentence_facts &facts, const char *then = "")
{
	out->text[0] = 0;
	out->name = nullptr;
	for (const char *at = words; *at; ++at) {
		if (*at == '%' && at[1]) {
			append_mark(out, *++at, facts);
			continue;
		}
		const char *plain_end = std::strchr(at, '%');
		std::size_t length = plain_end ? static_cast<std::size_t>(plain_end - at) : std::strlen(at);
		append(out, "%.*s", static_cast<int>(length), at);
		at += length - 1;
	}
	append(out, "%s", then);
	if (out->name)
		put_name_in_line(out->text, out->bytes, out->name_at, out->name);
}

// The finding's words, or its second words where they apply.
const char *words_of(finding found, int second_form)
{
	const finding_row &row = row_of(found);
	return second_form && row.second_words ? row.second_words : row.words;
}

} // namespace

void describe_checker_failure(char (&message)[FAULT_MESSAGE_BYTES], const judgement *result,
			      const item_place *place, const char *file_path, const char *then)
{
	text_under_way out{message, sizeof message, nullptr, 0};
	say(&out, words_of(result->found, result->item_below), {result, 0, nullptr, place, file_path}, then);
}

void compose_sentence(explanation *report, const char *test_path, const char *answer_path)
{
	const judgement *result = &report->result;
	if (result->outcome == verdict::checker_failure) {
		// Said as the checker says it, within the checker's room.
		char fault[FAULT_MESSAGE_BYTES];
		const char *file_path = row_of(result->found).file == file_at_fault::answer ? answer_path : test_path;
		describe_checker_failure(fault, result, &report->test_place, file_path);
		std::snprintf(report->message, sizeof report->message, "%s", fault);
		return;
	}
	const int second_form = result->found == finding::attack ? !report->same_column : report->trailing_text;
	text_under_way out{report->message, sizeof report->message, nullptr, 0};
	say(&out, words_of(result->found, second_form), {result, report->size, report->rows, &report->place, answer_path});
}

int describe_answer_fault(char (&message)[FAULT_MESSAGE_BYTES], const char *answer_path,
			  const number_reader *answer)
{
	if ((answer->stream && !answer->read_failed) || !is_answers_own_fault(answer->error_number)) {
		message[0] = 0;
		return 0;
	}
	if (!answer->stream)
		std::snprintf(message, sizeof message, ": cannot open: %s; the answer reads as empty",
			      std::strerror(answer->error_number));
	else
		std::snprintf(message, sizeof message, ": cannot read: %s; the answer reads as ending there",
			      std::strerror(answer->error_number));
	// The name first, as in the test file's message.
	put_name_in_line(message, sizeof message, 0, answer_path);
	return 1;
}

void tell_answer_fault(const char *program_name, const char *answer_path, const number_reader *answer)
{
	char message[FAULT_MESSAGE_BYTES];
	if (describe_answer_fault(message, answer_path, answer))
		std::fprintf(stderr, "%s: %s\n", program_name, message);
}
