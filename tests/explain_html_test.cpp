// explain --html end to end: the page of each kind of finding, its facts, that it stays inert
// and escapes every byte of hostile files, its size on the largest board, and what headless
// Chromium makes of it: the DOM after loading, and a screenshot whose pixels show the marked
// queens in their colour at their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef SCREENSHOTS_READABLE
#include <png.h>
#endif

#include "case_name.h"
#include "placements.h"
#include "program_run.h"
#include "task_limits.h"

namespace {

program_output run_explain(const scratch_directory &scratch, const std::vector<std::string> &arguments,
			   const run_options &options = {})
{
	return scratch.run(command_of(EXPLAIN_PROGRAM, arguments), options);
}

program_output page_of(const scratch_directory &scratch, const std::string &test_file, const std::string &answer_file)
{
	scratch.put_task(test_file, answer_file);
	return run_explain(scratch, {"--html"});
}

// Every byte is printable ASCII or a line feed, but for the × of our own sentences: nothing
// raw from a file, no stray byte of a file name.
testing::AssertionResult printable_but_times_sign(const std::string &page)
{
	for (std::size_t i = 0; i < page.size(); ++i) {
		unsigned char byte = static_cast<unsigned char>(page[i]);
		if (byte == '\n' || (byte >= 0x20 && byte < 0x7F))
			continue;
		if (page.compare(i, 2, "\u00d7") == 0) {
			++i;
			continue;
		}
		return testing::AssertionFailure() << "byte " << static_cast<int>(byte) << " at " << i << ": "
						   << page.substr(i > 40 ? i - 40 : 0, 80);
	}
	return testing::AssertionSuccess();
}

// No script, nothing that loads from elsewhere, no element a file could have smuggled in.
void expect_inert(const std::string &page)
{
	for (const char *banned : {"<script", "<img", "<iframe", "<object", "<embed", "<link", "<base", "<a ",
				   "<b>", "<i>", "://", " src=", "href=", "@import", "javascript:"})
		EXPECT_EQ(page.find(banned), std::string::npos) << banned << " in:\n" << page;
	std::size_t at = 0;
	while ((at = page.find("url(", at)) != std::string::npos) {
		EXPECT_EQ(page.compare(at, 5, "url(#"), 0) << "a url( that is not within the page";
		++at;
	}
	EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
			    "style-src 'unsafe-inline'\">"),
		  std::string::npos);
	EXPECT_TRUE(printable_but_times_sign(page));
}

// Every other column from column 1, twice over: rows 1 and rows / 2 + 1 share column 1.
std::string columns_from_every_other(unsigned rows = 40)
{
	std::string answer;
	for (unsigned row = 0; row < rows; ++row)
		answer += std::to_string(row * 2 % rows + 1) + ' ';
	return answer;
}

struct page_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	std::string verdict_heading;
	std::string sentence; // as HTML
	std::vector<std::string> parts; // more of the page, as written
	bool board;
	bool close_up = false; // a board too large to read whole gets close-ups beside it
};

inline void PrintTo(const page_case &c, std::ostream *os) { *os << c.name; }

