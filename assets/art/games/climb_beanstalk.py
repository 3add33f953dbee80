"""Pictures and the suggested layout of the beanstalk climbing game.

Scene coordinates: y runs from 0 (scene top) to 1484 (scene bottom, the stage bottom at the start).
For a 384-tall stage the images-layer y is scene y - 1100."""
import math, json
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import *

SCENE_H = 1484
STALK, STALK_D, STALK_L = "#4fbf34", "#2f8a1f", "#8fe46a"
LEAF, LEAF_D, LEAF_L = "#6fd04a", "#3f9a2a", "#b4f08c"
STALK_PIECE_W, STALK_PIECE_H = 120, 371
STALK_X0 = 196                       # left edge of the stalk pieces on the stage
STEM_H = 30
STEMS = {"stem_a": 46, "stem_b": 62, "stem_c": 34}            # texture -> width; the stem's tip is at (w, 15)
LEAVES = {"leaf_a": (88, 42), "leaf_b": (78, 38), "leaf_c": (96, 46)}   # attach point at (0, 0.35 h), tip at the right
LEAF_ATTACH = 0.35


def stalk_x(y):
    return 256 + 16 * math.sin(y / 140.0)


def stalk_half(y):
    return 13 + 7 * y / SCENE_H


# climb order: (stem id, leaf id, side +1 right / -1 left, scene y of the stem tip (leaf origin), stem tex, leaf tex,
#               flower id, item id)
TABLE = [
    ("stem_1.1", "leaf_1.4", -1, 1327, "stem_b", "leaf_c", None, "yellow_star"),
    ("stem_1.3", "leaf_1.3", 1, 1249, "stem_a", "leaf_a", None, None),
    ("stem_1.2", "leaf_1.2", -1, 1170, "stem_a", "leaf_b", None, None),
    ("stem_1.4", "leaf_1.1", 1, 1094, "stem_b", "leaf_a", None, "yellow_heart"),
    ("stem_2.4", "leaf_2.4", -1, 1016, "stem_a", "leaf_c", None, None),
    ("stem_2.5", "leaf_2.5", 1, 938, "stem_a", "leaf_b", None, "yellow_fish"),
    ("stem_2.1", "leaf_2.1", -1, 861, "stem_b", "leaf_a", None, "blue_fish"),
    ("stem_2.2", "leaf_2.2", 1, 783, "stem_c", "leaf_c", "flower_3.4", "blue_star"),
    ("stem_2.3", "leaf_2.3", -1, 706, "stem_a", "leaf_b", None, "blue_heart"),
    ("stem_3.2", "leaf_3.2", 1, 628, "stem_a", "leaf_a", None, None),
    ("stem_3.3", "leaf_3.3", -1, 550, "stem_b", "leaf_c", None, "pink_heart"),
    ("stem_3.1", "leaf_3.1", 1, 472, "stem_a", "leaf_b", "flower_3.5", None),
    ("stem_4.1", "leaf_4.1", -1, 395, "stem_a", "leaf_a", None, "pink_fish"),
    ("stem_4.5", "leaf_4.6", 1, 317, "stem_b", "leaf_c", None, None),
    ("stem_4.4", "leaf_4.5", -1, 239, "stem_a", "leaf_b", None, None),
    ("stem_4.7", "leaf_4.8", 1, 161, "stem_c", "leaf_a", None, None),
    ("stem_4.6", "leaf_4.7", -1, 84, "stem_a", "leaf_c", None, None),
]
FLOWER_TEX = {"flower_3.4": "flower_a", "flower_3.5": "flower_b"}
NEST_ORIGIN = (430, 664)            # jump target in scene coordinates: the nest's rim, centre
NEST_BRANCH = (272, 676)            # where the nest's branch leaves the stalk
POD_POS = (70, 292)                  # top-left of the pod animation
SIGN_POS = (400, 1352)
JUMPER_START = (136, 1409)
ITEM = 24


