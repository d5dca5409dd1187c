#!/usr/bin/env python3
"""Makes the Sokoban level file: original rooms built at random, boxes pulled
back from the goals, every level solved by a push search and graded by its
solution. Writes data/minigame/sokoban_levels.json.

    python3 tools/sokoban/make_levels.py [seed]
"""
import json
import random
import sys
from collections import deque
from pathlib import Path

DIRS = {'u': (-1, 0), 'd': (1, 0), 'l': (0, -1), 'r': (0, 1)}


def make_room(rng, w, h, density):
    """A walled room of w x h inner cells with random pillars; the floor is one
    connected region. Returns the set of floor cells."""
    floor = {(r, c) for r in range(1, h + 1) for c in range(1, w + 1) if rng.random() > density}
    if not floor:
        return set()
    start = next(iter(floor))
    seen = {start}
    todo = [start]
    while todo:
        r, c = todo.pop()
        for dr, dc in DIRS.values():
            n = (r + dr, c + dc)
            if n in floor and n not in seen:
                seen.add(n)
                todo.append(n)
    # keep the largest region
    best = seen
    rest = floor - seen
    while rest:
        s = next(iter(rest))
        comp = {s}
        todo = [s]
        while todo:
            r, c = todo.pop()
            for dr, dc in DIRS.values():
                n = (r + dr, c + dc)
                if n in rest and n not in comp:
                    comp.add(n)
                    todo.append(n)
        rest -= comp
        if len(comp) > len(best):
            best = comp
    return best


def reach(floor, boxes, start):
    seen = {start}
    todo = [start]
    while todo:
        r, c = todo.pop()
        for dr, dc in DIRS.values():
            n = (r + dr, c + dc)
            if n in floor and n not in boxes and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def pull_back(rng, floor, goals, steps):
    """Random reverse play from the solved position: the keeper walks and
    pulls boxes away from the goals."""
    boxes = set(goals)
    free = sorted(floor - boxes)
    if not free:
        return None
    player = rng.choice(free)
    for _ in range(steps):
        moves = []
        for d, (dr, dc) in DIRS.items():
            n = (player[0] + dr, player[1] + dc)
            if n not in floor or n in boxes:
                continue
            behind = (player[0] - dr, player[1] - dc)
            moves.append((n, behind if behind in boxes else None))
        if not moves:
            return None
        pulls = [m for m in moves if m[1] is not None]
        n, pulled = rng.choice(pulls) if pulls and rng.random() < 0.6 else rng.choice(moves)
        if pulled is not None:
            boxes.discard(pulled)
            boxes.add(player)
        player = n
    return boxes, player


def solve(floor, goals, boxes, player, cap):
    """Fewest pushes (breadth first over box positions and the keeper's
    region); returns the LURD text or None."""
    goals = frozenset(goals)

    def key(bx, p):
        region = reach(floor, bx, p)
        return bx, min(region)

    start = frozenset(boxes)
    k0 = key(start, player)
    prev = {k0: None}
    queue = deque([(start, player)])
    dead = {cell for cell in floor if cell not in goals and is_corner(floor, cell)}
    while queue:
        bx, p = queue.popleft()
        if bx == goals:
            return rebuild(floor, prev, (bx, p), key)
        region = reach(floor, bx, p)
        for b in bx:
            for d, (dr, dc) in DIRS.items():
                stand = (b[0] - dr, b[1] - dc)
                to = (b[0] + dr, b[1] + dc)
                if stand not in region or to not in floor or to in bx or to in dead:
                    continue
                nb = (bx - {b}) | {to}
                k = key(nb, b)
                if k in prev:
                    continue
                prev[k] = ((bx, p), stand, d)
                if len(prev) > cap:
                    return None
                queue.append((nb, b))
    return None


def is_corner(floor, cell):
    r, c = cell
    up = (r - 1, c) not in floor
    down = (r + 1, c) not in floor
    left = (r, c - 1) not in floor
    right = (r, c + 1) not in floor
    return (up or down) and (left or right)


def walk(floor, boxes, a, b):
    """LURD path for the keeper from a to b around the boxes."""
    prev = {a: None}
    todo = deque([a])
    while todo:
        cur = todo.popleft()
        if cur == b:
            break
        for d, (dr, dc) in DIRS.items():
            n = (cur[0] + dr, cur[1] + dc)
            if n in floor and n not in boxes and n not in prev:
                prev[n] = (cur, d)
                todo.append(n)
    out = []
    cur = b
    while prev[cur] is not None:
        cur, d = prev[cur][0], prev[cur][1]
        out.append(d)
    return ''.join(reversed(out))


