#!/usr/bin/python3
"""Keeps the four language files in order.

- Every key of data/i18n_zh.json that data/i18n_zh_tw.json lacks is added to
  the Traditional table, converted with OpenCC s2twp (Taiwan characters and
  vocabulary). Existing Traditional entries (reviewed texts, and entries keyed
  by a Simplified literal text) are kept as they are.
- Every Chinese text that the data documents show (tools/s2t/data_texts.json
  says which) and that data/i18n_zh_tw.json lacks is added the same way.
  Hand fixes of tools/s2t/overrides.json are applied: "text" gives the whole
  Traditional text of a literal (it also replaces an existing entry), "fix"
  replaces a wrong OpenCC form inside new conversions (皇後 -> 皇后).
- All four files are rewritten as UTF-8 JSON sorted by key with an indent of 2.
- Keys that zh has but en lacks are listed, since English is required too.

Usage: tools/s2t/sync_i18n.py [repo root] [--list]
  --list  prints the shown data texts that lack an entry, with their
          conversion, and writes nothing.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
LIST_ONLY = "--list" in sys.argv[1:]
ROOT = os.path.abspath(ARGS[0]) if ARGS else os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")


def load(code):
    path = os.path.join(DATA, f"i18n_{code}.json")
    if not os.path.isfile(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save(code, table):
    path = os.path.join(DATA, f"i18n_{code}.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent=2, sort_keys=True)
        f.write("\n")


def to_traditional(texts):
    if not texts:
        return []
    # One text per line; line breaks inside a text are carried as an escape.
    lines = [t.replace("\\", "\\\\").replace("\n", "\\n") for t in texts]
    res = subprocess.run(["opencc", "-c", "s2twp.json"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=True)
    out = res.stdout.split("\n")[:len(lines)]
    if len(out) != len(texts):
        sys.exit("opencc returned a different number of lines")

    def unescape(s):
        r, i = [], 0
        while i < len(s):
            if s[i] == "\\" and i + 1 < len(s):
                r.append("\n" if s[i + 1] == "n" else s[i + 1])
                i += 2
            else:
                r.append(s[i])
                i += 1
        return "".join(r)
    return [unescape(s) for s in out]


def is_cjk(ch):
    o = ord(ch)
    return (0x3400 <= o <= 0x4DBF or 0x4E00 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF
            or 0x20000 <= o <= 0x3134F)


def pattern_matches(pattern, path):
    """A pattern is a path prefix; '*' matches any one step, '{key}' the key marker."""
    steps = [p for p in pattern.split("/") if p]
    if len(steps) > len(path):
        return False
    for want, have in zip(steps, path):
        if want == "*":
            if have == "{key}":
                return False
        elif want != have:
            return False
    return True


def walk(value, path, out):
    """(path, text) of every string value and object key; array steps are indexes."""
    if isinstance(value, str):
        out.append((path, value))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            walk(v, path + [str(i)], out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.append((path + ["{key}"], k))
            walk(v, path + [k], out)


def shown_literal(text):
    """A text shown as one literal: Chinese (a single character too: the
    steppe office 设 is shown alone)."""
    return any(is_cjk(c) for c in text)


def data_texts():
    """{text: first document that shows it} for every shown Chinese data text."""
    with open(os.path.join(HERE, "data_texts.json"), encoding="utf-8") as f:
        listing = json.load(f)["documents"]
    found = {}
    for dirpath, _, files in os.walk(DATA):
        for name in files:
            rel = os.path.relpath(os.path.join(dirpath, name), DATA).replace(os.sep, "/")
            if name.endswith(".json") and rel != "settings.json" and rel not in listing:
                sys.exit(f"data/{rel} is not listed in tools/s2t/data_texts.json")
    for rel in sorted(listing):
        rule = listing[rel]
        path = os.path.join(DATA, rel)
        if not os.path.isfile(path):
            sys.exit(f"tools/s2t/data_texts.json lists data/{rel}, which does not exist")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        texts = []
        walk(doc, [], texts)
        show, skip = rule.get("show", [""]), rule.get("skip", [])
        cut = rule.get("truncated")
        for p, t in texts:
            if not shown_literal(t):
                continue
            if any(pattern_matches(s, p) for s in show) and not any(pattern_matches(s, p) for s in skip):
                found.setdefault(t, rel)
                # A text also shown cut short (the tips cut a biography) needs the cut form too.
                if cut and pattern_matches(cut["path"], p) and len(t) > cut["chars"]:
                    found.setdefault(t[:cut["chars"]] + cut["suffix"], rel)
    return found


def main():
    zh, en, tw, ja = load("zh"), load("en"), load("zh_tw"), load("ja")
    with open(os.path.join(HERE, "overrides.json"), encoding="utf-8") as f:
        overrides = json.load(f)
    texts, fixes = overrides.get("text", {}), overrides.get("fix", {})

    def fixed(v):
        for wrong in sorted(fixes, key=len, reverse=True):
            v = v.replace(wrong, fixes[wrong])
        return v

    missing = sorted(k for k in zh if k not in tw)
    for k, v in zip(missing, to_traditional([zh[k] for k in missing])):
        tw[k] = v
    shown = data_texts()
    new_data = sorted(t for t in shown if t not in tw)
    converted = dict(zip(new_data, to_traditional(new_data)))
    if LIST_ONLY:
        for t in new_data:
            print(f"{shown[t]}\t{t}\t{texts.get(t, fixed(converted[t]))}")
        return
    for t in new_data:
        tw[t] = texts.get(t, fixed(converted[t]))
    for k, v in texts.items():
        if k in shown:
            tw[k] = v
    for code, table in (("zh", zh), ("en", en), ("zh_tw", tw), ("ja", ja)):
        save(code, table)
    print(f"zh_tw: added {len(missing)} key entries and {len(new_data)} data texts", file=sys.stderr)
    no_en = sorted(k for k in zh if k not in en)
    if no_en:
        print("keys without English text:\n  " + "\n  ".join(no_en), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