const page_case page_cases[] = {
	{"accepted", "3 4 1 4", "2 4 1 3 1 3 1 4 2", "<h1 class=\"verdict good\">ACC</h1>",
	 "all 3 tests passed",
	 {"<dt>Tests</dt><dd>3 in the test file, 3 passed</dd>",
	  "<tr><td>1 \u00d7 1</td><td>1</td></tr>\n<tr><td>4 \u00d7 4</td><td>2</td></tr>\n</tbody>"},
	 false},
	{"no tests", "0", "", "<h1 class=\"verdict good\">ACC</h1>", "the test file holds no tests",
	 {"<dt>Tests</dt><dd>0 in the test file, 0 passed</dd>\n</dl>"}, false},
	{"accepted with text after the answer", "1 1", "1 <x>", "<h1 class=\"verdict good\">ACC</h1>",
	 "the one test passed; what follows, &quot;&lt;x&gt;&quot; at line 1, column 3, is not a number and is not judged",
	 {"<dt>In the answer</dt><dd>after the last answer: line 1, column 3, <code>&quot;&lt;x&gt;&quot;</code>"
	  "<pre class=\"line\">1 &lt;x&gt;\n  ^^^</pre></dd>"},
	 false},
	{"extra number", "1 4", "2 4 1 3\n+5", "<h1 class=\"verdict bad\">PE</h1>",
	 "the one test passed, but the answer goes on with the number &quot;+5&quot; at line 2, column 1",
	 {"<dt>Reason</dt><dd><code>extra-number</code></dd>",
	  "<dt>In the answer</dt><dd>after the last answer: line 2, column 1, <code>&quot;+5&quot;</code>"
	  "<pre class=\"line\">+5\n^^</pre></dd>",
	  "<tr><td>4 \u00d7 4</td><td>1</td></tr>"},
	 false},
	{"diagonal in test 2", "2 4 8", "2 4 1 3\n1 4 8 6 3 7 2 4", "<h1 class=\"verdict bad\">WA</h1>",
	 "test 2 of 2 (8 \u00d7 8): the queens in rows 2 and 4 attack each other along a diagonal (columns 4 and 6)",
	 {"<title>WA: test 2 of 2 - explain</title>",
	  "<dt>Failed test</dt><dd>test 2 of 2, a board of 8 \u00d7 8</dd>",
	  "<dt>Reason</dt><dd><code>same-diagonal</code></dd>",
	  "<dt>In the answer</dt><dd>row 2: line 2, column 3, <code>&quot;4&quot;</code><br>"
	  "row 4: line 2, column 7, <code>&quot;6&quot;</code></dd>",
	  "<h2>Tests passed</h2>", "<tr><td>4 \u00d7 4</td><td>1</td></tr>",
	  "d=\"M0 0h0M3 1h0M7 2h0M5 3h0M2 4h0M6 5h0M1 6h0M3 7h0\""},
	 true},
	{"same column on lines of their own", "1 4", "2\r\n4\r\n2\r\n3\r\n", "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (4 \u00d7 4): the queens in rows 1 and 3 attack each other along column 2",
	 {"<dt>In the answer</dt><dd>row 1: line 1, column 1, <code>&quot;2&quot;</code><br>"
	  "row 3: line 3, column 1, <code>&quot;2&quot;</code></dd>",
	  "<dt>Reason</dt><dd><code>same-column</code></dd>"},
	 true},
	{"far apart on 40 rows", "1 40", columns_from_every_other(),
	 "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (40 \u00d7 40): the queens in rows 1 and 21 attack each other along column 1",
	 {"aria-label=\"the whole board, rows 1 to 40, columns 1 to 40 of 40\""},
	 true},
	{"far apart on 80 rows", "1 80", columns_from_every_other(80),
	 "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (80 \u00d7 80): the queens in rows 1 and 41 attack each other along column 1",
	 {"<figcaption>rows 1 to 3, columns 1 to 4</figcaption>",
	  "<figcaption>rows 39 to 43, columns 1 to 4</figcaption>"},
	 true, true},
	{"close on 80 rows", "1 80", columns_from_every_other(80).replace(0, 2, "9 "),
	 "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (80 \u00d7 80): the queens in rows 1 and 5 attack each other along column 9",
	 {"<figcaption>rows 1 to 7, columns 6 to 12</figcaption>"},
	 true, true},
	{"off the board on 80 rows", "1 80", "1 -7 " + columns_from_every_other(80).substr(4),
	 "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (80 \u00d7 80), row 2: the column &quot;-7&quot; at line 1, column 3 is off the board, whose columns are 1 to 80",
	 {"<figcaption>rows 1 to 4, columns 1 to 8</figcaption>"},
	 true, true},
	{"off the board", "1 4", "2 4 9 -3", "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (4 \u00d7 4), row 3: the column &quot;9&quot; at line 1, column 5 is off the board, whose columns are 1 to 4",
	 {"<dt>In the answer</dt><dd>row 3: line 1, column 5, <code>&quot;9&quot;</code>"
	  "<pre class=\"line\">2 4 9 -3\n    ^</pre></dd>",
	  "dominant-baseline=\"central\" fill=\"#a84a00\">&quot;9&quot;</text>",
	  "<dt>Reason</dt><dd><code>off-board</code></dd>"},
	 true},
	{"long off-board column", "1 1", "+00000000000000000000000000000000000000000000000002",
	 "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 1 (1 \u00d7 1), row 1: the column &quot;+000000000000000000000000000000000000000...&quot; at line 1, column 1 "
	 "is off the board, whose columns are 1 to 1",
	 {"fill=\"#a84a00\">&quot;+000000000000...&quot;</text>"},
	 true},
	{"not a number", "1 4", "2 4\n1 x", "<h1 class=\"verdict bad\">CRV</h1>",
	 "test 1 of 1 (4 \u00d7 4), row 4: a column was expected at line 2, column 3, but the answer holds &quot;x&quot;",
	 {"<dt>In the answer</dt><dd>row 4: line 2, column 3, <code>&quot;x&quot;</code>"
	  "<pre class=\"line\">1 x\n  ^</pre></dd>",
	  "<dt>Failed test</dt><dd>test 1 of 1, a board of 4 \u00d7 4</dd>"},
	 false},
	{"answer ends", "1 4", "2 4 1", "<h1 class=\"verdict bad\">CRV</h1>",
	 "test 1 of 1 (4 \u00d7 4), row 4: a column was expected at line 1, column 6, but the answer ends there",
	 {"<dt>In the answer</dt><dd>row 4: line 1, column 6, where the answer ends"
	  "<pre class=\"line\">2 4 1\n     ^</pre></dd>"}, false},
	{"broken test file", "1 5002", "", "<h1 class=\"verdict bad\">FAIL</h1>",
	 "QUEENS.IN:1:3: test 1 of 1: the board size &quot;5002&quot; is too large (at most 5001)",
	 {"<pre>QUEENS.IN:1:3: test 1 of 1: the board size &quot;5002&quot; is too large (at most 5001)</pre>",
	  "<dt>Reason</dt><dd><code>board-size-out-of-range</code></dd>"},
	 false},
	// The survey counts tests of every size up to the largest, the boards of no rows among them.
	{"passed tests of the largest sizes among boards of no rows", "6 " + std::to_string(MAX_BOARD_ROWS) + " 0 0 " +
	 std::to_string(MAX_BOARD_ROWS - 1) + " 0 4",
	 answer_text(placement_without_attack(MAX_BOARD_ROWS)) + answer_text(placement_without_attack(MAX_BOARD_ROWS - 1)) +
		 "1 2 3 4\n",
	 "<h1 class=\"verdict bad\">WA</h1>",
	 "test 6 of 6 (4 \u00d7 4): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)",
	 {"<dt>Tests</dt><dd>6 in the test file, 5 passed</dd>",
	  "<tbody>\n<tr><td>0 \u00d7 0</td><td>3</td></tr>\n<tr><td>" + std::to_string(MAX_BOARD_ROWS - 1) + " \u00d7 " +
		  std::to_string(MAX_BOARD_ROWS - 1) + "</td><td>1</td></tr>\n<tr><td>" + std::to_string(MAX_BOARD_ROWS) +
		  " \u00d7 " + std::to_string(MAX_BOARD_ROWS) + "</td><td>1</td></tr>\n</tbody>"},
	 true},
	{"warnings", "2 4 2", "1 2 3 4", "<h1 class=\"verdict bad\">WA</h1>",
	 "test 1 of 2 (4 \u00d7 4): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)",
	 {"<h2>Warnings</h2>\n<ul>\n<li>QUEENS.IN: test 2 of 2 has a board of 2 rows, which has no placement: "
	  "every answer to it is wrong</li>\n</ul>"},
	 true},
};

