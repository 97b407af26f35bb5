// What every program does before its work: the start-up chores each main would otherwise repeat.
#pragma once

// What start_program() found of the descriptors the program was started with.
struct program_start {
	int input_was_closed; // standard input was closed: it now reads as empty
};

// Descriptors 0 to 2 that whoever started the program left closed would be taken by the first
// files the program opens: the test file read as the answer on standard input, a message written
// into the test file. So each closed one is opened again on /dev/null for reading only: a read
// finds the end at once, and a write fails with EBADF as on the closed descriptor (a verdict must
// not seem written when it went nowhere). And a reader of standard output that has gone, or a
// write past the file-size limit the judging system set, is then a write error like any other,
// not a signal that ends the program before it can say so (or remove its temporary file).
// On Windows the arguments, where given, become the command line's own in UTF-8, so that a file
// named outside the ANSI code page is the file named, never the one its best fit names (ł as l,
// Cyrillic as ?), and every message names it in UTF-8.
program_start start_program(int *argc = nullptr, char ***argv = nullptr);

// Whether the arguments are `--version` alone.
int asks_for_version(int argc, char **argv);

// Writes "NAME RELEASE" and a line feed to standard output; returns 0 when it could not.
int write_version(const char *program_name);

// Writes `lead`, the usage line and a line feed to standard error, as in
// "cms_checker: usage: cms_checker INPUT ...".
void write_usage(const char *lead, const char *usage);
