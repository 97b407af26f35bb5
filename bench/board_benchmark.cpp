// The attack test on valid placements: board_has_attack() and each of its scans, against the
// plain scan of every ordered pair of rows with queen_is_attacked().
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "board.h"

namespace {

// The classic construction of a placement without attack: the even columns, then the odd
// ones, with the few moves that sizes leaving 2 or 3 when divided by 6 need.
void place_valid_board(std::uint32_t rows)
{
	std::uint32_t order[MAX_BOARD_ROWS];
	std::uint32_t count = 0;
	std::uint32_t rest = rows % 6;
	for (std::uint32_t c = rest == 3 ? 4 : 2; c <= rows; c += 2)
		order[count++] = c;
	if (rest == 3)
		order[count++] = 2;
	if (rest == 2) {
		order[count++] = 3;
		order[count++] = 1;
		for (std::uint32_t c = 7; c <= rows; c += 2)
			order[count++] = c;
		order[count++] = 5;
	} else {
		for (std::uint32_t c = rest == 3 ? 5 : 1; c <= rows; c += 2)
			order[count++] = c;
		if (rest == 3) {
			order[count++] = 1;
			order[count++] = 3;
		}
	}
	board_size = rows;
	for (std::uint32_t row = 0; row < rows; ++row)
		queen_columns[row] = order[row] - 1;
	for (std::uint32_t row = 0; row < rows; ++row)
		if (count != rows || queen_is_attacked(row)) {
			std::fprintf(stderr, "board_benchmark: no valid placement for %u rows\n", rows);
			std::abort();
		}
}

int plain_scan_of_ordered_pairs()
{
	for (std::uint32_t row = 0; row < board_size; ++row)
		if (queen_is_attacked(row))
			return 1;
	return 0;
}

void plain_ordered_pairs(benchmark::State &state)
{
	place_valid_board(static_cast<std::uint32_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(plain_scan_of_ordered_pairs());
	state.SetItemsProcessed(state.iterations() * state.range(0) * (state.range(0) - 1));
}

void fast_board_has_attack(benchmark::State &state)
{
	place_valid_board(static_cast<std::uint32_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(board_has_attack());
	state.SetItemsProcessed(state.iterations() * state.range(0) * (state.range(0) - 1));
}

void one_scan(benchmark::State &state, attack_scan scan)
{
	if (!attack_scan_runs(scan)) {
		state.SkipWithError("this scan does not run here");
		return;
	}
	place_valid_board(static_cast<std::uint32_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(board_has_attack_using(scan));
	state.SetItemsProcessed(state.iterations() * state.range(0) * (state.range(0) - 1));
}

// Items are ordered pairs of rows, as the plain scan counts them.
BENCHMARK(plain_ordered_pairs)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK(fast_board_has_attack)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, lanes_8, attack_scan::lanes_8)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, lanes_4, attack_scan::lanes_4)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);
BENCHMARK_CAPTURE(one_scan, lanes_1, attack_scan::lanes_1)->Arg(8)->Arg(100)->Arg(1000)->Arg(5001);

} // namespace

BENCHMARK_MAIN();