class explain_page : public testing::TestWithParam<page_case> {};

TEST_P(explain_page, shows_the_finding)
{
	const page_case &c = GetParam();
	scratch_directory scratch;
	program_output run = page_of(scratch, c.test_file, c.answer_file);
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.err, "");
	const std::string &page = run.out;
	EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u) << page;
	ASSERT_GE(page.size(), 8u);
	EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
	EXPECT_NE(page.find("<header>\n" + c.verdict_heading + "\n<p class=\"sentence\">" + c.sentence + "</p>\n</header>"),
		  std::string::npos)
		<< page;
	for (const std::string &part : c.parts)
		EXPECT_NE(page.find(part), std::string::npos) << part << "\nis not in:\n" << page;
	EXPECT_EQ(page.find("<svg class=\"whole-board\"") != std::string::npos, c.board) << page;
	EXPECT_EQ(page.find("<svg class=\"close-up\"") != std::string::npos, c.close_up) << page;
	expect_inert(page);
	expect_task_files_kept(scratch, c.test_file, c.answer_file);
}

INSTANTIATE_TEST_SUITE_P(explain_html, explain_page, testing::ValuesIn(page_cases), case_name());

// The pictures of a few pages, byte for byte: each folder of tests/explain_pictures/ holds a test
// file, an answer and the page's section of pictures that they give.
TEST(explain_page, the_pictures_are_drawn_as_the_folders_hold_them)
{
	const std::filesystem::path folders = EXPLAIN_PICTURES_DIRECTORY;
	for (const auto &entry : std::filesystem::directory_iterator(folders)) {
		if (!entry.is_directory())
			continue;
		SCOPED_TRACE(entry.path().filename().string());
		scratch_directory scratch;
		program_output run = page_of(scratch, read_bytes(entry.path() / "QUEENS.IN"), read_bytes(entry.path() / "QUEENS.OUT"));
		EXPECT_EQ(run.status, 0);
		const std::size_t start = run.out.find("<section class=\"pictures\">");
		ASSERT_NE(start, std::string::npos) << run.out;
		const std::size_t end = run.out.find("</section>\n", start) + std::string("</section>\n").size();
		EXPECT_EQ(run.out.substr(start, end - start), read_bytes(entry.path() / "pictures.html"));
	}
}

