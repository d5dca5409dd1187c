#!/usr/bin/env python3
"""Makes the laser-maze level file: for each level a random arrangement of
mirrors is traced from the source, targets are put where the beams end, and
some of the pieces are taken off into the stock (the rest stay, locked, some
of them in a random orientation). The arrangement is the level's stored
solution. Writes data/minigame/lasermaze_levels.json.

    python3 tools/lasermaze/make_levels.py [seed]
"""
import json
import random
import sys
from pathlib import Path

DX = [0, 1, 0, -1]
DY = [-1, 0, 1, 0]
MIRROR = {1: [-1, -1, 1, 0], 2: [1, -1, -1, 2], 3: [3, 2, -1, -1], 4: [-1, 0, 3, -1]}
ODD_SPLIT = [3, 2, 1, 0]
EVEN_SPLIT = [1, 0, 3, 2]


def effect(code, d):
    if code == 0:
        return d, -1
    if 1 <= code <= 4:
        return MIRROR[code][d], -1
    if 5 <= code <= 8:
        return d, (ODD_SPLIT if code % 2 else EVEN_SPLIT)[d]
    return -1, -1


def facing(code):
    return (code - 7) % 4


def trace(cells, src):
    """cells: dict (c, r) -> code. Returns (paths, hits) with paths as lists
    of (col, row, dir_in, colour)."""
    stack = [(src[0], src[1], src[2], 1)]
    steps = 0
    paths = []
    hits = {}
    while stack and steps < 400:
        c, r, d, colour = stack.pop()
        path = [(c, r, None, colour)]
        seen = set()
        while True:
            steps += 1
            st = (c, r, d, colour)
            if st in seen:
                break
            seen.add(st)
            nc, nr = c + DX[d], r + DY[d]
            if not (0 <= nc < 5 and 0 <= nr < 5):
                break
            path.append((nc, nr, d, colour))
            code = cells.get((nc, nr), 0)
            if 9 <= code <= 16:
                tc = 1 if code <= 12 else 2
                if d == facing(code) and colour == tc:
                    hits[(nc, nr)] = tc
                break
            nd, split = effect(code, d)
            if nd < 0:
                break
            if split >= 0:
                stack.append((nc, nr, split, 2 if code in (7, 8) else colour))
            c, r, d = nc, nr, nd
            if steps >= 400:
                break
        if len(path) >= 2:
            paths.append(path)
    return paths, hits


def solved(cells, src):
    _, hits = trace(cells, src)
    targets = [p for p, v in cells.items() if 9 <= v <= 16]
    return bool(targets) and all(p in hits for p in targets)


def target_code(colour, d):
    # facing f = (code - 7) mod 4: south 9, west 10, north 11, east 12
    base = {2: 9, 3: 10, 0: 11, 1: 12}[d]
    return base + (4 if colour == 2 else 0)


def family(code):
    return 1 if code <= 4 else (5 if code <= 6 else 7)