def layout():
    out = []
    for stem, leaf, side, oy, stex, ltex, flower, item in TABLE:
        sw = STEMS[stex]
        lw, lh = LEAVES[ltex]
        base = stalk_x(oy) + side * (stalk_half(oy) - 10)
        ox = base + side * sw
        e = {"stem": stem, "leaf": leaf, "side": side, "stem_tex": stex, "leaf_tex": ltex,
             # unmirrored stems: x is their left edge; mirrored ("flip_h"): x is their right edge
             "stem_x": round(base, 2), "stem_y": round(oy - STEM_H / 2, 2),
             "origin": (round(ox, 2), oy),
             # leaves: pivotx 1, pivoty 0.35 (the tip and the attach height), flip_h on the left side
             "leaf_x": round(ox + side * lw, 2), "leaf_y": oy,
             "hit": (round(ox + side * 0.65 * lw, 2), oy + 0.1 * STEM_H)}
        if item:
            e["item"] = item
            e["item_xy"] = (round(e["hit"][0], 2), round(e["hit"][1] - 13, 2))     # centre (pivot 0.5, 0.5)
        if flower:
            e["flower"] = flower
            e["flower_tex"] = FLOWER_TEX[flower]
            e["flower_xy"] = (round(ox + side * (lw - 16), 2), oy - 10)            # centre
        out.append(e)
    return out


def check(L):
    prev = JUMPER_START[1]
    ys = []
    for e in L:
        hy = e["hit"][1]
        assert abs(prev - hy) < 210, (e["leaf"], prev, hy)
        assert hy not in ys
        ys.append(hy); prev = hy
    assert ys[-1] > 0 and ys[-1] == min(ys)
    assert NEST_ORIGIN[1] not in ys and min(abs(NEST_ORIGIN[1] - y) for y in ys) < 210
    assert abs(NEST_ORIGIN[1] - ys[-1]) > 210


# ---------------------------------------------------------------- pictures

