// The board storage, the plain attack test of one queen, and the vector scans that test the
// whole board.
#include "board.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define BOARD_SSE2_LANES 1
#elif defined(__GNUC__)
#define BOARD_GENERIC_LANES 1
#endif

// GCC for Windows does not align the stack for 32-byte spills, so AVX2 code it builds can
// fault; there the 4-lane scan is the fastest.
#if defined(__GNUC__) && defined(__x86_64__) && !(defined(_WIN32) && !defined(__clang__))
#include <immintrin.h>
#define BOARD_AVX2_LANES 1
#endif

// The scan must be compiled inside the function that enables AVX2, so it is always inlined.
#if defined(_MSC_VER) && !defined(__clang__)
#define BOARD_INLINE __forceinline
#else
#define BOARD_INLINE inline __attribute__((always_inline))
#endif

std::uint32_t board_size;
std::uint32_t queen_columns[MAX_BOARD_ROWS];

// Column differences are taken modulo 2^32 and compared with the row distance both ways, so
// columns 2^31 apart never count as a diagonal: no board has that many rows.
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

// Each kind of lanes gives the same few operations on `width` 32-bit lanes at once; a true
// comparison sets every bit of its lane. load_each() loads lane by lane: a board that was
// just written is still in narrower stores, which cannot pass their data to one wide load.
struct single_lane {
	typedef std::uint32_t vector;
	static constexpr std::uint32_t width = 1;
	static BOARD_INLINE vector load(const std::uint32_t *from) { return *from; }
	static BOARD_INLINE vector load_each(const std::uint32_t *from) { return *from; }
	static BOARD_INLINE vector splat(std::uint32_t value) { return value; }
	static BOARD_INLINE vector lane_numbers() { return 0; }
	static BOARD_INLINE vector add(vector a, vector b) { return a + b; }
	static BOARD_INLINE vector subtract(vector a, vector b) { return a - b; }
	static BOARD_INLINE vector equal(vector a, vector b) { return 0u - (a == b); }
	template <std::uint32_t distance>
	static BOARD_INLINE vector rotate(vector a) { return a; }
	static BOARD_INLINE vector either(vector a, vector b) { return a | b; }
	static BOARD_INLINE vector both(vector a, vector b) { return a & b; }
	static BOARD_INLINE int any(vector a) { return a != 0; }
};

#ifdef BOARD_SSE2_LANES
struct sse2_lanes {
	typedef __m128i vector;
	static constexpr std::uint32_t width = 4;
	static BOARD_INLINE vector load(const std::uint32_t *from)
	{
		return _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
	}
	static BOARD_INLINE vector load_each(const std::uint32_t *from)
	{
		return _mm_setr_epi32(static_cast<int>(from[0]), static_cast<int>(from[1]),
				      static_cast<int>(from[2]), static_cast<int>(from[3]));
	}
	static BOARD_INLINE vector splat(std::uint32_t value)
	{
		return _mm_set1_epi32(static_cast<int>(value));
	}
	static BOARD_INLINE vector lane_numbers() { return _mm_setr_epi32(0, 1, 2, 3); }
	static BOARD_INLINE vector add(vector a, vector b) { return _mm_add_epi32(a, b); }
	static BOARD_INLINE vector subtract(vector a, vector b) { return _mm_sub_epi32(a, b); }
	static BOARD_INLINE vector equal(vector a, vector b) { return _mm_cmpeq_epi32(a, b); }
	// Lane i takes lane i + distance, turning round at the end.
	template <std::uint32_t distance>
	static BOARD_INLINE vector rotate(vector a)
	{
		return _mm_shuffle_epi32(a, _MM_SHUFFLE((distance + 3) % 4, (distance + 2) % 4,
							(distance + 1) % 4, distance % 4));
	}
	static BOARD_INLINE vector either(vector a, vector b) { return _mm_or_si128(a, b); }
	static BOARD_INLINE vector both(vector a, vector b) { return _mm_and_si128(a, b); }
	static BOARD_INLINE int any(vector a) { return _mm_movemask_epi8(a) != 0; }
};
#endif

// GCC notes that 32-byte vectors pass differently without AVX; the lanes and the scan are
// always inlined into code built for AVX2, so no vector crosses a function boundary. GCC
// reports it at the end of the file, so the note stays off to the end.
#ifdef __GNUC__
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#if defined(BOARD_AVX2_LANES) || defined(BOARD_GENERIC_LANES)
typedef std::uint32_t eight_lanes __attribute__((vector_size(32)));
typedef std::uint32_t four_lanes __attribute__((vector_size(16)));

