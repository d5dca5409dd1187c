#!/bin/sh
# Compiles the project's compile-time checks with a second compiler (the
# system's GCC by default; OV_CHECK_CXX names another), syntax only, so that a
# check one compiler accepts and the other refuses fails here in seconds
# rather than in somebody's release build. The files:
# - every test file holding no test of its own (only static_asserts);
# - every source that instantiates a compile-time check of the shared
#   mahjong flow (its rule set's RuleSetRules);
# - every other source naming a static_assert.
# A file whose checks need the build's definitions gets them from the
# defaults in CMakeLists.txt below.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CXX_CHECK="${OV_CHECK_CXX:-g++}"
JOBS="${JOBS:-$(nproc)}"
cd "$ROOT"
if ! command -v "$CXX_CHECK" >/dev/null 2>&1; then
  echo "[checks] compiler $CXX_CHECK not found" >&2
  exit 1
fi
pkg_key="$(sed -n 's/^set(ORINVALE_PKG_KEY "\([^"]*\)".*/\1/p' CMakeLists.txt)"
list="$(mktemp)"
trap 'rm -f "$list"' EXIT
{
  find tests -name '*.cpp' -type f | sort | while read -r f; do
    if grep -q 'static_assert' "$f" && ! grep -qE '^(TEST|TEST_F|TEST_P|TYPED_TEST|BENCHMARK)\b|\bmain\(' "$f"; then
      echo "$f"
    fi
  done
  grep -rlE 'RuleSetRules<|static_assert' src --include='*.cpp' | sort
} >"$list"
count="$(wc -l <"$list" | tr -d ' ')"
if [ "$count" -eq 0 ]; then
  echo "[checks] no files found" >&2
  exit 1
fi
echo "[checks] $count files with $CXX_CHECK"
# xargs exits non-zero when any compile fails; each failure prints its errors.
tr '\n' '\0' <"$list" | xargs -0 -P "$JOBS" -n 1 sh -c '
  if ! "$0" -std=c++20 -fsyntax-only -Wall -Wextra -Isrc -DORINVALE_PKG_KEY="\"$1\"" "$2"; then
    echo "[checks] $0 refuses $2" >&2
    exit 1
  fi' "$CXX_CHECK" "$pkg_key"
echo "[checks] passed"