def stalk_pieces():
    ys = list(range(-10, SCENE_H + 40, 20))
    left = [(stalk_x(y) - stalk_half(y), y) for y in ys if y >= 40]
    right = [(stalk_x(y) + stalk_half(y), y) for y in reversed(ys) if y >= 40]
    top = [(stalk_x(40) + 6, 22), (stalk_x(40) + 18, 8), (stalk_x(40) + 8, -2)]
    cap = [(stalk_x(30), 30)]
    body = f'<path d="{smooth(cap + left + right, True, 0.4)}" {st(STALK, 3)}/>'
    body += (f'<path d="{smooth([(stalk_x(y) + stalk_half(y) * 0.45, y) for y in ys if y >= 50], False)}" fill="none" '
             f'stroke="{STALK_D}" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')
    body += (f'<path d="{smooth([(stalk_x(y) - stalk_half(y) * 0.5, y) for y in ys if y >= 50], False)}" fill="none" '
             f'stroke="{STALK_L}" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    # little curls along the stalk
    for y, side in ((1290, 1), (1130, -1), (980, 1), (820, -1), (590, -1), (430, -1), (270, -1), (120, 1)):
        x = stalk_x(y) + side * stalk_half(y)
        body += (f'<path d="M{n(x)},{y} C{n(x + side * 20)},{y - 6} {n(x + side * 22)},{y - 26} {n(x + side * 10)},{y - 24} '
                 f'C{n(x + side * 4)},{y - 22} {n(x + side * 6)},{y - 14} {n(x + side * 12)},{y - 16}" fill="none" '
                 f'stroke="{STALK_D}" stroke-width="3" stroke-linecap="round"/>')
    body += (f'<path d="M{n(stalk_x(40))},{44} C{n(stalk_x(40) - 4)},{20} {n(stalk_x(40) + 22)},{6} {n(stalk_x(40) + 24)},{22} '
             f'C{n(stalk_x(40) + 24)},{30} {n(stalk_x(40) + 14)},{30} {n(stalk_x(40) + 14)},{24}" fill="none" '
             f'stroke="{OL}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M{n(stalk_x(40))},{44} C{n(stalk_x(40) - 4)},{20} {n(stalk_x(40) + 22)},{6} {n(stalk_x(40) + 24)},{22} '
             f'C{n(stalk_x(40) + 24)},{30} {n(stalk_x(40) + 14)},{30} {n(stalk_x(40) + 14)},{24}" fill="none" '
             f'stroke="{STALK}" stroke-width="4" stroke-linecap="round"/>')
    for k in range(4):
        y0 = k * STALK_PIECE_H
        svg_body = f'<g transform="translate({-STALK_X0},{-y0})">{body}</g>'
        write(f"gfx/climb/gfx3/stalk_{4 - k}.svg", STALK_PIECE_W, STALK_PIECE_H, svg_body)


def stems_and_leaves():
    for name, w in STEMS.items():
        s = path(f"M-2,6 C{w * 0.35},8 {w * 0.7},9 {w},11 L{w},19 C{w * 0.7},21 {w * 0.35},25 -2,27 Z", STALK, 2)
        s += line([(w * 0.2, 15), (w * 0.85, 15)], 1.6, STALK_L)
        write(f"gfx/climb/gfx1/{name}.svg", w, STEM_H, s)
    for name, (w, h) in LEAVES.items():
        ay = LEAF_ATTACH * h
        mid = lambda x: ay + 0.5 * h * (x / w) ** 1.2 * 0.9
        th = lambda x: (0.29 * h) * math.sin(math.pi * min(x / w, 1.0)) ** 0.8
        xs = [w * t / 12 for t in range(13)]
        top = [(x, mid(x) - th(x)) for x in xs]
        bot = [(x, mid(x) + th(x)) for x in reversed(xs)]
        top[0] = (0, ay); bot[-1] = (0, ay)
        s = f'<path d="{smooth(top + bot[1:-1], True, 0.45)}" {st(LEAF, 2.2)}/>'
        s += f'<path d="{smooth([(x, mid(x)) for x in xs[:-1]], False)}" fill="none" stroke="{LEAF_D}" stroke-width="2" stroke-linecap="round"/>'
        for t in (0.3, 0.5, 0.7):
            x = w * t
            s += line([(x, mid(x)), (x + w * 0.1, mid(x) - th(x) * 0.6)], 1.4, LEAF_D)
            s += line([(x, mid(x)), (x + w * 0.1, mid(x) + th(x) * 0.6)], 1.4, LEAF_D)
        s += (f'<path d="M{n(w*0.15)},{n(mid(w*0.15) - th(w*0.15)*0.55)} Q{n(w*0.3)},{n(mid(w*0.3) - th(w*0.3)*0.85)} '
              f'{n(w*0.45)},{n(mid(w*0.45) - th(w*0.45)*0.75)}" fill="none" stroke="{LEAF_L}" stroke-width="2.4" stroke-linecap="round"/>')
        write(f"gfx/climb/gfx1/{name}.svg", w, h, s)


def flowers():
    for name, petal, mid in (("flower_a", "#ff7eb6", "#ffe45c"), ("flower_b", "#b07cf0", "#fff09a")):
        s = ""
        for i in range(5):
            a = math.radians(-90 + i * 72)
            s += circle(14 + 7.5 * math.cos(a), 14 + 7.5 * math.sin(a), 6.2, petal, 1.8)
        s += circle(14, 14, 5.5, mid, 1.8)
        write(f"gfx/climb/gfx1/{name}.svg", 28, 28, s)


def items():
    cols = {"yellow": ("#ffd23c", "#fff09a"), "blue": ("#4fb3ff", "#b2e0ff"), "pink": ("#ff7eb6", "#ffc0dc")}
    for c, (f, l) in cols.items():
        write(f"gfx/climb/gfx1/{c}_star.svg", ITEM, ITEM, star(12, 12.8, 11, 5, f, 2) + dot(9, 9.5, 2, l))
        write(f"gfx/climb/gfx1/{c}_heart.svg", ITEM, ITEM, path(heart_d(12, 12, 9.5), f, 2) + dot(8, 9, 2, l))
        fish = (path("M3,12 C7,4 17,4 20,12 C17,20 7,20 3,12 Z", f, 2) +
                path("M18,12 L23,6 L23,18 Z", f, 2) + dot(8, 10.5, 1.6, OL) + dot(7.5, 10, 0.6, "#ffffff") +
                line([(13, 9), (13, 15)], 1.3, l))
        write(f"gfx/climb/gfx1/{c}_fish.svg", ITEM, ITEM, fish)
    write("gfx/climb/gfx1/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))


def character():
    # the climber: a round, cheerful bean kid with a sprout on top; positions are offsets from the feet
    bw, bh = 36, 44
    body = path(smooth([(18, 8), (31, 14), (34, 30), (28, 41), (8, 41), (2, 30), (5, 14)], True, 0.5), "#ff9a3c", 2.4)
    body += path("M18,9 C17,4 16,2 14,1", "none", 2.2) + path("M14,2 C8,-1 6,4 9,6 C12,7 14,4 14,2 Z", LEAF, 1.6)
    body += path("M10,41 L10,43 L15,43 L15,40 M21,40 L21,43 L26,43 L26,41", "#b8641c", 1.8)
    body += path("M12,30 Q18,36 24,30", "none", 2.2) + dot(8, 27, 2.6, "#ff6f6f", 'opacity="0.5"') + dot(28, 27, 2.6, "#ff6f6f", 'opacity="0.5"')
    body += path("M3,24 C-1,28 0,33 3,34", "none", 2.4) + path("M33,24 C37,28 36,33 33,34", "none", 2.4)
    write("gfx/climb/gfx1/character.svg", bw, bh, body.replace('viewBox', 'viewBox'))
    eo = ellipse(5, 5, 4.2, 4.8, "#ffffff", 1.6) + ellipse(15, 5, 4.2, 4.8, "#ffffff", 1.6) + dot(6, 6, 2.2, OL) + dot(16, 6, 2.2, OL) + dot(6.8, 5, 0.8, "#ffffff") + dot(16.8, 5, 0.8, "#ffffff")
    write("gfx/climb/gfx1/eyes_open.svg", 20, 10, eo)
    eb = line([(1.5, 3), (5, 5), (8.5, 3)], 1.8) + line([(11.5, 3), (15, 5), (18.5, 3)], 1.8)
    write("gfx/climb/gfx1/eyes_blink.svg", 20, 10, eb)
    # jumping pose, facing right: arms up, legs tucked, eyes and open mouth drawn in
    j = path(smooth([(19, 8), (32, 13), (35, 28), (29, 38), (9, 38), (3, 28), (6, 13)], True, 0.5), "#ff9a3c", 2.4)
    j += path("M19,9 C18,4 17,2 15,1", "none", 2.2) + path("M15,2 C9,-1 7,4 10,6 C13,7 15,4 15,2 Z", LEAF, 1.6)
    j += path("M5,24 C1,20 1,12 3,7", "none", 2.8) + path("M34,24 C38,20 39,12 37,7", "none", 2.8)
    j += path("M11,38 C9,42 13,44 16,41 M22,38 C22,43 27,43 28,39", "none", 2.4)
    j += ellipse(16, 20, 4, 4.6, "#ffffff", 1.5) + ellipse(26, 20, 4, 4.6, "#ffffff", 1.5) + dot(17.5, 20.5, 2.1, OL) + dot(27.5, 20.5, 2.1, OL)
    j += ellipse(22, 30, 3.4, 3, "#c2324e", 1.6) + dot(10, 27, 2.4, "#ff6f6f", 'opacity="0.5"') + dot(32, 27, 2.4, "#ff6f6f", 'opacity="0.5"')
    write("gfx/climb/gfx1/character_jump.svg", 40, 44, j)
    write("gfx/climb/gfx1/character_shadow.svg", 32, 8, '<ellipse cx="16" cy="4" rx="15" ry="3.6" fill="#1c3a10" opacity="0.35"/>')


def ground_clouds_bg():
    w, h = 512, 100
    s = path(smooth([(-10, 30), (40, 18), (120, 24), (200, 14), (256, 20), (330, 12), (420, 22), (522, 16), (522, 110), (-10, 110)], True, 0.5),
             "#7ccf50", 2.4)
    s += f'<path d="M-10,60 C100,50 200,62 300,54 C400,48 460,58 522,52 L522,110 L-10,110 Z" fill="#8a552c" stroke="{OL}" stroke-width="2"/>'
    for x in range(10, 512, 26):
        yy = 26 + (x * 7) % 10
        s += line([(x - 3, yy + 4), (x, yy - 3), (x + 3, yy + 4)], 1.5, "#4f9e30")
    for x, c in ((60, "#ff7eb6"), (180, "#ffd23c"), (470, "#4fb3ff")):
        s += line([(x, 30), (x, 42)], 2, "#3f9a2a") + circle(x, 28, 4.5, c, 1.5) + dot(x, 28, 1.8, "#fff7c2")
    for k in range(14):
        s += f'<ellipse cx="{(k * 37) % 512}" cy="{70 + (k * 13) % 28}" rx="3.5" ry="2.2" fill="#a96d3a"/>'
    write("gfx/climb/gfx1/ground.svg", w, h, s)
    for i, (cw, k) in enumerate(((100, 1.0), (80, 0.8), (120, 1.2))):
        ch = int(44 * k)
        pts = [(4, ch - 6), (8, ch * 0.45), (cw * 0.3, ch * 0.18), (cw * 0.55, ch * 0.06), (cw * 0.8, ch * 0.25), (cw - 4, ch * 0.55), (cw - 6, ch - 6)]
        write(f"gfx/climb/gfx1/cloud_{i + 1}.svg", cw, ch, path(smooth(pts, True, 0.6), "#ffffff", 2) +
              path(f"M{cw*0.25},{ch-10} C{cw*0.45},{ch-6} {cw*0.65},{ch-6} {cw*0.8},{ch-11}", "none", 2, 'stroke="#d4ecff"'))
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5fb4f5"/>'
            '<stop offset="1" stop-color="#d8f3ff"/></linearGradient>')
    b = '<rect width="512" height="384" fill="url(#sky)"/>'
    for x, y, r in ((40, 40, 1.6), (130, 80, 1.2), (300, 30, 1.4), (450, 70, 1.8), (380, 140, 1.1), (70, 170, 1.2)):
        b += dot(x, y, r, "#ffffff", 'opacity="0.8"')
    b += circle(440, 300, 26, "#fff3a0", 0) .replace(f'stroke="{OL}"', 'stroke="none"')
    write("gfx/climb/gfx2/climb_bg.svg", 512, 384, b, defs)


def pod_and_sign():
    w, h = 40, 170
    frames = 6
    for f in range(frames):
        t = f / (frames - 1)                     # 0 closed .. 1 open
        s = path(f"M20,0 C22,6 22,10 20,14", "none", 3, f'stroke="{STALK_D}"')
        gap = 12 * t
        left = f"M20,12 C{6 - gap},30 {4 - gap},120 {18 - gap * 0.3},166 C{16},120 {16},40 20,12 Z"
        right = f"M20,12 C{34 + gap},30 {36 + gap},120 {22 + gap * 0.3},166 C{24},120 {24},40 20,12 Z"
        peas = ""
        if t > 0:
            for k in range(5):
                peas += circle(20, 36 + k * 26, 7.5, "#9be36a", 1.8)
        body = path(f"M20,12 C4,30 4,130 20,166 C36,130 36,30 20,12 Z", LEAF, 2.2) if t == 0 else ""
        s += body + peas + (path(left, "#5cc83a", 2) + path(right, "#5cc83a", 2) if t > 0 else
                            path("M20,20 C16,60 16,120 20,160", "none", 1.6, f'stroke="{LEAF_D}"'))
        write(f"gfx/climb/gfx1/pod_{f + 1:04d}.svg", w, h, s)
    s = path("M22,26 L22,44 L28,44 L28,26 Z", "#b07a42", 2)
    s += path("M3,6 L40,6 L47,16 L40,26 L3,26 Z", "#e0a45c", 2.2)
    s += path(f"M12,16 C14,10 30,10 34,16 C30,22 14,22 12,16 Z", LEAF, 1.6) + dot(19, 16, 2.2, "#9be36a") + dot(26, 16, 2.2, "#9be36a")
    write("gfx/climb/gfx1/sign.svg", 48, 44, s)


def nest_branch():
    x0, y0 = NEST_BRANCH
    x1, y1 = NEST_ORIGIN
    w, h = x1 - x0 + 30, 26
    s = path(f"M0,8 C{w * 0.4},6 {w * 0.7},10 {w},10 L{w},18 C{w * 0.7},18 {w * 0.4},20 0,22 Z", STALK, 2)
    write("gfx/climb/gfx1/nest_branch.svg", w, h, s)
    return (x0, y1 + 18 - 8 - 6, w, h)      # top-left in scene coordinates: the nest's bottom rests on it


# ----- skeleton parts of the nest (assembled into the skeleton "nest" by the skeleton tool)
NEST_W, NEST_H = 90, 64        # the whole unhatched drawing: egg top at 0, nest rim at 30, nest bottom at 64
NEST_PARTS = {}


def nest_parts():
    P = "skeleton_parts/nest/"
    NEST_PARTS.clear()

    def part(name, w, h, body, at, pivot, note):
        write(P + name + ".svg", w, h, body)
        NEST_PARTS[name] = {"size": (w, h), "top_left_in_drawing": at, "pivot": pivot, "note": note}

    twig = "#a8713d"; twig_d = "#7c4e25"
    back = path("M4,14 C10,2 80,2 86,14 C80,22 10,22 4,14 Z", "#6e4522", 2.2)
    part("nest_back", 90, 24, back, (0, 22), (45, 14), "behind the egg/chick; the nest bone")
    front = path("M0,8 C6,4 84,4 90,8 C90,26 70,38 45,38 C20,38 0,26 0,8 Z", twig, 2.4)
    for k in range(6):
        y = 10 + k * 4.5
        front += (f'<path d="M{6 + k * 2},{y} C30,{y + 5} 60,{y + 5} {84 - k * 2},{y}" fill="none" stroke="{twig_d}" '
                  f'stroke-width="1.6" stroke-linecap="round"/>')
    for x, y, a in ((8, 8, -30), (80, 9, 30), (30, 6, -10), (62, 6, 15)):
        front += f'<path d="M{x},{y} l{8 * math.cos(math.radians(a - 90)):.1f},{8 * math.sin(math.radians(a - 90)):.1f}" stroke="{twig_d}" stroke-width="2" stroke-linecap="round"/>'
    part("nest_front", 90, 38, front, (0, 26), (45, 19), "in front of the egg/chick")
    egg = ellipse(17, 22, 15, 20, "#fff6e0", 2.2) + dot(11, 14, 2.5, "#ffffff") + dot(21, 28, 2, "#f3d9a8") + dot(12, 30, 1.5, "#f3d9a8")
    part("egg", 34, 44, egg, (28, 0), (17, 42), "the whole egg (unhatched); wobbles about its bottom")
    top = path("M2,20 C2,6 10,1 16,1 C24,1 31,8 31,20 L26,16 L21,21 L16,15 L11,21 L6,16 Z", "#fff6e0", 2.2) + dot(11, 9, 2.2, "#ffffff")
    part("shell_top", 33, 22, top, (28.5, 0), (16, 20), "top of the shell; flies up and off at the hatch")
    bot = path("M2,4 L7,8 L12,3 L17,9 L22,3 L27,8 L32,4 C33,18 27,28 17,28 C7,28 1,18 2,4 Z", "#fff6e0", 2.2)
    part("shell_bottom", 34, 28, bot, (28, 25), (17, 27), "bottom of the shell, stays in the nest around the chick")
    chick = ellipse(17, 18, 15, 15, "#ffe14a", 2.2) + path("M12,4 C12,-1 17,-1 17,3 C18,-1 23,0 21,5", "none", 1.8)
    chick += ellipse(11, 14, 3, 3.6, "#ffffff", 1.4) + ellipse(23, 14, 3, 3.6, "#ffffff", 1.4) + dot(11.5, 15, 1.7, OL) + dot(23.5, 15, 1.7, OL)
    chick += dot(7, 21, 2.2, "#ff9a8a", 'opacity="0.6"') + dot(27, 21, 2.2, "#ff9a8a", 'opacity="0.6"')
    part("chick_body", 34, 34, chick, (28, 0), (17, 33), "the chick (head and body in one); bobs about its bottom")
    part("chick_wing_left", 12, 14, path("M11,2 C3,2 0,8 2,13 C6,12 10,9 11,2 Z", "#ffd01a", 1.8), (25, 15), (11, 3), "turns about its shoulder (pivot)")
    part("chick_wing_right", 12, 14, path("M1,2 C9,2 12,8 10,13 C6,12 2,9 1,2 Z", "#ffd01a", 1.8), (53, 15), (1, 3), "turns about its shoulder (pivot)")
    part("chick_beak_closed", 12, 8, path("M1,2 L11,2 L6,7 Z", "#ff9a3c", 1.6), (39, 15), (6, 2), "closed beak")
    part("chick_beak_open", 12, 12, path("M1,3 L11,3 L6,0 Z", "#ff9a3c", 1.6) + path("M2,5 L10,5 L6,11 Z", "#ff7a2c", 1.6)
         + ellipse(6, 4.5, 3, 1.2, "#c2324e", 0), (39, 13), (6, 4), "open beak (cheep)")


if __name__ == "__main__":
    L = layout(); check(L)
    stalk_pieces(); stems_and_leaves(); flowers(); items(); character(); ground_clouds_bg(); pod_and_sign()
    nb = nest_branch(); nest_parts()
    json.dump({"leaves": L, "nest_origin": NEST_ORIGIN, "nest_branch": nb, "nest_parts": NEST_PARTS}, open("/tmp/climb_layout.json", "w"), indent=1)
    for e in L:
        print(e["leaf"], e["origin"], e["hit"])
