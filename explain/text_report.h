// The report as text for a judge.
#pragma once

#include <cstdio>

#include "explanation.h"
#include "written_rows.h"

// Returns 0 when `out` could not take the report; the board's rows are drawn as `written`. `colour` marks the verdict, the queens that
// matter and the warnings with terminal colours.
int write_text_report(std::FILE *out, const explanation *report, const written_rows *written, int colour);
