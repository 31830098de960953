// TEMPORARY placeholder, replaced by the unpacker.
#include "resources/implode.h"
UnpackResult unpack_stream(const uint8_t*, uint8_t*, uint32_t, uint32_t) { return UnpackResult::BadCode; }
