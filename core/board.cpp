// The board storage, the plain attack rule, and the scan by row distance that judges a whole
// board in 16-bit lanes.
#include "board.h"

#include <algorithm>
#include <cstddef>

// The lanes scan is built once more for AVX2 and once for AVX-512BW, each chosen when the
// processor has it. GCC for Windows cannot align its stack frames beyond 16 bytes, yet it spills
// 32- and 64-byte vectors with aligned moves, which fault there. The Windows build assembles
// every aligned move as an unaligned one (cmake/mingw-w64-x86_64.cmake), and the scans keep
// their vectors in registers, which the build of the one-file sources checks, for the contest
// systems' compilers that are given no such flag. Other compilers build the portable scan only.
#if defined(__GNUC__) && defined(__x86_64__)
#define BOARD_X86_VECTORS 1
#include <immintrin.h>
#endif

// The scan must be compiled inside the function that enables AVX2, so it is always inlined.
#if defined(_MSC_VER) && !defined(__clang__)
#define BOARD_INLINE __forceinline
#else
#define BOARD_INLINE inline __attribute__((always_inline))
#endif

// The scan's plain loops become vectors only at -O3 with GCC. This file asks for it itself, so
// that the contest systems that compile the one-file sources at -O2 get the same scan; the
// request ends with the file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("O3")
#endif

std::uint32_t board_size;
std::uint32_t queen_columns[MAX_BOARD_ROWS];

// Column differences are taken modulo 2^32 and compared with the row distance both ways, so
// columns 2^31 apart never count as a diagonal: no board has that many rows.
static_assert(MAX_BOARD_ROWS <= 1u << 31, "a row distance never reaches 2^31");
int queens_attack(std::uint32_t row_a, std::uint32_t row_b)
{
	std::uint32_t column_distance = queen_columns[row_a] - queen_columns[row_b];
	return column_distance == 0 || column_distance == row_a - row_b ||
	       column_distance == row_b - row_a;
}

int queen_is_attacked(std::uint32_t row)
{
	for (std::uint32_t other = 0; other < board_size; ++other)
		if (other != row && queens_attack(other, row))
			return 1;
	return 0;
}

// Every pair once, by the earlier row and then the later.
static int plain_has_attack()
{
	for (std::uint32_t row = 0; row < board_size; ++row)
		for (std::uint32_t later = row + 1; later < board_size; ++later)
			if (queens_attack(row, later))
				return 1;
	return 0;
}

// The lanes scan takes boards whose columns all lie below 2^14, as every column of a board
// the checker judges does. Their differences fit 16-bit lanes without wrapping around, and
// rows j and j + k attack exactly when the size u of their column difference is 0 or k.
constexpr std::uint32_t LANE_COLUMNS = 1u << 14;
static_assert(MAX_BOARD_ROWS <= LANE_COLUMNS, "every column of the largest board fits the lanes");
// Pairs a step: 16 lanes of 16 bits fill a 256-bit vector (AVX2, or two steps of SSE2), 32 a
// 512-bit one (AVX-512).
constexpr std::uint32_t BLOCK_256 = 16, BLOCK_512 = 32;
// Distances looked at in one pass over the rows: each row's column is loaded once for all of
// them. Clang turns the pass into vectors only when it has one distance, so it gets one.
#ifdef __clang__
constexpr std::uint32_t DISTANCES = 1;
#else
constexpr std::uint32_t DISTANCES = 4;
#endif

// The board's columns, then rows that attack nothing, so that a pass may run on to the end of
// its last block: row n + i holds -2^14 + 2i, which differs from every column by more than
// 16,000 and from another such row by twice the rows between them.
constexpr std::uint32_t PADDING = BLOCK_512 + DISTANCES;
alignas(64) static std::int16_t lane_columns[MAX_BOARD_ROWS + PADDING];

// Copies the board into the lanes; 0 when some column does not fit them.
static BOARD_INLINE int fill_lanes(std::uint32_t size)
{
	std::uint32_t every_column = 0;
	for (std::uint32_t row = 0; row < size; ++row) {
		every_column |= queen_columns[row];
		lane_columns[row] = static_cast<std::int16_t>(queen_columns[row]);
	}
	for (std::uint32_t row = 0; row < PADDING; ++row)
		lane_columns[size + row] = static_cast<std::int16_t>(2 * row - LANE_COLUMNS);
	return every_column < LANE_COLUMNS;
}

// 0 exactly when two rows `distance` apart whose columns are `difference` apart attack: the
// smaller of the difference's size u and u ^ distance.
static BOARD_INLINE std::int16_t pair_miss(std::int16_t difference, std::uint32_t distance)
{
	std::int16_t size = static_cast<std::int16_t>(difference < 0 ? -difference : difference);
	return std::min(size, static_cast<std::int16_t>(size ^ static_cast<std::int16_t>(distance)));
}

