// What the fuzz targets share: the failure that ends a run, an in-memory stream, and a plain
// reading of numbers written from the rules alone, to hold the checker's reader against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A disagreement aborts, so that libFuzzer keeps the input and a replay fails its test.
#define fuzz_require(condition)                                                                     \
	do {                                                                                        \
		if (!(condition)) {                                                                 \
			std::fprintf(stderr, "%s:%d: disagreement: %s\n", __FILE__, __LINE__, #condition); \
			std::abort();                                                               \
		}                                                                                   \
	} while (0)

// A read-only stream over `bytes`, which must outlive it; an empty span is an empty stream.
inline std::FILE *stream_over(std::string_view bytes)
{
	std::FILE *stream = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "r");
	fuzz_require(stream != nullptr);
	return stream;
}

// One item as the rules describe it: white space skipped, then at most one sign and one or
// more decimal digits. The value is kept exactly, as its digits without leading zeros.
struct plain_item {
	enum kind_of { number, other, end } kind;
	std::uint64_t offset;     // the first byte after the white space
	bool negative;
	std::string digits;       // significant digits; empty for zero
	std::uint32_t magnitude;  // value x 10 + digit, digit by digit, in 32-bit arithmetic
	std::uint32_t wrapped;    // the magnitude, negated modulo 2^32 after a minus sign
};

// Reads `bytes` item by item, as a cursor. A failed read after a sign leaves the sign read.
class plain_numbers {
public:
	explicit plain_numbers(std::string_view bytes) : bytes_(bytes) {}

	plain_item next()
	{
		plain_item item{plain_item::end, 0, false, "", 0, 0};
		while (at_ < bytes_.size() && is_space(bytes_[at_]))
			++at_;
		item.offset = at_;
		if (at_ == bytes_.size())
			return item;
		item.kind = plain_item::other;
		std::size_t digit = at_;
		if (bytes_[digit] == '+' || bytes_[digit] == '-') {
			item.negative = bytes_[digit] == '-';
			++digit;
		}
		if (digit == bytes_.size() || !is_digit(bytes_[digit])) {
			at_ = digit;
			return item;
		}
		item.kind = plain_item::number;
		std::uint32_t magnitude = 0;
		for (; digit < bytes_.size() && is_digit(bytes_[digit]); ++digit) {
			magnitude = magnitude * 10u + static_cast<std::uint32_t>(bytes_[digit] - '0');
			if (!item.digits.empty() || bytes_[digit] != '0')
				item.digits += bytes_[digit];
		}
		at_ = digit;
		item.magnitude = magnitude;
		item.wrapped = item.negative ? 0u - magnitude : magnitude;
		return item;
	}

private:
	static bool is_space(char byte)
	{
		return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
		       byte == '\r';
	}
	static bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

	std::string_view bytes_;
	std::size_t at_ = 0;
};

// The digits' value, compared as decimal text: 1 above `bound`, 0 equal, -1 below.
inline int compare_magnitude(const std::string &digits, std::uint32_t bound)
{
	std::string bound_digits = bound ? std::to_string(bound) : "";
	if (digits.size() != bound_digits.size())
		return digits.size() < bound_digits.size() ? -1 : 1;
	int order = digits.compare(bound_digits);
	return order < 0 ? -1 : order > 0;
}

// Whether the number, exactly as written, lies in [low, high]; "-0" is 0.
inline bool plain_is_within(const plain_item &item, std::uint32_t low, std::uint32_t high)
{
	if (item.negative && !item.digits.empty())
		return false;
	return compare_magnitude(item.digits, low) >= 0 && compare_magnitude(item.digits, high) <= 0;
}

// Whether the number, exactly as written, lies below `low`; "-0" is 0.
inline bool plain_is_below(const plain_item &item, std::uint32_t low)
{
	return (item.negative && !item.digits.empty()) || compare_magnitude(item.digits, low) < 0;
}

// The magnitude above 4,294,967,295?
inline bool plain_too_large(const plain_item &item)
{
	return compare_magnitude(item.digits, 0xFFFFFFFFu) > 0;
}
