// One answer judged for a contest system, and the one line that says it.
#include "verdict_message.h"

#include <cstdio>

static explanation facts;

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
