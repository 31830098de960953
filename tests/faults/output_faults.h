// SPDX-License-Identifier: MIT
// Test builds of the host tools: the output layer's operations fail on
// demand, and every place that calls the layer is recorded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/output_file.h"

// The errno each kind fails with: a refused create, a full disk, a failed close.
int output_fault_code(OutputOperation operation);

// The nth operation of the kind (counted from 1, from now on) fails.
void inject_output_fault(OutputOperation operation, uint32_t nth);
void clear_output_faults();

struct OutputSite {
    OutputOperation operation;
    std::string place;   // FILE:LINE:COLUMN of the call, so two calls on one line differ
    uint32_t first_nth;  // its first operation of the kind since the record was cleared
};
// The sites met since the last clear, in the order first met.
const std::vector<OutputSite>& output_sites();
void clear_output_sites();

// A program built with this layer reads, once, at its first operation:
//   ZIRUVAZI_OUTPUT_FAULT=KIND:N   (KIND create, write or close)
//   ZIRUVAZI_OUTPUT_SITES=FILE     at exit, one line per site: "KIND FIRST_N PLACE"
const char* output_operation_name(OutputOperation operation);
