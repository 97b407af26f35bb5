// explain in the browser (queens-explain.html), opened from its file in headless Chromium and
// given each pair through its pickers: for every verdict case, every broken test file, hostile
// bytes and names and the largest boards, the report it shows is byte for byte the page that
// `explain --html` writes for the same files; it makes no request beyond its own file and the
// worker it makes from itself, logs nothing, and reads a 1 GiB answer in pieces.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "failure_cases.h"
#include "placements.h"
#include "program_run.h"
#include "task_limits.h"
#include "verdict_cases.h"

namespace {

struct browser_tools {
	std::string page = BROWSER_PAGE;          // empty where emscripten was not found
	std::string chromium = CHROMIUM_PROGRAM;  // empty where Chromium was not found
	std::string node = NODE_PROGRAM;          // empty where node was not found
	std::string node_modules = NODE_MODULES;  // where puppeteer-core is, or empty
	std::string driver = PAGE_DRIVER;
};

// Why the page cannot be tested here, or "".
std::string missing_tool(const browser_tools &tools)
{
	if (tools.page.empty())
		return "emscripten is needed to build queens-explain.html (Debian: apt-get install emscripten node-acorn)";
	if (tools.chromium.empty())
		return "Chromium is needed to open the page (Debian: apt-get install chromium)";
	if (tools.node.empty() || tools.node_modules.empty())
		return "node and puppeteer-core are needed to drive Chromium (npm install -g puppeteer-core@24)";
	return "";
}

#define SKIP_WITHOUT_BROWSER_TOOLS(tools)                                                                   \
	if (std::string missing = missing_tool(tools); !missing.empty())                                   \
	GTEST_SKIP() << missing

struct pair_case {
	std::string name;
	std::string test_file;
	std::string answer_file;
	std::string test_name = "QUEENS.IN";
	std::string answer_name = "QUEENS.OUT";
};

std::vector<pair_case> every_pair()
{
	std::vector<pair_case> pairs;
	for (const verdict_case &c : verdict_cases())
		pairs.push_back({"verdict case " + c.name, c.test_file, c.answer_file});
	for (const failure_case &c : failure_cases())
		pairs.push_back({std::string("broken test file: ") + c.name, c.test_file, c.answer_file});
	pairs.push_back({"markup in the answer", "1 4", "2 4 <script>alert(1)</script>"});
	pairs.push_back({"stray bytes in the answer", "1 2", "1 \x01\xff\xc3\xa9<"});
	pairs.push_back({"markup in the file names", "1 4", "2 4 1 3", "<i>'\"\xc3\xa9.in", "<b>&amp;.out"});
	pairs.push_back({"two files of one name", "1 4", "2 4 1 3", "task.txt", "task.txt"});
	const std::vector<std::uint32_t> placed = placement_without_attack(MAX_BOARD_ROWS);
	std::vector<std::uint32_t> attacked = placed;
	attacked.back() = attacked.front();
	const std::string largest = "1\n" + std::to_string(MAX_BOARD_ROWS) + "\n";
	pairs.push_back({"the largest board", largest, answer_text(placed)});
	pairs.push_back({"the largest board, an attack in its last row", largest, answer_text(attacked)});
	std::string many_tests = "100000\n", many_answers;
	for (int test = 0; test < 100000; ++test) {
		many_tests += "8\n";
		many_answers += "1 5 8 6 3 7 2 4\n";
	}
	pairs.push_back({"100,000 boards of 8 rows", many_tests, many_answers});
	return pairs;
}

// Where the driver writes what the page showed.
std::filesystem::path shown_folder(const scratch_directory &scratch)
{
	return scratch.work() / "shown";
}

// The driver run on `list`, its lines as drive_page.cjs takes them, into shown_folder().
program_output run_driver(const browser_tools &tools, const scratch_directory &scratch, const std::string &list)
{
	std::filesystem::create_directory(shown_folder(scratch));
	const std::filesystem::path list_file = scratch.put("pairs.txt", list);
	return scratch.run({"timeout", "600", "env", "NODE_PATH=" + tools.node_modules, tools.node, tools.driver,
			    tools.chromium, tools.page, list_file.string(), shown_folder(scratch).string()});
}

// Runs the page on `pairs`, each in scratch/N/, and returns the folder with what it showed.
std::filesystem::path drive_page(const browser_tools &tools, const scratch_directory &scratch,
				 const std::vector<pair_case> &pairs)
{
	std::string list;
	for (std::size_t n = 0; n < pairs.size(); ++n) {
		const std::filesystem::path folder = scratch.work() / std::to_string(n);
		std::filesystem::create_directories(folder / "test");
		std::filesystem::create_directories(folder / "answer");
		// Alike names each go in a folder of their own, as the page puts them.
		const bool alike = pairs[n].test_name == pairs[n].answer_name;
		const std::filesystem::path test = folder / (alike ? "test/" : "") / pairs[n].test_name;
		const std::filesystem::path answer = folder / (alike ? "answer/" : "") / pairs[n].answer_name;
		write_bytes(test, pairs[n].test_file);
		write_bytes(answer, pairs[n].answer_file);
		list += test.string() + "\t" + answer.string() + "\n";
	}
	program_output run = run_driver(tools, scratch, list);
	EXPECT_EQ(run.status, 0) << run.err;
	return shown_folder(scratch);
}

// What explain --html writes for pair `n`, run where the page's worker runs it: in the pair's
// folder, given the names alone, or test/NAME and answer/NAME where they are alike.
std::string native_page(const scratch_directory &scratch, const pair_case &pair, std::size_t n)
{
	const bool alike = pair.test_name == pair.answer_name;
	const std::string folder = (scratch.work() / std::to_string(n)).string();
	program_output run = scratch.run({"env", "-C", folder, EXPLAIN_PROGRAM, "--html",
					  (alike ? "test/" : "") + pair.test_name,
					  (alike ? "answer/" : "") + pair.answer_name});
	EXPECT_EQ(run.status, 0) << pair.name << ": " << run.err;
	return run.out;
}

// The requests the page made: its own file, and the worker it makes of its own scripts.
void expect_no_request_and_no_message(const std::filesystem::path &shown, const browser_tools &tools)
{
	const std::string log = read_bytes(shown / "log.json");
	const std::string own = "\"file://" + std::filesystem::absolute(tools.page).string() + "\"";
	std::string rest = log.substr(log.find("[") + 1, log.find("]") - log.find("[") - 1);
	for (std::size_t at = 0; at < rest.size();) {
		std::size_t end = rest.find(',', at);
		if (end == std::string::npos)
			end = rest.size();
		const std::string request = rest.substr(at, end - at);
		EXPECT_TRUE(request == own || request.rfind("\"blob:null/", 0) == 0) << "request " << request;
		at = end + 1;
	}
	EXPECT_NE(log.find("\"console\":[]"), std::string::npos) << log;
	EXPECT_NE(log.find("\"pageErrors\":[]"), std::string::npos) << log;
}

TEST(explain_in_the_browser, every_pair_gets_explains_own_page_one_after_another)
{
	browser_tools tools;
	SKIP_WITHOUT_BROWSER_TOOLS(tools);
	scratch_directory scratch;
	const std::vector<pair_case> pairs = every_pair();
	const std::filesystem::path shown = drive_page(tools, scratch, pairs);
	for (std::size_t n = 0; n < pairs.size(); ++n) {
		const std::string expected = native_page(scratch, pairs[n], n);
		const std::string found = read_bytes(shown / (std::to_string(n) + ".html"));
		EXPECT_TRUE(found == expected) << pairs[n].name << ": the page showed " << found.size()
					       << " bytes where explain --html wrote " << expected.size();
	}
	expect_no_request_and_no_message(shown, tools);
}

// Files dropped on the page together go where their names say, in any case and either order;
// of a named file and another, the other takes the place left; two named otherwise are not
// guessed.
TEST(explain_in_the_browser, dropped_files_are_told_apart_by_their_names)
{
	browser_tools tools;
	SKIP_WITHOUT_BROWSER_TOOLS(tools);
	scratch_directory scratch;
	const std::string test_file = "2\n4\n8\n", answer_file = "2 4 1 3\n1 4 8 6 3 7 2 4\n";
	const std::filesystem::path test = scratch.put("queens.in", test_file);
	const std::filesystem::path answer = scratch.put("Queens.Out", answer_file);
	const std::filesystem::path other_test = scratch.put("test.txt", test_file);
	const std::filesystem::path other_answer = scratch.put("answer.txt", answer_file);
	const std::string drop_line = "drop\t";
	std::string list = drop_line + answer.string() + "\t" + test.string() + "\n" +
			   drop_line + other_test.string() + "\t" + answer.string() + "\n" +
			   drop_line + other_answer.string() + "\t" + other_test.string() + "\n";
	const std::filesystem::path shown = shown_folder(scratch);
	program_output run = run_driver(tools, scratch, list);
	ASSERT_EQ(run.status, 0) << run.err;
	const std::string first = scratch.run({EXPLAIN_PROGRAM, "--html", "queens.in", "Queens.Out"}).out;
	EXPECT_TRUE(read_bytes(shown / "0.html") == first);
	EXPECT_NE(first.find("<h1 class=\"verdict bad\">WA</h1>"), std::string::npos) << first;
	EXPECT_TRUE(read_bytes(shown / "1.html") == scratch.run({EXPLAIN_PROGRAM, "--html", "test.txt", "Queens.Out"}).out);
	// Nothing is judged: the report of the pair before stays.
	EXPECT_TRUE(read_bytes(shown / "2.html") == read_bytes(shown / "1.html"));
	EXPECT_NE(read_bytes(shown / "2.json").find("\"status\":\"Which is the test file? Name them QUEENS.IN and "
						    "QUEENS.OUT, or drop each on its own box.\""),
		  std::string::npos)
		<< read_bytes(shown / "2.json");
	expect_no_request_and_no_message(shown, tools);
}

TEST(explain_in_the_browser, a_1_gib_answer_is_read_in_pieces_and_said_while_it_reads)
{
	browser_tools tools;
	SKIP_WITHOUT_BROWSER_TOOLS(tools);
	scratch_directory scratch;
	// An accepted answer, then 1 GiB of white space the judgement reads to the end.
	pair_case pair{"a 1 GiB answer", "1\n8\n", ""};
	const std::filesystem::path shown = [&] {
		const std::filesystem::path folder = scratch.work() / "0";
		std::filesystem::create_directories(folder);
		write_bytes(folder / "QUEENS.IN", pair.test_file);
		{
			std::ofstream answer(folder / "QUEENS.OUT", std::ios::binary);
			answer << "1 5 8 6 3 7 2 4\n";
			const std::string mebibyte(1 << 20, ' ');
			for (int piece = 0; piece < 1024; ++piece)
				answer << mebibyte;
		}
		program_output run = run_driver(tools, scratch,
						(folder / "QUEENS.IN").string() + "\t" + (folder / "QUEENS.OUT").string() + "\n");
		EXPECT_EQ(run.status, 0) << run.err;
		return shown_folder(scratch);
	}();
	EXPECT_TRUE(read_bytes(shown / "0.html") == native_page(scratch, pair, 0));
	const std::string said = read_bytes(shown / "0.json");
	// The module's memory stays as it started, 16 MiB: the file never enters it whole.
	EXPECT_NE(said.find("\"memoryBytes\":16777216"), std::string::npos) << said;
	EXPECT_NE(said.find("\"Reading QUEENS.OUT: "), std::string::npos) << said;
	EXPECT_NE(said.find(" MiB of 1024 MiB\xe2\x80\xa6\""), std::string::npos) << said;
	expect_no_request_and_no_message(shown, tools);
}

} // namespace
