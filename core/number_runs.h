// Runs of numbers read into a table, as the judging run reads a test's columns, and the fast path
// that reads a small board's whole answer in one step: only the reader and the judging run
// include this.
#pragma once

#include <cstdint>

#include "number_reader.h"
#include "reader_sse2.h"

// How a run of numbers is stored and checked: each value is stored less `lowered_by`, modulo
// 2^32, and the first number that is not in [low, high], taken as written, is noted.
struct run_rule {
	std::uint32_t lowered_by;
	std::uint32_t low;
	std::uint32_t high;
};

// A run of numbers read into a table, and where it left the range it was read against.
struct number_run {
	std::uint32_t count;          // how many numbers were read
	number_item stop;             // when fewer than wanted: what stood where the next one belonged
	std::uint32_t outside_index;  // the first number not in the range, as written, or `count`
	std::uint64_t outside_offset; // where that number starts
	int outside_below;            // that number lies below the range, as written (number_is_below())
};

// read_numbers() for every case: numbers of any form, anywhere in the buffer.
number_run read_numbers_in_full(number_reader *reader, std::uint32_t *values, std::uint32_t wanted, run_rule rule);

#ifdef READER_SSE2
// 0xFF in each byte where `bytes` holds white space, 0 in the others.
inline __m128i number_space_bytes(__m128i bytes)
{
	__m128i control = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
	return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
			    _mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control));
}

// The columns of small boards: single digits, each after one byte of white space, up to 8 of
// them from the 16 bytes at `at`; the byte after those must be data, not the sentinel. Stores each
// value as the rule says and returns how many it read, the lesser of `wanted` and 8; returns 0,
// storing nothing, when the bytes have another shape (the byte after the last digit must not be
// a digit) or a digit lies outside the rule's range, so the caller reads them one by one.
inline std::uint32_t read_single_digits(const unsigned char *at, std::uint32_t wanted, std::uint32_t *values,
					run_rule rule)
{
	// number_is_within() of a single digit: it lies from `low` to the lesser of `high` and 9.
	const std::uint32_t low = rule.low;
	if (low > 9 || rule.high < low)
		return 0;
	const std::uint32_t highest = rule.high < 9 ? rule.high : 9;
	const std::uint32_t taken = wanted < 8 ? wanted : 8;
	const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
	// A digit from low to highest is one unsigned comparison of its distance from low.
	const __m128i above_low = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('0' + low)));
	const __m128i in_range = _mm_cmpeq_epi8(
		_mm_min_epu8(above_low, _mm_set1_epi8(static_cast<char>(highest - low))), above_low);
	const unsigned shape = (static_cast<unsigned>(_mm_movemask_epi8(number_space_bytes(bytes))) & 0x5555u) |
			       (static_cast<unsigned>(_mm_movemask_epi8(in_range)) & 0xAAAAu);
	const unsigned pairs = (1u << (2 * taken)) - 1;
	if ((shape & pairs) != pairs || is_decimal_digit(at[2 * taken]))
		return 0;
	// Lane i of 16 bits holds the digit of byte 2i + 1 in its upper half.
	const __m128i digits = _mm_srli_epi16(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), 8);
	const __m128i lowered = _mm_set1_epi32(static_cast<int>(rule.lowered_by));
	const __m128i first = _mm_sub_epi32(_mm_unpacklo_epi16(digits, _mm_setzero_si128()), lowered);
	const __m128i second = _mm_sub_epi32(_mm_unpackhi_epi16(digits, _mm_setzero_si128()), lowered);
	if (taken == 8) {
		// Two wide stores, which the attack test of an 8-row board loads back as they are.
		_mm_storeu_si128(reinterpret_cast<__m128i *>(values), first);
		_mm_storeu_si128(reinterpret_cast<__m128i *>(values + 4), second);
		return 8;
	}
	std::uint32_t wide[8];
	_mm_storeu_si128(reinterpret_cast<__m128i *>(wide), first);
	_mm_storeu_si128(reinterpret_cast<__m128i *>(wide + 4), second);
	for (std::uint32_t number = 0; number < taken; ++number)
		values[number] = wide[number];
	return taken;
}
#endif

// Reads up to `wanted` numbers as that many read_number() calls would, storing the wrapped
// value of each as `rule` says in `values`, and stops at the first read that finds no number.
// The run notes the first number outside the rule's range (number_is_within()).
inline number_run read_numbers(number_reader *reader, std::uint32_t *values, std::uint32_t wanted, run_rule rule)
{
#ifdef READER_SSE2
	// A small board's whole answer in one step, inlined into the judging run: only the loop
	// in full has to keep counts and a place to stop.
	if (wanted - 1 < 8 && reader->end - reader->next > 16 &&
	    read_single_digits(reader->next, wanted, values, rule)) {
		reader->next += 2 * wanted;
		return {wanted, plain_number(0, 0), wanted, 0, 0};
	}
#endif
	return read_numbers_in_full(reader, values, wanted, rule);
}
