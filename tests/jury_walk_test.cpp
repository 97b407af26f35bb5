// The walk that judges the jury's answer beside the contestant's: with a jury's answer that is
// accepted, or one of white space alone, it gives the judgement the contestant's answer gets
// alone, field by field, and leaves the same board and the same places, on every case of the
// verdict table and every broken test file (where only white space can be the jury's answer).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board.h"
#include "failure_cases.h"
#include "judge.h"
#include "placements.h"
#include "stream_holding.h"
#include "verdict_cases.h"

namespace {

// An accepted answer to the tests of `test_file`, or false where there is none: the file is
// broken, or one of its boards has no placement.
bool accepted_answer(const std::string &test_file, std::string *answer)
{
	static number_reader tests;
	std::FILE *stream = stream_holding(test_file);
	reader_start(&tests, stream, 0);
	test_file_walk walk;
	answer->clear();
	bool placed = start_test_file(&walk, &tests) == finding::none;
	for (std::uint32_t test = 0; placed && test < walk.test_count; ++test) {
		placed = read_board_size(&walk) == finding::none && walk.size != 2 && walk.size != 3;
		*answer += answer_text(placement_without_attack(walk.size));
	}
	std::fclose(stream);
	return placed;
}

// What a judgement leaves: the judgement, the board (its rows that the answer filled, as a
// message tells of them), the places of its items.
struct judged {
	judgement result;
	std::vector<std::uint32_t> board;
	item_place answer_place, test_place;
};

static judged_files files;
static jury_answer jury;

// The files judged alone, or beside `jury_answer`.
judged judge(const std::string &test_file, const std::string &answer_file, const std::string *jury_answer)
{
	std::FILE *streams[3] = {stream_holding(test_file), stream_holding(answer_file),
				 stream_holding(jury_answer ? *jury_answer : "")};
	reader_start(&files.tests, streams[0], 0);
	reader_start(&files.answer, streams[1], 0);
	files.jury = jury_answer ? &jury : nullptr;
	reader_start(&jury.reader, streams[2], 0);
	start_places(&files, answer_placing::placed);
	placed_judgement out;
	if (jury_answer)
		judge_beside_jury_and_place(&out, &files);
	else
		judge_and_place(&out, &files);
	for (std::FILE *stream : streams)
		std::fclose(stream);
	const std::uint32_t filled = out.result.outcome == verdict::no_column ? out.result.row : board_size;
	std::vector<std::uint32_t> board(queen_columns, queen_columns + filled);
	board.push_back(board_size);
	return {out.result, board, out.answer_place, out.test_place};
}

void expect_same_place(const item_place &got, const item_place &want)
{
	EXPECT_EQ(got.known, want.known);
	EXPECT_EQ(got.line, want.line);
	EXPECT_EQ(got.column, want.column);
	EXPECT_EQ(std::string(got.text, got.text + got.text_length), std::string(want.text, want.text + want.text_length));
}

void expect_alike(const std::string &test_file, const std::string &answer_file)
{
	const judged alone = judge(test_file, answer_file, nullptr);
	std::string accepted;
	const std::string white_space = " \r\n\t\n";
	std::vector<const std::string *> juries = {&white_space};
	if (accepted_answer(test_file, &accepted))
		juries.push_back(&accepted);
	for (const std::string *jury_answer : juries) {
		SCOPED_TRACE(jury_answer == &white_space ? "a jury's answer of white space" : "an accepted jury's answer");
		const judged beside = judge(test_file, answer_file, jury_answer);
		const judgement &got = beside.result, &want = alone.result;
		EXPECT_EQ(got.outcome, want.outcome);
		EXPECT_EQ(got.found, want.found);
		EXPECT_EQ(got.test_count_known, want.test_count_known);
		EXPECT_EQ(got.test_count, want.test_count);
		EXPECT_EQ(got.test, want.test);
		EXPECT_EQ(got.row, want.row);
		EXPECT_EQ(got.item, want.item);
		EXPECT_EQ(got.item_offset, want.item_offset);
		EXPECT_EQ(got.item_below, want.item_below);
		EXPECT_EQ(got.item_after_mark, want.item_after_mark);
		EXPECT_EQ(got.error_number, want.error_number);
		EXPECT_EQ(beside.board, alone.board);
		expect_same_place(beside.answer_place, alone.answer_place);
		expect_same_place(beside.test_place, alone.test_place);
	}
}

TEST(jury_walk, an_accepted_jury_answer_leaves_every_verdict_case_as_it_is)
{
	for (const verdict_case &c : verdict_cases()) {
		SCOPED_TRACE(c.name);
		expect_alike(c.test_file, c.answer_file);
	}
}

TEST(jury_walk, an_accepted_jury_answer_leaves_every_broken_test_file_as_it_is)
{
	for (const failure_case &c : failure_cases()) {
		SCOPED_TRACE(c.name);
		expect_alike(c.test_file, c.answer_file);
	}
}

} // namespace
