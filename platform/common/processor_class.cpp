// SPDX-License-Identifier: MIT
// Classifying the processor by which flag-register bits it lets a program
// change: bits 12..15 of the 16-bit flags tell the 8086 and the 80286 apart,
// the alignment-check bit 18 tells the 80386 from later processors.
#include <cstdint>

#include "platform/platform.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)

// The low 16 bits of the flags after loading them with (flags & keep) | set.
uint16_t flags16_after(uint16_t keep, uint16_t set) {
    uint16_t result;
#if defined(__x86_64__)
    // Below the stack pointer lies the red zone of the compiled code, so the
    // pushes go below it.
    asm volatile(
        "lea -128(%%rsp), %%rsp\n\t"
        "pushfq\n\t"
        "pushfw\n\t"
        "popw %w0\n\t"
        "andw %w1, %w0\n\t"
        "orw %w2, %w0\n\t"
        "pushw %w0\n\t"
        "popfw\n\t"
        "pushfw\n\t"
        "popw %w0\n\t"
        "popfq\n\t"
        "lea 128(%%rsp), %%rsp"
        : "=&r"(result)
        : "r"(keep), "r"(set)
        : "cc", "memory");
#else
    asm volatile(
        "pushfl\n\t"
        "pushfw\n\t"
        "popw %w0\n\t"
        "andw %w1, %w0\n\t"
        "orw %w2, %w0\n\t"
        "pushw %w0\n\t"
        "popfw\n\t"
        "pushfw\n\t"
        "popw %w0\n\t"
        "popfl"
        : "=&r"(result)
        : "r"(keep), "r"(set)
        : "cc", "memory");
#endif
    return result;
}

// Whether the alignment-check flag can be toggled. While it is toggled the
// stack stays aligned, so no access can fault; the flags and the stack
// pointer are restored afterwards.
bool alignment_flag_toggles() {
#if defined(__x86_64__)
    uint64_t before, after, saved_stack;
    asm volatile(
        "movq %%rsp, %2\n\t"
        "lea -128(%%rsp), %%rsp\n\t"
        "andq $-16, %%rsp\n\t"
        "pushfq\n\t"
        "pushfq\n\t"
        "popq %0\n\t"
        "movq %0, %1\n\t"
        "xorq $0x40000, %0\n\t"
        "pushq %0\n\t"
        "popfq\n\t"
        "pushfq\n\t"
        "popq %0\n\t"
        "popfq\n\t"
        "movq %2, %%rsp"
        : "=&r"(after), "=&r"(before), "=&r"(saved_stack)
        :
        : "cc", "memory");
#else
    uint32_t before, after, saved_stack;
    asm volatile(
        "movl %%esp, %2\n\t"
        "andl $-4, %%esp\n\t"
        "pushfl\n\t"
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x40000, %0\n\t"
        "pushl %0\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %0\n\t"
        "popfl\n\t"
        "movl %2, %%esp"
        : "=&r"(after), "=&r"(before), "=&r"(saved_stack)
        :
        : "cc", "memory");
#endif
    return ((before ^ after) & 0x40000) != 0;
}

#endif

}  // namespace

uint8_t detect_processor() {
#if defined(__x86_64__) || defined(__i386__)
    if ((flags16_after(0x0FFF, 0x0000) & 0xF000) == 0xF000) return 1;
    if ((flags16_after(0xFFFF, 0xF000) & 0xF000) == 0) return 2;
    return alignment_flag_toggles() ? 4 : 3;
#else
    // Other processors are all of the latest class.
    return 4;
#endif
}