// Files written by the contestant's program, and file names, that try to become markup.
TEST(explain_page, hostile_bytes_are_escaped)
{
	struct {
		const char *test_file;
		const char *answer_file;
		const char *escaped; // how the page writes the hostile part
	} cases[] = {
		{"1 4", "2 \"><img/src=x/onerror=alert(1)>", "&quot;\\x22&gt;&lt;img/src=x/onerror=alert(1)&gt;&quot;"},
		{"1 4", "2 4 <script>alert(1)</script>", "&quot;&lt;script&gt;alert(1)&lt;/script&gt;&quot;"},
		{"1 1", "1 </svg><script>alert('x')</script>", "&lt;/svg&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
		{"1 4", "2 4 1 99<b>&amp;</b>", "&quot;99&lt;b&gt;&amp;amp;&lt;/b&gt;&quot;"},
		{"1 2", "1 \x01\xff\xc3\xa9<", "&quot;\\x01\\xff\\xc3\\xa9&lt;&quot;"},
	};
	for (const auto &c : cases) {
		scratch_directory scratch;
		program_output run = page_of(scratch, c.test_file, c.answer_file);
		EXPECT_EQ(run.status, 0);
		EXPECT_NE(run.out.find(c.escaped), std::string::npos) << c.escaped << "\nis not in:\n" << run.out;
		expect_inert(run.out);
	}
}

TEST(explain_page, hostile_file_names_are_escaped)
{
	scratch_directory scratch;
	const std::string name = "<i>'\"\n\xff.in";
	scratch.put(name, "1 4");
	program_output run = run_explain(scratch, {"--html", name, "<b>missing"});
	EXPECT_EQ(run.status, 0);
	const std::string escaped = "&lt;i&gt;&#39;&quot;\\x0a\\xff.in";
	EXPECT_NE(run.out.find("<dt>Test file</dt><dd><code>" + escaped + "</code></dd>"), std::string::npos) << run.out;
	EXPECT_NE(run.out.find("<li>&lt;b&gt;missing: cannot open: No such file or directory; the answer reads as empty</li>"),
		  std::string::npos)
		<< run.out;
	expect_inert(run.out);
	run = run_explain(scratch, {"--html", "<b>x.in", name});
	EXPECT_NE(run.out.find("<pre>&lt;b&gt;x.in: cannot open: No such file or directory</pre>"), std::string::npos)
		<< run.out;
	expect_inert(run.out);
}

// The largest board: every queen in the one path, and the page well within a MiB.
TEST(explain_page, the_largest_board_draws_every_queen_in_little_room)
{
	scratch_directory scratch;
	std::vector<std::uint32_t> columns = placement_without_attack(5001);
	columns.back() = 0;
	program_output run = page_of(scratch, "1 5001", answer_text(columns));
	EXPECT_EQ(run.status, 0);
	EXPECT_LE(run.out.size(), 1024u * 1024u);
	EXPECT_NE(run.out.find("the queens in rows 3333 and 5001 attack each other along a diagonal (columns 1669 and 1)"),
		  std::string::npos);
	const std::string start = "<path class=\"queens\"";
	std::size_t path = run.out.find(start);
	ASSERT_NE(path, std::string::npos);
	std::size_t d = run.out.find(" d=\"", path) + 4;
	std::string drawn = run.out.substr(d, run.out.find('"', d) - d);
	std::set<std::pair<std::uint32_t, std::uint32_t>> queens, expected;
	for (std::size_t at = 0; (at = drawn.find('M', at)) != std::string::npos; ++at) {
		unsigned long column = std::stoul(drawn.substr(at + 1));
		unsigned long row = std::stoul(drawn.substr(drawn.find(' ', at) + 1));
		queens.insert({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)});
	}
	for (std::uint32_t row = 0; row < columns.size(); ++row)
		expected.insert({row, columns[row]});
	EXPECT_EQ(queens.size(), 5001u);
	EXPECT_TRUE(queens == expected);
	EXPECT_NE(run.out.find("<svg class=\"close-up\""), run.out.rfind("<svg class=\"close-up\"")) << "two close-ups";
	EXPECT_NE(run.out.find("<figcaption>rows 3331 to 3335, columns 1666 to 1672</figcaption>"), std::string::npos);
	EXPECT_NE(run.out.find("<figcaption>rows 4999 to 5001, columns 1 to 4</figcaption>"), std::string::npos);
}

// The classic placement of `rows` rows (rows % 6 not 2 or 3: the even columns, then the odd
// ones), as columns from `first_column`.
std::vector<unsigned> classic_columns(unsigned rows, unsigned first_column)
{
	std::vector<unsigned> columns;
	for (unsigned row = 1; row <= rows; ++row)
		columns.push_back(first_column - 1 + (row <= rows / 2 ? 2 * row : 2 * (row - rows / 2) - 1));
	return columns;
}

std::string answer_of(const std::vector<unsigned> &before, const std::vector<unsigned> &middle,
		      const std::vector<unsigned> &after)
{
	std::string answer;
	for (const std::vector<unsigned> *part : {&before, &middle, &after})
		for (unsigned column : *part)
			answer += std::to_string(column) + ' ';
	return answer;
}