// 1 when rows j and j + distance + i attack for some j below `to` and some i below
// DISTANCES. The least miss of every pair is kept: a plain loop that the compiler turns into
// vectors; ORing the two comparisons instead made the scan slower.
static BOARD_INLINE int attack_between(std::uint32_t distance, std::uint32_t to)
{
	const std::int16_t *row = lane_columns, *later = lane_columns + distance;
	std::int16_t least = 1;
	for (std::size_t j = 0; j < to; ++j) {
		std::int16_t miss = pair_miss(static_cast<std::int16_t>(later[j] - row[j]), distance);
		for (std::size_t i = 1; i < DISTANCES; ++i)
			miss = std::min(miss, pair_miss(static_cast<std::int16_t>(later[j + i] - row[j]),
							static_cast<std::uint32_t>(distance + i)));
		least = std::min(least, miss);
	}
	return least == 0;
}

template <std::uint32_t block>
static BOARD_INLINE int lanes_have_attack(std::uint32_t size)
{
	// Each pass runs on to the end of its last block, into the rows that attack nothing, and
	// its greater distances into them too.
	for (std::uint32_t distance = 1; distance < size; distance += DISTANCES)
		if (attack_between(distance, (size - distance + block - 1) / block * block))
			return 1;
	return 0;
}

// Whether the board has an attack, by the lanes where every column fits them and by the plain
// rule where one does not.
template <std::uint32_t block>
static BOARD_INLINE int lanes_scan()
{
	return fill_lanes(board_size) ? lanes_have_attack<block>(board_size) : plain_has_attack();
}

static int scan_lanes_16()
{
	return lanes_scan<BLOCK_256>();
}

#ifdef BOARD_X86_VECTORS
__attribute__((target("avx2"))) static int scan_lanes_16_avx2()
{
	return lanes_scan<BLOCK_256>();
}

// GCC's vectors stay 256 bits wide with AVX-512 unless asked for more; clang takes a function's
// widest width from its own attribute.
#ifdef __clang__
#define BOARD_AVX512 __attribute__((target("avx512bw"), min_vector_width(512)))
#else
#define BOARD_AVX512 __attribute__((target("avx512bw,prefer-vector-width=512")))
#endif

BOARD_AVX512 static int scan_lanes_16_avx512()
{
	return lanes_scan<BLOCK_512>();
}

// Byte k of each group of 8 takes byte (k + distance) % 8 of the group, for distances 1 to 4:
// the controls of one byte shuffle each.
struct byte_rotations {
	unsigned char control[4][16];
};

static constexpr byte_rotations make_byte_rotations()
{
	byte_rotations rotations{};
	for (int distance = 1; distance <= 4; ++distance)
		for (int byte = 0; byte < 16; ++byte)
			rotations.control[distance - 1][byte] = static_cast<unsigned char>(
				(byte & 8) + (((byte & 7) + distance) & 7));
	return rotations;
}

alignas(16) static constexpr byte_rotations group_rotations = make_byte_rotations();