def rebuild(floor, prev, end, key):
    pushes = []
    node = end
    while True:
        k = key(node[0], node[1])
        entry = prev[k]
        if entry is None:
            break
        before, stand, d = entry
        pushes.append((before, stand, d))
        node = before
    pushes.reverse()
    text = ''
    for (bx, p), stand, d in pushes:
        text += walk(floor, bx, p, stand) + d.upper()
    return text


def replay(floor, goals, boxes, player, text):
    boxes = set(boxes)
    for ch in text:
        dr, dc = DIRS[ch.lower()]
        n = (player[0] + dr, player[1] + dc)
        assert n in floor
        if n in boxes:
            beyond = (n[0] + dr, n[1] + dc)
            assert beyond in floor and beyond not in boxes
            boxes.discard(n)
            boxes.add(beyond)
        player = n
    return boxes == set(goals)


def draw(floor, goals, boxes, player):
    rows = [r for r, _ in floor]
    cols = [c for _, c in floor]
    r0, r1, c0, c1 = min(rows) - 1, max(rows) + 1, min(cols) - 1, max(cols) + 1
    out = []
    for r in range(r0, r1 + 1):
        line = ''
        for c in range(c0, c1 + 1):
            cell = (r, c)
            if cell not in floor:
                near = any((r + dr, c + dc) in floor for dr in (-1, 0, 1) for dc in (-1, 0, 1))
                line += '#' if near else ' '
            elif cell == player:
                line += '+' if cell in goals else '@'
            elif cell in boxes:
                line += '*' if cell in goals else '$'
            elif cell in goals:
                line += '.'
            else:
                line += ' '
        out.append(line.rstrip())
    return out


def make_level(rng, w, h, nboxes, density, cap):
    for _ in range(400):
        floor = make_room(rng, w, h, density)
        if len(floor) < nboxes * 3 + 4:
            continue
        goals = set(rng.sample(sorted(floor), nboxes))
        got = pull_back(rng, floor, goals, rng.randint(30, 120))
        if not got:
            continue
        boxes, player = got
        if boxes == goals:
            continue
        sol = solve(floor, goals, boxes, player, cap)
        if not sol or not replay(floor, goals, boxes, player, sol):
            continue
        return {'map': draw(floor, goals, boxes, player), 'solution': sol}
    raise RuntimeError('no level')


TIERS = [
    # key, name, count, inner sizes, boxes, pillar density
    ('easy', '入门', 40, [(4, 4), (5, 4), (5, 5)], [1, 2], 0.12),
    ('normal', '熟手', 40, [(5, 5), (6, 5), (6, 6)], [2, 3], 0.16),
    ('hard', '老手', 40, [(6, 6), (7, 6), (7, 7)], [3, 3, 4], 0.18),
]


def pushes_of(level):
    return sum(ch.isupper() for ch in level['solution'])


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 57
    rng = random.Random(seed)
    out = {'difficulties': []}
    seen_maps = set()
    pool = []
    for key, name, count, sizes, box_choices, density in TIERS:
        made = 0
        while made < count:
            w, h = rng.choice(sizes)
            nboxes = rng.choice(box_choices)
            level = make_level(rng, w, h, nboxes, density, 60000)
            sig = '\n'.join(level['map'])
            if sig in seen_maps or pushes_of(level) < 2:
                continue
            seen_maps.add(sig)
            level['boxes'] = nboxes
            pool.append(level)
            made += 1
    # One order of difficulty across the whole file: pushes, then boxes,
    # then the length of the walk.
    pool.sort(key=lambda lv: (pushes_of(lv), lv['boxes'], len(lv['solution'])))
    next_id = 1
    start = 0
    for key, name, count, sizes, box_choices, density in TIERS:
        items = []
        for lv in pool[start:start + count]:
            items.append({'id': next_id, 'map': lv['map'], 'solution': lv['solution']})
            next_id += 1
        start += count
        out['difficulties'].append({
            'key': key,
            'name': name,
            'source': '原创：随机生成房间，自目标位倒拉箱子，以最少推箱搜索求解，全档按推数排序 (tools/sokoban/make_levels.py, seed %d)' % seed,
            'levels': items,
        })
    path = Path(__file__).resolve().parents[2] / 'data' / 'minigame' / 'sokoban_levels.json'
    text = json.dumps(out, ensure_ascii=False, indent=1)
    path.write_text(text + '\n', encoding='utf-8')
    print('wrote', path, next_id - 1, 'levels')


if __name__ == '__main__':
    main()
