// Fuzz target: the attack test on arbitrary 32-bit columns against the plain rule.
//
// Random 32-bit columns hardly ever meet, so most rows take one byte that places the queen
// near column 0, near the wrap at 2^32, or near 2^31, where off-board columns are easy to get
// wrong; a row can also take four raw bytes. An input that starts with 0xFF instead builds a
// board without attack of the size in its next two bytes, moves it by the next four bytes,
// and then changes a few rows as the rest of the bytes say, so large boards get judged too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board.h"
#include "fuzz_support.h"

namespace {

struct byte_source {
	const std::uint8_t *data;
	std::size_t size;
	std::size_t at;

	bool empty() const { return at == size; }
	std::uint32_t take(std::size_t count)
	{
		std::uint32_t value = 0;
		for (std::size_t i = 0; i < count; ++i)
			value = value << 8 | (at < size ? data[at++] : 0u);
		return value;
	}
};

std::uint32_t column_from(byte_source *bytes)
{
	std::uint32_t choice = bytes->take(1);
	std::uint32_t near = choice & 0x3F;
	switch (choice >> 6) {
	case 0: return near;
	case 1: return 0u - near;
	case 2: return 0x80000000u + near - 32;
	default: return bytes->take(4);
	}
}

// Row r in column 2r modulo m has no attack when m leaves 1 or 5 divided by 6, so m is the
// largest such size up to `rows`; the few rows beyond it may attack, as the plain rule settles.
std::vector<std::uint32_t> placement(std::uint32_t rows, std::uint32_t moved_by)
{
	std::uint32_t modulus = rows;
	while (modulus > 1 && modulus % 6 != 1 && modulus % 6 != 5)
		--modulus;
	std::vector<std::uint32_t> columns(rows);
	for (std::uint32_t row = 0; row < rows; ++row)
		columns[row] = moved_by + (row < modulus ? 2 * row % modulus : row);
	return columns;
}

std::vector<std::uint32_t> board_from(byte_source *bytes)
{
	std::vector<std::uint32_t> columns;
	if (bytes->size && bytes->data[0] == 0xFF) {
		bytes->take(1);
		std::uint32_t rows = bytes->take(2) % (MAX_BOARD_ROWS + 1);
		columns = placement(rows, bytes->take(4));
		while (rows && !bytes->empty()) {
			std::uint32_t row = bytes->take(2) % rows;
			columns[row] = columns[0] + column_from(bytes);
		}
		return columns;
	}
	while (!bytes->empty() && columns.size() < MAX_BOARD_ROWS)
		columns.push_back(column_from(bytes));
	return columns;
}

// The signed 32-bit distance of the columns against the distance of the rows; a distance of
// -2^31 is no row distance of any board.
bool plainly_attacked(const std::vector<std::uint32_t> &columns, std::size_t row)
{
	for (std::size_t other = 0; other < columns.size(); ++other) {
		if (other == row)
			continue;
		long long apart = static_cast<std::int32_t>(columns[other] - columns[row]);
		long long rows_apart = static_cast<long long>(other) - static_cast<long long>(row);
		if (apart == 0 || apart == rows_apart || apart == -rows_apart)
			return true;
	}
	return false;
}

// Two queens share a diagonal exactly when their column minus row, or column plus row, agree
// modulo 2^32: for rows fewer than 2^31 apart that is the rule above. Sorting these keys
// judges the largest boards in a blink, where asking every pair would slow the fuzzing down.
bool any_key_repeats(const std::vector<std::uint32_t> &columns, int row_sign)
{
	std::vector<std::uint32_t> keys(columns.size());
	for (std::size_t row = 0; row < columns.size(); ++row)
		keys[row] = columns[row] + static_cast<std::uint32_t>(row_sign * static_cast<long long>(row));
	std::sort(keys.begin(), keys.end());
	return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

bool plainly_any_attack(const std::vector<std::uint32_t> &columns)
{
	bool by_keys = any_key_repeats(columns, 0) || any_key_repeats(columns, 1) ||
		       any_key_repeats(columns, -1);
	if (columns.size() <= 256) {
		bool by_pairs = false;
		for (std::size_t row = 0; row < columns.size() && !by_pairs; ++row)
			by_pairs = plainly_attacked(columns, row);
		fuzz_require(by_pairs == by_keys);
	}
	return by_keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	byte_source bytes{data, size, 0};
	std::vector<std::uint32_t> columns = board_from(&bytes);
	board_size = static_cast<std::uint32_t>(columns.size());
	for (std::size_t row = 0; row < columns.size(); ++row)
		queen_columns[row] = columns[row];
	// Rows beyond the board hold what an earlier test left: here a queen that would attack.
	for (std::size_t row = columns.size(); row < MAX_BOARD_ROWS && row < columns.size() + 8; ++row)
		queen_columns[row] = columns.empty() ? 0 : columns[0];

	fuzz_require(board_has_attack() == plainly_any_attack(columns));
	// Row by row costs a pass over the board each, so only small boards are asked every row.
	std::size_t rows_to_ask = columns.size() <= 64 ? columns.size() : 2;
	for (std::size_t i = 0; i < rows_to_ask; ++i) {
		std::size_t row = rows_to_ask == columns.size() ? i : (i ? columns.size() - 1 : size % columns.size());
		fuzz_require(queen_is_attacked(static_cast<std::uint32_t>(row)) == plainly_attacked(columns, row));
	}
	for (std::size_t row = 0; row < columns.size(); ++row)
		fuzz_require(queen_columns[row] == columns[row]);
	fuzz_require(board_size == columns.size());
	return 0;
}