// The compiler's own vectors, which become AVX2 code inside a function built for AVX2 and the
// processor's vectors elsewhere.
template <class lanes_vector>
struct compiler_lanes {
	typedef lanes_vector vector;
	static constexpr std::uint32_t width = sizeof(vector) / sizeof(std::uint32_t);
	static BOARD_INLINE vector load(const std::uint32_t *from)
	{
		vector loaded;
		std::memcpy(&loaded, from, sizeof loaded);
		return loaded;
	}
	static BOARD_INLINE vector load_each(const std::uint32_t *from)
	{
		vector loaded;
		for (std::uint32_t lane = 0; lane < width; ++lane) {
			std::uint32_t column = from[lane];
			// Keeps the compiler from merging the loads back into one.
			__asm__("" : "+r"(column));
			loaded[lane] = column;
		}
		return loaded;
	}
	// A shuffle of lane 0 is one broadcast; filling the lanes one by one is not.
	static BOARD_INLINE vector splat(std::uint32_t value)
	{
		vector first{};
		first[0] = value;
		if constexpr (width == 8)
			return __builtin_shufflevector(first, first, 0, 0, 0, 0, 0, 0, 0, 0);
		else
			return __builtin_shufflevector(first, first, 0, 0, 0, 0);
	}
	static BOARD_INLINE vector lane_numbers()
	{
		vector numbers{};
		for (std::uint32_t lane = 0; lane < width; ++lane)
			numbers[lane] = lane;
		return numbers;
	}
	static BOARD_INLINE vector add(const vector &a, const vector &b) { return a + b; }
	static BOARD_INLINE vector subtract(const vector &a, const vector &b) { return a - b; }
	static BOARD_INLINE vector equal(const vector &a, const vector &b) { return (vector)(a == b); }
	template <std::uint32_t distance>
	static BOARD_INLINE vector rotate(const vector &a)
	{
		if constexpr (width == 8)
			return __builtin_shufflevector(a, a, distance % 8, (distance + 1) % 8,
						       (distance + 2) % 8, (distance + 3) % 8,
						       (distance + 4) % 8, (distance + 5) % 8,
						       (distance + 6) % 8, (distance + 7) % 8);
		else
			return __builtin_shufflevector(a, a, distance % 4, (distance + 1) % 4,
						       (distance + 2) % 4, (distance + 3) % 4);
	}
	static BOARD_INLINE vector either(const vector &a, const vector &b) { return a | b; }
	static BOARD_INLINE vector both(const vector &a, const vector &b) { return a & b; }
	static BOARD_INLINE int any(const vector &a)
	{
		std::uint64_t halves[width / 2];
		std::memcpy(halves, &a, sizeof halves);
		std::uint64_t folded = 0;
		for (std::uint32_t half = 0; half < width / 2; ++half)
			folded |= halves[half];
		return folded != 0;
	}
};
#endif

