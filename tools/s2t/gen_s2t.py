#!/usr/bin/python3
"""Builds data/name_s2t.json and data/place_s2t.json, the simplified-to-
traditional tables for person names and place names.

Sources: every CJK text (string values and object keys) of
  data/game/surnames.json             -> surname tables
  data/game/name_data.json            -> given-name tables
  courtesy, art-name, era-name, posthumous and honorific-title words
  (GIVEN_PARTS below)                   -> given-name tables
  data/game/utils_data.json,
  data/game/route_map_rules.json,
  the vehicle badges of data/minigame/nianxing_pieces.json -> place tables
plus the built-in lists in seeds.json (its "milkNameParts" are the birth-rank
characters and nickname affixes that the milk-name rule adds in code), with
the fixes of overrides.json applied last (surnames such as 于, 余, 范 keep their
form). Missing documents are skipped, so the script can be rerun whenever the
documents change.

Characters are converted one by one with OpenCC (s2tw: standard traditional
characters with Taiwan variants, no vocabulary changes). A whole text becomes a
phrase entry only when OpenCC converts it differently from its characters.

Two kinds of names reach the given-name tables with characters of other
documents:
- An art name of the "standard" kind may be one character of the office held
  followed by a suffix. Such a character takes the form the office's own
  Traditional title gives it (i18n_zh_tw.json: 皇后 keeps 后); where the
  given-name sources give the character another form, each such art name
  becomes a phrase entry.
- An outlaw's identity (art name, surname and given name in one text) is
  converted through the given-name tables. Surname characters no given-name
  source holds take their surname form there, and a double surname whose
  given-name conversion differs becomes a phrase entry. A character both
  tables hold in different forms (余: 余 as a surname, 餘 in 有余) keeps its
  given-name form: the game converts the surname of an identity through the
  surname tables.

Needs Debian's opencc package (apt-get install opencc); the game itself
does not.

Usage: tools/s2t/gen_s2t.py [repo root]
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")
GAME = os.path.join(DATA, "game")
CONFIG = "s2tw.json"
MAX_NAME_PHRASE = 4     # characters; longer texts contribute characters only
MAX_PLACE_PHRASE = 8
# Documents (and their sections; None: the whole document) whose characters
# make up names shown through the given-name table.
GIVEN_PARTS = (
    ("courtesy_name_rules.json", None),
    ("courtesy_name_supplement.json", None),
    ("inheritance_rules.json", None),
    ("hao_name_rules.json", None),
    ("era_name_rules.json", ["generate"]),
    ("posthumous_titles.json", None),
    ("utils_data.json", ["titlePrefixes", "titleSuffixes", "haremTitles", "militaryPrefixes",
                         "directionSuffixes"]),
)


def is_cjk(ch):
    o = ord(ch)
    return (0x3400 <= o <= 0x4DBF or 0x4E00 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF
            or 0x20000 <= o <= 0x3134F)


def cjk_runs(text):
    """Maximal runs of CJK characters in a text."""
    runs, cur = [], []
    for ch in text:
        if is_cjk(ch):
            cur.append(ch)
        elif cur:
            runs.append("".join(cur))
            cur = []
    if cur:
        runs.append("".join(cur))
    return runs


def collect(value, out):
    if isinstance(value, str):
        out.update(cjk_runs(value))
    elif isinstance(value, list):
        for v in value:
            collect(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.update(cjk_runs(k))
            collect(v, out)


def load_doc(name):
    path = os.path.join(GAME, name)
    if not os.path.isfile(path):
        print(f"skip {path} (missing)", file=sys.stderr)
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def opencc(lines):
    """Converts each text separately (OpenCC works line by line)."""
    if not lines:
        return []
    res = subprocess.run(["opencc", "-c", CONFIG], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=True)
    out = res.stdout.split("\n")[:len(lines)]
    if len(out) != len(lines):
        sys.exit("opencc returned a different number of lines")
    return out


def build(texts, overrides, max_phrase):
    """Character table and phrase table for a set of texts."""
    chars = sorted({ch for t in texts for ch in t} | {k for k in overrides if len(k) == 1})
    char_map = {}
    for ch, tc in zip(chars, opencc(chars)):
        if tc != ch:
            char_map[ch] = tc
    for k, v in overrides.items():
        if len(k) == 1:
            if v == k:
                char_map.pop(k, None)
            else:
                char_map[k] = v
    phrases = sorted(t for t in texts if 2 <= len(t) <= max_phrase)
    phrase_map = {}
    fixed = {k: v for k, v in overrides.items() if len(k) == 1}
    for t, tc in zip(phrases, opencc(phrases)):
        by_char = "".join(char_map.get(ch, ch) for ch in t)
        if len(tc) == len(t):
            # A character fixed by an override keeps its fixed form inside phrases too.
            tc = "".join(fixed.get(s, c) for s, c in zip(t, tc))
        if tc != by_char:
            phrase_map[t] = tc
    for k, v in overrides.items():
        if len(k) > 1:
            by_char = "".join(char_map.get(ch, ch) for ch in k)
            if v == by_char:
                phrase_map.pop(k, None)
            else:
                phrase_map[k] = v
    return char_map, phrase_map


def convert(text, chars, phrases):
    """The game's conversion: longest phrase first, then character by character."""
    longest = max((len(k) for k in phrases), default=0)
    out, i = [], 0
    while i < len(text):
        for n in range(min(longest, len(text) - i), 0, -1):
            if text[i:i + n] in phrases:
                out.append(phrases[text[i:i + n]])
                i += n
                break
        else:
            out.append(chars.get(text[i], text[i]))
            i += 1
    return "".join(out)


