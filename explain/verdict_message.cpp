// One answer judged for a contest system, and the one line that says it.
#include "verdict_message.h"

#include <cstdio>

#include "task_files.h"

static explanation facts;
static number_reader test_file_reader;
static number_reader answer_file_reader;

void say_verdict(verdict_message *out, const judgement *result, const char *test_path,
		 std::FILE *answer_again)
{
	out->result = *result;
	explain_judgement(&facts, &out->result, test_path, answer_again);
	if (const char *word = verdict_word(out->result.outcome))
		std::snprintf(out->text, sizeof out->text, "%s: %s", word, facts.message);
	else
		std::snprintf(out->text, sizeof out->text, "%s", facts.message);
	for (char *at = out->text; *at; ++at)
		if (static_cast<unsigned char>(*at) < 0x20 || *at == 0x7F)
			*at = '.';
}

void judge_files(verdict_message *out, const char *test_path, const char *answer_path)
{
	open_reader_at(&test_file_reader, test_path);
	open_reader_at(&answer_file_reader, answer_path);
	std::FILE *answer_again = answer_to_read_again(&answer_file_reader);
	judgement result = judge_answer(&test_file_reader, &answer_file_reader);
	finish_answer_copy(&answer_file_reader, answer_again);
	say_verdict(out, &result, test_path, answer_again);
	out->answer = &answer_file_reader;
	if (answer_again && answer_again != answer_file_reader.stream)
		std::fclose(answer_again);
}
