// SPDX-License-Identifier: MIT
// A packed resource: an Imploded stream tied to the size it unpacks to.
#include "codecs/implode.h"
#include "resources/resources.h"

uint16_t unpacked_size(const PackedResource& resource) { return resource.unpacked_size; }

// The caller provides room for the resource's unpacked size, so the output
// area is exactly that many bytes: a stream that wanted more stops there.
void unpack(const PackedResource& resource, uint8_t* destination) {
    unpack_stream(resource.stream, destination, resource.packed_size, resource.unpacked_size);
}
