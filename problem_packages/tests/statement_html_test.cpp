// write_statement_html on small statements of its own: each piece of TeX the statement may use
// and the HTML it becomes, and the TeX it refuses, with the line it names; and fix_pdf_dates,
// which gives a printed statement fixed dates without moving a byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "program_run.h"

namespace {

// The page written for `tex`, from <body> on, or "" when none is written.
program_output html_of(const scratch_directory &scratch, const std::string &tex)
{
	scratch.put("problem.tex", tex);
	program_output run = scratch.run({WRITE_STATEMENT_HTML_PROGRAM, "problem.tex", "problem.html"});
	std::string page = read_bytes(scratch.work() / "problem.html");
	std::size_t body = page.find("<body>\n");
	run.out = body == std::string::npos ? page : page.substr(body + 7);
	return run;
}

struct html_case {
	const char *name;
	std::string tex;
	std::string body; // what follows <body>
};

void PrintTo(const html_case &c, std::ostream *out) { *out << c.name; }

const std::string title = "\\problemname{N Queens}\n\n";
const std::string end = "</body>\n</html>\n";

const html_case html_cases[] = {
	{"a title alone", "\\problemname{N Queens}\n", "<h1>N Queens</h1>\n" + end},
	{"a section and a paragraph of two lines", title + "\\section*{Input}\n\nOne line,\nanother.\n",
	 "<h1>N Queens</h1>\n<h2>Input</h2>\n<p>One line,\nanother.</p>\n" + end},
	{"paragraphs between several empty lines", title + "One.\n\n\n\nTwo.\n",
	 "<h1>N Queens</h1>\n<p>One.</p>\n<p>Two.</p>\n" + end},
	{"letters of math as variables, digits and signs as they are", title + "$0 \\le N \\ge 12$, $a - b \\ne 1$.\n",
	 "<h1>N Queens</h1>\n<p>0 \u2264 <var>N</var> \u2265 12, <var>a</var> \u2212 <var>b</var> \u2260 1.</p>\n" + end},
	{"subscripts of one item and of a group", title + "$c_i$ and $|c_{i1}|$\n",
	 "<h1>N Queens</h1>\n<p><var>c</var><sub><var>i</var></sub> and |<var>c</var><sub><var>i</var>1</sub>|</p>\n" + end},
	{"a board's size with a times sign", title + "$N \\times N$\n",
	 "<h1>N Queens</h1>\n<p><var>N</var> \u00d7 <var>N</var></p>\n" + end},
	{"characters HTML gives a meaning to", title + "a < b > c \"d\"\n",
	 "<h1>N Queens</h1>\n<p>a &lt; b &gt; c &quot;d&quot;</p>\n" + end},
};

class statement_html : public testing::TestWithParam<html_case> {};

TEST_P(statement_html, is_written_from_the_tex)
{
	scratch_directory scratch;
	program_output run = html_of(scratch, GetParam().tex);
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.out, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(statement_html, statement_html, testing::ValuesIn(html_cases),
			 case_name());

TEST(statement_html, page_has_the_title_and_its_own_style)
{
	scratch_directory scratch;
	html_of(scratch, "\\problemname{A < B}\n");
	std::string page = read_bytes(scratch.work() / "problem.html");
	EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>A &lt; B</title>\n<style>\n", 0), 0u) << page;
}

struct refused_case {
	const char *name;
	std::string tex;
	std::string err;
};

void PrintTo(const refused_case &c, std::ostream *out) { *out << c.name; }

const refused_case refused_cases[] = {
	{"no title", "Text.\n", "write_statement_html: problem.tex: no \\problemname\n"},
	{"a second title", title + "\\problemname{Again}\n", "write_statement_html: problem.tex:3: a second \\problemname\n"},
	{"an unknown command in the text", title + "One.\n\nTwo \\emph{three}.\n",
	 "write_statement_html: problem.tex:5: TeX this page cannot show: \\emph\n"},
	{"an unknown command in math", title + "A\nline $\\sum x$\n",
	 "write_statement_html: problem.tex:4: a command this page cannot show: \\sum\n"},
	{"math never closed", title + "$x\n", "write_statement_html: problem.tex:3: the math is never closed with $\n"},
	{"math across lines", title + "$x\ny$\n", "write_statement_html: problem.tex:3: math this page cannot show: a line end\n"},
	{"a superscript", title + "$x^2$\n", "write_statement_html: problem.tex:3: math this page cannot show: ^\n"},
	{"a comment", title + "Text % comment\n", "write_statement_html: problem.tex:3: TeX this page cannot show: %\n"},
	{"a heading with text after it", title + "\\section*{Input} more\n",
	 "write_statement_html: problem.tex:3: \\section*{ must stand alone on its line\n"},
};

class statement_html_refuses : public testing::TestWithParam<refused_case> {};

TEST_P(statement_html_refuses, the_tex_naming_the_line_and_writes_nothing)
{
	scratch_directory scratch;
	program_output run = html_of(scratch, GetParam().tex);
	EXPECT_EQ(run.err, GetParam().err);
	EXPECT_EQ(run.status, 1);
	EXPECT_FALSE(std::filesystem::exists(scratch.work() / "problem.html"));
}

INSTANTIATE_TEST_SUITE_P(statement_html, statement_html_refuses, testing::ValuesIn(refused_cases),
			 case_name());

// The limits as given under the heading, and each sample's files as they are, escaped, after
// the text, numbered in the order given.
TEST(statement_html, shows_the_limits_under_the_heading_and_the_samples_after_the_text)
{
	scratch_directory scratch;
	scratch.put("problem.tex", title + "Text.\n");
	scratch.put("1.in", "1\n8\n");
	scratch.put("1.ans", "2 4 6 8 3 1 7 5\n");
	scratch.put("2.in", "<2>");
	scratch.put("2.ans", "");
	program_output run = scratch.run({WRITE_STATEMENT_HTML_PROGRAM, "problem.tex", "problem.html", "--sample", "1.in", "1.ans",
					  "--limits", "1", "64", "--sample", "2.in", "2.ans"});
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	std::string page = read_bytes(scratch.work() / "problem.html");
	EXPECT_EQ(page.substr(page.find("<body>\n") + 7),
		  "<h1>N Queens</h1>\n<p class=\"limits\">Time limit: 1 second<br>\nMemory limit: 64 MiB</p>\n<p>Text.</p>\n"
		  "<h2>Sample 1</h2>\n<h3>Input</h3>\n<pre>1\n8\n</pre>\n<h3>Output</h3>\n<pre>2 4 6 8 3 1 7 5\n</pre>\n"
		  "<h2>Sample 2</h2>\n<h3>Input</h3>\n<pre>&lt;2&gt;</pre>\n<h3>Output</h3>\n<pre></pre>\n" + end);
}

// The limits and a sample's headings in Russian, with the word for seconds that each number takes.
TEST(statement_html, says_the_limits_and_the_samples_in_russian)
{
	const struct {
		const char *seconds, *said;
	} limits[] = {{"1", "1 секунда"}, {"2", "2 секунды"}, {"4", "4 секунды"}, {"5", "5 секунд"}, {"11", "11 секунд"},
		      {"12", "12 секунд"}, {"21", "21 секунда"}, {"22", "22 секунды"}, {"1.5", "1,5 секунды"}};
	for (const auto &limit : limits) {
		SCOPED_TRACE(limit.seconds);
		scratch_directory scratch;
		scratch.put("problem.tex", "\\problemname{N ферзей}\n\nТекст.\n");
		scratch.put("1.in", "1\n1\n");
		scratch.put("1.ans", "1\n");
		program_output run = scratch.run({WRITE_STATEMENT_HTML_PROGRAM, "problem.tex", "problem.html", "--language", "ru",
						  "--limits", limit.seconds, "256", "--sample", "1.in", "1.ans"});
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.status, 0);
		std::string page = read_bytes(scratch.work() / "problem.html");
		EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">\n", 0), 0u) << page;
		EXPECT_EQ(page.substr(page.find("<body>\n") + 7),
			  "<h1>N ферзей</h1>\n<p class=\"limits\">Ограничение времени: " + std::string(limit.said) +
				  "<br>\nОграничение памяти: 256 мегабайт</p>\n<p>Текст.</p>\n"
				  "<h2>Пример 1</h2>\n<h3>Входные данные</h3>\n<pre>1\n1\n</pre>\n<h3>Выходные данные</h3>\n<pre>1\n</pre>\n" +
				  end);
	}
}

