// The one-line message that says what is wrong with a broken test file.
#pragma once

#include <cstddef>

#include "judge.h"
#include "task_files.h"

constexpr std::size_t FAULT_MESSAGE_BYTES = 512;
constexpr std::size_t QUOTED_PLACE_BYTES = ESCAPED_ITEM_BYTES + 64;

// What a message says in place of an item that can be neither quoted nor placed: one that began
// further back in a pipe than its reader keeps.
inline constexpr char UNQUOTABLE_ITEM[] =
	"(an item that can be neither quoted nor placed: it began further back than a pipe's reader keeps)";

// The item of `place` quoted as a message quotes it, or, where it could not be had, the words
// above in its stead.
void quote_place(char (&quoted)[QUOTED_PLACE_BYTES], const item_place *place);

// For a checker failure: the file, the place in it, the test and what was found there, as in
// QUEENS.IN:3:1: test 2 of 4: the board size "5002" is too large (at most 5001). `place` is
// where the item stands, from locate_item(); one whose place could not be had is said so.
void describe_test_file_fault(char (&message)[FAULT_MESSAGE_BYTES], const judgement *result,
			      const item_place *place, const char *test_file_path);