constexpr std::uint32_t MAX_LANES = 8;
// Loaded from MAX_LANES - n on, the first n lanes are set: the rows of a block on the board.
static const std::uint32_t lanes_on_board[2 * MAX_LANES] = {
	~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Lane i meets lane i + distance of the same block, then the next distance follows, up to
// half the width: with the turn at the end that is every pair of lanes. Each rotation starts
// from the block itself, so none waits for another.
template <class lanes, std::uint32_t distance>
static BOARD_INLINE typename lanes::vector meet_lanes(const typename lanes::vector &c,
						      const typename lanes::vector &f,
						      const typename lanes::vector &r,
						      const typename lanes::vector &on_board)
{
	if constexpr (distance > lanes::width / 2) {
		return lanes::splat(0);
	} else {
		typename lanes::vector hit = lanes::either(
			lanes::equal(c, lanes::template rotate<distance>(c)),
			lanes::either(lanes::equal(f, lanes::template rotate<distance>(f)),
				      lanes::equal(r, lanes::template rotate<distance>(r))));
		hit = lanes::both(hit, lanes::both(on_board, lanes::template rotate<distance>(on_board)));
		return lanes::either(hit, meet_lanes<lanes, distance + 1>(c, f, r, on_board));
	}
}

// The pairs within a block of `block_rows` rows whose columns are `c`; lanes beyond the board
// do not count.
template <class lanes>
static BOARD_INLINE typename lanes::vector within_block(const typename lanes::vector &c,
							std::uint32_t block_rows)
{
	typedef typename lanes::vector vector;
	vector lane = lanes::lane_numbers();
	vector on_board = lanes::load(lanes_on_board + MAX_LANES - block_rows);
	return meet_lanes<lanes, 1>(c, lanes::subtract(c, lane), lanes::add(c, lane), on_board);
}

// 1 when two rows of the block of `block_rows` rows from `block` attack each other. The table
// is in reach of a whole vector's load only while the block fits in it.
template <class lanes>
static BOARD_INLINE int attack_within_block(const std::uint32_t *columns, std::uint32_t block,
					    std::uint32_t block_rows)
{
	typename lanes::vector c;
	if (block + lanes::width <= MAX_BOARD_ROWS) {
		c = lanes::load(columns + block);
	} else {
		std::uint32_t own[lanes::width] = {};
		std::memcpy(own, columns + block, block_rows * sizeof own[0]);
		c = lanes::load(own);
	}
	return lanes::any(within_block<lanes>(c, block_rows));
}

// Two queens in rows i and j share a diagonal when column[i] - column[j] equals i - j or
// j - i modulo 2^32, which is column[i] - i = column[j] - j or column[i] + i = column[j] + j
// modulo 2^32: the same rule as queen_is_attacked(), with nothing to compute per pair.
//
// Rows go in blocks of one vector. Each block is compared with all earlier rows, a vector of
// them at a time against up to four rows of the block, then within itself, so every unordered
// pair is looked at once and a vector of earlier columns is loaded once for four rows. The
// attack relation is symmetric, so this finds an attack exactly when queen_is_attacked() would
// for some row.
template <class lanes>
static BOARD_INLINE int scan_for_attack(const std::uint32_t *columns, std::uint32_t size)
{
	typedef typename lanes::vector vector;
	constexpr std::uint32_t width = lanes::width;
	constexpr std::uint32_t group_rows = width < 4 ? width : 4;
	// The common small board is one block alone.
	if (size <= width)
		return lanes::any(within_block<lanes>(lanes::load_each(columns), size));
	for (std::uint32_t block = 0; block < size; block += width) {
		std::uint32_t block_rows = size - block < width ? size - block : width;
		vector found = lanes::splat(0);
		for (std::uint32_t group = 0; block > 0 && group < block_rows; group += group_rows) {
			vector column[group_rows], falling[group_rows], rising[group_rows];
			vector hit[group_rows];
			for (std::uint32_t k = 0; k < group_rows; ++k) {
				// A short group repeats its last row, which finds nothing new.
				std::uint32_t in_block = group + k < block_rows ? group + k : block_rows - 1;
				std::uint32_t row = block + in_block;
				column[k] = lanes::splat(columns[row]);
				falling[k] = lanes::splat(columns[row] - row);
				rising[k] = lanes::splat(columns[row] + row);
				hit[k] = lanes::splat(0);
			}
			vector row_numbers = lanes::lane_numbers();
			const vector step = lanes::splat(width);
			for (std::uint32_t earlier = 0; earlier < block; earlier += width) {
				vector c = lanes::load(columns + earlier);
				vector f = lanes::subtract(c, row_numbers);
				vector r = lanes::add(c, row_numbers);
				for (std::uint32_t k = 0; k < group_rows; ++k)
					hit[k] = lanes::either(
						hit[k], lanes::either(lanes::equal(c, column[k]),
								      lanes::either(lanes::equal(f, falling[k]),
										    lanes::equal(r, rising[k]))));
				row_numbers = lanes::add(row_numbers, step);
			}
			for (std::uint32_t k = 0; k < group_rows; ++k)
				found = lanes::either(found, hit[k]);
		}

		if (lanes::any(found) || attack_within_block<lanes>(columns, block, block_rows))
			return 1;
	}
	return 0;
}

#ifdef BOARD_AVX2_LANES
// Rotation within each group of 8 bytes by 1 to 4 places, as byte shuffle controls: byte k of
// a group takes byte (k + distance) % 8 of the same group.
struct byte_rotations {
	unsigned char control[4][32];
};

static constexpr byte_rotations make_byte_rotations()
{
	byte_rotations rotations{};
	for (int distance = 1; distance <= 4; ++distance)
		for (int byte = 0; byte < 32; ++byte)
			rotations.control[distance - 1][byte] = static_cast<unsigned char>(
				(byte & 8) + (((byte & 7) + distance) & 7));
	return rotations;
}

alignas(32) static constexpr byte_rotations group_rotations = make_byte_rotations();

// A board of up to 8 rows whose columns all lie below 64, the common small test, fits in one
// register as bytes: columns in bytes 0 to 7, column - row + 8 in bytes 8 to 15, column + row
// in 16 to 23. Those are the scan's three tests without wrap-around, so equal bytes are equal
// 32-bit values. Rows beyond the board get bytes from 128 up, different from every other
// byte of their group, so they meet nothing and need no mask. Returns -1 for other boards.
__attribute__((target("avx2"))) static int scan_small_board(const std::uint32_t *columns,
							      std::uint32_t size)
{
	if (size > 8)
		return -1;
	// Column by column: the board was just written, and narrow stores cannot pass their
	// data to one wide load.
	__m128i low = _mm_cvtsi32_si128(static_cast<int>(columns[0]));
	__m128i high = _mm_cvtsi32_si128(static_cast<int>(columns[4]));
	low = _mm_insert_epi32(low, static_cast<int>(columns[1]), 1);
	high = _mm_insert_epi32(high, static_cast<int>(columns[5]), 1);
	low = _mm_insert_epi32(low, static_cast<int>(columns[2]), 2);
	high = _mm_insert_epi32(high, static_cast<int>(columns[6]), 2);
	low = _mm_insert_epi32(low, static_cast<int>(columns[3]), 3);
	high = _mm_insert_epi32(high, static_cast<int>(columns[7]), 3);
	__m256i column = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
	__m256i row = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
	__m256i on_board = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(size)), row);
	if (!_mm256_testz_si256(_mm256_and_si256(column, on_board), _mm256_set1_epi32(~63)))
		return -1;
	__m256i falling = _mm256_add_epi32(_mm256_sub_epi32(column, row), _mm256_set1_epi32(8));
	__m256i rising = _mm256_add_epi32(column, row);
	column = _mm256_blendv_epi8(_mm256_add_epi32(row, _mm256_set1_epi32(128)), column, on_board);
	falling = _mm256_blendv_epi8(_mm256_add_epi32(row, _mm256_set1_epi32(144)), falling, on_board);
	rising = _mm256_blendv_epi8(_mm256_add_epi32(row, _mm256_set1_epi32(160)), rising, on_board);
	__m256i unused = _mm256_add_epi32(row, _mm256_set1_epi32(176));
	// Packing works within each 128-bit half; the last step puts each group together.
	__m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(column, falling),
					    _mm256_packus_epi32(rising, unused));
	bytes = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
	__m256i hit = _mm256_setzero_si256();
	for (int distance = 0; distance < 4; ++distance) {
		__m256i control = _mm256_load_si256(
			reinterpret_cast<const __m256i *>(group_rotations.control[distance]));
		hit = _mm256_or_si256(hit, _mm256_cmpeq_epi8(bytes, _mm256_shuffle_epi8(bytes, control)));
	}
	return !_mm256_testz_si256(hit, hit);
}

