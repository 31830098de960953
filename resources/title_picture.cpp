// SPDX-License-Identifier: MIT
// The title picture goes straight onto the graphics page; start-up has
// blacked out the palette and fades it in afterwards.
#include "platform/platform.h"
#include "resources/resources.h"

void show_title_picture() { unpack(TitlePicture, frame_buffer()); }
