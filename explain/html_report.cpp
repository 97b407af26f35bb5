// The report as one self-contained HTML page. The page is inert: no script, nothing loaded from
// elsewhere (its policy forbids both, should anything slip in), every byte from a file or a file
// name escaped. It opens offline in any browser and prints as it shows.
#include "html_report.h"

#include <cinttypes>

#include "board.h"
#include "board_svg.h"
#include "board_windows.h"
#include "escape.h"
#include "marked_line.h"
#include "page_facts.h"
#include "queens_version.h"
#include "quote.h"
#include "sentence.h"
#include "task_files.h"

static const char page_style[] =
	":root{color-scheme:light}\n"
	"body{margin:24px;font:16px/1.45 system-ui,sans-serif;color:#1a1a1a;background:#fff;"
	"-webkit-print-color-adjust:exact;print-color-adjust:exact}\n"
	"h1{margin:0;font-size:40px;letter-spacing:.02em}\n"
	"h1.good{color:#005a8c}\n"
	"h1.bad{color:#a84a00}\n"
	"h2{font-size:18px;margin:1.4em 0 .5em}\n"
	".sentence{font-size:18px;margin:.3em 0 1em;max-width:60em}\n"
	"dl{display:grid;grid-template-columns:max-content 1fr;gap:.25em 1.2em;margin:0}\n"
	"dt{font-weight:600}\n"
	"dd{margin:0}\n"
	"code,pre,svg text{font-family:ui-monospace,\"DejaVu Sans Mono\",monospace}\n"
	"code,pre{font-size:.92em;overflow-wrap:anywhere}\n"
	"pre{background:#f4f4f4;padding:.6em .8em;white-space:pre-wrap}\n"
	".warnings ul{padding:0}\n"
	".warnings li{list-style:none;background:#fff3d6;border-left:4px solid #b07d00;padding:.2em .6em;margin:.3em 0}\n"
	".figures{display:flex;flex-wrap:wrap;gap:24px;align-items:flex-start}\n"
	"figure{margin:0;width:min-content}\n"
	"figcaption{font-size:14px;color:#444;margin:.3em 0}\n"
	"svg{display:block}\n"
	"svg .marked{fill:#a84a00;font-weight:700}\n"
	"table{border-collapse:collapse}\n"
	"th,td{padding:.15em .8em;text-align:right;border-bottom:1px solid #ddd}\n"
	"footer{margin-top:2em;font-size:13px;color:#666}\n"
	"@media print{body{margin:0}h1{font-size:28px}.figures{gap:12px}}\n";

static void write_head(std::FILE *out, const explanation *report)
{
	std::fputs("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
		   "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
		   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n",
		   out);
	std::fprintf(out, "<title>%s", report_verdict_word(report->result.outcome));
	if (names_failed_test(report->result.outcome))
		std::fprintf(out, ": test %" PRIu32 " of %" PRIu32, report->result.test + 1, report->result.test_count);
	std::fprintf(out, " - explain</title>\n<style>\n%s</style>\n</head>\n<body>\n", page_style);
}

// An item of the answer as the sentence quotes it, made safe for the page.
static void write_quoted_item(std::FILE *out, const item_place *place)
{
	char quoted[QUOTED_ITEM_BYTES];
	quote_item(quoted, place);
	std::fputs("<code>", out);
	write_escaped_text(out, text_format::html, quoted);
	std::fputs("</code>", out);
}

static void write_place(std::FILE *out, const item_place *place)
{
	std::fprintf(out, "line %" PRIu64 ", column %" PRIu64, place->line, place->column);
}

// Where in the answer the trouble starts.
static void write_answer_places(std::FILE *out, const explanation *report, const page_facts &facts)
{
	if (marks_attacking_pair(report) && facts.queen_places_known) {
		std::fputs("<dt>In the answer</dt><dd>", out);
		for (int i = 0; i < 2; ++i) {
			std::fprintf(out, "%srow %" PRIu32 ": ", i ? "<br>" : "", report->rows[i] + 1);
			write_place(out, &facts.queen_places[i]);
			std::fputs(", ", out);
			write_quoted_item(out, &facts.queen_places[i]);
		}
		std::fputs("</dd>\n", out);
		return;
	}
	if (marks_attacking_pair(report) && facts.queen_places_lost)
		std::fputs("<dt>In the answer</dt><dd>the places of the two queens cannot be shown: the answer "
			   "cannot be read again, and its test has been read past</dd>\n",
			   out);
	if (!report->place.known)
		return;
	std::fputs("<dt>In the answer</dt><dd>", out);
	if (report->row_count == 1)
		std::fprintf(out, "row %" PRIu32 ": ", report->rows[0] + 1);
	else
		std::fputs("after the last answer: ", out);
	write_place(out, &report->place);
	if (report->has_text) {
		std::fputs(", ", out);
		write_quoted_item(out, &report->place);
	} else {
		std::fputs(", where the answer ends", out);
	}
	marked_line shown;
	if (mark_item_line(&shown, &report->place)) {
		std::fputs("<pre class=\"line\">", out);
		write_escaped_text(out, text_format::html, shown.line);
		std::fputc('\n', out);
		write_escaped_text(out, text_format::html, shown.mark);
		std::fputs("</pre>", out);
	}
	std::fputs("</dd>\n", out);
}

// A file name, escaped as every report escapes it, then made safe for the page.
static void write_file_name(std::FILE *out, const char *path)
{
	static char name[4 * 4096 + 1];
	escape_name(name, sizeof name, path);
	write_escaped_text(out, text_format::html, name);
}

