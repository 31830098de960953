#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the issue's release sources against what the magazine can show.

Usage: tools/content_check.py [issue_dir]   (default: issue/ beside tools/)

Checks every field against its record width (and date and distributor
against the width of their line on the page), every review line against the
50 visible characters (and 60 bytes) of a review line, the list sizes each
menu panel can hold, the screen-shot numbering and the totals the resource
table expects; that releases of another platform sit under no group or game
type, that no reviewer signs off most reviews with one stamped sentence,
that the editor's count of reviewed releases is right, that advert 1's
ticker stays bright in every frame, and that no detailed 16x16 block of
one screen shot turns up in another. Prints each release's score and review
length.
"""
import collections, glob, os, re, struct, sys, zlib

LIMITS = dict(name=35, file_name=29, group_text=10, distributor=30, date=8,
              game_type_text=35, sound=40, video=40, format=3,
              install_note_1=29, install_note_2=29, review_time=10, docs=40,
              cheats=40, reviewer=20)
BYTES = dict(disks=255, platform=65535, mbits=255, game_type=17, group=11,
             playability=10, graphics=10, originality=10, sound_score=10,
             bonus=255, penalty=255, first_shot=255, shot_count=255)
INTS = ('installed_size', 'zip_size')
REVIEW_LINES, MAX_REVIEW, RELEASES, RELEASE_SHOTS = 2699, 92, 79, 52
DATE_DIST = 32   # the Date/Dist. line's 51 characters less its label and '/'
CODE = re.compile(r'\{(\d|f\d)\}')
errors = []


def fail(where, msg):
    errors.append(f'{where}: {msg}')



def visible(text):
    return len(CODE.sub('', text).replace('{{', '{'))


def shown_bytes(text):
    """Bytes up to the last one drawn: the codes take two bytes each, and
    only the first 50 bytes of a review line are ever drawn."""
    return len(CODE.sub('##', text).replace('{{', '{').rstrip(' '))


def read_release(path):
    fields, review, in_review = {}, [], False
    for n, line in enumerate(open(path, encoding='utf-8').read().split('\n'), 1):
        if in_review:
            review.append((n, line))
        elif line == 'review:':
            in_review = True
        elif line.strip():
            key, sep, value = line.partition(':')
            if not sep:
                fail(f'{path}:{n}', 'not a key: value line')
            fields[key.strip()] = value.strip()
    if review and review[-1][1] == '':
        review.pop()  # the file's final newline
    return fields, review


BYLINE = re.compile(r'\s*-\s*[A-Z][\w.]*\.?$')
SENTENCE_END = re.compile(r'(?<=[.!?])\s+')


def last_sentence(review):
    """The review's closing sentence as a reader meets it: codes dropped,
    a byline of a name or initials (a signature, not a sentence) left off."""
    text = ' '.join(CODE.sub('', line).strip() for _, line in review).strip()
    text = BYLINE.sub('', text).strip()
    sentences = [s for s in SENTENCE_END.split(text) if s]
    return sentences[-1] if sentences else ''


def check_closings(closings):
    """A sign-off is a voice while it answers the game; stamped under most
    of one reviewer's reviews it is a rubber stamp."""
    for reviewer, ends in closings.items():
        counts = collections.Counter(end for _, end in ends)
        end, count = counts.most_common(1)[0]
        if count * 2 > len(ends):
            fail(f'reviewer {reviewer}', f'{count} of {len(ends)} reviews end with {end!r}')


def check_editor_count(root, readable):
    """The editor's "We reviewed N ... releases" counts the releases a
    reader can open: those of the PC, which the release lists show."""
    for path in sorted(glob.glob(os.path.join(root, 'articles', '*.txt'))):
        text = ' '.join(open(path, encoding='utf-8').read().split())
        for m in re.finditer(r'[Ww]e reviewed (\d+) (?:PC )?releases', text):
            if int(m.group(1)) != readable:
                fail(os.path.relpath(path, root), f'says {m.group(0)!r}; {readable} can be opened')


TICKER_FIRST, TICKER_LUMA = 4, 0.6   # advert 1's turning entries 4..255