// A number at the edge of the whole board's drawing, where it stands in cells.
struct drawn_label {
	double x, y;
	bool row; // at the left edge, else at the top
	bool marked;
	std::string text;
};

// The numbers of the whole board's drawing, and its font size and its pixels a cell.
std::vector<drawn_label> whole_board_labels(const std::string &page, double *font, double *cell_pixels)
{
	std::size_t start = page.find("<svg class=\"whole-board\"");
	std::string svg = page.substr(start, page.find("</svg>", start) - start);
	double width = std::stod(svg.substr(svg.find("width=\"") + 7));
	std::size_t box = svg.find("viewBox=\"") + 9;
	std::istringstream view(svg.substr(box, svg.find('"', box) - box));
	double view_x, view_y, view_width;
	view >> view_x >> view_y >> view_width;
	*cell_pixels = width / view_width;
	std::size_t numbers = svg.find("<g class=\"numbers\" font-size=\"");
	*font = std::stod(svg.substr(numbers + 31)) * *cell_pixels;
	std::vector<drawn_label> labels;
	for (std::size_t at = svg.find("<text x=\"", numbers); at != std::string::npos; at = svg.find("<text x=\"", at + 1)) {
		std::string element = svg.substr(at, svg.find("</text>", at) - at);
		drawn_label label;
		label.x = std::stod(element.substr(9));
		label.y = std::stod(element.substr(element.find(" y=\"") + 4));
		label.row = element.find("text-anchor=\"end\"") != std::string::npos;
		label.marked = element.find("class=\"marked\"") != std::string::npos;
		label.text = element.substr(element.find('>') + 1);
		labels.push_back(label);
	}
	return labels;
}

// On the largest board, a pair in a corner: the labels of the two marked rows and columns
// stand apart, by a line at the left edge and by half of both widths at the top (a digit of a
// monospace font is 0.6 of its size wide), all within the board's length.
TEST(explain_page, labels_of_a_pair_in_a_corner_of_the_largest_board_do_not_overlap)
{
	struct {
		const char *corner;
		std::string answer;
		std::set<std::string> rows, columns;
	} cases[] = {
		{"top left", answer_of({1, 2}, classic_columns(4999, 3), {}), {"1", "2"}, {"1", "2"}},
		{"top right", answer_of({5001, 5000}, classic_columns(4999, 1), {}), {"1", "2"}, {"5000", "5001"}},
		{"bottom left", answer_of({}, classic_columns(4998, 4), {3, 2, 1}), {"4999", "5000"}, {"2", "3"}},
		{"bottom right", answer_of({}, classic_columns(4999, 1), {5000, 5001}), {"4999", "5000"}, {"4999", "5000"}},
	};
	for (const auto &c : cases) {
		scratch_directory scratch;
		program_output run = page_of(scratch, "1 5001", c.answer);
		ASSERT_EQ(run.status, 0) << c.corner;
		double font = 0, cell_pixels = 0;
		std::vector<drawn_label> labels = whole_board_labels(run.out, &font, &cell_pixels);
		std::set<std::string> marked_rows, marked_columns;
		for (const drawn_label &label : labels)
			if (label.marked)
				(label.row ? marked_rows : marked_columns).insert(label.text);
		EXPECT_EQ(marked_rows, c.rows) << c.corner;
		EXPECT_EQ(marked_columns, c.columns) << c.corner;
		for (std::size_t i = 0; i < labels.size(); ++i) {
			const drawn_label &a = labels[i];
			double along = a.row ? a.y : a.x;
			EXPECT_TRUE(along >= 0 && along <= 5001) << c.corner << ": " << a.text << " at " << along;
			for (std::size_t j = i + 1; j < labels.size(); ++j) {
				const drawn_label &b = labels[j];
				if (a.row != b.row)
					continue;
				double apart = std::abs(a.row ? a.y - b.y : a.x - b.x) * cell_pixels;
				double needed = a.row ? font : (a.text.size() + b.text.size()) * 0.6 * font / 2;
				EXPECT_GE(apart, needed) << c.corner << ": " << a.text << " and " << b.text;
			}
		}
	}
}

// The whole board shows every cell readably, each row and column numbered, up to 57 rows (cells
// of 800 / 57 pixels, 14 at least): a close-up beside it would repeat it.
TEST(explain_page, a_close_up_only_beside_a_board_too_fine_to_read)
{
	for (unsigned rows : {8u, 57u, 58u, 5001u}) {
		scratch_directory scratch;
		program_output run = page_of(scratch, "1 " + std::to_string(rows), columns_from_every_other(rows));
		ASSERT_NE(run.out.find("<h1 class=\"verdict bad\">WA</h1>"), std::string::npos) << rows;
		EXPECT_NE(run.out.find("<svg class=\"whole-board\""), std::string::npos) << rows;
		EXPECT_EQ(run.out.find("<svg class=\"close-up\"") != std::string::npos, rows > 57) << rows;
		EXPECT_EQ(run.out.find("<figure class=\"close-up\">") != std::string::npos, rows > 57) << rows;
	}
}

