# SPDX-License-Identifier: MIT
# skip WHY: a check that cannot run here ends with status 77, which ctest
# counts as skipped; under CI (CI=1, as .ci/run sets it) it fails instead,
# saying what is missing, so that a green run never hides a check.
skip() {
  if [[ -n "${CI:-}" && "$CI" != 0 && "$CI" != false ]]; then
    echo "FAIL: CI=1, so this check may not skip: $*"
    exit 1
  fi
  echo "SKIP: $*"
  exit 77
}
