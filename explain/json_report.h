// The report as one JSON object, for scripts.
#pragma once

#include <cstdio>

#include "explanation.h"

// Returns 0 when `out` could not take the report.
int write_json_report(std::FILE *out, const explanation *report);
