// The report as text for a judge: the verdict word, the sentence, the answer's line marked under
// the item it places, the board picture of a wrong answer and the warnings, coloured on a
// terminal.
#include "text_report.h"

#include "board_picture.h"
#include "marked_line.h"

static void write_colour(std::FILE *out, int colour, const char *code)
{
	if (colour)
		std::fputs(code, out);
}

int write_text_report(std::FILE *out, const explanation *report, const written_rows *written, int colour)
{
	const char *word = report_verdict_word(report->result.outcome);
	const char *tint = report->result.outcome == verdict::accepted ? COLOUR_GOOD : COLOUR_BAD;
	write_colour(out, colour, tint);
	std::fputs(word, out);
	write_colour(out, colour, COLOUR_RESET);
	std::fprintf(out, "\n%s\n", report->message);
	marked_line shown;
	if (mark_item_line(&shown, &report->place))
		std::fprintf(out, "    %s\n    %s\n", shown.line, shown.mark);
	if (report->result.outcome == verdict::wrong_answer) {
		std::fputc('\n', out);
		write_board_picture(out, report, written, colour);
	}
	for (int i = 0; i < report->warning_count; ++i) {
		write_colour(out, colour, COLOUR_WARNING);
		std::fputs("warning:", out);
		write_colour(out, colour, COLOUR_RESET);
		std::fprintf(out, " %s\n", report->warnings[i]);
	}
	return !std::ferror(out) && std::fflush(out) == 0;
}
