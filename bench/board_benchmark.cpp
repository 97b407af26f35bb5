// The attack test: board_has_attack() and each of its scans on valid placements, against the
// plain scan of every ordered pair of rows with queen_is_attacked(); and first_attacked_pair()
// on boards whose only attack comes late.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board.h"
#include "placements.h"

namespace {

void place(const std::vector<std::uint32_t> &columns)
{
	board_size = static_cast<std::uint32_t>(columns.size());
	for (std::uint32_t row = 0; row < board_size; ++row)
		queen_columns[row] = columns[row];
}

void place_valid_board(std::uint32_t rows)
{
	place(placement_without_attack(rows));
	for (std::uint32_t row = 0; row < rows; ++row)
		if (queen_is_attacked(row)) {
			std::fprintf(stderr, "board_benchmark: no valid placement for %u rows\n", rows);
			std::abort();
		}
}

// The valid placement of the largest board in one of its 8 turns and mirror images.
std::vector<std::uint32_t> turned_placement(int turn)
{
	const std::uint32_t last = MAX_BOARD_ROWS - 1;
	const std::vector<std::uint32_t> valid = placement_without_attack(MAX_BOARD_ROWS);
	std::vector<std::uint32_t> columns(MAX_BOARD_ROWS);
	for (std::uint32_t row = 0; row < MAX_BOARD_ROWS; ++row) {
		std::uint32_t y = turn & 1 ? last - row : row, x = turn & 2 ? last - valid[row] : valid[row];
		if (turn & 4)
			columns[x] = y;
		else
			columns[y] = x;
	}
	return columns;
}

// The largest board with one attack only: a valid placement, turned or mirrored as needed,
// with the queen of row `row` + `distance` moved into the column of `row`, for the nearest row
// to `row` from there down for which some turn makes no other attack.
void place_one_attack(std::uint32_t row, std::uint32_t distance)
{
	std::vector<std::uint32_t> turns[8];
	for (int turn = 0; turn < 8; ++turn)
		turns[turn] = turned_placement(turn);
	for (std::uint32_t earlier = row + 1; earlier-- > 0;)
		for (const auto &columns : turns) {
			const std::uint32_t moved = earlier + distance;
			place(columns);
			queen_columns[moved] = queen_columns[earlier];
			std::uint32_t attackers = 0;
			for (std::uint32_t other = 0; other < MAX_BOARD_ROWS; ++other)
				attackers += static_cast<std::uint32_t>(other != moved && queens_attack(other, moved));
			if (attackers == 1)
				return;
		}
	std::fprintf(stderr, "board_benchmark: no board with one attack of rows %u apart\n", distance);
	std::abort();
}

int plain_scan_of_ordered_pairs()
{
	for (std::uint32_t row = 0; row < board_size; ++row)
		if (queen_is_attacked(row))
			return 1;
	return 0;
}

// Items are ordered pairs of rows, as the plain scan counts them.
void count_pairs(benchmark::State &state)
{
	state.SetItemsProcessed(state.iterations() * board_size * (board_size - 1));
}

void plain_ordered_pairs(benchmark::State &state)
{
	place_valid_board(static_cast<std::uint32_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(plain_scan_of_ordered_pairs());
	count_pairs(state);
}

void fast_board_has_attack(benchmark::State &state)
{
	place_valid_board(static_cast<std::uint32_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(board_has_attack());
	count_pairs(state);
}

bool skipped(benchmark::State &state, attack_scan scan)
{
	if (attack_scan_runs(scan))
		return false;
	state.SkipWithError("this scan does not run here");
	return true;
}

void one_scan(benchmark::State &state, attack_scan scan)
{
	if (skipped(state, scan))
		return;
	place_valid_board(static_cast<std::uint32_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(board_has_attack_using(scan));
	count_pairs(state);
}

#if defined(__GNUC__) && defined(__x86_64__)
// What the vector width allows the lanes scans on the largest valid board: as many steps as the
// scan takes there (4 distances a pass, each pass rounded up to whole vectors of `block` pairs),
// each step the scan's own five operations (difference, size, xor, two minima) on registers
// only, with no load and one branch every 4 steps. The scan's time over this one is what its
// loads and its loop cost.
std::uint64_t scan_vectors(std::uint32_t rows, std::uint32_t block)
{
	std::uint64_t vectors = 0;
	for (std::uint32_t distance = 1; distance < rows; distance += 4)
		vectors += (rows - distance + block - 1) / block;
	return vectors;
}

__attribute__((noinline)) void steps_256(std::uint64_t vectors)
{
	asm volatile("1:\n"
			 "vpsubw %%ymm4,%%ymm0,%%ymm10\n"
			 "vpabsw %%ymm10,%%ymm10\n"
			 "vpxor %%ymm10,%%ymm5,%%ymm12\n"
			 "vpminsw %%ymm12,%%ymm10,%%ymm10\n"
			 "vpsubw %%ymm4,%%ymm1,%%ymm11\n"
			 "vpabsw %%ymm11,%%ymm11\n"
			 "vpxor %%ymm11,%%ymm6,%%ymm12\n"
			 "vpminsw %%ymm12,%%ymm11,%%ymm11\n"
			 "vpminsw %%ymm11,%%ymm10,%%ymm10\n"
			 "vpsubw %%ymm4,%%ymm2,%%ymm11\n"
			 "vpabsw %%ymm11,%%ymm11\n"
			 "vpxor %%ymm11,%%ymm7,%%ymm12\n"
			 "vpminsw %%ymm12,%%ymm11,%%ymm11\n"
			 "vpminsw %%ymm11,%%ymm10,%%ymm10\n"
			 "vpsubw %%ymm4,%%ymm3,%%ymm11\n"
			 "vpabsw %%ymm11,%%ymm11\n"
			 "vpxor %%ymm11,%%ymm8,%%ymm12\n"
			 "vpminsw %%ymm12,%%ymm11,%%ymm11\n"
			 "vpminsw %%ymm11,%%ymm10,%%ymm10\n"
			 "vpminsw %%ymm10,%%ymm9,%%ymm9\n"
		     "dec %0\n"
		     "jnz 1b\n"
		     "vzeroupper\n"
		     : "+r"(vectors)
		     :
		     : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
		       "xmm10", "xmm11", "xmm12", "cc");
}

__attribute__((noinline)) void steps_512(std::uint64_t vectors)
{
	asm volatile("1:\n"
			 "vpsubw %%zmm4,%%zmm0,%%zmm10\n"
			 "vpabsw %%zmm10,%%zmm10\n"
			 "vpxorq %%zmm10,%%zmm5,%%zmm12\n"
			 "vpminsw %%zmm12,%%zmm10,%%zmm10\n"
			 "vpsubw %%zmm4,%%zmm1,%%zmm11\n"
			 "vpabsw %%zmm11,%%zmm11\n"
			 "vpxorq %%zmm11,%%zmm6,%%zmm12\n"
			 "vpminsw %%zmm12,%%zmm11,%%zmm11\n"
			 "vpminsw %%zmm11,%%zmm10,%%zmm10\n"
			 "vpsubw %%zmm4,%%zmm2,%%zmm11\n"
			 "vpabsw %%zmm11,%%zmm11\n"
			 "vpxorq %%zmm11,%%zmm7,%%zmm12\n"
			 "vpminsw %%zmm12,%%zmm11,%%zmm11\n"
			 "vpminsw %%zmm11,%%zmm10,%%zmm10\n"
			 "vpsubw %%zmm4,%%zmm3,%%zmm11\n"
			 "vpabsw %%zmm11,%%zmm11\n"
			 "vpxorq %%zmm11,%%zmm8,%%zmm12\n"
			 "vpminsw %%zmm12,%%zmm11,%%zmm11\n"
			 "vpminsw %%zmm11,%%zmm10,%%zmm10\n"
			 "vpminsw %%zmm10,%%zmm9,%%zmm9\n"
		     "dec %0\n"
		     "jnz 1b\n"
		     "vzeroupper\n"
		     : "+r"(vectors)
		     :
		     : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
		       "xmm10", "xmm11", "xmm12", "cc");
}

void vector_bound(benchmark::State &state, attack_scan scan, std::uint32_t block, void (*steps)(std::uint64_t))
{
	if (skipped(state, scan))
		return;
	board_size = MAX_BOARD_ROWS;
	const std::uint64_t vectors = scan_vectors(MAX_BOARD_ROWS, block);
	for (auto _ : state)
		steps(vectors);
	count_pairs(state);
	state.counters["steps"] = static_cast<double>(4 * vectors);
}
#endif

// The largest board, its only attack between row `state.range(0)` (or the nearest row below
// that can have it) and the row `state.range(1)` after it.
void first_pair(benchmark::State &state)
{
	place_one_attack(static_cast<std::uint32_t>(state.range(0)),
			 static_cast<std::uint32_t>(state.range(1)));
	std::uint32_t attacked = 0, attacker = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(first_attacked_pair(&attacked, &attacker));
		benchmark::ClobberMemory();
	}
	state.counters["attacked_row"] = attacked;
	state.counters["attacker_row"] = attacker;
}

// The same boards as board_has_attack() sees them, which stops at the first attack it meets.
void has_attack_on_late_attack(benchmark::State &state)
{
	place_one_attack(static_cast<std::uint32_t>(state.range(0)),
			 static_cast<std::uint32_t>(state.range(1)));
	for (auto _ : state)
		benchmark::DoNotOptimize(board_has_attack());
}

BENCHMARK(plain_ordered_pairs)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK(fast_board_has_attack)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, bytes_avx512, attack_scan::bytes_avx512)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, lanes_16_avx512, attack_scan::lanes_16_avx512)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, bytes_avx2, attack_scan::bytes_avx2)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, lanes_16_avx2, attack_scan::lanes_16_avx2)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, lanes_16, attack_scan::lanes_16)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, plain, attack_scan::plain)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
#if defined(__GNUC__) && defined(__x86_64__)
BENCHMARK_CAPTURE(vector_bound, lanes_16_avx512, attack_scan::lanes_16_avx512, 32, steps_512);
BENCHMARK_CAPTURE(vector_bound, lanes_16_avx2, attack_scan::lanes_16_avx2, 16, steps_256);
#endif
// Row and distance: the last two rows; row 4000 and the last; row 1 and the last.
#define LATE_ATTACKS Args({4999, 1})->Args({4000, 1000})->Args({1, 4999})
BENCHMARK(first_pair)->LATE_ATTACKS;
BENCHMARK(has_attack_on_late_attack)->LATE_ATTACKS;

} // namespace

BENCHMARK_MAIN();
