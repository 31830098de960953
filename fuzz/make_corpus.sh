#!/bin/bash
# SPDX-License-Identifier: MIT
# Seed corpora for the fuzz targets, made from the issue's own data:
#   fuzz/make_corpus.sh BUILD_DIR SOURCE_DIR OUT_DIR
# OUT_DIR/<target>/ gets one seed file per input. Nothing here is committed.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
out=$3
mkdir -p "$out"
out=$(cd "$out" && pwd)
tool="$build/bin/ziruvazi-tool"
play="$build/bin/ziruvazi-play"

seed() {  # seed TARGET NAME: the bytes on stdin
    mkdir -p "$out/$1"
    cat > "$out/$1/$2"
}
prefixed() {  # prefixed TARGET NAME BYTE FILE: one selector byte, then the file
    { printf "\\x$3"; cat "$4"; } | seed "$1" "$2"
}
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }

# The working files as the program writes them: a run stopped by the break
# key leaves them behind.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The issue's screen-shot archive, by the name the issue builder gave it.
archive_name=$(sed -n 's/^set(ZIRUVAZI_ISSUE_ARCHIVE "\(.*\)")$/\1/p' "$build/generated/issue.cmake" 2>/dev/null)
[ -n "$archive_name" ] && cp "$build/run/$archive_name" "$work/" 2>/dev/null || true
"$play" --dir "$work" "Enter break" > /dev/null
idx="$work/ZIRUVAZI.IDX"
txt="$work/ZIRUVAZI.TXT"
# Whole files (the index part is cut to what a 16-bit length can name) and
# the first few records with the review lines they point at.
for records in 3 20 148; do
    bytes=$((records * 440))
    size=$(stat -c %s "$idx")
    [ "$bytes" -gt "$size" ] && bytes=$size
    { le16 "$bytes"; head -c "$bytes" "$idx"; head -c $((records * 60 * 40)) "$txt"; } |
        seed release_files_fuzz "issue-$records"
done

# Screen shots: the archive at its start and GIF images of a few shots.
if [ -n "$archive_name" ] && [ -s "$work/$archive_name" ]; then
    { le16 0; head -c 65536 "$work/$archive_name"; } | seed show_gif_fuzz archive
fi
for png in $(ls "$source"/issue/shots/*.png "$source"/issue/pictures/*.png 2>/dev/null | head -4); do
    name=$(basename "$png" .png)
    if "$tool" png2gif "$png" "$work/$name.gif" > /dev/null 2>&1; then
        { le16 0; cat "$work/$name.gif"; } | seed show_gif_fuzz "$name"
        # The decoder alone, in its two modes: the whole file; the image's
        # size, code size and sub-blocks behind the target's own header (the
        # file's bits per pixel in the mode byte).
        gif="$work/$name.gif"
        packed=$(od -An -tu1 -j10 -N1 "$gif" | tr -d ' ')
        bits=$(((packed & 7) + 1))
        descriptor=$((13 + 3 * (1 << bits) + 1))  # past the global colour table and the separator
        { printf '\x00'; cat "$gif"; } | seed gif_fuzz "file-$name"
        { printf "\\x$(printf %02x $((0x80 | (bits - 1))))"; dd if="$gif" bs=1 skip=$((descriptor + 4)) count=4 status=none
          tail -c +$((descriptor + 10)) "$gif"; } | seed gif_fuzz "stream-$name"
    fi
done
for article in $(ls "$source"/issue/articles/*.txt | head -2); do
    # Pixels for our encoder's round trip, rows 64 wide.
    { printf '\x3f'; head -c 6400 "$article"; } | seed gif_encoder_fuzz "pixels-$(basename "$article" .txt)"
done

# Articles: the shown text with the CR LF line ends the builder stores.
for article in "$source"/issue/articles/*.txt; do
    name=$(basename "$article" .txt)
    sed 's/$/\r/' "$article" | seed article_fuzz "$name"
    seed text_source_fuzz "article-$name" < "$article"
    { printf '\x80\x00\x00\x00'; head -c 512 "$article"; } | seed implode_fuzz "round-$name"
done
for packed in 0 2 4 6; do
    head -c 4000 "$source/issue/articles/200.txt" > "$work/plain"
    if "$tool" implode --flags "$packed" "$work/plain" "$work/packed" > /dev/null 2>&1; then
        { le16 "$packed"; le16 4000; cat "$work/packed"; } | seed implode_fuzz "stream-$packed"
    fi
done

# The builder's sources.
for release in $(ls "$source"/issue/releases/*.txt | head -12); do
    prefixed release_source_fuzz "release-$(basename "$release" .txt)" 00 "$release"
done
prefixed release_source_fuzz groups 01 "$source/issue/groups.txt"
prefixed art_source_fuzz palette 00 "$source/issue/palettes/MAIN.pal"
prefixed art_source_fuzz glyph1 01 "$source/issue/fonts/GLYPH1.txt"
prefixed art_source_fuzz glyph2 02 "$source/issue/fonts/GLYPH2.txt"
prefixed art_source_fuzz bitmap 03 "$source/issue/fonts/BITMAP.txt"
seed text_source_fuzz menus < "$source/issue/menus.txt"
seed text_source_fuzz ticker < "$source/issue/ticker.txt"

# The host tools' readers: zip archives of our own making with each flag
# word, the third-party vectors when they are beside the source folder (the
# smaller ones), the issue's pictures, and the kept regression inputs.
for flags in 0 2 4 6; do
    if (cd "$source/issue" && "$tool" zip --flags "$flags" "$work/ours-$flags.zip" ticker.txt articles/200.txt) > /dev/null 2>&1; then
        seed zip_archive_fuzz "ours-$flags" < "$work/ours-$flags.zip"
    fi
done
for vector in "$source"/../shared/testdata/implode/*.[zZ][iI][pP]; do
    [ -f "$vector" ] && [ "$(stat -c %s "$vector")" -le 65536 ] && seed zip_archive_fuzz "vector-$(basename "$vector")" < "$vector"
done
for png in $(ls "$source"/issue/pictures/*.png | head -6); do
    seed png_reader_fuzz "issue-$(basename "$png")" < "$png"
done
# (The kept inputs gzipped for their size are tens of megabytes: no seeds.)
for target in zip_archive png_reader; do
    for kept in "$source/tests/regressions/$target"/*; do
        [ -f "$kept" ] && [ "${kept%.gz}" = "$kept" ] && seed "${target}_fuzz" "kept-$(basename "$kept")" < "$kept"
    done
done
