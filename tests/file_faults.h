// SPDX-License-Identifier: MIT
// Faults for the file layer, linked into the tests only: the test binary
// links its own file calls (file_faults.cpp) where the programs link
// shell/file_calls.cpp, so the programs and the page carry no hook.
// Operations are counted per kind from the start of the process.
#pragma once
#include <cstdint>

enum class FileOperation : uint8_t { Create, Write, Close, Open, Seek, Read, Delete, Lookup, AtEnd };

// The nth operation (counted from 1) of the given kind, counted from the
// moment the fault is set, fails with the code. A failed lookup reports the
// file as absent; a failed close still gives the handle back.
void inject_file_fault(FileOperation operation, uint32_t nth, int16_t code);
void clear_file_faults();
uint32_t file_operation_count(FileOperation operation);

// Told of every counted operation with the address it was called from, so
// that a test can tell the program's file-operation sites apart.
using FileOperationObserver = void (*)(FileOperation operation, const void* call_site);
void set_file_operation_observer(FileOperationObserver observer);
