#!/usr/bin/env python3
"""Makes the tangram puzzle file from silhouettes drawn on the unit grid
(edges along the grid or its diagonals): each silhouette is cut into the
seven pieces by an exact-cover search over quarter cells (every unit cell
split by its diagonals), and the pieces found become the puzzle's slots.
Writes data/minigame/tangram_puzzles.json.

    python3 tools/tangram/make_puzzles.py
"""
import json
import math
from pathlib import Path

R2 = 1.4142135623730951
CATALOG = [
    ('lt1', 'tri', [(0, 0), (2, 0), (0, 2)]),
    ('lt2', 'tri', [(0, 0), (2, 0), (0, 2)]),
    ('mt', 'tri', [(0, 0), (R2, 0), (0, R2)]),
    ('st1', 'tri', [(0, 0), (1, 0), (0, 1)]),
    ('st2', 'tri', [(0, 0), (1, 0), (0, 1)]),
    ('sq', 'sq', [(0, 0), (1, 0), (1, 1), (0, 1)]),
    ('pa', 'pa', [(0, 0), (1, 0), (0, 1), (-1, 1)]),
]


def centroid(pts):
    n = len(pts)
    s = cx = cy = 0.0
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        c = x0 * y1 - x1 * y0
        s += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    a = abs(s) / 2
    return cx / (6 * a), cy / (6 * a)


def transform(outline, k, f):
    cx, cy = centroid(outline)
    ang = (k % 8) * math.pi * 0.25
    c, n = math.cos(ang), math.sin(ang)
    out = []
    for x, y in outline:
        x, y = x - cx, y - cy
        if f:
            x = -x
        out.append((x * c - y * n, y * c + x * n))
    return out


def inside(px, py, poly):
    res = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            res = not res
        j = i
    return res


def quarters(cell):
    i, j = cell
    return [(i + .5, j + 1 / 6), (i + 5 / 6, j + .5), (i + .5, j + 5 / 6), (i + 1 / 6, j + .5)]


def cover(polys, box):
    """Quarter cells (i, j, q) inside any of the polygons."""
    out = set()
    for i in range(box[0], box[2]):
        for j in range(box[1], box[3]):
            for q, (x, y) in enumerate(quarters((i, j))):
                if any(inside(x, y, p) for p in polys):
                    out.add((i, j, q))
    return out


def orientations(idx):
    pid, kind, outline = CATALOG[idx]
    seen = []
    for f in ((0, 1) if kind == 'pa' else (0,)):
        for k in range(8):
            pts = transform(outline, k, f)
            # placeable on the grid when some shift makes every corner whole
            fx = pts[0][0] - math.floor(pts[0][0])
            fy = pts[0][1] - math.floor(pts[0][1])
            shifted = [(x - fx, y - fy) for x, y in pts]
            if any(abs(x - round(x)) > 1e-9 or abs(y - round(y)) > 1e-9 for x, y in shifted):
                continue
            key = sorted((round(x), round(y)) for x, y in shifted)
            norm = [(x - key[0][0], y - key[0][1]) for x, y in key]
            if norm in [s[0] for s in seen]:
                continue
            seen.append((norm, k, f, -fx - key[0][0], -fy - key[0][1]))
    return seen


def solve(target):
    pieces = list(range(7))
    xs = [c[0] for c in target]
    ys = [c[1] for c in target]
    box = (min(xs) - 2, min(ys) - 2, max(xs) + 3, max(ys) + 3)
    options = {}
    for idx in pieces:
        opts = []
        for norm, k, f, ox, oy in orientations(idx):
            pts0 = transform(CATALOG[idx][2], k, f)
            for tx in range(box[0], box[2]):
                for ty in range(box[1], box[3]):
                    # the grid corner norm[0] goes to (tx, ty)
                    dx, dy = tx + ox, ty + oy
                    poly = [(x + dx, y + dy) for x, y in pts0]
                    cells = set()
                    ok = True
                    for i in range(tx - 3, tx + 4):
                        for j in range(ty - 3, ty + 4):
                            for q, (x, y) in enumerate(quarters((i, j))):
                                if inside(x, y, poly):
                                    if (i, j, q) not in target:
                                        ok = False
                                        break
                                    cells.add((i, j, q))
                            if not ok:
                                break
                        if not ok:
                            break
                    if ok and cells:
                        opts.append((frozenset(cells), k, f, dx, dy))
        options[idx] = opts
    order = sorted(pieces, key=lambda p: len(options[p]))
    # big pieces first
    order = [0, 1, 2, 6, 5, 3, 4]
    chosen = {}

    def rec(n, left):
        if n == len(order):
            return not left
        idx = order[n]
        for cells, k, f, dx, dy in options[idx]:
            if cells <= left:
                # the lowest free quarter must be reachable: cheap pruning
                chosen[idx] = (k, f, dx, dy)
                if rec(n + 1, left - cells):
                    return True
        chosen.pop(idx, None)
        return False

    if rec(0, frozenset(target)):
        return chosen
    return None


