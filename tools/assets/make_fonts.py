#!/usr/bin/python3
"""Builds the game's fonts into <source>/data/fonts/ from Debian font packages.

  System.ttf   WenQuanYi Micro Hei (CJK, kana, fullwidth punctuation, Latin)
               + DejaVu Sans Braille (U+2800-28FF)
               + every Symbola glyph the two lack (suits, dice, chess, playing
                 cards, domino and mahjong tiles, arrows, the emoji the game
                 draws). SDL_ttf has no fallback fonts, so one face must hold
                 everything.
  Board.ttf    AR PL UKai TW, a brush-style face for the xiangqi, Jieqi and
               dark-chess pieces, the river text and the file numbers,
               subset to the characters those boards draw (BOARD_TEXT and
               the translations of BOARD_KEYS) and printable ASCII.
  Mahjong.ttf  IPA Gothic, a Japanese face for the riichi tables.

Usage: make_fonts.py <source dir> <binary dir>
A font is rebuilt only when it is missing or older than one of its inputs
(source fonts or this script). Outputs are written to a temporary file and
renamed, so an interrupted build never leaves a truncated font behind.
"""
import os
import sys
import tempfile

WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"
IPAG = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

UKAI_TW_INDEX = 2  # members: 0 CN, 1 HK, 2 TW, 3 TW MBE
BRAILLE = range(0x2800, 0x2900)

# What the board screens draw with Board.ttf: the piece glyphs (traditional
# forms on the pieces, the simplified ones as the rules page may show them),
# the river words and the file numerals. A test opens the built font and
# checks every glyph the games draw, so a new one must be added here.
BOARD_TEXT = ("帥將仕士相象馬傌俥車炮砲兵卒帅将马车"
              "楚河漢界汉"
              "一二三四五六七八九")
# Texts drawn on the board in the player's language.
BOARD_KEYS = ["ui.xiangqi.label.river", "ui.xiangqi.label.border"] + \
    ["ui.xiangqi.label.file_%d" % n for n in range(1, 10)]
LANGUAGES = ["zh", "zh_tw", "en", "ja"]


def up_to_date(out, inputs):
    if not os.path.isfile(out):
        return False
    t = os.path.getmtime(out)
    return all(os.path.getmtime(p) <= t for p in inputs)


def save_atomic(font, out):
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(out), suffix=".tmp")
    os.close(fd)
    try:
        font.save(tmp)
        os.chmod(tmp, 0o644)
        os.replace(tmp, out)
    finally:
        if os.path.exists(tmp):
            os.unlink(tmp)


def subset_to(font, codepoints):
    """Keeps only the glyphs of the given code points; drops hinting and
    layout tables, which a symbol donor does not need and which would clash
    when merged."""
    from fontTools import subset
    opts = subset.Options()
    opts.hinting = False
    opts.layout_features = []
    opts.drop_tables += ["GSUB", "GPOS", "GDEF", "kern", "FFTM", "gasp", "MATH",
                         "vhea", "vmtx", "VORG"]
    opts.notdef_outline = True
    opts.name_IDs = ["*"]
    opts.glyph_names = False
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=sorted(codepoints))
    sub.subset(font)


def build_system(out, inputs):
    from fontTools import merge
    from fontTools.ttLib import TTFont

    base = TTFont(WQY, fontNumber=0)
    # Vertical metrics exist only in the base face; fontTools.merge refuses
    # tables that are not in every font.
    for tag in ("vhea", "vmtx", "FFTM"):
        if tag in base:
            del base[tag]
    have = set(base.getBestCmap())

    braille = TTFont(DEJAVU)
    braille_cps = [c for c in BRAILLE if c not in have]
    subset_to(braille, braille_cps)
    have |= set(braille_cps)

    symbols = TTFont(SYMBOLA)
    symbol_cps = [c for c in symbols.getBestCmap() if c not in have]
    subset_to(symbols, symbol_cps)

    for f in (base, braille, symbols):
        if f["head"].unitsPerEm != 2048:
            raise SystemExit("make_fonts: unexpected units per em in a source font")

    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, f in enumerate((base, braille, symbols)):
            p = os.path.join(tmp, "part%d.ttf" % i)
            f.save(p)
            parts.append(p)
        merged = merge.Merger().merge(parts)
    name = merged["name"]
    for rec in list(name.names):
        if rec.nameID in (1, 4, 16):
            name.setName("Orinvale System", rec.nameID, rec.platformID,
                         rec.platEncID, rec.langID)
        elif rec.nameID == 6:
            name.setName("OrinvaleSystem", rec.nameID, rec.platformID,
                         rec.platEncID, rec.langID)
    save_atomic(merged, out)


def board_codepoints(i18n_files):
    import json
    text = BOARD_TEXT
    for path in i18n_files:
        with open(path, encoding="utf-8") as f:
            texts = json.load(f)
        text += "".join(texts.get(key, "") for key in BOARD_KEYS)
    cps = {ord(c) for c in text}
    cps |= set(range(0x20, 0x7F))
    return cps


def build_board(out, inputs):
    from fontTools.ttLib import TTFont
    font = TTFont(UKAI, fontNumber=UKAI_TW_INDEX)
    subset_to(font, board_codepoints([p for p in inputs if p.endswith(".json")]))
    save_atomic(font, out)


def build_mahjong(out, inputs):
    from fontTools.ttLib import TTFont
    font = TTFont(IPAG)
    save_atomic(font, out)


def main():
    if len(sys.argv) < 2:
        print("usage: make_fonts.py <source dir> [binary dir]", file=sys.stderr)
        return 2
    src = sys.argv[1]
    out_dir = os.path.join(src, "data", "fonts")
    os.makedirs(out_dir, exist_ok=True)
    script = os.path.abspath(__file__)
    i18n = [os.path.join(src, "data", "i18n_%s.json" % lang) for lang in LANGUAGES]
    jobs = [
        ("System.ttf", build_system, [WQY, SYMBOLA, DEJAVU], []),
        ("Board.ttf", build_board, [UKAI], i18n),
        ("Mahjong.ttf", build_mahjong, [IPAG], []),
    ]
    for name, build, sources, texts in jobs:
        missing = [p for p in sources if not os.path.isfile(p)]
        if missing:
            print("make_fonts: missing source font(s): %s (install fonts-wqy-microhei, "
                  "fonts-symbola, fonts-dejavu-core, fonts-arphic-ukai, "
                  "fonts-ipafont-gothic)" % ", ".join(missing), file=sys.stderr)
            return 1
        out = os.path.join(out_dir, name)
        inputs = sources + texts + [script]
        if up_to_date(out, inputs):
            continue
        print("make_fonts: building %s" % name)
        build(out, inputs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
