// The statement as contestants read it, in each of its languages (English and Russian): the HTML
// page of the packages with its markup taken away, and the printed PDF read back as text with
// pdftotext (Debian: poppler-utils). Each holds the time and memory limits the packages set, and
// every sample's test file and answer, number for number, in order; both languages say the same
// numbers; Polygon's sections of each are its TeX statement cut at its headings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "package_files.h"
#include "program_run.h"

namespace {

// The text of an HTML page: its tags dropped, its entities read, <head> left out.
std::string text_of_html(const std::string &page)
{
	std::string text;
	std::size_t body = page.find("<body>");
	for (std::size_t at = body == std::string::npos ? 0 : body; at < page.size(); ++at) {
		if (page[at] == '<') {
			at = page.find('>', at);
			if (at == std::string::npos)
				break;
			text += ' ';
		} else if (page[at] == '&') {
			std::size_t end = page.find(';', at);
			std::string entity = page.substr(at, end - at + 1);
			text += entity == "&lt;" ? "<" : entity == "&gt;" ? ">" : entity == "&amp;" ? "&" : entity == "&quot;" ? "\"" : entity;
			at = end;
		} else {
			text += page[at];
		}
	}
	return text;
}

// The numbers of a text, in order.
std::vector<std::uint64_t> numbers_of(const std::string &text)
{
	std::vector<std::uint64_t> numbers;
	const std::regex number("[0-9]+");
	for (auto found = std::sregex_iterator(text.begin(), text.end(), number); found != std::sregex_iterator(); ++found)
		numbers.push_back(std::stoull(found->str()));
	return numbers;
}

// Runs of white space as one space.
std::string words_of_text(const std::string &text)
{
	return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A language of the statement: its TeX statement problem.CODE.tex, its name in the Polygon
// package and the CMS task, its HTML page, and the words its pages say the limits and the samples
// in, and the headings of its TeX statement.
struct statement_language {
	const char *code;
	const char *name;
	std::filesystem::path html;
	const char *time_limit, *memory_limit, *megabytes, *sample, *input, *output;
	const char *input_heading, *output_heading;
};

void PrintTo(const statement_language &language, std::ostream *out) { *out << language.name; }

const statement_language statement_languages[] = {
	{"en", "english", package_folder / "problem_statement/problem.html", "Time limit: ", "Memory limit: ", " MiB",
	 "Sample ", "Input", "Output", "Input", "Output"},
	{"ru", "russian", polygon_folder / "statements/.html/russian/problem.html", "Ограничение времени: ",
	 "Ограничение памяти: ", " мегабайт", "Пример ", "Входные данные", "Выходные данные", "Формат входных данных",
	 "Формат выходных данных"},
};

// The time limit as the page says it, up to the word for seconds, whose forms the statement's
// own tests hold (statement_html_test.cpp).
std::string time_limit_said(const statement_language &language)
{
	std::string seconds = read_bytes(package_folder / ".timelimit");
	seconds.erase(seconds.find_last_not_of('\n') + 1);
	return language.time_limit + seconds + " ";
}

std::string memory_limit_said(const statement_language &language)
{
	std::smatch memory;
	std::string yaml = read_bytes(package_folder / "problem.yaml");
	EXPECT_TRUE(std::regex_search(yaml, memory, std::regex("\nlimits:\n  memory: ([0-9]+)\n"))) << yaml;
	return language.memory_limit + memory[1].str() + language.megabytes;
}

// Whether `text` says both limits and, after each other in the order of the package, each
// sample under its heading: "Sample K", the numbers of its test file, then those of its answer.
testing::AssertionResult says_the_limits_and_the_samples(const statement_language &language, const std::string &text)
{
	std::string words = words_of_text(text);
	for (const std::string &limit : {time_limit_said(language), memory_limit_said(language)})
		if (words.find(limit) == std::string::npos)
			return testing::AssertionFailure() << "no \"" << limit << "\" in: " << words;
	std::vector<std::uint64_t> said = numbers_of(words);
	auto from = said.begin();
	std::uint64_t sample = 0;
	for (const std::string &test : package_tests()) {
		if (test.rfind("sample/", 0) != 0)
			continue;
		std::vector<std::uint64_t> shown{++sample};
		for (const std::filesystem::path &file : {test_input(test), test_answer(test)})
			for (std::uint64_t number : numbers_of(read_bytes(file)))
				shown.push_back(number);
		from = std::search(from, said.end(), shown.begin(), shown.end());
		if (from == said.end())
			return testing::AssertionFailure() << test << ": its numbers " << testing::PrintToString(shown)
							   << " are not in order after the samples before it in: " << words;
		from += static_cast<std::ptrdiff_t>(shown.size());
	}
	if (sample < 2)
		return testing::AssertionFailure() << "the package has " << sample << " samples, not both";
	return testing::AssertionSuccess();
}

class statement_in : public testing::TestWithParam<statement_language> {};

TEST_P(statement_in, html_page_says_the_limits_and_each_sample_with_its_answer)
{
	EXPECT_TRUE(says_the_limits_and_the_samples(GetParam(), text_of_html(read_bytes(GetParam().html))));
}

// Each sample as the layout of contest statements has it: its heading, an Input block and an
// Output block, the file's bytes as they are.
TEST_P(statement_in, html_page_shows_each_sample_as_an_input_block_and_an_output_block)
{
	const statement_language &language = GetParam();
	std::string page = read_bytes(language.html);
	EXPECT_NE(page.find("<h2>" + std::string(language.sample) + "1</h2>\n<h3>" + language.input + "</h3>\n<pre>" +
			    read_bytes(test_input("sample/01-example")) + "</pre>\n<h3>" + language.output + "</h3>\n<pre>" +
			    read_bytes(test_answer("sample/01-example")) + "</pre>\n"),
		  std::string::npos)
		<< page;
	EXPECT_NE(page.find("<html lang=\"" + std::string(language.code) + "\">"), std::string::npos);
}

TEST_P(statement_in, printed_pdf_read_back_says_the_limits_and_each_sample_with_its_answer)
{
	if (!STATEMENT_PDF_MADE)
		GTEST_SKIP() << "Chromium was not found: install chromium to print the statement to PDF";
	if (std::string(PDFTOTEXT_PROGRAM).empty())
		GTEST_SKIP() << "pdftotext was not found: install poppler-utils to read the statement PDF back";
	const std::string name = GetParam().name;
	for (const std::filesystem::path &pdf : {polygon_folder / "statements/.pdf" / name / "problem.pdf",
						 cms_folder / "statement" / (name + ".pdf")}) {
		SCOPED_TRACE(pdf);
		scratch_directory scratch;
		program_output read = scratch.run({PDFTOTEXT_PROGRAM, pdf.string(), "-"});
		ASSERT_EQ(read.status, 0) << read.err;
		EXPECT_TRUE(says_the_limits_and_the_samples(GetParam(), read.out));
	}
}

// `text` as a JSON string, quotes included, as problem-properties.json writes one.
std::string json_string(const std::string &text)
{
	std::string json = "\"";
	for (char c : text)
		json += c == '\\' ? "\\\\" : c == '"' ? "\\\"" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c);
	return json + "\"";
}

std::filesystem::path polygon_sections(const statement_language &language)
{
	return polygon_folder / "statement-sections" / language.name;
}

// Polygon's sections are the TeX statement cut at its headings, math between $$$: put back
// together they are the statement's text.
TEST_P(statement_in, polygon_sections_are_the_tex_statement_cut_at_its_headings)
{
	const std::filesystem::path folder = polygon_sections(GetParam());
	std::string sections = "\\problemname{" + read_bytes(folder / "name.tex");
	sections.back() = '}';
	sections += "\n\n" + read_bytes(folder / "legend.tex") + "\n\\section*{" + GetParam().input_heading + "}\n\n" +
		    read_bytes(folder / "input.tex") + "\n\\section*{" + GetParam().output_heading + "}\n\n" +
		    read_bytes(folder / "output.tex");
	EXPECT_EQ(std::regex_replace(sections, std::regex("\\$\\$\\$"), "$"),
		  read_bytes(package_folder / "problem_statement" / ("problem." + std::string(GetParam().code) + ".tex")));
	EXPECT_EQ(read_bytes(folder / "input.tex").find("$$$T$$$"), read_bytes(folder / "input.tex").find('$'));
}

TEST_P(statement_in, polygon_samples_are_the_sample_tests_with_their_answers)
{
	const std::filesystem::path folder = polygon_sections(GetParam());
	std::size_t number = 0;
	for (const std::string &test : package_tests()) {
		if (test.rfind("sample/", 0) != 0)
			continue;
		char name[16];
		std::snprintf(name, sizeof name, "example.%02zu", ++number);
		EXPECT_EQ(read_bytes(folder / name), read_bytes(test_input(test))) << name;
		EXPECT_EQ(read_bytes(folder / (std::string(name) + ".a")), read_bytes(test_answer(test))) << name;
	}
	EXPECT_EQ(number, 2u);
}

// problem-properties.json holds the sections, the samples and the limits of problem.xml,
// standard input and output.
TEST_P(statement_in, polygon_properties_hold_the_sections_the_samples_and_the_limits)
{
	const std::filesystem::path folder = polygon_sections(GetParam());
	std::string json = read_bytes(polygon_folder / "statements" / GetParam().name / "problem-properties.json");
	std::string name = read_bytes(folder / "name.tex");
	name.pop_back();
	std::vector<std::string> held = {"\"name\": " + json_string(name)};
	for (const char *section : {"legend", "input", "output"}) {
		std::string text = read_bytes(folder / (std::string(section) + ".tex"));
		text.pop_back();
		std::string item = "\"";
		item.append(section).append("\": ").append(json_string(text)).append(",\n");
		held.push_back(item);
	}
	std::string xml = read_bytes(polygon_folder / "problem.xml");
	std::smatch limit;
	ASSERT_TRUE(std::regex_search(xml, limit, std::regex("<time-limit>([0-9]+)</time-limit>")));
	held.push_back("\"timeLimit\": " + limit[1].str() + ",\n");
	ASSERT_TRUE(std::regex_search(xml, limit, std::regex("<memory-limit>([0-9]+)</memory-limit>")));
	held.push_back("\"memoryLimit\": " + limit[1].str() + ",\n");
	held.push_back("\"language\": \"" + std::string(GetParam().name) + "\",\n");
	held.push_back("\"inputFile\": \"stdin\",\n");
	held.push_back("\"outputFile\": \"stdout\",\n");
	for (const char *sample : {"01", "02"})
		held.push_back("\"input\": " + json_string(read_bytes(folder / (std::string("example.") + sample))) +
			       ",\n            \"output\": " + json_string(read_bytes(folder / (std::string("example.") + sample + ".a"))) +
			       ",\n            \"inputFile\": \"example." + sample + "\",\n            \"outputFile\": \"example." + sample + ".a\"\n");
	for (const std::string &item : held)
		EXPECT_NE(json.find(item), std::string::npos) << item << "\nin: " << json;
}

INSTANTIATE_TEST_SUITE_P(statement, statement_in, testing::ValuesIn(statement_languages),
			 [](const testing::TestParamInfo<statement_language> &info) { return std::string(info.param.name); });

// The languages say the same numbers: the limits, the bounds and the sizes the text names.
TEST(statement, both_languages_say_the_same_numbers)
{
	std::set<std::uint64_t> english, russian;
	for (std::uint64_t number : numbers_of(read_bytes(package_folder / "problem_statement/problem.en.tex")))
		english.insert(number);
	for (std::uint64_t number : numbers_of(read_bytes(package_folder / "problem_statement/problem.ru.tex")))
		russian.insert(number);
	EXPECT_EQ(english, russian);
}

} // namespace
