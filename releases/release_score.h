// SPDX-License-Identifier: MIT
// The release score of a record, shared by the engine and the issue builder.
#pragma once
#include "releases/releases.h"

// The four sub-scores are added as integers before the halving; the rest is
// floating point, so the size share and odd sums keep their fractions.
inline double compute_release_score(const ReleaseRecord& record) {
    int sub_scores = record.playability + record.graphics + record.originality + record.sound_score;
    return sub_scores / 2.0 + record.bonus - record.penalty + record.zip_size / 500000.0;
}
