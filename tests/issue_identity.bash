# SPDX-License-Identifier: MIT
# The built issue's title and archive name, as the issue builder wrote them
# into BUILD/generated/issue.cmake. Sourced by the script tests:
#   issue_identity BUILD_DIR   sets issue_title and issue_archive
issue_identity() {
  local identity="$1/generated/issue.cmake"
  issue_title=$(sed -n 's/^set(ZIRUVAZI_ISSUE_TITLE "\(.*\)")$/\1/p' "$identity" | sed 's/\\\(.\)/\1/g')
  issue_archive=$(sed -n 's/^set(ZIRUVAZI_ISSUE_ARCHIVE "\(.*\)")$/\1/p' "$identity")
  [[ -n $issue_archive ]] || { echo "no issue identity in $identity" >&2; exit 1; }
}
