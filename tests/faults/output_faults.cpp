// SPDX-License-Identifier: MIT
#include "tests/faults/output_faults.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Counts output operations by kind, notes each distinct place that makes them and returns an errno
// for the one chosen to fail. output_fault is the path they take: it reads the environment on its
// first call, counts, records the place, then compares the count with the fault armed for that
// kind. Counts, faults and sites are shared by the whole process, with no lock.
constexpr int KindCount = 3;
const char* const KindNames[KindCount] = {"create", "write", "close"};

struct Armed {
    bool armed = false;
    // The absolute count that fails, not a distance from now.
    uint32_t at = 0;
};

uint32_t counts[KindCount] = {};
Armed armed[KindCount];
std::vector<OutputSite> sites;
std::string sites_file;
bool environment_read = false;

void write_sites_file() {
    if (sites_file.empty()) return;
    if (std::FILE* out = std::fopen(sites_file.c_str(), "w")) {
        for (const OutputSite& site : sites)
            std::fprintf(out, "%s %u %s\n", KindNames[static_cast<int>(site.operation)], site.first_nth,
                         site.place.c_str());
        std::fclose(out);
    }
}

void read_environment() {
    environment_read = true;
    if (const char* fault = std::getenv("ZIRUVAZI_OUTPUT_FAULT")) {
        for (int kind = 0; kind < KindCount; ++kind) {
            const size_t length = std::strlen(KindNames[kind]);
            // The colon must follow at once, so a longer word that merely starts with a kind's
            // name is passed over.
            if (std::strncmp(fault, KindNames[kind], length) == 0 && fault[length] == ':')
                inject_output_fault(static_cast<OutputOperation>(kind),
                                    static_cast<uint32_t>(std::strtoul(fault + length + 1, nullptr, 10)));
        }
    }
    if (const char* file = std::getenv("ZIRUVAZI_OUTPUT_SITES")) {
        sites_file = file;
        std::atexit(write_sites_file);
    }
}

std::string place_of(const std::source_location& site) {
    std::string file = site.file_name();
    const std::string root = ZIRUVAZI_SOURCE_DIR "/";
    if (file.rfind(root, 0) == 0) file.erase(0, root.size());
    return file + ":" + std::to_string(site.line()) + ":" + std::to_string(site.column());
}

}  // namespace

int output_fault_code(OutputOperation operation) {
    switch (operation) {
        case OutputOperation::Create: return EACCES;
        case OutputOperation::Write: return ENOSPC;
        case OutputOperation::Close: return EIO;
    }
    return EIO;
}

const char* output_operation_name(OutputOperation operation) { return KindNames[static_cast<int>(operation)]; }

void inject_output_fault(OutputOperation operation, uint32_t nth) {
    const int kind = static_cast<int>(operation);
    // With 5 writes counted, nth 2 arms the 7th. An nth of 0 disarms, and a second call replaces
    // the kind's earlier fault.
    armed[kind] = {nth > 0, counts[kind] + nth};
}

void clear_output_faults() {
    for (Armed& fault : armed) fault.armed = false;
}

const std::vector<OutputSite>& output_sites() { return sites; }

void clear_output_sites() {
    sites.clear();
    for (uint32_t& count : counts) count = 0;
    // Armed counts were worked out from the old totals, so they go with them.
    clear_output_faults();
}

int output_fault(OutputOperation operation, const std::source_location& site) {
    // Read before counting, so that KIND:1 falls on this very operation.
    if (!environment_read) read_environment();
    const int kind = static_cast<int>(operation);
    const uint32_t nth = ++counts[kind];
    const std::string place = place_of(site);
    bool known = false;
    for (const OutputSite& seen : sites) known = known || (seen.operation == operation && seen.place == place);
    if (!known) sites.push_back({operation, place, nth});
    if (armed[kind].armed && armed[kind].at == nth) {
        // Each fault fires once; the next operation of the kind succeeds unless armed again.
        armed[kind].armed = false;
        return output_fault_code(operation);
    }
    return 0;
}