// The SVG element of class `kind` (its first), from "<svg" to "</svg>".
std::string svg_of(const std::string &page, const std::string &kind)
{
	std::size_t start = page.find("<svg class=\"" + kind + "\"");
	if (start == std::string::npos)
		return "";
	return page.substr(start, page.find("</svg>", start) - start);
}

// Pixels a cell: the drawing's width over its view box's.
double cell_pixels_of(const std::string &svg)
{
	std::size_t box = svg.find("viewBox=\"") + 9;
	std::istringstream view(svg.substr(box, svg.find('"', box) - box));
	double view_x, view_y, view_width;
	view >> view_x >> view_y >> view_width;
	return std::stod(svg.substr(svg.find("width=\"") + 7)) / view_width;
}

// The whole board shows its cells in two colours up to 64 rows and in one beyond, where they are
// too small to tell apart; a close-up's cells are wider where its last column's number has four
// digits. Each board has its last row's queen past the right edge.
TEST(explain_page, cells_at_the_limits_of_their_drawing)
{
	const struct {
		unsigned rows;
		bool two_colours;
		double close_up_cell_pixels; // 0: no close-up
	} cases[] = {
		{57, true, 0}, {64, true, 26}, {65, false, 26}, {999, false, 26}, {1000, false, 34}, {5001, false, 34},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.rows);
		scratch_directory scratch;
		std::string answer;
		for (unsigned row = 1; row < c.rows; ++row)
			answer += "1 ";
		answer += std::to_string(c.rows + 1) + "\n";
		program_output run = page_of(scratch, "1 " + std::to_string(c.rows), answer);
		ASSERT_EQ(run.status, 0);
		ASSERT_NE(run.out.find("is off the board"), std::string::npos) << run.out;
		const std::string whole = svg_of(run.out, "whole-board");
		ASSERT_NE(whole, "");
		EXPECT_EQ(whole.find("<pattern id=") != std::string::npos, c.two_colours);
		const std::string close_up = svg_of(run.out, "close-up");
		EXPECT_EQ(close_up != "", c.close_up_cell_pixels != 0);
		if (close_up != "") {
			EXPECT_NEAR(cell_pixels_of(close_up), c.close_up_cell_pixels, 0.01);
		}
	}
}

TEST(explain_page, usage)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	for (const std::vector<std::string> &arguments :
	     {std::vector<std::string>{"--json", "--html"}, {"--html", "--json"}}) {
		program_output run = run_explain(scratch, arguments);
		EXPECT_EQ(run.status, 2) << words_of(arguments);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.err.rfind("explain: --json and --html do not go together: \"--", 0), 0u) << run.err;
	}
	program_output run = run_explain(scratch, {"--html", "--html"});
	EXPECT_EQ(run.status, 0);
	EXPECT_NE(run.out.find("<h1 class=\"verdict good\">ACC</h1>"), std::string::npos);
	run = run_explain(scratch, {"--help"});
	EXPECT_NE(run.out.find("\n  --html  write one self-contained HTML page"), std::string::npos) << run.out;
	run_options full;
	full.stdout_to = "/dev/full";
	run = run_explain(scratch, {"--html"}, full);
	EXPECT_EQ(run.status, 1);
	EXPECT_TRUE(one_line_starting_with(run.err, "explain: standard output: cannot write the report: ", "\n"));
}

// Headless Chromium as the build found it (cmake/headless_chromium.cmake), or empty.
std::string chromium_program()
{
	return HEADLESS_CHROMIUM;
}

#define SKIP_WITHOUT_CHROMIUM()                                                                             \
	if (chromium_program().empty())                                                                     \
	GTEST_SKIP() << "Chromium is needed to render the page (Debian: apt-get install chromium)"

// Loads the page file in a fresh profile, without network, and returns what Chromium wrote;
// `what` is --dump-dom or --screenshot=FILE. A browser that hangs is ended after 90 seconds.
program_output browse(const scratch_directory &scratch, const std::filesystem::path &page, const std::string &what)
{
	static int profiles = 0;
	std::filesystem::path profile = scratch.work().parent_path() / ("profile-" + std::to_string(++profiles));
	std::vector<std::string> command = {"timeout", "90", chromium_program()};
	for (const char *option :
	     {"--force-device-scale-factor=1", "--window-size=1400,1300", "--host-resolver-rules=MAP * ~NOTFOUND"})
		command.push_back(option);
	command.push_back("--user-data-dir=" + profile.string());
	command.push_back(what);
	command.push_back("file://" + page.string());
	return scratch.run(command);
}