// A board of up to 8 rows whose columns all lie below 64, the common small test, fits in two
// registers as bytes: columns in bytes 0 to 7 and column - row + 8 in bytes 8 to 15 of one,
// column + row in bytes 0 to 7 of the other, each equal in two rows exactly when the rows
// attack. Rotating each group of 8 by 1 to 4 meets every pair of rows. Rows beyond the board
// get columns from 128 up, whose bytes differ from every other byte of their group, so they
// meet nothing. 128-bit steps, because processors that split 256-bit ones in two run them
// slower here. Returns -1 for other boards.
__attribute__((target("avx2"))) static int scan_bytes()
{
	const std::uint32_t size = board_size;
	if (size > 8)
		return -1;
	// Two wide loads, as an 8-row board's columns are stored by the reader.
	__m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(queen_columns));
	__m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(queen_columns + 4));
	if (size == 8) { // no rows beyond the board: only the range is tested
		if (!_mm_testz_si128(_mm_or_si128(low, high), _mm_set1_epi32(~63)))
			return -1;
	} else {
		// Only the board's rows count; the others take columns that meet nothing.
		const __m128i rows = _mm_set1_epi32(static_cast<int>(size));
		const __m128i low_on_board = _mm_cmpgt_epi32(rows, _mm_setr_epi32(0, 1, 2, 3));
		const __m128i high_on_board = _mm_cmpgt_epi32(rows, _mm_setr_epi32(4, 5, 6, 7));
		if (!_mm_testz_si128(_mm_or_si128(_mm_and_si128(low, low_on_board), _mm_and_si128(high, high_on_board)),
				     _mm_set1_epi32(~63)))
			return -1;
		low = _mm_blendv_epi8(_mm_setr_epi32(128, 130, 132, 134), low, low_on_board);
		high = _mm_blendv_epi8(_mm_setr_epi32(136, 138, 140, 142), high, high_on_board);
	}
	const __m128i column = _mm_packus_epi32(low, high);
	const __m128i falling = _mm_add_epi16(column, _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1));
	const __m128i rising = _mm_add_epi16(column, _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
	// The second group of the second register holds 8 different bytes.
	const __m128i first = _mm_packus_epi16(column, falling);
	const __m128i second = _mm_packus_epi16(rising, _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
	__m128i hit = _mm_setzero_si128();
	for (int distance = 0; distance < 4; ++distance) {
		const __m128i control = _mm_load_si128(
			reinterpret_cast<const __m128i *>(group_rotations.control[distance]));
		hit = _mm_or_si128(hit, _mm_cmpeq_epi8(first, _mm_shuffle_epi8(first, control)));
		hit = _mm_or_si128(hit, _mm_cmpeq_epi8(second, _mm_shuffle_epi8(second, control)));
	}
	return !_mm_testz_si128(hit, hit);
}

// The bytes where the board fits them, else the AVX2 lanes or the AVX-512 ones.
__attribute__((target("avx2"))) static int scan_bytes_avx2()
{
	int small = scan_bytes();
	return small >= 0 ? small : scan_lanes_16_avx2();
}

BOARD_AVX512 static int scan_bytes_avx512()
{
	int small = scan_bytes();
	return small >= 0 ? small : scan_lanes_16_avx512();
}
#endif

int attack_scan_runs(attack_scan scan)
{
	switch (scan) {
	case attack_scan::plain:
	case attack_scan::lanes_16:
		return 1;
	case attack_scan::lanes_16_avx2:
	case attack_scan::bytes_avx2:
#ifdef BOARD_X86_VECTORS
		return __builtin_cpu_supports("avx2") != 0;
#else
		return 0;
#endif
	case attack_scan::lanes_16_avx512:
	case attack_scan::bytes_avx512:
#ifdef BOARD_X86_VECTORS
		return __builtin_cpu_supports("avx512bw") != 0;
#else
		return 0;
#endif
	}
	return 0;
}

// The scan of each attack_scan; one this build does not have is plain.
typedef int scan_function();
#ifdef BOARD_X86_VECTORS
static scan_function *const scans[] = {plain_has_attack,  scan_lanes_16,        scan_lanes_16_avx2,
				       scan_bytes_avx2,   scan_lanes_16_avx512, scan_bytes_avx512};
#else
static scan_function *const scans[] = {plain_has_attack, scan_lanes_16,    plain_has_attack,
				       plain_has_attack, plain_has_attack, plain_has_attack};
#endif
static_assert(sizeof scans / sizeof scans[0] == sizeof every_attack_scan / sizeof every_attack_scan[0]);

// The processor does not change during a run: asked once, on the first board.
static scan_function choose_scan;
static scan_function *fastest_scan = choose_scan;

attack_scan fastest_attack_scan()
{
	if (attack_scan_runs(attack_scan::bytes_avx512))
		return attack_scan::bytes_avx512;
	if (attack_scan_runs(attack_scan::bytes_avx2))
		return attack_scan::bytes_avx2;
	return attack_scan::lanes_16;
}

static int choose_scan()
{
	fastest_scan = scans[static_cast<int>(fastest_attack_scan())];
	return fastest_scan();
}

int board_has_attack_using(attack_scan scan)
{
	return scans[static_cast<int>(attack_scan_runs(scan) ? scan : attack_scan::plain)]();
}

int board_has_attack()
{
	return fastest_scan();
}

// The queens each column and each diagonal of the board hold. A row is attacked exactly when
// its column or one of its diagonals holds another queen, so counting them finds the first
// attacked row in two passes over the board, where a pairwise scan must look at every pair
// before that row, as long as the checker's whole run when it lies late.
// The checker's own test, board_has_attack(), keeps to the pairwise scan.
static std::uint16_t column_queens[MAX_BOARD_ROWS];
static std::uint16_t falling_queens[2 * MAX_BOARD_ROWS]; // column - row + size - 1
static std::uint16_t rising_queens[2 * MAX_BOARD_ROWS];  // column + row
static_assert(MAX_BOARD_ROWS <= 0xFFFF, "a count of the queens of a line fits 16 bits");

static std::uint32_t first_attacked_row()
{
	const std::uint32_t size = board_size;
	for (std::uint32_t row = 0; row < size; ++row)
		if (queen_columns[row] >= size) {
			// Off the board the diagonals have no count: the plain rule, row by row.
			std::uint32_t attacked = 0;
			while (attacked < size && !queen_is_attacked(attacked))
				++attacked;
			return attacked;
		}
	std::fill(column_queens, column_queens + size, 0);
	std::fill(falling_queens, falling_queens + 2 * size, 0);
	std::fill(rising_queens, rising_queens + 2 * size, 0);
	for (std::uint32_t row = 0; row < size; ++row) {
		const std::uint32_t column = queen_columns[row];
		++column_queens[column];
		++falling_queens[column + size - 1 - row];
		++rising_queens[column + row];
	}
	for (std::uint32_t row = 0; row < size; ++row) {
		const std::uint32_t column = queen_columns[row];
		if (column_queens[column] > 1 || falling_queens[column + size - 1 - row] > 1 ||
		    rising_queens[column + row] > 1)
			return row;
	}
	return size;
}

// No row before the first attacked one attacks it, or that row would be attacked first.
int first_attacked_pair(std::uint32_t *attacked, std::uint32_t *attacker)
{
	const std::uint32_t row = first_attacked_row();
	if (row == board_size)
		return 0;
	std::uint32_t later = row + 1;
	while (!queens_attack(later, row))
		++later;
	*attacked = row;
	*attacker = later;
	return 1;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif
