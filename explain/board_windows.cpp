// Which parts of a large board the reports show.
#include "board_windows.h"

#include "board.h"

namespace {

std::uint32_t low_end(std::uint32_t at, std::uint32_t reach)
{
	return at > reach ? at - reach : 0;
}

std::uint32_t high_end(std::uint32_t at, std::uint32_t reach)
{
	return board_size - 1 - at > reach ? at + reach : board_size - 1;
}

// The window of `cells` and the reach more on each side.
board_window widened(board_window cells)
{
	return {low_end(cells.first_row, ROW_REACH), high_end(cells.last_row, ROW_REACH),
		low_end(cells.first_column, COLUMN_REACH), high_end(cells.last_column, COLUMN_REACH)};
}

} // namespace

int row_is_marked(const explanation *report, std::uint32_t row)
{
	for (int i = 0; i < report->row_count; ++i)
		if (report->rows[i] == row)
			return 1;
	return 0;
}

int off_board_side(const written_rows *written, std::uint32_t row)
{
	const column_as_written column = written->row[row];
	return column == column_as_written::left_of_board ? -1 : column == column_as_written::right_of_board ? 1 : 0;
}

int column_not_kept(const written_rows *written, std::uint32_t row)
{
	return written->row[row] == column_as_written::not_kept;
}

int board_windows(const explanation *report, const written_rows *written, board_window (&windows)[2])
{
	if (board_size == 0 || report->row_count == 0 || report->result.outcome != verdict::wrong_answer)
		return 0;
	std::uint32_t first = report->rows[0];
	if (report->row_count == 1) {
		const std::uint32_t edge = board_size < EDGE_COLUMNS ? board_size : EDGE_COLUMNS;
		windows[0] = widened({first, first, 0, 0});
		windows[0].first_column = off_board_side(written, first) > 0 ? board_size - edge : 0;
		windows[0].last_column = windows[0].first_column + edge - 1;
		return 1;
	}
	std::uint32_t second = report->rows[1];
	std::uint32_t first_column = queen_columns[first], second_column = queen_columns[second];
	if (second - first <= CLOSE_ROWS) {
		std::uint32_t left = first_column < second_column ? first_column : second_column;
		std::uint32_t right = first_column < second_column ? second_column : first_column;
		windows[0] = widened({first, second, left, right});
		return 1;
	}
	windows[0] = widened({first, first, first_column, first_column});
	windows[1] = widened({second, second, second_column, second_column});
	return 2;
}
