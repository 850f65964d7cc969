#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Make the game's four picture sets from tools/picture_sets.tsv.

For each set this writes <set>.bmp (800 x 600, 8 columns x 6 rows of
100 x 100 cells, one picture per cell), <set>.txt (48 records
"kind,ひらがな,カタカナ", code page 932, CR LF), <set>_4x.png (the same
pictures four times as large, 3200 x 2400) and <set>_hoka.txt (the other
accepted names from tools/other_names.tsv, one line per cell) into assets/data/.

Whether a name can be typed on the game's boards is decided by the game's
own rule: the program kana_spelling, built with the game, checks every name.

The pictures are drawn from Noto Color Emoji (SIL Open Font License 1.1).
Needs Debian's python3-pil and fonts-noto-color-emoji, and a build of the game.

    cmake --build build --target kana_spelling
    /usr/bin/python3 tools/make_picture_sets.py [--out DIR] [--contact PNG]
    /usr/bin/python3 tools/make_picture_sets.py --check   # only check the table
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "picture_sets.tsv")
OTHER_NAMES = os.path.join(HERE, "other_names.tsv")
DEFAULT_CHECKER = os.path.join(HERE, os.pardir, "build", "tools", "kana_spelling")
DEFAULT_OUT = os.path.join(HERE, os.pardir, "assets", "data")
FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
FONT_SIZE = 109  # the only bitmap size in the CBDT font

SETS = ["doubutu", "tabemono", "sonota1", "sonota2"]
COLUMNS, ROWS, CELL = 8, 6, 100
PICTURE = 88  # longest side of a picture inside its 100 px cell
LARGE = 4  # the high-resolution sheet is this many times the size of the BMP
BACKGROUND = (255, 252, 242)  # a very pale cream, so white pictures still stand out


# The shipped sets keep each katakana name its hiragana name shifted, so that
# the two boards ask the same word.
def to_katakana(hiragana):
    return "".join(chr(ord(ch) + 0x60) if "ぁ" <= ch <= "ゖ" else ch for ch in hiragana)


# Board keys no word needs: ぢ and を (and so ヂ and ヲ) are spelled by other keys in the
# words children know, and no name may use ー.
UNUSED_KEYS_ALLOWED = set("ぢを") | {to_katakana(ch) for ch in "ぢを"} | {"ー"}

# Pictures whose drink the font colours pale yellow; a child must see white milk.
WHITE_LIQUID = {"🥛"}


def check_checker(checker):
    if not os.access(checker, os.X_OK):
        sys.exit(f"{checker} not found: build it first with "
                 "'cmake --build build --target kana_spelling' (or pass --checker)")


