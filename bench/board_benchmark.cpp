// The attack test on valid placements: board_has_attack() and each of its scans, against the
// plain scan of every ordered pair of rows with queen_is_attacked().
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board.h"
#include "placements.h"

namespace {

void place_valid_board(std::uint32_t rows)
{
	std::vector<std::uint32_t> columns = placement_without_attack(rows);
	board_size = rows;
	for (std::uint32_t row = 0; row < rows; ++row)
		queen_columns[row] = columns[row];
	for (std::uint32_t row = 0; row < rows; ++row)
		if (queen_is_attacked(row)) {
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