std::filesystem::path page_file(const scratch_directory &scratch, const std::string &test_file,
				const std::string &answer_file)
{
	program_output run = page_of(scratch, test_file, answer_file);
	EXPECT_EQ(run.status, 0);
	return scratch.put("../page.html", run.out);
}

TEST(explain_page_in_chromium, the_dom_holds_the_board_and_the_sentence)
{
	SKIP_WITHOUT_CHROMIUM();
	scratch_directory scratch;
	std::filesystem::path page = page_file(scratch, "1 8", "1 4 8 6 3 7 2 4");
	program_output dom = browse(scratch, page, "--dump-dom");
	ASSERT_EQ(dom.status, 0) << dom.err;
	EXPECT_NE(dom.out.find("<p class=\"sentence\">test 1 of 1 (8 \u00d7 8): the queens in rows 2 and 4 attack each "
			       "other along a diagonal (columns 4 and 6)</p>"),
		  std::string::npos)
		<< dom.out;
	EXPECT_NE(dom.out.find("<svg class=\"whole-board\" width=\""), std::string::npos) << dom.out;
	EXPECT_EQ(dom.out.find("<svg class=\"close-up\""), std::string::npos) << "an 8-row board is read whole";
	EXPECT_NE(dom.out.find("<circle cx=\"3.5\" cy=\"1.5\""), std::string::npos) << dom.out;
	EXPECT_NE(dom.out.find("<circle cx=\"5.5\" cy=\"3.5\""), std::string::npos) << dom.out;
}

TEST(explain_page_in_chromium, hostile_answers_make_no_element)
{
	SKIP_WITHOUT_CHROMIUM();
	scratch_directory scratch;
	std::filesystem::path page = page_file(scratch, "1 4", "2 4 1 99\"><img/src=x/onerror=alert(1)><script>alert(2)</script>");
	program_output dom = browse(scratch, page, "--dump-dom");
	ASSERT_EQ(dom.status, 0) << dom.err;
	EXPECT_EQ(dom.out.find("<img"), std::string::npos) << dom.out;
	EXPECT_EQ(dom.out.find("<script"), std::string::npos) << dom.out;
	EXPECT_NE(dom.out.find("the column \"99\\x22&gt;&lt;img/src=x/onerror=alert(1)&gt;&lt;script&gt;...\" at line 1, column 7 is off the board"),
		  std::string::npos)
		<< dom.out;
}

#ifdef SCREENSHOTS_READABLE
// A screenshot as 8-bit RGB pixels.
struct image {
	unsigned width = 0, height = 0;
	std::vector<unsigned char> rgb;
	struct colour {
		int r, g, b;
	};
	colour at(unsigned x, unsigned y) const
	{
		const unsigned char *p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
		return {p[0], p[1], p[2]};
	}
};

// The screenshot in `file`, read with libpng as 8-bit RGB.
testing::AssertionResult read_png(const std::filesystem::path &file, image *out)
{
	png_image png{};
	png.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&png, file.c_str()))
		return testing::AssertionFailure() << file << ": " << png.message;
	png.format = PNG_FORMAT_RGB;
	out->width = png.width;
	out->height = png.height;
	out->rgb.resize(PNG_IMAGE_SIZE(png));
	if (!png_image_finish_read(&png, nullptr, out->rgb.data(), 0, nullptr))
		return testing::AssertionFailure() << file << ": " << png.message;
	return testing::AssertionSuccess();
}

// The page's colours, as the page writes them.
constexpr image::colour board_light{0xf1, 0xe4, 0xc8};
constexpr image::colour queen{0x1f, 0x1f, 0x1f};
constexpr image::colour mark{0xd5, 0x5e, 0x00};

testing::AssertionResult looks_like(image::colour seen, image::colour wanted, const char *what)
{
	if (std::abs(seen.r - wanted.r) <= 16 && std::abs(seen.g - wanted.g) <= 16 && std::abs(seen.b - wanted.b) <= 16)
		return testing::AssertionSuccess();
	return testing::AssertionFailure() << what << ": the pixel is (" << seen.r << ", " << seen.g << ", " << seen.b
					   << "), not (" << wanted.r << ", " << wanted.g << ", " << wanted.b << ")";
}

// The whole board's rectangle on the screenshot: where its light cells are (the close-ups have
// cells of other colours).
struct board_on_screen {
	double left, top, cell;
	unsigned rows;
	double x(double column) const { return left + (column + 0.5) * cell; }
	double y(double row) const { return top + (row + 0.5) * cell; }
	// The colour at the middle of a cell of the board in `shot`.
	image::colour cell_colour(const image &shot, double row, double column) const
	{
		return shot.at(static_cast<unsigned>(x(column)), static_cast<unsigned>(y(row)));
	}
};

