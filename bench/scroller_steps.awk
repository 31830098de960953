# SPDX-License-Identifier: MIT
# Input: lines "MS LEFT". Prints steps per second of the scroller, from the
# strip's leftmost column over time: the strip's position is LEFT less the
# smallest LEFT seen (the strip reaches column 0 on every sweep, though a
# sample may miss it by a step or two, which costs a step or two); each
# sample's phase on the 202-step round trip is the one of the two possible
# that is the shortest step forward from the last.
BEGIN { n = 0 }
$2 >= 0 { t[n] = $1; l[n] = $2; n++ }
END {
    if (n < 2) { print "-"; exit }
    lo = 1e9; hi = -1
    for (i = 0; i < n; i++) { if (l[i] < lo) lo = l[i]; if (l[i] > hi) hi = l[i] }
    if (hi - lo < 95 || hi - lo > 101) { printf "- (the strip went from %d to %d)\n", lo, hi; exit }
    # The first sample's direction is the one that makes the first step short.
    p = l[0] - lo
    phase = forward(p, l[1] - lo) <= forward((202 - p) % 202, l[1] - lo) ? p : (202 - p) % 202
    total = 0
    for (i = 1; i < n; i++) {
        step = forward(phase, l[i] - lo)
        phase = (phase + step) % 202
        total += step
    }
    printf "%.1f\n", total / ((t[n - 1] - t[0]) / 1000)
}

# The shortest step forward on the round trip from `phase` to a phase where
# the strip stands at `position`.
function forward(phase, position,    a, b) {
    a = (position - phase + 404) % 202; b = (202 - position - phase + 404) % 202
    return a < b ? a : b
}
