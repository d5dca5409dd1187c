#!/usr/bin/python3
"""Keeps the four language files in order.

- Every key of data/i18n_zh.json that data/i18n_zh_tw.json lacks is added to
  the Traditional table, converted with OpenCC s2twp (Taiwan characters and
  vocabulary). Existing Traditional entries (reviewed texts, and entries keyed
  by a Simplified literal text) are kept as they are.
- All four files are rewritten as UTF-8 JSON sorted by key with an indent of 2.
- Keys that zh has but en lacks are listed, since English is required too.

Usage: tools/s2t/sync_i18n.py [repo root]
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(HERE))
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


def main():
    zh, en, tw, ja = load("zh"), load("en"), load("zh_tw"), load("ja")
    missing = sorted(k for k in zh if k not in tw)
    for k, v in zip(missing, to_traditional([zh[k] for k in missing])):
        tw[k] = v
    for code, table in (("zh", zh), ("en", en), ("zh_tw", tw), ("ja", ja)):
        save(code, table)
    print(f"zh_tw: added {len(missing)} entries", file=sys.stderr)
    no_en = sorted(k for k in zh if k not in en)
    if no_en:
        print("keys without English text:\n  " + "\n  ".join(no_en), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