def standard_routes_offices():
    """Office titles of the routes whose art names are of the "standard" kind,
    and that kind's rules: (titles, stripped characters, suffixes)."""
    hao = load_doc("hao_name_rules.json") or {}
    routes = load_doc("routes.json") or {}
    strategies = hao.get("strategies", {})
    standard = strategies.get("standard")
    if not isinstance(standard, dict) or not isinstance(routes, dict):
        return [], set(), []
    default = hao.get("defaultStrategy", "")
    by_route = hao.get("routeStrategy", {})
    titles = []
    for route, ladder in routes.items():
        if by_route.get(route, default) == "standard" and isinstance(ladder, list):
            titles += [t for t in ladder if isinstance(t, str)]
    strip = set(standard.get("official", {}).get("stripChars", []))
    suffixes = sorted({s for lst in standard.get("suffixes", {}).values() for s in lst if isinstance(s, str)})
    return titles, strip, suffixes


def add_office_characters(g_chars, g_phrases, given_chars):
    """The characters of an office an art name may open with, in the form the
    office's Traditional title gives them; returns them."""
    titles, strip, suffixes = standard_routes_offices()
    with open(os.path.join(DATA, "i18n_zh_tw.json"), encoding="utf-8") as f:
        shown = json.load(f)
    forms = {}
    plain = [t for t in titles if not (isinstance(shown.get(t), str) and len(shown[t]) == len(t))]
    for t, tc in zip(plain, opencc(plain)):
        if len(tc) == len(t):
            shown[t] = tc
    for t in titles:
        tc = shown.get(t)
        if not isinstance(tc, str) or len(tc) != len(t):
            continue
        for ch, form in zip(t, tc):
            if ch not in strip and is_cjk(ch):
                forms.setdefault(ch, {}).setdefault(form, 0)
                forms[ch][form] += 1
    for ch, counts in sorted(forms.items()):
        form = max(sorted(counts), key=lambda f: counts[f])
        if ch not in given_chars:
            if form != ch:
                g_chars[ch] = form
        elif g_chars.get(ch, ch) != form:
            for suffix in suffixes:
                g_phrases[ch + suffix] = form + convert(suffix, g_chars, {})
    return set(forms)


def add_surnames(g_chars, g_phrases, given_chars, surnames, s_chars, s_phrases):
    """Surnames read as surnames in an identity converted as a given name."""
    for ch in sorted({ch for t in surnames for ch in t}):
        if ch not in given_chars and ch in s_chars:
            g_chars[ch] = s_chars[ch]
    for t in sorted(surnames):
        if len(t) < 2:
            continue
        want = convert(t, s_chars, s_phrases)
        if convert(t, g_chars, g_phrases) != want:
            g_phrases[t] = want


def write_json(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=2, sort_keys=True)
        f.write("\n")
    print(f"wrote {path}", file=sys.stderr)


def main():
    with open(os.path.join(HERE, "seeds.json"), encoding="utf-8") as f:
        seeds = json.load(f)
    with open(os.path.join(HERE, "overrides.json"), encoding="utf-8") as f:
        overrides = json.load(f)

    surnames, given, places = set(seeds["surnames"]), set(seeds["given"]), set(seeds["places"])
    for name, target in (("surnames.json", surnames), ("name_data.json", given),
                         ("utils_data.json", places), ("route_map_rules.json", places)):
        doc = load_doc(name)
        if doc is not None:
            collect(doc, target)
    # The parking puzzle's vehicle badges are drawn as written in every
    # language; Traditional Chinese converts them like place names.
    pieces = os.path.join(DATA, "minigame", "nianxing_pieces.json")
    if os.path.isfile(pieces):
        with open(pieces, encoding="utf-8") as f:
            doc = json.load(f)
        collect([v.get("icon", "") for v in doc.values() if isinstance(v, dict)], places)
    # Courtesy names, art names, era names, honorific and posthumous titles are
    # composed of characters of these documents and shown like given names.
    for name, sections in GIVEN_PARTS:
        doc = load_doc(name)
        if doc is None:
            continue
        for key in sections or [None]:
            part = doc if key is None else doc.get(key)
            if part is not None:
                collect(part, given)

    given.update(seeds.get("milkNameParts", []))

    s_chars, s_phrases = build(surnames, overrides["surname"], MAX_NAME_PHRASE)
    g_chars, g_phrases = build(given, overrides["given"], MAX_NAME_PHRASE)
    given_chars = {ch for t in given for ch in t} | {k for k in overrides["given"] if len(k) == 1}
    given_chars |= add_office_characters(g_chars, g_phrases, given_chars)
    add_surnames(g_chars, g_phrases, given_chars, surnames, s_chars, s_phrases)
    p_chars, p_phrases = build(places, overrides["place"], MAX_PLACE_PHRASE)

    write_json(os.path.join(DATA, "name_s2t.json"), {
        "version": 2,
        "surname": s_chars,
        "given": g_chars,
        "phrases": {"surname": s_phrases, "given": g_phrases},
    })
    write_json(os.path.join(DATA, "place_s2t.json"), {"phrases": p_phrases, "chars": p_chars})


if __name__ == "__main__":
    main()
