// The statement as contestants read it: the HTML page of the packages with its markup taken
// away, and the printed PDF read back as text with pdftotext (Debian: poppler-utils). Each
// holds the time and memory limits the packages set, and every sample's test file and answer,
// number for number, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <regex>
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

std::string time_limit_said()
{
	std::string seconds = read_bytes(package_folder / ".timelimit");
	seconds.erase(seconds.find_last_not_of('\n') + 1);
	return "Time limit: " + seconds + (seconds == "1" ? " second" : " seconds");
}

std::string memory_limit_said()
{
	std::smatch memory;
	std::string yaml = read_bytes(package_folder / "problem.yaml");
	EXPECT_TRUE(std::regex_search(yaml, memory, std::regex("\nlimits:\n  memory: ([0-9]+)\n"))) << yaml;
	return "Memory limit: " + memory[1].str() + " MiB";
}

// Whether `text` says both limits and, after each other in the order of the package, each
// sample under its heading: "Sample K", the numbers of its test file, then those of its answer.
testing::AssertionResult says_the_limits_and_the_samples(const std::string &text)
{
	std::string words = words_of_text(text);
	for (const std::string &limit : {time_limit_said(), memory_limit_said()})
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

TEST(statement, html_page_says_the_limits_and_each_sample_with_its_answer)
{
	EXPECT_TRUE(says_the_limits_and_the_samples(text_of_html(read_bytes(package_folder / "problem_statement/problem.html"))));
}

// Each sample as the layout of contest statements has it: its heading, an Input block and an
// Output block, the file's bytes as they are.
TEST(statement, html_page_shows_each_sample_as_an_input_block_and_an_output_block)
{
	std::string page = read_bytes(package_folder / "problem_statement/problem.html");
	EXPECT_NE(page.find("<h2>Sample 1</h2>\n<h3>Input</h3>\n<pre>" + read_bytes(test_input("sample/01-example")) +
				    "</pre>\n<h3>Output</h3>\n<pre>" + read_bytes(test_answer("sample/01-example")) + "</pre>\n"),
		  std::string::npos)
		<< page;
}

TEST(statement, printed_pdf_read_back_says_the_limits_and_each_sample_with_its_answer)
{
	if (!STATEMENT_PDF_MADE)
		GTEST_SKIP() << "Chromium was not found: install chromium to print the statement to PDF";
	if (std::string(PDFTOTEXT_PROGRAM).empty())
		GTEST_SKIP() << "pdftotext was not found: install poppler-utils to read the statement PDF back";
	for (const std::filesystem::path &pdf : {polygon_folder / "statements/.pdf/english/problem.pdf", cms_folder / "statement/statement.pdf"}) {
		SCOPED_TRACE(pdf);
		scratch_directory scratch;
		program_output read = scratch.run({PDFTOTEXT_PROGRAM, pdf.string(), "-"});
		ASSERT_EQ(read.status, 0) << read.err;
		EXPECT_TRUE(says_the_limits_and_the_samples(read.out));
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

const std::filesystem::path polygon_sections = polygon_folder / "statement-sections/english";

// Polygon's sections are the TeX statement cut at its headings, math between $$$: put back
// together they are the statement's text.
TEST(statement, polygon_sections_are_the_tex_statement_cut_at_its_headings)
{
	std::string sections = "\\problemname{" + read_bytes(polygon_sections / "name.tex");
	sections.back() = '}';
	sections += "\n\n" + read_bytes(polygon_sections / "legend.tex") + "\n\\section*{Input}\n\n" +
		    read_bytes(polygon_sections / "input.tex") + "\n\\section*{Output}\n\n" + read_bytes(polygon_sections / "output.tex");
	EXPECT_EQ(std::regex_replace(sections, std::regex("\\$\\$\\$"), "$"), read_bytes(package_folder / "problem_statement/problem.en.tex"));
	EXPECT_EQ(read_bytes(polygon_sections / "input.tex").find("$$$T$$$"), read_bytes(polygon_sections / "input.tex").find('$'));
}

TEST(statement, polygon_samples_are_the_sample_tests_with_their_answers)
{
	std::size_t number = 0;
	for (const std::string &test : package_tests()) {
		if (test.rfind("sample/", 0) != 0)
			continue;
		char name[16];
		std::snprintf(name, sizeof name, "example.%02zu", ++number);
		EXPECT_EQ(read_bytes(polygon_sections / name), read_bytes(test_input(test))) << name;
		EXPECT_EQ(read_bytes(polygon_sections / (std::string(name) + ".a")), read_bytes(test_answer(test))) << name;
	}
	EXPECT_EQ(number, 2u);
}

// problem-properties.json holds the sections, the samples and the limits of problem.xml,
// standard input and output.
TEST(statement, polygon_properties_hold_the_sections_the_samples_and_the_limits)
{
	std::string json = read_bytes(polygon_folder / "statements/english/problem-properties.json");
	std::string name = read_bytes(polygon_sections / "name.tex");
	name.pop_back();
	std::vector<std::string> held = {"\"name\": " + json_string(name)};
	for (const char *section : {"legend", "input", "output"}) {
		std::string text = read_bytes(polygon_sections / (std::string(section) + ".tex"));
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
	held.push_back("\"inputFile\": \"stdin\",\n");
	held.push_back("\"outputFile\": \"stdout\",\n");
	for (const char *sample : {"01", "02"})
		held.push_back("\"input\": " + json_string(read_bytes(polygon_sections / (std::string("example.") + sample))) +
			       ",\n            \"output\": " + json_string(read_bytes(polygon_sections / (std::string("example.") + sample + ".a"))) +
			       ",\n            \"inputFile\": \"example." + sample + "\",\n            \"outputFile\": \"example." + sample + ".a\"\n");
	for (const std::string &item : held)
		EXPECT_NE(json.find(item), std::string::npos) << item << "\nin: " << json;
}

} // namespace