static void write_facts(std::FILE *out, const explanation *report, const page_facts &facts, const char *test_path,
			const char *answer_path)
{
	const judgement *result = &report->result;
	std::fputs("<dl class=\"facts\">\n<dt>Test file</dt><dd><code>", out);
	write_file_name(out, test_path);
	std::fputs("</code></dd>\n<dt>Answer file</dt><dd><code>", out);
	write_file_name(out, answer_path);
	std::fputs("</code></dd>\n", out);
	if (result->test_count_known)
		std::fprintf(out, "<dt>Tests</dt><dd>%" PRIu32 " in the test file, %" PRIu32 " passed</dd>\n",
			     result->test_count, result->test);
	if (names_failed_test(result->outcome))
		std::fprintf(out, "<dt>Failed test</dt><dd>test %" PRIu32 " of %" PRIu32 ", a board of %" PRIu32
			     " \u00d7 %" PRIu32 "</dd>\n",
			     result->test + 1, result->test_count, report->size, report->size);
	if (const char *reason = report_reason(report))
		std::fprintf(out, "<dt>Reason</dt><dd><code>%s</code></dd>\n", reason);
	write_answer_places(out, report, facts);
	std::fputs("</dl>\n", out);
}

static void write_warnings(std::FILE *out, const explanation *report)
{
	if (report->warning_count == 0)
		return;
	std::fputs("<section class=\"warnings\">\n<h2>Warnings</h2>\n<ul>\n", out);
	for (int i = 0; i < report->warning_count; ++i) {
		std::fputs("<li>", out);
		write_escaped_text(out, text_format::html, report->warnings[i]);
		std::fputs("</li>\n", out);
	}
	std::fputs("</ul>\n</section>\n", out);
}

static void write_pictures(std::FILE *out, const explanation *report, const written_rows *written)
{
	if (report->result.outcome != verdict::wrong_answer || board_size == 0)
		return;
	std::fprintf(out, "<section class=\"pictures\">\n<h2>The board of test %" PRIu32 "</h2>\n<div class=\"figures\">\n"
		     "<figure class=\"whole-board\">\n",
		     report->result.test + 1);
	int patterns = 0;
	write_whole_board_svg(out, report, written, &patterns);
	char caption[CAPTION_BYTES];
	compose_caption(caption, report);
	std::fputs("<figcaption>", out);
	write_escaped_text(out, text_format::html, caption);
	std::fputs("</figcaption>\n", out);
	std::fputs("</figure>\n", out);
	board_window windows[2];
	int count = whole_board_readable() ? 0 : board_windows(report, written, windows);
	if (count) {
		std::fputs("<figure class=\"close-up\">\n", out);
		for (int i = 0; i < count; ++i) {
			const board_window *shown = &windows[i];
			std::fprintf(out, "<figcaption>rows %" PRIu32 " to %" PRIu32 ", columns %" PRIu32 " to %" PRIu32
				     "</figcaption>\n",
				     shown->first_row + 1, shown->last_row + 1, shown->first_column + 1, shown->last_column + 1);
			write_close_up_svg(out, report, written, shown, &patterns);
		}
		std::fputs("</figure>\n", out);
	}
	std::fputs("</div>\n</section>\n", out);
}

// The tests that passed, by board size.
static void write_passed_tests(std::FILE *out, const explanation *report, const page_facts &facts)
{
	std::uint32_t passed = report->result.test;
	if (passed == 0)
		return;
	std::fputs("<section class=\"passed\">\n<h2>Tests passed</h2>\n", out);
	std::fputs("<table>\n<thead><tr><th>Board</th><th>Tests</th></tr></thead>\n<tbody>\n", out);
	for (std::uint32_t size = 0; size <= MAX_BOARD_ROWS; ++size)
		if (facts.passed_with_size[size])
			std::fprintf(out, "<tr><td>%" PRIu32 " \u00d7 %" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n", size,
				     size, facts.passed_with_size[size]);
	std::fputs("</tbody>\n</table>\n</section>\n", out);
}

static void write_failure(std::FILE *out, const explanation *report)
{
	if (report->result.outcome != verdict::checker_failure)
		return;
	const char *why = row_of(report->result.found).file == file_at_fault::answer
				  ? "The answer file could not be read on the judges' side"
				  : "The test file is broken";
	std::fprintf(out, "<section class=\"failure\">\n<h2>The checker fails</h2>\n<p>%s: the checker "
		     "writes no verdict and exits with status 1, with this message:</p>\n<pre>",
		     why);
	write_escaped_text(out, text_format::html, report->message);
	std::fputs("</pre>\n</section>\n", out);
}

int write_html_report(std::FILE *out, const explanation *report, const written_rows *written, const char *test_path, const char *answer_path,
		      const test_size_survey *survey, item_places *answer, page_facts *facts)
{
	gather_page_facts(facts, report, survey, answer);
	write_head(out, report);
	std::fprintf(out, "<header>\n<h1 class=\"verdict %s\">%s</h1>\n<p class=\"sentence\">",
		     report->result.outcome == verdict::accepted ? "good" : "bad",
		     report_verdict_word(report->result.outcome));
	write_escaped_text(out, text_format::html, report->message);
	std::fputs("</p>\n</header>\n", out);
	write_facts(out, report, *facts, test_path, answer_path);
	write_warnings(out, report);
	write_pictures(out, report, written);
	write_failure(out, report);
	write_passed_tests(out, report, *facts);
	std::fputs("<footer>explain " QUEENS_VERSION "</footer>\n</body>\n</html>\n", out);
	return !std::ferror(out) && std::fflush(out) == 0;
}
