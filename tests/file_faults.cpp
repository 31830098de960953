// SPDX-License-Identifier: MIT
// The file calls of the tests, in place of the programs' shell/file_calls.cpp:
// every call the engine makes is counted and told to the observer with its
// call site, then either fails with an armed fault or goes on to the file
// layer.
#include "file_faults.h"

#include "shell/file_layer.h"
#include "shell/files.h"

namespace {

struct Fault {
    FileOperation operation;
    uint32_t at_count;
    int16_t code;
    bool armed;
};

constexpr int FaultCapacity = 8;
constexpr int OperationKinds = 9;
Fault faults[FaultCapacity] = {};
uint32_t counts[OperationKinds] = {};
FileOperationObserver observer = nullptr;

// Counts the operation; the code of an armed fault that falls on it, else 0.
int16_t count_operation(FileOperation operation, const void* call_site) {
    uint32_t count = ++counts[static_cast<int>(operation)];
    if (observer) observer(operation, call_site);
    for (Fault& fault : faults) {
        if (fault.armed && fault.operation == operation && fault.at_count == count) {
            fault.armed = false;
            return fault.code;
        }
    }
    return 0;
}

}  // namespace

void inject_file_fault(FileOperation operation, uint32_t nth, int16_t code) {
    uint32_t at = counts[static_cast<int>(operation)] + nth;
    for (Fault& fault : faults) {
        if (!fault.armed) {
            fault = {operation, at, code, true};
            return;
        }
    }
}

void clear_file_faults() {
    for (Fault& fault : faults) fault.armed = false;
}

uint32_t file_operation_count(FileOperation operation) { return counts[static_cast<int>(operation)]; }

void set_file_operation_observer(FileOperationObserver new_observer) { observer = new_observer; }

// The file calls the engine makes, in place of the programs' file_calls.cpp.
// The return address is the call's own site in the engine.
#define COUNTED(operation) count_operation(FileOperation::operation, __builtin_return_address(0))

int16_t file_create(DosFile& file, const char* name) {
    if (int16_t fault = COUNTED(Create)) return fault;
    return file_layer::create(file, name);
}

int16_t file_open_read(DosFile& file, const char* name, uint16_t record_size) {
    if (int16_t fault = COUNTED(Open)) return fault;
    return file_layer::open_read(file, name, record_size);
}

int16_t file_seek(DosFile& file, uint32_t record) {
    if (int16_t fault = COUNTED(Seek)) return fault;
    return file_layer::seek(file, record);
}

int16_t file_read(DosFile& file, void* destination, uint32_t records) {
    if (int16_t fault = COUNTED(Read)) return fault;
    return file_layer::read(file, destination, records);
}

int16_t file_read_bytes(DosFile& file, void* destination, uint32_t max_bytes, uint32_t& bytes_read) {
    bytes_read = 0;
    if (int16_t fault = COUNTED(Read)) return fault;
    return file_layer::read_bytes(file, destination, max_bytes, bytes_read);
}

int16_t file_at_end(DosFile& file, bool& at_end) {
    at_end = true;
    if (int16_t fault = COUNTED(AtEnd)) return fault;
    return file_layer::at_end(file, at_end);
}

int16_t file_write(DosFile& file, const void* source, uint32_t bytes) {
    if (int16_t fault = COUNTED(Write)) return fault;
    return file_layer::write(file, source, bytes);
}

int16_t file_close(DosFile& file) {
    if (int16_t fault = COUNTED(Close)) {
        // The handle is given back all the same, so a failed close leaks nothing.
        if (file.mode != FileMode::Closed) file_layer::close(file);
        file.handle = -1;
        file.mode = FileMode::Closed;
        return fault;
    }
    return file_layer::close(file);
}

int16_t file_delete(const char* name) {
    if (int16_t fault = COUNTED(Delete)) return fault;
    return file_layer::remove(name);
}

bool file_exists(const char* name) {
    if (COUNTED(Lookup)) return false;
    return file_layer::exists(name);
}