// Whether every column of the board lies below 2^15. Then column, column - row and
// column + row each span less than 2^16 over the board, so 16-bit lanes compare them exactly.
__attribute__((target("avx2"))) static int columns_fit_16_bits(const std::uint32_t *columns,
								 std::uint32_t size)
{
	__m256i any_high = _mm256_setzero_si256();
	std::uint32_t row = 0;
	for (; row + 8 <= size; row += 8)
		any_high = _mm256_or_si256(any_high, _mm256_loadu_si256(
							     reinterpret_cast<const __m256i *>(columns + row)));
	std::uint32_t rest = 0;
	for (; row < size; ++row)
		rest |= columns[row];
	return _mm256_testz_si256(any_high, _mm256_set1_epi32(~0x7FFF)) && rest < 0x8000;
}

// The large scan with 16-bit lanes: the same blocks of 8 rows and the same pairs, but the
// earlier rows go 16 at a time, packed from two loads. Packing interleaves the halves of the
// two loads, and the row numbers follow that order; the order of lanes does not matter, as
// each meets the same rows of the block.
__attribute__((target("avx2"))) static int scan_with_16_bit_lanes(const std::uint32_t *columns,
								    std::uint32_t size)
{
	const __m256i packed_rows = _mm256_setr_epi16(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15);
	const __m256i packed_half_rows = _mm256_setr_epi16(0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7);
	for (std::uint32_t block = 0; block < size; block += 8) {
		std::uint32_t block_rows = size - block < 8 ? size - block : 8;
		__m256i found = _mm256_setzero_si256();
		for (std::uint32_t group = 0; block > 0 && group < block_rows; group += 4) {
			__m256i column[4], falling[4], rising[4], hit[4];
			for (std::uint32_t k = 0; k < 4; ++k) {
				// A short group repeats its last row, which finds nothing new.
				std::uint32_t row = block + (group + k < block_rows ? group + k : block_rows - 1);
				column[k] = _mm256_set1_epi16(static_cast<short>(columns[row]));
				falling[k] = _mm256_set1_epi16(static_cast<short>(columns[row] - row));
				rising[k] = _mm256_set1_epi16(static_cast<short>(columns[row] + row));
				hit[k] = _mm256_setzero_si256();
			}
			// 16 earlier rows a step; a block that starts halfway through 16 has 8 more,
			// packed twice over, which meet the same rows twice.
			std::uint32_t earlier = 0;
			for (; earlier < block; earlier += 16) {
				__m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(columns + earlier));
				__m256i c, rows;
				if (earlier + 16 <= block) {
					__m256i high = _mm256_loadu_si256(
						reinterpret_cast<const __m256i *>(columns + earlier + 8));
					c = _mm256_packus_epi32(low, high);
					rows = packed_rows;
				} else {
					c = _mm256_packus_epi32(low, low);
					rows = packed_half_rows;
				}
				rows = _mm256_add_epi16(rows, _mm256_set1_epi16(static_cast<short>(earlier)));
				__m256i f = _mm256_sub_epi16(c, rows);
				__m256i r = _mm256_add_epi16(c, rows);
				for (std::uint32_t k = 0; k < 4; ++k)
					hit[k] = _mm256_or_si256(
						hit[k], _mm256_or_si256(_mm256_cmpeq_epi16(c, column[k]),
									_mm256_or_si256(_mm256_cmpeq_epi16(f, falling[k]),
											_mm256_cmpeq_epi16(r, rising[k]))));
			}
			for (std::uint32_t k = 0; k < 4; ++k)
				found = _mm256_or_si256(found, hit[k]);
		}
		if (!_mm256_testz_si256(found, found) ||
		    attack_within_block<compiler_lanes<eight_lanes>>(columns, block, block_rows))
			return 1;
	}
	return 0;
}

