// Writes the statement as one self-contained HTML page (no script, nothing loaded from
// elsewhere) from its TeX, so that the two can never say different things. It takes the few
// pieces of TeX the statement is written in and stops at any other, naming the line:
// \problemname{...} (the page's title and heading), \section*{...}, paragraphs between empty
// lines, and inline math between $ signs with letters, digits, \le, \ge, \ne, \times, |,
// signs and subscripts (_i or _{...}). Under the heading it shows the time and memory limits
// given, and after the text each sample given, its test file and an accepted answer, as the
// files hold them, so the page never says them a second time. The words around them are those
// of the statement's language, English unless --language names another (ru, Russian).
//
//     write_statement_html TEX HTML [--language en|ru] [--limits SECONDS MIB] [--sample INPUT ANSWER]...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "escape.h"
#include "tool_files.h"

namespace {

struct tex_reader {
	tex_reader(const char *name, const std::string &bytes) : file(name), text(bytes) {}

	const char *file;
	const std::string &text;
	std::size_t at = 0;
	int line = 1;
	std::string fault; // empty while the TeX is one this program takes

	bool fail(const std::string &what)
	{
		if (fault.empty())
			fault = std::string(file) + ":" + std::to_string(line) + ": " + what;
		return false;
	}
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Our own text in the page: & < > " as entities (escape.h).
std::string escaped(const std::string &text)
{
	std::string html(MOST_ESCAPED_BYTES * text.size() + 1, '\0');
	html.resize(escape_into(html.data(), html.size(), text_format::html_markup, text.data(), text.size()));
	return html;
}

std::string escaped(char c) { return escaped(std::string(1, c)); }

// The words the page says around the statement's own text, in the statement's language: the
// limits, with the word for seconds after one, after a number that takes the few form (Russian
// 2, 3, 4, 22, ...) and after any other, and each sample's headings.
struct page_words {
	const char *language; // as --language and <html lang> name it
	const char *time_limit, *second, *seconds_few, *seconds, *memory_limit, *mib;
	const char *sample, *input, *output;
	char decimal_point; // as a time of 1.5 seconds is written
};

const page_words languages[] = {
	{"en", "Time limit: ", " second", " seconds", " seconds", "Memory limit: ", " MiB", "Sample ", "Input", "Output", '.'},
	{"ru", "Ограничение времени: ", " секунда", " секунды", " секунд", "Ограничение памяти: ", " мегабайт", "Пример ",
	 "Входные данные", "Выходные данные", ','},
};

// The word for seconds after `seconds` (digits, perhaps with a point): English says "1 second",
// Russian "1 секунда", "2 секунды", "5 секунд", "21 секунда", and a fraction of "секунды".
const char *seconds_word(const page_words &words, const std::string &seconds)
{
	if (seconds.find('.') != std::string::npos)
		return words.seconds_few;
	if (words.decimal_point == '.')
		return seconds == "1" ? words.second : words.seconds;
	const int last = seconds.back() - '0', tens = seconds.size() > 1 ? seconds[seconds.size() - 2] - '0' : 0;
	if (tens == 1)
		return words.seconds;
	return last == 1 ? words.second : last >= 2 && last <= 4 ? words.seconds_few : words.seconds;
}

// The limits under the heading: "2" seconds and "256" MiB as given.
std::string limits_html(const page_words &words, std::string seconds, const std::string &mib)
{
	const char *unit = seconds_word(words, seconds);
	for (char &c : seconds)
		if (c == '.')
			c = words.decimal_point;
	return "<p class=\"limits\">" + std::string(words.time_limit) + escaped(seconds) + unit + "<br>\n" +
	       words.memory_limit + escaped(mib) + words.mib + "</p>\n";
}

// Sample `number`: its input and its answer, each as a block of the file's lines.
std::string sample_html(const page_words &words, int number, const std::string &input, const std::string &answer)
{
	return "<h2>" + std::string(words.sample) + std::to_string(number) + "</h2>\n<h3>" + words.input + "</h3>\n<pre>" +
	       escaped(input) + "</pre>\n<h3>" + words.output + "</h3>\n<pre>" + escaped(answer) + "</pre>\n";
}

// The name of the command at `at` (just after its backslash).
std::string command_at(const std::string &text, std::size_t at)
{
	std::size_t end = at;
	while (end < text.size() && is_letter(text[end]))
		++end;
	return text.substr(at, end - at);
}

std::string math_symbol(const std::string &command)
{
	if (command == "le")
		return "\u2264";
	if (command == "ge")
		return "\u2265";
	if (command == "ne")
		return "\u2260";
	if (command == "times")
		return "\u00d7";
	return "";
}

// One item of math: a letter, a digit, a sign or a symbol; its subscript is read with it.
bool read_math_item(tex_reader &tex, std::string &html);

bool read_subscript(tex_reader &tex, std::string &html)
{
	std::string inner;
	if (tex.at < tex.text.size() && tex.text[tex.at] == '{') {
		++tex.at;
		while (tex.at < tex.text.size() && tex.text[tex.at] != '}')
			if (!read_math_item(tex, inner))
				return false;
		if (tex.at == tex.text.size())
			return tex.fail("a subscript's { is never closed");
		++tex.at;
	} else if (!read_math_item(tex, inner)) {
		return false;
	}
	html += "<sub>" + inner + "</sub>";
	return true;
}

bool read_math_item(tex_reader &tex, std::string &html)
{
	if (tex.at == tex.text.size())
		return tex.fail("the math is never closed with $");
	char c = tex.text[tex.at];
	if (c == '\\') {
		std::string command = command_at(tex.text, tex.at + 1);
		std::string symbol = math_symbol(command);
		if (symbol.empty())
			return tex.fail("a command this page cannot show: \\" + command);
		html += symbol;
		tex.at += 1 + command.size();
	} else if (is_letter(c)) {
		html += std::string("<var>") + c + "</var>";
		++tex.at;
	} else if (c == '-') {
		html += "\u2212";
		++tex.at;
	} else if (c == '_' || c == '^' || c == '{' || c == '}' || c == '$' || c == '\n') {
		return tex.fail(std::string("math this page cannot show: ") + (c == '\n' ? std::string("a line end") : std::string(1, c)));
	} else {
		html += escaped(c);
		++tex.at;
	}
	while (tex.at < tex.text.size() && tex.text[tex.at] == '_') {
		++tex.at;
		if (!read_subscript(tex, html))
			return false;
	}
	return true;
}

// The running text of a paragraph up to `end`, with its math.
bool read_text(tex_reader &tex, std::size_t end, std::string &html)
{
	while (tex.at < end) {
		char c = tex.text[tex.at];
		if (c == '$') {
			++tex.at;
			while (tex.at < end && tex.text[tex.at] != '$')
				if (!read_math_item(tex, html))
					return false;
			if (tex.at >= end)
				return tex.fail("the math is never closed with $");
			++tex.at;
		} else if (c == '\\' || c == '%' || c == '~' || c == '{' || c == '}' || c == '_' || c == '^' || c == '&' || c == '#') {
			std::string what(1, c);
			if (c == '\\')
				what += command_at(tex.text, tex.at + 1);
			return tex.fail("TeX this page cannot show: " + what);
		} else {
			if (c == '\n')
				++tex.line;
			html += escaped(c);
			++tex.at;
		}
	}
	return true;
}

// A paragraph that is one command with one argument, as \problemname{...}: its argument.
bool read_heading(tex_reader &tex, const std::string &command, std::size_t end, std::string &html)
{
	tex.at += command.size();
	std::size_t close = tex.text.find('}', tex.at);
	if (close == std::string::npos || close + 1 != end)
		return tex.fail(command + " must stand alone on its line");
	if (!read_text(tex, close, html))
		return false;
	tex.at = close + 1;
	return true;
}

} // namespace

int main(int argc, char **argv)
{
	const char usage[] =
		"usage: write_statement_html TEX HTML [--language en|ru] [--limits SECONDS MIB] [--sample INPUT ANSWER]...\n";
	if (argc < 3) {
		std::fputs(usage, stderr);
		return 2;
	}
	int given = 3;
	const page_words *words = &languages[0];
	if (given + 1 < argc && !std::strcmp(argv[given], "--language")) {
		words = nullptr;
		for (const page_words &language : languages)
			if (!std::strcmp(argv[given + 1], language.language))
				words = &language;
		if (!words) {
			std::fprintf(stderr, "write_statement_html: argument %d: \"%s\" is not a language this page has words for (en, ru)\n%s",
				     given + 1, argv[given + 1], usage);
			return 2;
		}
		given += 2;
	}
	std::string limits, samples;
	int sample_count = 0;
	for (; given < argc; given += 3) {
		const bool is_limits = !std::strcmp(argv[given], "--limits");
		if ((!is_limits && std::strcmp(argv[given], "--sample")) || given + 2 >= argc) {
			std::fprintf(stderr, "write_statement_html: argument %d: \"%s\" is not --limits or --sample with its two values\n%s",
				     given, argv[given], usage);
			return 2;
		}
		if (is_limits) {
			limits = limits_html(*words, argv[given + 1], argv[given + 2]);
			continue;
		}
		std::string input, answer;
		if (!read_whole_file("write_statement_html", argv[given + 1], input) ||
		    !read_whole_file("write_statement_html", argv[given + 2], answer))
			return 1;
		samples += sample_html(*words, ++sample_count, input, answer);
	}
	std::string text;
	if (!read_whole_file("write_statement_html", argv[1], text))
		return 1;
	tex_reader tex{argv[1], text};
	std::string title, body;
	while (tex.at < text.size() && tex.fault.empty()) {
		if (text[tex.at] == '\n') {
			++tex.at;
			++tex.line;
			continue;
		}
		std::size_t end = text.find("\n\n", tex.at);
		if (end == std::string::npos)
			end = text.size() - (text.back() == '\n' ? 1 : 0);
		std::string html;
		if (text.compare(tex.at, 13, "\\problemname{") == 0) {
			if (!title.empty())
				tex.fail("a second \\problemname");
			else if (read_heading(tex, "\\problemname{", end, html))
				title = html, body += "<h1>" + html + "</h1>\n" + limits;
		} else if (text.compare(tex.at, 10, "\\section*{") == 0) {
			if (read_heading(tex, "\\section*{", end, html))
				body += "<h2>" + html + "</h2>\n";
		} else if (read_text(tex, end, html)) {
			body += "<p>" + html + "</p>\n";
		}
	}
	if (tex.fault.empty() && title.empty())
		tex.fault = std::string(tex.file) + ": no \\problemname";
	if (!tex.fault.empty()) {
		std::fprintf(stderr, "write_statement_html: %s\n", tex.fault.c_str());
		return 1;
	}
	std::string page = "<!DOCTYPE html>\n"
			   "<html lang=\"" + std::string(words->language) + "\">\n"
			   "<head>\n"
			   "<meta charset=\"utf-8\">\n"
			   "<title>" + title + "</title>\n"
			   "<style>\n"
			   "@page { size: A4; margin: 2cm; }\n"
			   "body { font-family: serif; font-size: 12pt; line-height: 1.45; max-width: 40em; margin: 0 auto; }\n"
			   "h1 { font-size: 1.6em; text-align: center; }\n"
			   "h2 { font-size: 1.2em; margin-top: 1.5em; }\n"
			   "h3 { font-size: 1em; margin: 0.8em 0 0.3em; }\n"
			   ".limits { text-align: center; }\n"
			   "pre { font-size: 11pt; background: #f2f2f2; padding: 0.4em 0.6em; margin: 0; white-space: pre-wrap; }\n"
			   "</style>\n"
			   "</head>\n"
			   "<body>\n" + body + samples +
			   "</body>\n"
			   "</html>\n";
	return write_whole_file("write_statement_html", argv[2], page) ? 0 : 1;
}
