// Fuzz target: every attack scan, and the pair a judge is shown, on arbitrary 32-bit columns
// against the plain rule.
//
// Random 32-bit columns hardly ever meet, so most rows take one byte that places the queen
// near column 0, near the wrap at 2^32, near 2^31 or near 2^14, where the lanes scans give
// way to the plain rule and off-board columns are easy to get wrong; a row can also take four
// raw bytes. An input that starts with 0xFF instead builds a board without attack of the size
// in its next two bytes, moves it by the next four bytes, and then changes a few rows as the
// rest of the bytes say, so large boards get judged too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "placements.h"
#include "plain_rule.h"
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
	case 1: return near & 0x20 ? (1u << 14) + near - 48 : 0u - near;
	case 2: return 0x80000000u + near - 32;
	default: return bytes->take(4);
	}
}

std::vector<std::uint32_t> board_from(byte_source *bytes)
{
	std::vector<std::uint32_t> columns;
	if (bytes->size && bytes->data[0] == 0xFF) {
		bytes->take(1);
		std::uint32_t rows = bytes->take(2) % (MAX_BOARD_ROWS + 1);
		columns = placement_without_attack(rows);
		std::uint32_t moved_by = bytes->take(4);
		for (auto &column : columns)
			column += moved_by;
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

// Two queens share a column or a diagonal exactly when their column, column minus row, or
// column plus row agree modulo 2^32: for rows fewer than 2^31 apart that is the rule above.
// Sorting these keys with their rows judges the largest boards in a blink, where asking every
// pair would slow the fuzzing down: every row of a key that several rows share is attacked.
plain_pair pair_by_keys(const std::vector<std::uint32_t> &columns)
{
	const std::uint32_t none = 0xFFFFFFFFu;
	std::vector<std::pair<std::uint32_t, std::uint32_t>> keys[3]; // key, row
	for (int kind = 0; kind < 3; ++kind) {
		for (std::uint32_t row = 0; row < columns.size(); ++row)
			keys[kind].push_back({columns[row] + (kind == 0 ? 0 : kind == 1 ? row : 0u - row), row});
		std::sort(keys[kind].begin(), keys[kind].end());
	}
	// The first row of each shared key is the key's least row, so the least of those is the
	// first attacked row.
	std::uint32_t attacked = none;
	for (const auto &sorted : keys)
		for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
			if (sorted[i].first == sorted[i + 1].first && (i == 0 || sorted[i - 1].first != sorted[i].first))
				attacked = std::min(attacked, sorted[i].second);
	if (attacked == none)
		return {false, 0, 0};
	std::uint32_t attacker = none;
	for (int kind = 0; kind < 3; ++kind) {
		std::uint32_t key = columns[attacked] + (kind == 0 ? 0 : kind == 1 ? attacked : 0u - attacked);
		for (auto at = std::lower_bound(keys[kind].begin(), keys[kind].end(), std::make_pair(key, 0u));
		     at != keys[kind].end() && at->first == key; ++at)
			if (at->second != attacked) {
				attacker = std::min(attacker, at->second);
				break;
			}
	}
	return {true, attacked, attacker};
}

plain_pair expected_pair(const std::vector<std::uint32_t> &columns)
{
	plain_pair by_keys = pair_by_keys(columns);
	if (columns.size() <= 256)
		fuzz_require(plain_first_attacked_pair(columns) == by_keys);
	return by_keys;
}

void require_pair(const plain_pair &expected)
{
	std::uint32_t attacked = 0, attacker = 0;
	int found = first_attacked_pair(&attacked, &attacker);
	fuzz_require(found == expected.found);
	if (found)
		fuzz_require(attacked == expected.attacked && attacker == expected.attacker);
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

	// Under the sanitizers a scan of the largest board takes a good part of a second, so large
	// boards are asked only of the scans with code of their own for them: the plain scan asks
	// every pair and is judged on the largest boards by the tests, the fastest scan runs one of
	// the lanes scans there, and each bytes scan the lanes scan of its width.
	const bool large = columns.size() > 1024;
	const plain_pair expected = expected_pair(columns);
	if (!large)
		fuzz_require(board_has_attack() == expected.found);
	require_pair(expected);
	for (attack_scan scan : every_attack_scan) {
		const bool lanes = scan == attack_scan::lanes_16 || scan == attack_scan::lanes_16_avx2 ||
				   scan == attack_scan::lanes_16_avx512;
		if (!attack_scan_runs(scan) || (large && !lanes))
			continue;
		fuzz_require(board_has_attack_using(scan) == expected.found);
	}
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
