#!/usr/bin/python3
"""Cuts the game's font down to the characters it can show: every character of the shipped
resources (tables, screen templates, texts) and of the game's own sources (texts written in code),
with printable ASCII for numbers and names. Fails, naming them, when the font lacks any of them.
A character the font maps to an empty glyph (WenQuanYi Micro Hei's third-tone pinyin vowels
ǎ ǐ ǒ ǔ ǚ) takes its outline from DejaVu Sans, as the desktop's text drawing does at run time.

    /usr/bin/python3 tools/web/font_subset.py FONT FACE OUT   (Debian's python, which has fonttools)
"""
import pathlib
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEXT_FILES = [("resources", ("*.json", "*.txt")), ("src", ("*.cpp", "*.h"))]
STAND_IN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def fill_blank_glyphs(font, wanted):
    """Gives the characters the font draws as nothing the outlines of the stand-in font."""
    cmap = font.getBestCmap()
    glyf = font["glyf"]
    blank = [c for c in wanted if not c.isspace() and c != "\u3000" and ord(c) in cmap
             and glyf[cmap[ord(c)]].numberOfContours == 0]
    if not blank or not pathlib.Path(STAND_IN).is_file():
        return []
    stand_in = TTFont(STAND_IN)
    scale = font["head"].unitsPerEm / stand_in["head"].unitsPerEm
    glyphs, their_cmap = stand_in.getGlyphSet(), stand_in.getBestCmap()
    filled = []
    for c in blank:
        if ord(c) not in their_cmap:
            continue
        theirs = glyphs[their_cmap[ord(c)]]
        outline = DecomposingRecordingPen(glyphs)   # accents are components there
        theirs.draw(outline)
        pen = TTGlyphPen(None)
        outline.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        name = cmap[ord(c)]
        glyf[name] = pen.glyph()
        glyf[name].recalcBounds(glyf)
        font["hmtx"][name] = (round(theirs.width * scale), glyf[name].xMin)
        filled.append(c)
    return filled


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder, patterns in TEXT_FILES:
        for pattern in patterns:
            for path in (ROOT / folder).rglob(pattern):
                text = path.read_text(encoding="utf-8")
                chars.update(c for c in text if ord(c) > 0x7E and c not in "\ufeff\u200b")
    # Line ends and tabs are laid out, not drawn.
    return sorted(c for c in chars if c.isprintable() or c == "\u3000")


def main():
    font_path, face, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    wanted = characters()
    if font_path.endswith((".ttc", ".otc")):
        font = TTCollection(font_path, lazy=True).fonts[face]
    else:
        font = TTFont(font_path)
    cmap = font.getBestCmap()
    missing = [c for c in wanted if ord(c) not in cmap]
    if missing:
        sys.exit("font_subset: %s lacks %d character(s) the game shows: %s"
                 % (font_path, len(missing), " ".join("%s(U+%04X)" % (c, ord(c)) for c in missing)))
    filled = fill_blank_glyphs(font, wanted)
    options = subset.Options()
    options.font_number = face
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    font.save(out)
    # The check that counts: the file written covers every character.
    kept = TTFont(out).getBestCmap()
    lost = [c for c in wanted if ord(c) not in kept]
    if lost:
        sys.exit("font_subset: the subset lost %d character(s): %s" % (len(lost), " ".join(lost)))
    print("font_subset: %d characters, %d bytes; drawn from %s: %s"
          % (len(wanted), pathlib.Path(out).stat().st_size, STAND_IN, " ".join(filled) or "none"))


if __name__ == "__main__":
    main()