board_on_screen find_board(const image &shot, unsigned rows)
{
	unsigned left = shot.width, right = 0, top = shot.height, bottom = 0;
	for (unsigned y = 0; y < shot.height; ++y)
		for (unsigned x = 0; x < shot.width; ++x)
			if (image::colour c = shot.at(x, y);
			    c.r == board_light.r && c.g == board_light.g && c.b == board_light.b) {
				left = std::min(left, x);
				right = std::max(right, x);
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
	double width = right + 1.0 - left, height = bottom + 1.0 - top;
	EXPECT_NEAR(width, height, 2.0) << "the board is square";
	return {static_cast<double>(left), static_cast<double>(top), width / rows, rows};
}

image screenshot(const scratch_directory &scratch, const std::filesystem::path &page)
{
	std::filesystem::path file = scratch.work().parent_path() / "shot.png";
	program_output run = browse(scratch, page, "--screenshot=" + file.string());
	EXPECT_EQ(run.status, 0) << run.err;
	image shot;
	EXPECT_TRUE(read_png(file, &shot));
	return shot;
}

#define SKIP_WITHOUT_SCREENSHOTS() SKIP_WITHOUT_CHROMIUM()
#else
#define SKIP_WITHOUT_SCREENSHOTS() GTEST_SKIP() << "libpng is needed to read the screenshots (Debian: apt-get install libpng-dev)"
#endif

TEST(explain_page_in_chromium, the_marked_queens_show_in_their_colour_at_their_place)
{
	SKIP_WITHOUT_SCREENSHOTS();
#ifdef SCREENSHOTS_READABLE
	scratch_directory scratch;
	image shot = screenshot(scratch, page_file(scratch, "1 8", "1 4 8 6 3 7 2 4"));
	ASSERT_GT(shot.width, 0u);
	board_on_screen board = find_board(shot, 8);
	EXPECT_NEAR(board.cell, 30.0, 1.0); // 8 rows are drawn 240 pixels high
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 1, 3), mark, "row 2, column 4"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 3, 5), mark, "row 4, column 6"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 2, 4), mark, "the diagonal between them, row 3, column 5"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 0, 0), queen, "row 1, column 1"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 7, 3), queen, "row 8, column 4"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 0, 4), board_light, "row 1, column 5, empty"));
#endif
}

TEST(explain_page_in_chromium, the_largest_board_shows_its_marked_queens)
{
	SKIP_WITHOUT_SCREENSHOTS();
#ifdef SCREENSHOTS_READABLE
	scratch_directory scratch;
	std::vector<std::uint32_t> columns = placement_without_attack(5001);
	columns.back() = 0;
	image shot = screenshot(scratch, page_file(scratch, "1 5001", answer_text(columns)));
	ASSERT_GT(shot.width, 0u);
	board_on_screen board = find_board(shot, 5001);
	EXPECT_NEAR(board.cell * 5001, 800.0, 2.0);
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 3332, 1668), mark, "row 3333, column 1669"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 5000, 0), mark, "row 5001, column 1"));
	EXPECT_TRUE(looks_like(board.cell_colour(shot, 4166, 834), mark, "the diagonal between them"));
#endif
}

TEST(explain_page_in_chromium, an_off_board_queen_shows_beyond_the_edge_of_its_row)
{
	SKIP_WITHOUT_SCREENSHOTS();
#ifdef SCREENSHOTS_READABLE
	scratch_directory scratch;
	// Row 5 goes past the right edge; row 21, later, past the left one.
	std::string answer;
	for (unsigned row = 0; row < 40; ++row)
		answer += (row == 4 ? "99" : row == 20 ? "-7" : std::to_string(row * 2 % 40 + 1)) + " ";
	image shot = screenshot(scratch, page_file(scratch, "1 40", answer));
	ASSERT_GT(shot.width, 0u);
	board_on_screen board = find_board(shot, 40);
	EXPECT_NEAR(board.cell, 20.0, 0.5);
	auto y = [&](double row) { return static_cast<unsigned>(board.y(row)); };
	// The strips beyond the edges: 32 pixels right of the board; left, beyond the row numbers,
	// 54 pixels.
	double right_edge = board.left + 40 * board.cell;
	EXPECT_TRUE(looks_like(shot.at(static_cast<unsigned>(right_edge + 32), y(4)), mark, "row 5, beyond the right edge"));
	EXPECT_TRUE(looks_like(shot.at(static_cast<unsigned>(board.left - 54), y(20)), queen, "row 21, beyond the left edge"));
	EXPECT_TRUE(looks_like(shot.at(static_cast<unsigned>(right_edge + 32), y(3)), {255, 255, 255}, "row 4 stays on the board"));
	EXPECT_TRUE(looks_like(shot.at(static_cast<unsigned>(board.x(0)), y(0)), queen, "row 1, column 1"));
#endif
}

} // namespace