def board_keys(checker):
    """The kana on the keys of the game's two boards, as the game itself lays them out."""
    check_checker(checker)
    out = subprocess.run([checker, "--keys"], capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout.splitlines()
    return set("".join(out))


def spelling_problems(checker, names):
    """names: [(where, hiragana, katakana, [others])]; asks kana_spelling about each."""
    check_checker(checker)
    lines = "".join("\t".join([hira, kata, *others]) + "\n" for _, hira, kata, others in names)
    out = subprocess.run([checker], input=lines, capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout.splitlines()
    if len(out) != len(names):
        sys.exit(f"{checker} answered {len(out)} lines for {len(names)} names")
    return [f"{where}: {answer}" for (where, *_), answer in zip(names, out) if answer != "ok"]


def table_lines(path, columns, label, problems):
    """(line number, fields) of each line of a TAB-separated table, comments skipped."""
    with open(path, encoding="utf-8") as f:
        for line_no, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != columns:
                problems.append(f"{label}line {line_no}: expected {columns} TAB-separated columns")
                continue
            yield line_no, fields


def read_other_names(path, sets):
    """Return {set: [[others of cell k], ...]} and the problems found."""
    others = {name: [[] for _ in rows] for name, rows in sets.items()}
    problems = []
    for line_no, (set_name, hira, names) in table_lines(path, 3, "other_names ", problems):
        cells = [k for k, row in enumerate(sets.get(set_name, [])) if row[2] == hira]
        if not cells:
            problems.append(f"other_names line {line_no}: no {hira} in set {set_name!r}")
            continue
        names = names.split(",")
        # A name another picture of the set goes by would make one answer right for two.
        taken = {w for row in sets[set_name] for w in (row[2], row[3])}
        taken.update(to_katakana(w) for cell in others[set_name] for w in cell)
        for name in names:
            if name in taken or to_katakana(name) in taken:
                problems.append(f"other_names line {line_no}: {name} names another picture")
        others[set_name][cells[0]] = names
    return others, problems


def read_table(path, checker):
    """Return {set: [(emoji, kind, hiragana, katakana), ...]} in file order."""
    sets = {name: [] for name in SETS}
    problems = []
    for line_no, (set_name, emoji, kind, hira, kata) in table_lines(path, 5, "", problems):
        where = f"line {line_no} ({hira})"
        if set_name not in sets:
            problems.append(f"{where}: unknown set {set_name!r}")
            continue
        if kind not in ("0", "1"):
            problems.append(f"{where}: kind must be 0 or 1")
        if kata != to_katakana(hira):
            problems.append(f"{where}: katakana {kata} does not match the hiragana")
        sets[set_name].append((emoji, int(kind), hira, kata))

    seen = {}
    for set_name, rows in sets.items():
        if len(rows) != COLUMNS * ROWS:
            problems.append(f"{set_name}: {len(rows)} pictures, need {COLUMNS * ROWS}")
        for emoji, _, hira, _ in rows:
            for key in (("word", hira), ("picture", emoji)):
                if key in seen:
                    problems.append(f"{key[0]} {key[1]} in both {seen[key]} and {set_name}")
                seen[key] = set_name

    others, other_problems = read_other_names(OTHER_NAMES, sets)
    problems += other_problems
    names = [(f"{set_name} {hira}", hira, kata, others[set_name][k])
             for set_name, rows in sets.items()
             for k, (_, _, hira, kata) in enumerate(rows)]
    problems += spelling_problems(checker, names)
    problems += coverage_problems(sets, board_keys(checker))
    if problems:
        sys.exit("picture_sets.tsv:\n  " + "\n  ".join(problems))
    return sets, others


def coverage_problems(sets, keys):
    """Every key of both boards must be practised by some word, but the few allowed."""
    used = set()
    for rows in sets.values():
        for _, _, hira, kata in rows:
            used |= set(hira) | set(kata)
    never = sorted(keys - UNUSED_KEYS_ALLOWED - used)
    return [f"no word practises the key {ch}" for ch in never]


def whiten_liquid(glyph):
    """Turns the pale yellow of a drink into white, keeping its shading and the glass."""
    pixels = glyph.load()
    for y in range(glyph.height):
        for x in range(glyph.width):
            r, g, b, a = pixels[x, y]
            # Pale yellow: red and green high and close, blue clearly lower.
            if a and r > 200 and g > 190 and abs(r - g) < 40 and b < g - 25:
                light = (r + g) // 2
                pixels[x, y] = (light, light, min(255, light + 4), a)
    return glyph


def render_picture(font, emoji, longest):
    """One emoji, cropped to its drawn pixels and scaled to `longest` px."""
    from PIL import Image, ImageDraw
    canvas = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((48, 48), emoji, font=font, embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        sys.exit(f"{emoji!r} draws nothing: the font has no picture for it")
    if box[0] == 0 or box[1] == 0 or box[2] == 256 or box[3] == 256:
        sys.exit(f"{emoji!r} does not fit the drawing canvas")
    glyph = canvas.crop(box)
    if emoji in WHITE_LIQUID:
        glyph = whiten_liquid(glyph)
    if max(glyph.size) > 140:
        # Wider than one glyph: the sequence fell apart into several pictures.
        sys.exit(f"{emoji!r} is drawn as more than one picture")
    scale = longest / max(glyph.size)
    size = (max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale)))
    if scale <= 1:
        return glyph.resize(size, Image.LANCZOS)
    # Enlarged, Lanczos rings along the glyph's soft edge and leaves a dotted outline;
    # bicubic on premultiplied colours keeps the edge a clean blend into the background.
    return glyph.convert("RGBa").resize(size, Image.BICUBIC).convert("RGBA")


def render_sheet(font, rows, times=1):
    """The sheet with every cell `times` as large, each picture drawn at that size."""
    from PIL import Image
    cell = CELL * times
    sheet = Image.new("RGB", (COLUMNS * cell, ROWS * cell), BACKGROUND)
    for k, (emoji, _, _, _) in enumerate(rows):
        column, row = divmod(k, ROWS)
        picture = render_picture(font, emoji, PICTURE * times)
        x = column * cell + (cell - picture.width) // 2
        y = row * cell + (cell - picture.height) // 2
        sheet.paste(picture, (x, y), picture)
    return sheet


def word_list_bytes(rows):
    text = "".join(f"{kind},{hira},{kata}\r\n" for _, kind, hira, kata in rows)
    return text.encode("cp932")


def other_names_bytes(cells):
    return "".join(",".join(names) + "\r\n" for names in cells).encode("cp932")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder for the .bmp and .txt files")
    parser.add_argument("--contact", help="also write all four sheets side by side to this PNG")
    parser.add_argument("--checker", default=DEFAULT_CHECKER,
                        help="the kana_spelling program of a build of the game")
    parser.add_argument("--check", action="store_true", help="only check the table, write nothing")
    args = parser.parse_args()

    sets, others = read_table(TABLE, args.checker)
    if args.check:
        print("picture_sets.tsv: all checks pass")
        return
    from PIL import Image, ImageFont
    font = ImageFont.truetype(FONT, FONT_SIZE)
    os.makedirs(args.out, exist_ok=True)
    sheets = []
    for name in SETS:
        sheet = render_sheet(font, sets[name])
        sheet.save(os.path.join(args.out, name + ".bmp"), format="BMP")
        with open(os.path.join(args.out, name + ".txt"), "wb") as f:
            f.write(word_list_bytes(sets[name]))
        with open(os.path.join(args.out, name + "_hoka.txt"), "wb") as f:
            f.write(other_names_bytes(others[name]))
        # Drawn anew from the font rather than enlarged from the small sheet.
        large = render_sheet(font, sets[name], LARGE)
        large.save(os.path.join(args.out, name + "_4x.png"), format="PNG", optimize=True)
        sheets.append(sheet)
        print(f"{name}: {len(sets[name])} pictures")

    if args.contact:
        gap = 20
        contact = Image.new("RGB", (2 * 800 + gap, 2 * 600 + gap), (96, 96, 96))
        for i, sheet in enumerate(sheets):
            contact.paste(sheet, ((i % 2) * (800 + gap), (i // 2) * (600 + gap)))
        contact.save(args.contact)


if __name__ == "__main__":
    main()
