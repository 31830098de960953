// SPDX-License-Identifier: MIT
// The programs' side of the output layer's seam: every operation goes ahead.
// Test builds link a variant that makes chosen operations fail.
#include "tools/lib/output_file.h"

int output_fault(OutputOperation, const std::source_location&) { return 0; }
