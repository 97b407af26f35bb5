// Sets the creation and modification dates of a PDF, in place, to 1980-01-01 00:00:00, the
// date the zips carry, so that a statement printed twice is the same bytes. Only the 14 digits
// of each "/CreationDate (D:" and "/ModDate (D:" are overwritten: every byte keeps its offset,
// and the PDF's table of offsets stays right.
//
//     fix_pdf_dates PDF
#include <cstdio>
#include <string>

#include "tool_files.h"

namespace {

// Overwrites the date after each `key`; false when one is not 14 digits.
bool set_dates(std::string &pdf, const std::string &key)
{
	static const std::string fixed = "19800101000000";
	for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
		std::size_t digits = at + key.size();
		if (digits + fixed.size() > pdf.size())
			return false;
		for (std::size_t place = 0; place < fixed.size(); ++place)
			if (pdf[digits + place] < '0' || pdf[digits + place] > '9')
				return false;
		pdf.replace(digits, fixed.size(), fixed);
	}
	return true;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: fix_pdf_dates PDF\n");
		return 2;
	}
	std::string pdf;
	if (!read_whole_file("fix_pdf_dates", argv[1], pdf))
		return 1;
	if (pdf.compare(0, 5, "%PDF-") != 0) {
		std::fprintf(stderr, "fix_pdf_dates: %s: not a PDF: it does not start with %%PDF-\n", argv[1]);
		return 1;
	}
	for (const char *key : {"/CreationDate (D:", "/ModDate (D:"}) {
		if (!set_dates(pdf, key)) {
			std::fprintf(stderr, "fix_pdf_dates: %s: a date after %s is not 14 digits\n", argv[1], key);
			return 1;
		}
	}
	return write_whole_file("fix_pdf_dates", argv[1], pdf) ? 0 : 1;
}
