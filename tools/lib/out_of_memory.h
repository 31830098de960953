// SPDX-License-Identifier: MIT
// What a host program says when memory runs out: one line, status 1. Each
// program's main catches std::bad_alloc, so everything on the way unwinds
// (a half-made result is taken away by its owner) before it ends.
#pragma once

int report_out_of_memory(const char* program);
