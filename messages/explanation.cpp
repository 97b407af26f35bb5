// The facts of a finding: the failed test, the rows that matter, and the decisive item as it
// stands in the answer file.
#include "explanation.h"

#include "board.h"
#include "sentence.h"

const char *report_verdict_word(verdict outcome)
{
	const char *word = verdict_word(outcome);
	return word ? word : "FAIL";
}

int names_failed_test(verdict outcome)
{
	return outcome == verdict::wrong_answer || outcome == verdict::no_column;
}

const char *report_reason(const explanation *report)
{
	const finding_row &row = row_of(report->result.found);
	return report->second_form && row.second_reason ? row.second_reason : row.reason;
}

bool in_second_form(const judgement *result, bool diagonal)
{
	switch (row_of(result->found).second_form) {
	case second_form_when::never:
		break;
	case second_form_when::along_a_diagonal:
		return diagonal;
	case second_form_when::below_range:
		return result->item_below;
	case second_form_when::text_follows:
		return result->item == item_kind::other;
	case second_form_when::after_mark:
		return result->item_after_mark;
	}
	return false;
}

bool marks_attacking_pair(const explanation *report)
{
	return row_of(report->result.found).marks == marked_rows::attacking_pair && report->row_count == 2;
}

// The first row that another row attacks, and the first row that attacks it.
static void find_attack(explanation *report)
{
	std::uint32_t attacked, attacker;
	if (!first_attacked_pair(&attacked, &attacker))
		return;
	report->rows[0] = attacked;
	report->rows[1] = attacker;
	report->row_count = 2;
	report->same_column = queen_columns[attacked] == queen_columns[attacker];
}

void explain_judgement(explanation *report, const placed_judgement *judged, const char *test_path,
		       const char *answer_path)
{
	*report = explanation{};
	const judgement *result = &judged->result;
	report->result = *result;
	report->test_place = judged->test_place;
	const finding_row &row = row_of(result->found);
	if (names_failed_test(result->outcome))
		report->size = board_size;
	if (row.marks == marked_rows::attacking_pair)
		find_attack(report);
	if (row.marks == marked_rows::item_row) {
		report->rows[0] = result->row;
		report->row_count = 1;
	}
	report->second_form = in_second_form(result, !report->same_column);

	// An accepted answer that goes on with something other than a number has it quoted.
	report->trailing_text = result->outcome == verdict::accepted && result->item == item_kind::other;
	// judge_and_place() placed the answer's item just where a report quotes it, or says where
	// the answer ended.
	report->place = judged->answer_place;
	report->has_text = report->place.known && !row.item_is_answer_end;
	compose_sentence(report, test_path, answer_path);
}
