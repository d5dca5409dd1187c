#!/usr/bin/python3
"""Draws the game's images with PIL (no downloads, fixed seeds, same output on
every run).

  <binary>/img/bg.jpg                  1280x720 backdrop: ink-wash hills on silk
  <binary>/img/logo.png                vermilion seal "青云" (平步青云, a rise in office)
  <binary>/img/card_back.png           playing-card back
  <binary>/img/mahjong_back.png        mahjong tile back, and its @2x twin
  <binary>/img/chainreaction_ball.png  neutral shaded ball, tinted by the game
  <binary>/assets/logo.png             window icon
  <binary>/assets/font_error.png       shown when the game's font cannot be loaded,
                                       so its message is drawn here as pixels
  <source>/src/lab/donate_image_data.cpp
                                       the minigame lab's donate picture (plum
                                       branch, thanks and seal), embedded in the
                                       program as PNG bytes

Usage: make_images.py <source dir> <binary dir> [--refresh-embedded]
Images are redrawn only when missing or older than this script. The embedded
picture is part of the sources: it is written when missing, or with
--refresh-embedded after this script changed it.
"""
import math
import os
import random
import sys
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

PAPER = (226, 212, 182)
INK = (34, 36, 40)
VERMILION = (178, 42, 32)
GOLD = (206, 170, 96)


def font(path, size, index=0):
    try:
        return ImageFont.truetype(path, size, index=index)
    except OSError:
        return ImageFont.load_default()