def make_level(rng, stock_n, locked_n, want_targets, colours, blocks_n):
    for _ in range(5000):
        edge = rng.randrange(4)
        k = rng.randrange(5)
        # the source sits on an edge and shoots into the board
        if edge == 0:
            src = (k, 0, 2)
        elif edge == 1:
            src = (4, k, 3)
        elif edge == 2:
            src = (k, 4, 0)
        else:
            src = (0, k, 1)
        cells = {(src[0], src[1]): 18 + src[2]}
        free = [(c, r) for r in range(5) for c in range(5) if (c, r) != (src[0], src[1])]
        rng.shuffle(free)
        pieces = []
        for _ in range(stock_n + locked_n):
            # the next piece goes somewhere on a beam, turning it
            paths, _ = trace(cells, src)
            spots = sorted({(p[0], p[1], p[2]) for path in paths for p in path[1:] if (p[0], p[1]) not in cells})
            if not spots:
                break
            c, r, d = rng.choice(spots)
            roll = rng.random()
            if colours and roll < 0.3:
                options = [7, 8]
            elif roll < 0.5:
                options = [5, 6]
            else:
                options = [1, 2, 3, 4]
            options = [code for code in options if effect(code, d)[0] >= 0]
            cells[(c, r)] = rng.choice(options)
            pieces.append((c, r))
        if len(pieces) < stock_n + locked_n:
            continue
        paths, _ = trace(cells, src)
        # every piece must carry the beam
        touched = {(p[0], p[1]) for path in paths for p in path}
        if any(p not in touched for p in pieces):
            continue
        ends = {}
        for path in paths:
            c, r, d, colour = path[-1]
            if d is not None and cells.get((c, r), 0) == 0:
                ends[(c, r)] = target_code(colour, d)
        if len(ends) < want_targets:
            continue
        chosen = rng.sample(sorted(ends), want_targets)
        if colours and not any(ends[p] >= 13 for p in chosen):
            continue
        for p in chosen:
            cells[p] = ends[p]
        if not solved(cells, src):
            continue
        rest = [p for p in free if p not in cells]
        for p in rest[:blocks_n]:
            cells[p] = 17
        if not solved(cells, src):
            continue
        # which pieces go to the stock
        rng.shuffle(pieces)
        stock = pieces[:stock_n]
        locked = pieces[stock_n:]
        puzzle = dict(cells)
        for p in stock:
            del puzzle[p]
        if solved(puzzle, src):
            continue
        rows = [[puzzle.get((c, r), 0) for c in range(5)] + [0] for r in range(5)]
        solution = {'placements': [], 'locked': []}
        for slot, p in enumerate(sorted(stock, key=lambda q: (q[1], q[0]))):
            code = cells[p]
            # a stock piece comes in a random orientation of its family
            rows[slot][5] = family(code)
            solution['placements'].append([slot, p[0], p[1], code])
        for p in locked:
            # codes 1, 5 and 7 are dealt a random orientation by the game
            if cells[p] in (1, 5, 7) or rng.random() < 0.5:
                rows[p[1]][p[0]] = family(cells[p])
                solution['locked'].append([p[0], p[1], cells[p]])
        return {'rows': rows, 'solution': solution}
    raise RuntimeError('no level')


# stock pieces, locked pieces, targets, colour splitters, blocks
PLAN = [
    (1, 0, 1, False, 2), (1, 0, 1, False, 3), (1, 1, 1, False, 2), (2, 0, 1, False, 2),
    (2, 0, 1, False, 3), (1, 1, 2, False, 2), (2, 1, 1, False, 2), (2, 1, 2, False, 3),
    (2, 0, 2, False, 2), (1, 2, 1, True, 2), (2, 1, 2, True, 2), (3, 0, 1, False, 3),
    (3, 0, 2, False, 2), (2, 2, 2, True, 3), (3, 1, 2, False, 2), (3, 1, 2, True, 2),
    (3, 1, 3, True, 3), (3, 2, 2, False, 2), (4, 0, 2, True, 2), (4, 1, 2, True, 3),
    (4, 1, 3, True, 2), (4, 2, 3, True, 2), (5, 1, 3, True, 2), (5, 2, 3, True, 2),
]


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 57
    rng = random.Random(seed)
    levels = [make_level(rng, *plan) for plan in PLAN]
    out = {
        'source': '原创：随机摆放镜片追踪光路，在光束尽头放靶，再把部分镜片收入备料 (tools/lasermaze/make_levels.py, seed %d)' % seed,
        'levels': levels,
    }
    path = Path(__file__).resolve().parents[2] / 'data' / 'minigame' / 'lasermaze_levels.json'
    lines = ['{', '  "source": %s,' % json.dumps(out['source'], ensure_ascii=False), '  "levels": [']
    for i, lv in enumerate(levels):
        rows = ',\n'.join('        ' + json.dumps(r) for r in lv['rows'])
        sol = json.dumps(lv['solution'])
        lines.append('    {\n      "rows": [\n%s\n      ],\n      "solution": %s\n    }%s' % (rows, sol, ',' if i + 1 < len(levels) else ''))
    lines += ['  ]', '}']
    path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
    print('wrote', path, len(levels), 'levels')


if __name__ == '__main__':
    main()