def png_palette(path):
    """The PLTE entries of a PNG as (r, g, b) of 0..255."""
    data = open(path, 'rb').read()
    at = 8
    while at + 8 <= len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        if kind == b'PLTE':
            body = data[at + 8:at + 8 + size]
            return [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        at += 12 + size
    return []


def check_ticker(root):
    """Advert 1's palette turns one place a frame through entries 4..255,
    and the ticker takes whichever of them come round: with each of them
    bright enough the ticker reads on black in every frame."""
    where = 'pictures/ADVERT1.png'
    palette = png_palette(os.path.join(root, where))
    if len(palette) < 256:
        fail(where, f'{len(palette)} palette entries, the turning ones need all 256')
        return
    # Rec. 601 luma; the entries are 6-bit values times 4
    luma = {i: (0.299 * r + 0.587 * g + 0.114 * b) / 252 for i, (r, g, b) in enumerate(palette)}
    dim = [i for i in range(TICKER_FIRST, 256) if luma[i] < TICKER_LUMA]
    if dim:
        darkest = min(dim, key=luma.get)
        fail(where, f'{len(dim)} of entries {TICKER_FIRST}..255 are darker than {TICKER_LUMA:.0%} '
                    f'(entry {darkest}: {luma[darkest]:.0%}), so the ticker fades on black in some frames')


BLOCK, DETAILED = 16, 8   # a 16x16 block of at least 8 colours is drawn, not filled


def png_indexed(path):
    """An 8-bit indexed PNG: (width, height, rows of palette indices as
    bytes, palette entries as 3 bytes each)."""
    data = open(path, 'rb').read()
    at, idat, palette, width, height = 8, b'', [], 0, 0
    while at + 8 <= len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if (depth, colour) != (8, 3):
                raise ValueError(f'{path}: not an 8-bit indexed PNG')
        elif kind == b'PLTE':
            palette = [bytes(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b'IDAT':
            idat += body
        at += 12 + size
    raw, rows, prev = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        kind = raw[y * (width + 1)]
        line = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            a, b, c = (line[x - 1] if x else 0), prev[x], (prev[x - 1] if x else 0)
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                guess = a + b - c
                pa, pb, pc = abs(guess - a), abs(guess - b), abs(guess - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows, palette


def check_shared_blocks(root):
    """Every release's shots are drawn for it: no portrait, sprite or tile
    of one shot turns up in another. Each detailed block on a 16-pixel grid
    of every shot is looked for at every place of every other shot, in the
    colours shown (the shots have palettes of their own)."""
    shots = {}
    for path in sorted(glob.glob(os.path.join(root, 'shots', '*.png'))):
        width, height, rows, palette = png_indexed(path)
        colours = [palette[i] if i < len(palette) else bytes(3) for i in range(256)]
        shots[os.path.relpath(path, root)] = (width, height, rows, [b''.join(colours[c] for c in r) for r in rows])
    by_first_row = collections.defaultdict(list)
    for name, (width, height, rows, rgb) in shots.items():
        for y in range(0, height - BLOCK + 1, BLOCK):
            for x in range(0, width - BLOCK + 1, BLOCK):
                if len({c for r in rows[y:y + BLOCK] for c in r[x:x + BLOCK]}) >= DETAILED:
                    by_first_row[rgb[y][3 * x:3 * (x + BLOCK)]].append((name, x, y))
    shared = {}
    for name, (width, height, rows, rgb) in shots.items():
        for y in range(height - BLOCK + 1):
            for x in range(width - BLOCK + 1):
                for other, ox, oy in by_first_row.get(rgb[y][3 * x:3 * (x + BLOCK)], ()):
                    pair = tuple(sorted((name, other)))
                    if other == name or pair in shared:
                        continue
                    theirs = shots[other][3]
                    if all(rgb[y + k][3 * x:3 * (x + BLOCK)] == theirs[oy + k][3 * ox:3 * (ox + BLOCK)]
                           for k in range(1, BLOCK)):
                        shared[pair] = (name, x, y, other, ox, oy)
    for name, x, y, other, ox, oy in (shared[pair] for pair in sorted(shared)):
        fail(name, f'the detailed 16x16 block at ({ox}, {oy}) of {other} is also at ({x}, {y}) here: '
                   'each release\'s shots draw their own')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'issue')
    groups = {}
    for n, line in enumerate(open(os.path.join(root, 'groups.txt')), 1):
        if line.startswith('#') or not line.strip():
            continue
        cols = [c.strip() for c in line.split('|')]
        num, tag, name, meg, score = cols
        groups[int(num)] = name
        if len(tag) > 10 or len(name) > 32:
            fail(f'groups.txt:{n}', 'tag over 10 or name over 32')
        int(meg), float(score)
    if sorted(groups) != list(range(1, 12)):
        fail('groups.txt', 'groups 1..11 each once')

    # TEMPLATE.txt documents the keys; the builder reads no release from it.
    paths = sorted(p for p in glob.glob(os.path.join(root, 'releases', '*.txt'))
                   if os.path.basename(p) != 'TEMPLATE.txt')
    by_group, by_type = collections.Counter(), collections.Counter()
    lines_total, next_shot, seen = 0, 1, []
    closings = collections.defaultdict(list)
    for i, path in enumerate(paths):
        where = os.path.relpath(path, root)
        if os.path.basename(path) != f'{i + 1:03d}.txt':
            fail(where, 'files must be numbered 001.. without gaps')
        f, review = read_release(path)
        for key, limit in LIMITS.items():
            if len(f.get(key, '')) > limit:
                fail(where, f'{key} longer than {limit}: {f[key]!r}')
        for key, limit in BYTES.items():
            v = int(f.get(key) or 0)
            if not 0 <= v <= limit:
                fail(where, f'{key} {v} out of 0..{limit}')
        for key in INTS:
            if not 0 <= int(f.get(key) or 0) < 2**31:
                fail(where, f'{key} out of range')
        if len(f.get('date', '')) + len(f.get('distributor', '')) > DATE_DIST:
            fail(where, f'date and distributor take over {DATE_DIST} characters, '
                        'so the Date/Dist. line runs past the screen')
        if any(not c.isascii() for v in f.values() for c in v):
            fail(where, 'non-ASCII character in a field')
        g, t, plat = int(f.get('group') or 0), int(f.get('game_type') or 0), int(f.get('platform') or 0)
        if g == 0 and not f.get('group_text'):
            fail(where, 'group 0 needs a group_text')
        if t == 0 and not f.get('game_type_text'):
            fail(where, 'game type 0 needs a game_type_text')
        if plat == 0:
            by_group[g] += 1
            by_type[t] += 1
        else:
            if not f.get('format') or not int(f.get('mbits') or 0):
                fail(where, 'a cartridge release needs format and mbits')
            # Listed apart, under no group or game type: with a group it
            # would still count in that group's totals and footer.
            if g or t:
                fail(where, 'a release of another platform needs group 0 and game type 0')
        count = int(f.get('shot_count') or 0)
        first = int(f.get('first_shot') or 0)
        if count:
            if first != next_shot or count > 4:
                fail(where, f'shots {first}+{count}, expected to start at {next_shot}')
            next_shot = first + count
        elif first:
            fail(where, 'first_shot without shot_count')
        if len(review) > MAX_REVIEW:
            fail(where, f'review of {len(review)} lines')
        for n, line in review:
            if visible(line) > 50 or shown_bytes(line) > 50:
                fail(f'{where}:{n}', f'review line of {shown_bytes(line)} bytes with its codes')
            if any(not c.isascii() for c in line):
                fail(f'{where}:{n}', 'non-ASCII character')
        if review and not review[0][1].startswith('{'):
            fail(where, 'first review line sets no colour')
        subs = sum(int(f.get(k) or 0) for k in ('playability', 'graphics', 'originality', 'sound_score'))
        score = subs / 2 + int(f.get('bonus') or 0) - int(f.get('penalty') or 0) + int(f.get('zip_size') or 0) / 500000
        seen.append((f.get('name', ''), score, len(review), g, t, plat, f))
        closings[f.get('reviewer', '')].append((where, last_sentence(review)))
        lines_total += len(review)
        print(f'{i + 1:3d} {f.get("name", ""):35s} g{g:<2d} t{t:<2d} {score:6.1f} {len(review):3d} lines')

    if len(paths) != RELEASES:
        fail('releases', f'{len(paths)} releases, want {RELEASES}')
    if lines_total != REVIEW_LINES:
        fail('releases', f'{lines_total} review lines, want {REVIEW_LINES}')
    if next_shot - 1 != RELEASE_SHOTS:
        fail('releases', f'{next_shot - 1} release shots, want {RELEASE_SHOTS}')
    for g in range(1, 12):
        if by_group[g] > 18:
            fail('lists', f'group {g} has {by_group[g]} releases (18 fit)')
    for t in range(1, 18):
        if by_type[t] > 21:
            fail('lists', f'game type {t} has {by_type[t]} releases (21 fit)')
    if by_group[0] > 23 or by_type[0] > 23:
        fail('lists', 'an Other list over 23')
    if by_group[0] < 3 or by_type[0] < 3:
        fail('lists', 'an Other list under 3 is not offered')
    if all(by_group[g] for g in range(1, 12)):
        fail('lists', 'no group without releases')
    if all(by_type[t] for t in range(1, 18)):
        fail('lists', 'no game type without releases')
    check_closings(closings)
    check_ticker(root)
    check_shared_blocks(root)
    check_editor_count(root, sum(1 for *_, p, f in seen if p == 0))
    checks = {
        'a negative score': any(s < 0 for _, s, *_ in seen),
        'a size below 1,000': any(int(f['zip_size']) < 1000 for *_, f in seen),
        'a 92-line review': any(n == MAX_REVIEW for _, _, n, *_ in seen),
        'a cartridge release': any(p for *_, p, f in seen),
    }
    for what, ok in checks.items():
        if not ok:
            fail('issue', f'no release with {what}')
    print(f'{len(paths)} releases, {lines_total} review lines ({lines_total * 60} bytes), '
          f'{next_shot - 1} shots')
    print('groups', sorted(by_group.items()))
    print('types ', sorted(by_type.items()))
    for e in errors:
        print('ERROR', e)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