def noise_layer(size, scale, sigma, seed):
    """Soft mottling: Gaussian noise at 1/scale resolution, smoothly enlarged."""
    random.seed(seed)
    w, h = size
    small = Image.effect_noise((max(2, w // scale), max(2, h // scale)), sigma)
    return small.resize(size, Image.BICUBIC)


def silk_paper(size, seed):
    w, h = size
    base = Image.new("RGB", size, PAPER)
    # Large stains, then fine fibres, as a luminance multiplier around 1.
    stains = noise_layer(size, 90, 40, seed).filter(ImageFilter.GaussianBlur(30))
    fibres = Image.effect_noise(size, 18).filter(ImageFilter.GaussianBlur(0.6))
    lum = ImageChops.add(ImageChops.multiply(stains, Image.new("L", size, 200)),
                         Image.new("L", size, 0))
    lum = Image.blend(lum, fibres, 0.35)
    # Map the 0..255 luminance to 0.88..1.04 of the paper colour.
    lum = lum.point(lambda v: int(224 + (v - 128) * 0.22))
    paper = ImageChops.multiply(base, Image.merge("RGB", (lum, lum, lum)))
    paper = ImageChops.add(paper, Image.new("RGB", size, (14, 12, 8)))
    # Silk weave: faint horizontal and vertical threads.
    weave = Image.new("L", size, 0)
    d = ImageDraw.Draw(weave)
    rnd = random.Random(seed + 1)
    for y in range(0, h, 3):
        d.line([(0, y), (w, y)], fill=rnd.randint(4, 12))
    for x in range(0, w, 3):
        d.line([(x, 0), (x, h)], fill=rnd.randint(2, 8))
    paper = Image.composite(Image.new("RGB", size, (150, 130, 100)), paper, weave)
    # Age: edges darker and warmer.
    vign = Image.radial_gradient("L").resize(size, Image.BICUBIC)
    vign = vign.point(lambda v: max(0, min(255, int((v - 120) * 1.1))))
    return Image.composite(Image.new("RGB", size, (150, 118, 78)), paper, vign)


def ridge(width, base_y, amp, rough, seed, peaks=()):
    """Mountain skyline by midpoint displacement plus a few chosen peaks."""
    rnd = random.Random(seed)
    n = 257
    ys = [0.0] * n
    ys[0] = rnd.uniform(-0.3, 0.3)
    ys[-1] = rnd.uniform(-0.3, 0.3)
    step = n - 1
    disp = 1.0
    while step > 1:
        half = step // 2
        for i in range(half, n - 1, step):
            ys[i] = (ys[i - half] + ys[i + half]) / 2 + rnd.uniform(-disp, disp)
        disp *= rough
        step = half
    pts = []
    for i in range(n):
        x = i * width / (n - 1)
        y = base_y - ys[i] * amp
        for px, ph, pw in peaks:
            d = (x - px) / pw
            y -= ph * math.exp(-d * d)
        pts.append((x, y))
    return pts


def ink_mountain(size, pts, depth, darkness, blur, seed):
    """Mask of one hill range: darkest along the ridge, washing out below it."""
    w, h = size
    mask = Image.new("L", size, 0)
    d = ImageDraw.Draw(mask)
    bands = 48
    for k in range(bands):
        t = k / bands
        a = int(darkness * (1 - t) ** 1.6)
        if a <= 0:
            continue
        top = [(x, y + depth * t) for x, y in pts]
        bottom = [(x, y + depth * (k + 1) / bands) for x, y in reversed(pts)]
        d.polygon(top + bottom, fill=a)
    # Dry-brush texture: fine vertical fibres (hemp-fibre strokes) make the
    # wash uneven.
    random.seed(seed)
    fib = Image.effect_noise((w, h // 5), 70).resize(size, Image.BICUBIC)
    fib = fib.filter(ImageFilter.GaussianBlur(0.8))
    blot = noise_layer(size, 48, 50, seed + 7)
    tex = ImageChops.multiply(fib.point(lambda v: min(255, int(120 + v * 0.75))),
                              blot.point(lambda v: min(255, int(110 + v * 0.8))))
    mask = ImageChops.multiply(mask, tex)
    # The ridge line itself, a firmer stroke.
    d = ImageDraw.Draw(mask)
    d.line(pts, fill=min(255, darkness + 30), width=2)
    return mask.filter(ImageFilter.GaussianBlur(blur))


def draw_pagoda(draw, cx, base, height, color):
    tiers = 5
    tier_h = height / (tiers + 1.2)
    y = base
    for i in range(tiers):
        bw = height * (0.20 - i * 0.025)
        draw.rectangle([cx - bw / 2, y - tier_h * 0.62, cx + bw / 2, y], fill=color)
        ew = bw * 1.9
        ey = y - tier_h * 0.62
        draw.polygon([(cx - ew / 2, ey + 2), (cx - ew / 2 + 3, ey - 3),
                      (cx - bw * 0.3, ey - tier_h * 0.38), (cx + bw * 0.3, ey - tier_h * 0.38),
                      (cx + ew / 2 - 3, ey - 3), (cx + ew / 2, ey + 2), (cx, ey - 2)],
                     fill=color)
        y = ey - tier_h * 0.38
    draw.line([(cx, y), (cx, y - tier_h * 1.1)], fill=color, width=2)


def pine_branch(size, seed):
    """Mask of a pine bough reaching in from the upper right corner."""
    w, h = size
    rnd = random.Random(seed)
    mask = Image.new("L", size, 0)
    d = ImageDraw.Draw(mask)
    # Main bough: a crooked line with tapering width.
    pts = [(w + 20, 40)]
    x, y = w + 20, 40
    for i in range(9):
        x -= rnd.uniform(38, 52)
        y += rnd.uniform(-6, 16)
        pts.append((x, y))
    for i in range(len(pts) - 1):
        width = int(13 - i * 1.2)
        d.line([pts[i], pts[i + 1]], fill=235, width=max(2, width))
    clusters = []
    for i in range(2, len(pts)):
        px, py = pts[i]
        # Twigs to needle clusters.
        for _ in range(2):
            ang = rnd.uniform(-2.6, -0.4) if rnd.random() < 0.6 else rnd.uniform(0.5, 1.4)
            ln = rnd.uniform(22, 44)
            tx, ty = px + math.cos(ang) * ln, py + math.sin(ang) * ln
            d.line([(px, py), (tx, ty)], fill=220, width=3)
            clusters.append((tx, ty))
    for cx, cy in clusters:
        r = rnd.uniform(20, 30)
        for k in range(26):
            a = math.pi * (0.95 + 1.1 * k / 25)  # upper fan
            a += rnd.uniform(-0.05, 0.05)
            rr = r * rnd.uniform(0.8, 1.05)
            d.line([(cx, cy), (cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.75)],
                   fill=rnd.randint(170, 230), width=1)
    return mask.filter(ImageFilter.GaussianBlur(0.7))


def seal(size, text, face, seed, rough=True):
    """A square vermilion seal with the characters cut out in white (relief)."""
    s = size
    rnd = random.Random(seed)
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    body = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(body)
    m = s * 0.04
    d.rounded_rectangle([m, m, s - m, s - m], radius=s * 0.07, fill=255)
    # Characters, right column read first (top to bottom, right to left).
    glyphs = Image.new("L", (s, s), 0)
    gd = ImageDraw.Draw(glyphs)
    n = len(text)
    fsize = int(s * (0.38 if n > 1 else 0.66))
    f = font(face, fsize, 2 if face == UKAI else 0)
    if n == 1:
        gd.text((s / 2, s / 2), text, font=f, fill=255, anchor="mm")
    else:
        col_x = [s * 0.70, s * 0.30]
        for i, ch in enumerate(text[:4]):
            cx = col_x[i // 2] if n > 2 else s / 2
            cy = s * (0.30 + 0.40 * (i % 2)) if n > 2 else s * (0.30 + 0.40 * i)
            gd.text((cx, cy), ch, font=f, fill=255, anchor="mm")
    # Carved strokes are bolder than brush strokes.
    if s >= 200:
        glyphs = glyphs.filter(ImageFilter.MaxFilter(5))
    elif s >= 96:
        glyphs = glyphs.filter(ImageFilter.MaxFilter(3))
    inner = Image.new("L", (s, s), 0)
    ImageDraw.Draw(inner).rounded_rectangle([s * 0.11, s * 0.11, s * 0.89, s * 0.89],
                                            radius=s * 0.04, outline=255,
                                            width=max(1, int(s * 0.025)))
    cut = ImageChops.multiply(ImageChops.lighter(glyphs, inner), body)
    red = body
    if rough:
        # Worn stamp: sparse flecks where the paste did not take.
        random.seed(seed)
        speck = Image.effect_noise((s // 3, s // 3), 90).resize((s, s), Image.BICUBIC)
        speck = speck.point(lambda v: 150 if v > 238 else 0)
        speck = speck.filter(ImageFilter.GaussianBlur(max(0.5, s / 256)))
        red = ImageChops.subtract(red, speck)
    img.paste(Image.new("RGBA", (s, s), VERMILION + (255,)), (0, 0), red)
    # The cut strokes show the paper.
    img.paste(Image.new("RGBA", (s, s), (244, 236, 218, 255)), (0, 0), cut)
    return img


def draw_bg(out):
    random.seed(1644)
    size = (1280, 720)
    w, h = size
    img = silk_paper(size, 7)

    # Pale evening sun, upper left, half lost in haze.
    sun = Image.new("L", size, 0)
    ImageDraw.Draw(sun).ellipse([205, 118, 305, 218], fill=96)
    sun = sun.filter(ImageFilter.GaussianBlur(4))
    img = Image.composite(Image.new("RGB", size, (188, 96, 70)), img, sun)

    layers = [
        # base y, amplitude, roughness, depth, darkness, blur, colour, peaks
        (392, 70, 0.52, 190, 70, 3.5, (110, 118, 124), [(980, 80, 120), (300, 40, 160)]),
        (452, 80, 0.55, 200, 105, 2.2, (84, 90, 96), [(170, 120, 110), (1120, 60, 140)]),
        (528, 70, 0.58, 180, 150, 1.4, (58, 62, 66), [(1040, 140, 90), (760, 30, 120)]),
        (640, 60, 0.60, 160, 220, 0.9, INK, [(90, 150, 120), (1230, 110, 90)]),
    ]
    for i, (by, amp, rough, depth, dark, blur, col, peaks) in enumerate(layers):
        pts = ridge(w, by, amp, rough, 100 + i, peaks)
        mask = ink_mountain(size, pts, depth, dark, blur, 200 + i)
        img = Image.composite(Image.new("RGB", size, col), img, mask)
        if i == 2:
            # Pagoda on the third range's high peak, right of centre.
            peak = min(pts, key=lambda p: p[1] if 980 < p[0] < 1100 else 9999)
            pm = Image.new("L", size, 0)
            draw_pagoda(ImageDraw.Draw(pm), peak[0] + 4, peak[1] + 16, 88, 170)
            img = Image.composite(Image.new("RGB", size, (52, 54, 58)),
                                  img, pm.filter(ImageFilter.GaussianBlur(0.6)))
        # Mist rising below each range.
        mist = Image.linear_gradient("L").resize((w, 140))
        mist = mist.point(lambda v: int(v * 0.55))
        m = Image.new("L", size, 0)
        m.paste(mist, (0, int(by + depth * 0.25)))
        m = ImageChops.multiply(m, noise_layer(size, 40, 50, 300 + i).point(
            lambda v: min(255, v + 90)))
        img = Image.composite(Image.new("RGB", size, (232, 222, 200)), img,
                              m.filter(ImageFilter.GaussianBlur(12)))

    # A river in the foreground: a few dry horizontal strokes.
    d = ImageDraw.Draw(img)
    rnd = random.Random(11)
    for k in range(14):
        y = 690 + rnd.uniform(-40, 20)
        x = rnd.uniform(360, 900)
        ln = rnd.uniform(40, 140)
        d.line([(x, y), (x + ln, y + rnd.uniform(-1, 1))], fill=(120, 116, 108), width=1)

    # Homing birds.
    for bx, by, s in [(520, 170, 9), (548, 182, 7), (572, 164, 8), (604, 190, 6), (630, 176, 5)]:
        d.line([(bx - s, by - s * 0.35), (bx, by), (bx + s, by - s * 0.45)], fill=(46, 46, 48),
               width=2)

    pine = pine_branch(size, 23)
    img = Image.composite(Image.new("RGB", size, (30, 34, 30)), img, pine)

    # Artist's seal, lower left.
    st = seal(72, "青云", UKAI, 5)
    img.paste(st, (46, 610), st)

    img = img.filter(ImageFilter.SMOOTH)
    save_atomic(img.convert("RGB"), out, "JPEG", quality=90, optimize=True)


def draw_logo(out, size):
    save_atomic(seal(size, "青云", UKAI, 3, rough=size >= 96), out, "PNG")


def rounded_mask(size, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius,
                                        fill=255)
    return m


def draw_card_back(out):
    w, h = 240, 336
    ss = 2  # supersampled, then reduced
    W, H = w * ss, h * ss
    img = Image.new("RGB", (W, H), (128, 26, 32))
    d = ImageDraw.Draw(img)
    # Fine diamond lattice.
    step = 14 * ss
    for k in range(-H, W + H, step):
        d.line([(k, 0), (k + H, H)], fill=(112, 20, 28), width=ss)
        d.line([(k, 0), (k - H, H)], fill=(112, 20, 28), width=ss)
    # Gold frame and a meander band inside it.
    m = 12 * ss
    d.rounded_rectangle([m, m, W - m, H - m], radius=10 * ss, outline=GOLD, width=2 * ss)
    m2 = 20 * ss
    d.rectangle([m2, m2, W - m2, H - m2], outline=GOLD, width=ss)
    u = 6 * ss
    for x in range(m2 + u, W - m2 - 2 * u, 3 * u):
        for y0, sgn in ((m2 + u // 2, 1), (H - m2 - u // 2, -1)):
            d.line([(x, y0), (x, y0 + sgn * u), (x + 2 * u, y0 + sgn * u),
                    (x + 2 * u, y0), (x + u, y0)], fill=GOLD, width=ss)
    for y in range(m2 + u * 2, H - m2 - 3 * u, 3 * u):
        for x0, sgn in ((m2 + u // 2, 1), (W - m2 - u // 2, -1)):
            d.line([(x0, y), (x0 + sgn * u, y), (x0 + sgn * u, y + 2 * u),
                    (x0, y + 2 * u), (x0, y + u)], fill=GOLD, width=ss)
    # Centre: a cash coin, round with a square hole.
    cx, cy = W // 2, H // 2
    r = 58 * ss
    d.ellipse([cx - r - 8 * ss, cy - r - 8 * ss, cx + r + 8 * ss, cy + r + 8 * ss],
              fill=(128, 26, 32))
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=GOLD)
    d.ellipse([cx - r + 6 * ss, cy - r + 6 * ss, cx + r - 6 * ss, cy + r - 6 * ss],
              outline=(150, 110, 50), width=2 * ss)
    hole = 20 * ss
    d.rectangle([cx - hole, cy - hole, cx + hole, cy + hole], fill=(128, 26, 32))
    d.rectangle([cx - hole - 4 * ss, cy - hole - 4 * ss, cx + hole + 4 * ss, cy + hole + 4 * ss],
                outline=(150, 110, 50), width=2 * ss)
    f = font(UKAI, 30 * ss, 2)
    for ch, (dx, dy) in zip("官運亨通", [(0, -1), (0, 1), (1, 0), (-1, 0)]):
        d.text((cx + dx * 39 * ss, cy + dy * 39 * ss), ch, font=f, fill=(110, 70, 30),
               anchor="mm")
    img = img.resize((w, h), Image.LANCZOS)
    out_img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    # White card edge around the printed back.
    edge = Image.new("RGBA", (w, h), (246, 240, 228, 255))
    out_img.paste(edge, (0, 0), rounded_mask((w, h), 14))
    inner = rounded_mask((w - 10, h - 10), 10)
    out_img.paste(img.crop((5, 5, w - 5, h - 5)), (5, 5), inner)
    save_atomic(out_img, out, "PNG")


def draw_mahjong_back(out, scale):
    w, h = 60 * scale, 80 * scale
    ss = 4
    W, H = w * ss, h * ss
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    rad = 8 * scale * ss
    # Ivory body showing at the bottom edge (the tile's thickness), jade back on top.
    d.rounded_rectangle([0, 0, W - 1, H - 1], radius=rad, fill=(232, 224, 204, 255))
    d.rounded_rectangle([0, 0, W - 1, int(H * 0.86)], radius=rad, fill=(28, 112, 82, 255))
    jade = Image.linear_gradient("L").resize((W, H)).point(lambda v: int(v * 0.35))
    shade = Image.new("RGBA", (W, H), (10, 60, 40, 255))
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, W - 1, int(H * 0.86)], radius=rad, fill=255)
    img.paste(shade, (0, 0), ImageChops.multiply(jade, mask))
    # Soft highlight along the top left.
    hl = Image.new("L", (W, H), 0)
    ImageDraw.Draw(hl).rounded_rectangle([W * 0.08, H * 0.05, W * 0.6, H * 0.2],
                                         radius=rad, fill=70)
    hl = ImageChops.multiply(hl.filter(ImageFilter.GaussianBlur(6 * scale * ss / 2)), mask)
    img.paste(Image.new("RGBA", (W, H), (190, 235, 210, 255)), (0, 0), hl)
    # Thin dark line where back and body meet.
    y = int(H * 0.86)
    d.line([(rad * 0.4, y), (W - rad * 0.4, y)], fill=(20, 70, 52, 255), width=scale * ss)
    img = img.resize((w, h), Image.LANCZOS)
    save_atomic(img, out, "PNG")


def draw_ball(out):
    s = 128
    ss = 4
    S = s * ss
    # Neutral, light sphere: the game tints it with the player's colour.
    body = Image.radial_gradient("L").resize((S, S))
    # Light from the upper left: shift the gradient's centre.
    shifted = Image.new("L", (S * 2, S * 2), 255)
    shifted.paste(Image.radial_gradient("L").resize((int(S * 1.6), int(S * 1.6))),
                  (int(S * 0.55), int(S * 0.55)))
    light = shifted.crop((int(S * 0.85), int(S * 0.85), int(S * 1.85), int(S * 1.85)))
    light = light.resize((S, S)).point(lambda v: int(255 - v * 0.62))
    rgb = Image.merge("RGB", (light, light, light))
    alpha = Image.new("L", (S, S), 0)
    m = S * 0.04
    ImageDraw.Draw(alpha).ellipse([m, m, S - m, S - m], fill=255)
    ball = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    ball.paste(rgb, (0, 0), alpha)
    # Specular highlight.
    shine = Image.new("L", (S, S), 0)
    ImageDraw.Draw(shine).ellipse([S * 0.24, S * 0.18, S * 0.46, S * 0.36], fill=230)
    shine = shine.filter(ImageFilter.GaussianBlur(S * 0.03))
    ball.paste(Image.new("RGBA", (S, S), (255, 255, 255, 255)), (0, 0),
               ImageChops.multiply(shine, alpha))
    # Darker rim for a crisp edge against any board.
    rim = Image.new("L", (S, S), 0)
    ImageDraw.Draw(rim).ellipse([m, m, S - m, S - m], outline=150, width=int(S * 0.02))
    ball.paste(Image.new("RGBA", (S, S), (70, 70, 78, 255)), (0, 0),
               rim.filter(ImageFilter.GaussianBlur(S * 0.006)))
    ball = ball.resize((s, s), Image.LANCZOS)
    save_atomic(ball, out, "PNG")


def draw_font_error(out):
    size = (1280, 720)
    img = silk_paper(size, 19).point(lambda v: int(v * 0.20))
    d = ImageDraw.Draw(img)
    st = seal(120, "青云", UKAI, 9)
    img.paste(st, (580, 150), st)
    zh = font(WQY, 64)
    en = font(DEJAVU, 40)
    small = font(WQY, 26)
    d.text((640, 380), "字体加载失败", font=zh, fill=(236, 226, 204), anchor="mm")
    d.text((640, 450), "Font failed to load", font=en, fill=(214, 202, 178), anchor="mm")
    d.text((640, 540), "data/fonts/System.ttf", font=small, fill=(168, 156, 134), anchor="mm")
    d.text((640, 600), "按任意键退出  ·  Press any key to exit", font=small,
           fill=(168, 156, 134), anchor="mm")
    save_atomic(img, out, "PNG")


def plum_branch(img, seed):
    """An ink plum branch rising from the lower left, with vermilion blossoms."""
    w, h = img.size
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    blossoms = []

    def bough(x, y, ang, length, width, depth):
        steps = max(3, int(length / 14))
        base = ang
        for i in range(steps):
            # Crooked but held to its course.
            ang = base + 0.6 * (ang - base) + rnd.uniform(-0.3, 0.3)
            nx = x + math.cos(ang) * length / steps
            ny = y + math.sin(ang) * length / steps
            wd = max(1, int(width * (1 - i / (steps + 2))))
            d.line([(x, y), (nx, ny)], fill=INK + (255,), width=wd)
            if depth > 0 and i in (steps // 3, 2 * steps // 3):
                side = rnd.choice((-1, 1))
                bough(nx, ny, ang + side * rnd.uniform(0.5, 0.9), length * 0.5, wd * 0.7, depth - 1)
            if i >= steps // 3 and rnd.random() < 0.45:
                blossoms.append((nx + rnd.uniform(-9, 9), ny + rnd.uniform(-9, 9)))
            x, y = nx, ny
        blossoms.append((x, y))

    bough(w * 0.08, h * 0.97, -0.95, h * 0.74, 13, 2)
    bough(w * 0.20, h * 0.80, -0.35, h * 0.30, 6, 1)
    for bx, by in blossoms:
        r = rnd.uniform(6.5, 9.5)
        turn = rnd.uniform(0, math.tau)
        for k in range(5):
            a = turn + k * math.tau / 5
            px, py = bx + math.cos(a) * r * 0.62, by + math.sin(a) * r * 0.62
            d.ellipse([px - r * 0.55, py - r * 0.55, px + r * 0.55, py + r * 0.55],
                      fill=(214, 88, 74, 255))
        d.ellipse([bx - 2.2, by - 2.2, bx + 2.2, by + 2.2], fill=(244, 214, 120, 255))


def draw_donate():
    """The donate panel's picture: paper, a plum branch, "多谢支持" written
    down the right side and the game's seal."""
    s = 320
    img = Image.new("RGBA", (s, s), PAPER + (255,))
    d = ImageDraw.Draw(img)
    d.rectangle([6, 6, s - 7, s - 7], outline=GOLD + (255,), width=3)
    plum_branch(img, 31)
    f = font(UKAI, 50, 2)
    for i, ch in enumerate("多谢支持"):
        d.text((s - 58, 48 + i * 56), ch, font=f, fill=INK + (255,), anchor="mm")
    stamp = seal(64, "青云", UKAI, 7).resize((56, 56), Image.LANCZOS)
    img.alpha_composite(stamp, (s - 86, 24 + 4 * 56 + 8))
    # A small palette keeps the embedded bytes small.
    return img.convert("RGB").quantize(colors=48, method=Image.MEDIANCUT, dither=Image.NONE)


def write_donate_source(src_dir, force):
    out = os.path.join(src_dir, "src", "lab", "donate_image_data.cpp")
    if os.path.isfile(out) and not force:
        return
    import io
    buf = io.BytesIO()
    draw_donate().save(buf, "PNG", optimize=True)
    data = buf.getvalue()
    rows = []
    for i in range(0, len(data), 16):
        rows.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    text = ("// Written by tools/assets/make_images.py: the minigame lab's donate picture\n"
            "// (320x320 PNG, %d bytes). Regenerate with --refresh-embedded.\n"
            "#include \"lab/donate_image.h\"\n\n"
            "namespace ui {\nnamespace {\n\n"
            "const unsigned char kDonatePng[] = {\n%s\n};\n\n"
            "}  // namespace\n\n"
            "const unsigned char* donateImageData() { return kDonatePng; }\n\n"
            "std::size_t donateImageSize() { return sizeof kDonatePng; }\n\n"
            "}  // namespace ui\n") % (len(data), "\n".join(rows))
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(out), suffix=".tmp")
    with os.fdopen(fd, "w") as f:
        f.write(text)
    os.chmod(tmp, 0o644)
    os.replace(tmp, out)


def save_atomic(img, out, fmt, **kw):
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(out), suffix=".tmp")
    os.close(fd)
    try:
        img.save(tmp, fmt, **kw)
        os.chmod(tmp, 0o644)
        os.replace(tmp, out)
    finally:
        if os.path.exists(tmp):
            os.unlink(tmp)


def main():
    if len(sys.argv) < 3:
        print("usage: make_images.py <source dir> <binary dir> [--refresh-embedded]", file=sys.stderr)
        return 2
    bin_dir = sys.argv[2]
    img_dir = os.path.join(bin_dir, "img")
    assets_dir = os.path.join(bin_dir, "assets")
    os.makedirs(img_dir, exist_ok=True)
    os.makedirs(assets_dir, exist_ok=True)
    script_time = os.path.getmtime(os.path.abspath(__file__))
    jobs = [
        (os.path.join(img_dir, "bg.jpg"), draw_bg),
        (os.path.join(img_dir, "logo.png"), lambda o: draw_logo(o, 256)),
        (os.path.join(img_dir, "card_back.png"), draw_card_back),
        (os.path.join(img_dir, "mahjong_back.png"), lambda o: draw_mahjong_back(o, 1)),
        (os.path.join(img_dir, "mahjong_back@2x.png"), lambda o: draw_mahjong_back(o, 2)),
        (os.path.join(img_dir, "chainreaction_ball.png"), draw_ball),
        (os.path.join(assets_dir, "logo.png"), lambda o: draw_logo(o, 128)),
        (os.path.join(assets_dir, "font_error.png"), draw_font_error),
    ]
    for out, draw in jobs:
        if os.path.isfile(out) and os.path.getmtime(out) >= script_time:
            continue
        draw(out)
    write_donate_source(sys.argv[1], "--refresh-embedded" in sys.argv[3:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
