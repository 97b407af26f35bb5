// One answer judged for a contest system, and the one line that says it.
#include "verdict_message.h"

#include <cstdio>

#include "task_files.h"

void judge_and_say(verdict_message *out, judged_files *files, const char *test_path, const char *answer_path)
{
	start_places(files, answer_placing::placed);
	placed_judgement judged;
	judge_and_place(&judged, files);
	out->result = judged.result;
	explanation facts;
	explain_judgement(&facts, &judged, test_path, answer_path);
	if (const char *word = verdict_word(out->result.outcome))
		std::snprintf(out->text, sizeof out->text, "%s: %s", word, facts.message);
	else
		std::snprintf(out->text, sizeof out->text, "%s", facts.message);
	for (char *at = out->text; *at; ++at)
		if (static_cast<unsigned char>(*at) < 0x20 || *at == 0x7F)
			*at = '.';
}

void judge_files_at(verdict_message *out, judged_files *files, const char *test_path, const char *answer_path)
{
	open_reader_at(&files->tests, test_path);
	open_reader_at(&files->answer, answer_path);
	judge_and_say(out, files, test_path, answer_path);
}