TEST(statement_html, refuses_an_option_without_its_two_values_or_a_sample_it_cannot_read)
{
	struct {
		std::vector<std::string> arguments;
		std::string err;
		int status;
	} cases[] = {
		{{"--limits", "2"}, "write_statement_html: argument 3: \"--limits\" is not --limits or --sample with its two values\n", 2},
		{{"--title", "a", "b"}, "write_statement_html: argument 3: \"--title\" is not --limits or --sample with its two values\n", 2},
		{{"--sample", "missing.in", "missing.ans"}, "write_statement_html: cannot read missing.in\n", 1},
		{{"--language", "sv", "--limits", "2", "256"},
		 "write_statement_html: argument 4: \"sv\" is not a language this page has words for (en, ru)\n", 2},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.arguments[0]);
		scratch_directory scratch;
		scratch.put("problem.tex", title);
		std::vector<std::string> command = {WRITE_STATEMENT_HTML_PROGRAM, "problem.tex", "problem.html"};
		command.insert(command.end(), c.arguments.begin(), c.arguments.end());
		program_output run = scratch.run(command);
		EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
		EXPECT_EQ(run.status, c.status);
		EXPECT_FALSE(std::filesystem::exists(scratch.work() / "problem.html"));
	}
}

TEST(fix_pdf_dates, sets_both_dates_to_1980_and_keeps_every_other_byte_in_place)
{
	scratch_directory scratch;
	const std::string before = "%PDF-1.4\n<</CreationDate (D:20261222085318+00'00')\n/ModDate (D:20261222085319+00'00')>>\n";
	scratch.put("statement.pdf", before);
	program_output run = scratch.run({FIX_PDF_DATES_PROGRAM, "statement.pdf"});
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(read_bytes(scratch.work() / "statement.pdf"),
		  "%PDF-1.4\n<</CreationDate (D:19800101000000+00'00')\n/ModDate (D:19800101000000+00'00')>>\n");
}

TEST(fix_pdf_dates, refuses_what_is_not_a_pdf_or_a_date_it_cannot_set_and_leaves_the_file)
{
	for (const std::string &bytes : {std::string("<html>\n"), std::string("%PDF-1.4\n/ModDate (D:2026)\n")}) {
		SCOPED_TRACE(bytes);
		scratch_directory scratch;
		scratch.put("statement.pdf", bytes);
		program_output run = scratch.run({FIX_PDF_DATES_PROGRAM, "statement.pdf"});
		EXPECT_TRUE(one_line_starting_with(run.err, "fix_pdf_dates: statement.pdf: ", "\n"));
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(read_bytes(scratch.work() / "statement.pdf"), bytes);
	}
}

} // namespace
