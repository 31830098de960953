// SPDX-License-Identifier: MIT
// The MiniMod music kit's entry points: the magazine only ever stops it and
// sets its volumes, and never starts a tune, so on every backend they do
// nothing.
#include "platform/platform.h"

void minimod_set_channel_volumes(uint8_t, uint8_t, uint8_t, uint8_t) {}
void minimod_stop() {}
