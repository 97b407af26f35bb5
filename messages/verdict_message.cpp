// One answer judged for a contest system, and the one line that says it.
#include "verdict_message.h"

#include <cstdio>

#include "task_files.h"

static explanation facts;
static number_reader test_file_reader;
static number_reader answer_file_reader;
static placed_judgement files_judged;

void say_verdict(verdict_message *out, const placed_judgement *judged, const char *test_path)
{
	out->result = judged->result;
	explain_judgement(&facts, judged, test_path);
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
	judge_and_place(&files_judged, &test_file_reader, &answer_file_reader, 1, nullptr);
	say_verdict(out, &files_judged, test_path);
	out->answer = &answer_file_reader;
}
