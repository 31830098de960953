// SPDX-License-Identifier: MIT
// The shown release and the release score.
#include <cstring>

#include "releases/release_score.h"
#include "releases/releases.h"

ReleaseRecord CurrentRelease;

void clear_current_release() { std::memset(static_cast<void*>(&CurrentRelease), 0, sizeof CurrentRelease); }

double release_score(const ReleaseRecord& record) { return compute_release_score(record); }
