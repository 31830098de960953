// SPDX-License-Identifier: MIT
// The page document every page is laid out in, by the article layout here
// and by the release pages' and the rankings' own builders.
#include "pages/pages.h"

PageDocument PageBuffer;
