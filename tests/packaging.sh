#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The packager's road: tools/check_reproducible.sh builds the tree in two
# folders with the package's settings (the games folders, /usr) and finds
# them bit-identical; the first install (DESTDIR) must then hold the
# programs (stripped), the data, the doc with every licence, the man pages,
# the bash completions, the metainfo, the desktop entry and the icons; the
# installed programs find their data through the games folders; the desktop
# entry, the metainfo and the man pages pass their validators; and the .deb
# that cpack makes of it has lintian report no error and at most the two
# warnings the README explains.
# usage: packaging.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source_dir="$(cd "$2" && pwd)"
source "$source_dir/tests/skip.bash"
every_check_must_run() { [[ -n "${CI:-}" && "$CI" != 0 && "$CI" != false ]]; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in git lintian desktop-file-validate appstreamcli man dpkg-deb; do
  command -v "$tool" >/dev/null || skip "$tool is missing (packages git lintian desktop-file-utils appstream man-db dpkg)"
done
work="$(mktemp -d /tmp/ziruvazi-packaging-XXXXXX)"
trap 'rm -rf "$work"' EXIT

JOBS=${JOBS:-4} bash "$source_dir/tools/check_reproducible.sh" "$work" || fail "the two builds are not the same"
root="$work/one/root"
build="$work/one/build"
version=$(sed -n 's/^project(ziruvazi VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
source "$source_dir/tests/issue_identity.bash"
issue_identity "$build"

# The layout.
for program in ziruvazi ziruvazi-play ziruvazi-tool ziruvazi-export; do
  file="$root/usr/games/$program"
  [[ -x "$file" ]] || fail "no usr/games/$program"
  [[ -z "$(readelf -S "$file" | grep -E '\.symtab|\.debug_')" ]] || fail "usr/games/$program is not stripped"
  [[ -f "$root/usr/share/man/man6/$program.6.gz" ]] || fail "no man page for $program"
  [[ -f "$root/usr/share/bash-completion/completions/$program" ]] || fail "no bash completion for $program"
done
cmp -s "$build/generated/$issue_archive" "$root/usr/share/games/ziruvazi/$issue_archive" ||
  fail "no usr/share/games/ziruvazi/$issue_archive"
doc="$root/usr/share/doc/ziruvazi"
for file in README.md LICENSE ISSUE-LICENSE THIRD-PARTY.md TERMINUS-OFL.txt BITMAP-OFL.txt copyright changelog.gz; do
  [[ -s "$doc/$file" ]] || fail "no usr/share/doc/ziruvazi/$file"
done
[[ -f "$root/usr/share/applications/ziruvazi.desktop" ]] || fail "no desktop entry"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ -f "${metainfo[0]}" ]] || fail "no AppStream metainfo"
for size in 16 32 48 64 128 256; do
  [[ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/ziruvazi.png" ]] || fail "no ${size}x${size} icon"
done
unexpected=$(cd "$root" && find . -type f | grep -vE '^\./usr/(games|share/(games|doc|man|bash-completion|applications|metainfo|icons))/')
[[ -z "$unexpected" ]] || fail "installed outside the games and share folders: $unexpected"
if [[ -d "$work/one/root.web" ]]; then
  for notice in LICENSE ISSUE-LICENSE THIRD-PARTY TERMINUS-OFL BITMAP-OFL; do
    [[ -s "$work/one/root.web/licences/$notice.txt" ]] || fail "the page does not carry licences/$notice.txt"
  done
  for link in LICENSE ISSUE-LICENSE TERMINUS-OFL THIRD-PARTY; do
    grep -qF "href=\"licences/$link.txt\"" "$work/one/root.web/index.html" || fail "the page does not link licences/$link.txt"
  done
elif every_check_must_run; then
  fail "CI=1, and the page was not built (no emcc)"
fi
echo "the layout"

# The installed programs find the data through the folders they were configured with.
env -u DISPLAY "$root/usr/games/ziruvazi" --help | grep -qF "$root/usr/share/games/ziruvazi" ||
  fail "the installed window does not name $root/usr/share/games/ziruvazi"
(cd "$work" && "$root/usr/games/ziruvazi-play" --shots "$work" "Space shot:menu Esc" >/dev/null) ||
  fail "the installed player does not run"
[[ -f "$work/menu.png" ]] || fail "the installed player wrote no shot"
zcat "$root/usr/share/man/man6/ziruvazi.6.gz" | grep -qF "/usr/share/games/ziruvazi" ||
  fail "the man page does not name /usr/share/games/ziruvazi"
grep -qx 'Exec=ziruvazi --user-folder' "$root/usr/share/applications/ziruvazi.desktop" || fail "the desktop entry's Exec"
echo "the installed programs"

# The validators.
desktop-file-validate "$root/usr/share/applications/ziruvazi.desktop" || fail "desktop-file-validate refuses the entry"
appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli refuses the metainfo"; }
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo has no release $version"
for page in "$root"/usr/share/man/man6/*.6.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$(basename "$page"): $warnings"
done
[[ $(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) == "$version" ]] ||
  fail "the changelog's last entry is not version $version"
echo "desktop-file-validate, appstreamcli, man"

# The Debian package and lintian.
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=("$build"/ziruvazi_"$version"_*.deb)
[[ -f "${deb[0]}" ]] || { cat "$work/cpack.log"; fail "cpack made no package"; }
dpkg-deb -f "${deb[0]}" Depends | grep -q "libsdl2" || fail "the package does not depend on SDL2: $(dpkg-deb -f "${deb[0]}" Depends)"
lintian --tag-display-limit 0 "${deb[0]}" >"$work/lintian.log" 2>&1
errors=$(grep -c '^E:' "$work/lintian.log")
warnings=$(grep -c '^W:' "$work/lintian.log")
cat "$work/lintian.log"
[[ $errors -eq 0 && $warnings -le 2 ]] || fail "lintian: $errors errors, $warnings warnings"
echo "the package: lintian $errors errors, $warnings warnings"
echo "PASS"
