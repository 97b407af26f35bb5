// What every program does before its work: the start-up chores each main would otherwise repeat.
#pragma once

// A reader of standard output that has gone is then a write error like any other, not a signal
// that ends the program before it can say so.
void start_program();

// Whether the arguments are `--version` alone.
int asks_for_version(int argc, char **argv);

// Writes "NAME RELEASE" and a line feed to standard output; returns 0 when it could not.
int write_version(const char *program_name);

// Writes `lead`, the usage line and a line feed to standard error, as in
// "cms_checker: usage: cms_checker INPUT ...".
void write_usage(const char *lead, const char *usage);
