// One answer judged for a contest system, and the one line that says it.
#include "verdict_message.h"

#include <cstdio>

#include "sentence.h"
#include "task_files.h"

// The sentence of a failure of the jury's answer, which names it: where it is not accepted, with
// the jury's answer's own sentence, said from the board that its judgement left.
static void say_jury_fault(explanation *facts, const placed_judgement *judged, const char *test_path,
			   const char *jury_path)
{
	static explanation jury_facts;
	const char *jury_sentence = nullptr;
	if (row_of(judged->result.found).says_jury_judgement) {
		placed_judgement jury_judged{};
		jury_judged.result = judged->jury;
		jury_judged.answer_place = judged->jury_place;
		explain_judgement(&jury_facts, &jury_judged, test_path, jury_path);
		jury_sentence = jury_facts.message;
	}
	describe_jury_answer_fault(facts->message, &judged->result, jury_path, jury_sentence);
}

void judge_and_say(verdict_message *out, judged_files *files, const char *test_path, const char *answer_path,
		   const char *jury_path)
{
	start_places(files, answer_placing::placed);
	placed_judgement judged;
	if (files->jury)
		judge_beside_jury_and_place(&judged, files);
	else
		judge_and_place(&judged, files);
	out->result = judged.result;
	explanation facts;
	if (row_of(judged.result.found).file == file_at_fault::jury_answer)
		say_jury_fault(&facts, &judged, test_path, jury_path);
	else
		explain_judgement(&facts, &judged, test_path, answer_path);
	if (const char *word = verdict_word(out->result.outcome))
		std::snprintf(out->text, sizeof out->text, "%s: %s", word, facts.message);
	else
		std::snprintf(out->text, sizeof out->text, "%s", facts.message);
	for (char *at = out->text; *at; ++at)
		if (static_cast<unsigned char>(*at) < 0x20 || *at == 0x7F)
			*at = '.';
}

void judge_files_at(verdict_message *out, judged_files *files, const char *test_path, const char *answer_path,
		    const char *jury_path)
{
	open_reader_at(&files->tests, test_path);
	open_reader_at(&files->answer, answer_path);
	if (files->jury)
		open_reader_at(&files->jury->reader, jury_path);
	judge_and_say(out, files, test_path, answer_path, jury_path);
}