# name, parts (polygons on the unit grid); each silhouette has area 8
SHAPES = [
    ('正方形', [[(2, 0), (4, 2), (2, 4), (0, 2)]]),
    ('长方形', [[(0, 0), (4, 0), (4, 2), (0, 2)]]),
    ('三角形', [[(0, 0), (4, 4), (0, 4)]]),
    ('平行四边形', [[(0, 0), (4, 0), (6, 2), (2, 2)]]),
    ('梯形', [[(2, 0), (4, 0), (6, 2), (0, 2)]]),
    ('六边形', [[(1, 0), (4, 0), (5, 1), (4, 2), (1, 2), (0, 1)]]),
    ('房子', [[(2, 0), (4, 2), (0, 2)], [(1, 2), (3, 2), (3, 4), (1, 4)]]),
    ('船', [[(3, 0), (3, 2), (1, 2)], [(3, 1), (4, 2), (3, 2)], [(0, 2), (6, 2), (6, 3), (1, 3)]]),
    ('鱼', [[(1, 1), (3, 1), (4, 2), (3, 3), (1, 3), (0, 2)], [(4, 2), (5, 1), (5, 3)], [(1, 1), (2, 0), (3, 1)]]),
    ('猫', [[(1, 1), (3, 1), (3, 3), (1, 3)], [(1, 0), (2, 1), (1, 1)], [(3, 0), (3, 1), (2, 1)],
           [(1, 3), (3, 3), (1, 5)], [(1, 5), (2, 4), (3, 4), (2, 5)]]),
    ('鸟', [[(1, 2), (5, 2), (3, 4)], [(3, 2), (5, 0), (5, 2)], [(1, 1), (2, 1), (2, 2), (1, 2)],
           [(0, 1), (1, 1), (1, 2)], [(5, 2), (6, 2), (5, 3)]]),
    ('人', [[(1, 1), (2, 0), (3, 1)], [(1, 1), (3, 1), (3, 3), (1, 3)], [(0, 1), (1, 1), (1, 2)],
           [(3, 1), (4, 1), (3, 2)], [(1, 3), (2, 3), (2, 4), (1, 4)], [(2, 3), (3, 3), (4, 4), (3, 4)]]),
    ('箭头', [[(3, 0), (5, 2), (3, 4)], [(1, 1), (3, 1), (3, 3), (1, 3)]]),
    ('蜡烛', [[(1, 1), (2, 0), (3, 1)], [(1, 1), (3, 1), (3, 3), (1, 3)], [(1, 3), (3, 3), (4, 4), (0, 4)]]),
    ('塔', [[(1, 1), (2, 0), (3, 1)], [(1, 1), (3, 1), (4, 2), (0, 2)], [(1, 2), (3, 2), (3, 4), (1, 4)]]),
    ('帽子', [[(1, 3), (2, 2), (4, 2), (5, 3)], [(0, 3), (6, 3), (5, 4), (1, 4)]]),
    ('高脚杯', [[(0, 0), (4, 0), (3, 1), (1, 1)], [(1, 1), (3, 1), (3, 2), (1, 2)], [(1, 2), (3, 2), (4, 3), (0, 3)]]),
    ('桌子', [[(0, 0), (4, 0), (4, 1), (0, 1)], [(0, 1), (1, 1), (1, 3), (0, 3)], [(3, 1), (4, 1), (4, 3), (3, 3)]]),
    ('蝴蝶结', [[(0, 0), (2, 2), (0, 4)], [(4, 0), (4, 4), (2, 2)]]),
    ('旗子', [[(0, 0), (1, 0), (1, 4), (0, 4)], [(1, 0), (3, 2), (1, 2)], [(-1, 5), (0, 4), (1, 4), (2, 5)]]),
]


def area(poly):
    s = 0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    return abs(s) / 2


def main():
    puzzles = []
    failed = []
    for n, (name, parts) in enumerate(SHAPES):
        xs = [x for p in parts for x, _ in p]
        ys = [y for p in parts for _, y in p]
        box = (math.floor(min(xs)), math.floor(min(ys)), math.ceil(max(xs)), math.ceil(max(ys)))
        target = cover(parts, box)
        if len(target) != 32:
            failed.append((name, 'area %.2f' % (len(target) / 4)))
            continue
        sol = solve(target)
        if not sol:
            failed.append((name, 'no tiling'))
            continue
        slots = []
        for idx in range(7):
            k, f, dx, dy = sol[idx]
            slots.append({'p': CATALOG[idx][0], 'k': k, 'f': f,
                          'x': round(dx - box[0], 9), 'y': round(dy - box[1], 9)})
        puzzles.append({'id': 'p%02d' % (len(puzzles) + 1), 'name': name,
                        'src': '原创剪影，网格绘制后由 tools/tangram/make_puzzles.py 搜索切分',
                        'w': box[2] - box[0], 'h': box[3] - box[1], 'u': 1, 'slots': slots})
    for f in failed:
        print('failed', *f)
    path = Path(__file__).resolve().parents[2] / 'data' / 'minigame' / 'tangram_puzzles.json'
    lines = ['{', '  "puzzles": [']
    for i, p in enumerate(puzzles):
        head = {k: p[k] for k in ('id', 'name', 'src', 'w', 'h', 'u')}
        slot_lines = ',\n'.join('        ' + json.dumps(s, ensure_ascii=False) for s in p['slots'])
        lines.append('    {\n      %s,\n      "slots": [\n%s\n      ]\n    }%s' % (
            json.dumps(head, ensure_ascii=False)[1:-1], slot_lines, ',' if i + 1 < len(puzzles) else ''))
    lines += ['  ]', '}']
    path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
    print('wrote', path, len(puzzles), 'puzzles')


if __name__ == '__main__':
    main()