// Apart, so that the small board's path does not pay for the large one's registers.
__attribute__((target("avx2"), noinline)) static int scan_large_board()
{
	if (columns_fit_16_bits(queen_columns, board_size))
		return scan_with_16_bit_lanes(queen_columns, board_size);
	return scan_for_attack<compiler_lanes<eight_lanes>>(queen_columns, board_size);
}

__attribute__((target("avx2"))) static int scan_lanes_8()
{
	int small = scan_small_board(queen_columns, board_size);
	if (small >= 0)
		return small;
	return scan_large_board();
}
#endif

static int scan_lanes_4()
{
#if defined(BOARD_SSE2_LANES)
	return scan_for_attack<sse2_lanes>(queen_columns, board_size);
#elif defined(BOARD_GENERIC_LANES)
	return scan_for_attack<compiler_lanes<four_lanes>>(queen_columns, board_size);
#else
	return scan_for_attack<single_lane>(queen_columns, board_size);
#endif
}

int attack_scan_runs(attack_scan scan)
{
	switch (scan) {
	case attack_scan::lanes_8:
#ifdef BOARD_AVX2_LANES
		return __builtin_cpu_supports("avx2") != 0;
#else
		return 0;
#endif
	case attack_scan::lanes_4:
#if defined(BOARD_SSE2_LANES) || defined(BOARD_GENERIC_LANES)
		return 1;
#else
		return 0;
#endif
	case attack_scan::lanes_1:
		return 1;
	}
	return 0;
}

int board_has_attack_using(attack_scan scan)
{
	switch (scan) {
	case attack_scan::lanes_8:
#ifdef BOARD_AVX2_LANES
		if (attack_scan_runs(attack_scan::lanes_8))
			return scan_lanes_8();
#endif
		break;
	case attack_scan::lanes_4:
		return scan_lanes_4();
	case attack_scan::lanes_1:
		break;
	}
	return scan_for_attack<single_lane>(queen_columns, board_size);
}

#ifdef BOARD_AVX2_LANES
// The processor does not change during a run: asked once, on the first board.
static int choose_scan();
static int (*chosen_scan)() = choose_scan;

static int choose_scan()
{
	chosen_scan = attack_scan_runs(attack_scan::lanes_8) ? scan_lanes_8 : scan_lanes_4;
	return chosen_scan();
}

int board_has_attack()
{
	return chosen_scan();
}
#else
int board_has_attack()
{
	return scan_lanes_4();
}
#endif
