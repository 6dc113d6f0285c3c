#!/usr/bin/python3
"""Writes the game's font: Debian's M+ 1 Bold, with the few characters the game shows that M+
has no glyph for taken from Noto Sans CJK JP Bold (both under licences that allow it).

usage: tools/gamefont/make_game_font.py OUT [--mplus FILE] [--noto FILE]

M+ has no reference mark (※), which kind No.22's description starts its note with. Each
borrowed glyph is drawn again into M+'s own outline table at M+'s scale, with Noto's advance,
so one font file serves the desktop and the browser and lays out the same on both. A character
the game starts to show that M+ lacks goes into BORROWED; the tests check every text the game
draws against the written font.
"""

import argparse
import pathlib
import sys

from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

MPLUS = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf"
NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# In Debian's collection the first face is the Japanese one.
NOTO_JAPANESE = 0

BORROWED = "※"


def fail(message):
    print(f"make_game_font: {message}", file=sys.stderr)
    sys.exit(1)


def borrow(target, source, character):
    code = ord(character)
    source_name = source.getBestCmap().get(code)
    if source_name is None:
        fail(f"Noto Sans CJK has no glyph for U+{code:04X} either")
    scale = target["head"].unitsPerEm / source["head"].unitsPerEm
    advance, _ = source["hmtx"][source_name]
    width = round(advance * scale)

    top_dict = target["CFF "].cff.topDictIndex[0]
    pen = T2CharStringPen(width, None)
    source.getGlyphSet()[source_name].draw(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
    charstring = pen.getCharString(private=top_dict.Private, globalSubrs=target["CFF "].cff.GlobalSubrs)

    name = f"uni{code:04X}"
    char_strings = top_dict.CharStrings
    char_strings.charStringsIndex.append(charstring)
    char_strings.charStrings[name] = len(char_strings.charStringsIndex) - 1
    top_dict.charset.append(name)
    # The font's glyph order is read from the outline table's charset, which now holds the new name.
    target.setGlyphOrder(list(top_dict.charset))
    target["maxp"].numGlyphs = len(target.getGlyphOrder())

    bounds = charstring.calcBounds(char_strings)
    left = bounds[0] if bounds else 0
    target["hmtx"][name] = (width, round(left))
    if "vmtx" in target:
        target["vmtx"][name] = (target["head"].unitsPerEm, target["vmtx"][target.getBestCmap()[0x3001]][1])
    for table in target["cmap"].tables:
        if table.isUnicode():
            table.cmap[code] = name


def main():
    parser = argparse.ArgumentParser(description="Writes the game's font.")
    parser.add_argument("out")
    parser.add_argument("--mplus", default=MPLUS)
    parser.add_argument("--noto", default=NOTO)
    arguments = parser.parse_args()
    try:
        target = TTFont(arguments.mplus)
        source = TTFont(arguments.noto, fontNumber=NOTO_JAPANESE, lazy=True)
    except OSError as error:
        fail(f"{error}; install the Debian packages fonts-mplus and fonts-noto-cjk")
    # Every table is read before the glyph order grows: one read later would expect the old count.
    for tag in target.keys():
        target[tag]
    if hasattr(target["CFF "].cff.topDictIndex[0], "ROS"):
        fail("the M+ file is CID-keyed; only a font with named glyphs can take new ones")
    for character in BORROWED:
        if ord(character) not in target.getBestCmap():
            borrow(target, source, character)
    pathlib.Path(arguments.out).parent.mkdir(parents=True, exist_ok=True)
    target.save(arguments.out)


if __name__ == "__main__":
    main()
