"""Pictures of the cat-feeding game (stage units; the scene is laid out on a 512 x 384 stage).

Run from this folder: python3 cat.py. Writes the SVGs below assets/full/gfx/cat/ (atlases "bg" and "gfx").
The places of the pictures are in assets/full/screen_xml/9_feed_cat_screen.xml; cat.md explains them.
"""
import math
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

svgkit.ROOT = svgkit.os.path.join(svgkit.os.path.dirname(__file__), "..", "..", "full")

FUR, FUR_D, FUR_L = "#9aa0b4", "#6d7288", "#eef0f6"
IRIS, NOSE, TONGUE, FANG = "#c8e04a", "#ff8fa8", "#ff6f8f", "#ffffff"
STONE, STONE_D, WOOD, WOOD_D = "#5b5470", "#463f5a", "#a8683a", "#7a4522"
LIGHT, LIGHT_D = "#ffe9a0", "#ffb84a"
TREATS = {"blue": ("#4fb3ff", "#b2e0ff"), "yellow": ("#ffd23c", "#fff3a6"), "pink": ("#ff7eb6", "#ffd0e6")}

HEAD_W, HEAD_H = 120, 100
EYES = ((36, 50), (84, 50))       # eye centres in the head picture
HOLE = 13


def background():
    w, h = 512, 384
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a3350"/>'
            '<stop offset="1" stop-color="#6a6082"/></linearGradient>'
            '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a5a36"/>'
            '<stop offset="1" stop-color="#5e3a20"/></linearGradient>'
            '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1b2350"/>'
            '<stop offset="1" stop-color="#3d4a86"/></linearGradient>')
    s = f'<rect width="{w}" height="{h}" fill="url(#wall)"/>'
    # stone blocks
    for row in range(11):
        y = row * 28
        off = 0 if row % 2 == 0 else 24
        for col in range(-1, 11):
            x = col * 48 + off
            s += (f'<rect x="{x + 2}" y="{y + 2}" width="44" height="24" rx="5" fill="{STONE}" '
                  f'stroke="{STONE_D}" stroke-width="2" opacity="0.55"/>')
    # two windows with a stormy sky and a bolt
    for cx in (70, 442):
        s += f'<path d="M{cx - 26},120 L{cx - 26},66 A26,26 0 0 1 {cx + 26},66 L{cx + 26},120 Z" fill="url(#sky)" stroke="{OL}" stroke-width="3"/>'
        for k in range(4):
            x0 = cx - 18 + k * 12
            s += line([(x0, 60 + (k % 2) * 14), (x0 - 4, 74 + (k % 2) * 14)], 1.4, "#9fb4ff", 'opacity="0.7"')
        s += line([(cx, 54), (cx, 120)], 3, OL) + line([(cx - 26, 88), (cx + 26, 88)], 3, OL)
    s += path(poly([(462, 52), (452, 72), (460, 72), (450, 94), (468, 66), (459, 66), (466, 52)], True), "#fff6a0", 1.2)
    # floor
    s += f'<rect x="0" y="292" width="{w}" height="{h - 292}" fill="url(#floor)"/>'
    s += line([(0, 292), (w, 292)], 3, OL)
    for y in (318, 350):
        s += line([(0, y), (w, y)], 1.6, WOOD_D, 'opacity="0.7"')
    # a rug in front of the door, where the cat sits
    s += ellipse(256, 340, 150, 30, "#b0475c", 2.4) + ellipse(256, 340, 124, 21, "#d8707f", 1.6, 'stroke="#8a2f42"')
    # the closed door in its arch (the open door picture "door" covers it at the end)
    s += path("M204,244 L204,150 A52,52 0 0 1 308,150 L308,244 Z", "#8d8aa0", 3)       # the stone arch
    s += path("M214,244 L214,152 A42,42 0 0 1 298,152 L298,244 Z", WOOD, 2.6)
    for x in (235, 256, 277):
        s += line([(x, 118 if x == 256 else 124), (x, 244)], 2, WOOD_D)
    for y in (164, 220):
        s += f'<rect x="214" y="{y}" width="84" height="8" fill="#4a4a5a" stroke="{OL}" stroke-width="1.6"/>'
    s += circle(288, 196, 4, "#ffd23c", 1.6)
    s += f'<rect x="196" y="240" width="120" height="8" rx="2" fill="#8d8aa0" stroke="{OL}" stroke-width="2"/>'
    # torch holders' wall plates
    for cx in (140, 372):
        s += ellipse(cx, 180, 16, 22, "#4a4360", 2, 'opacity="0.9"')
    write("gfx/cat/bg/bg_room.svg", w, h, s, defs)


def door():
    w, h = 84, 124
    defs = ('<linearGradient id="l" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff8d0"/>'
            f'<stop offset="1" stop-color="{LIGHT_D}"/></linearGradient>')
    s = path("M0,124 L0,42 A42,42 0 0 1 84,42 L84,124 Z", "url(#l)", 2.6)
    s += path("M2,124 L2,48 L16,56 L16,118 Z", WOOD, 2)                               # the door swung open
    for k in range(5):
        a = -math.pi / 2 + (k - 2) * 0.35
        s += line([(50, 60), (50 + 26 * math.cos(a), 60 + 26 * math.sin(a))], 2.4, "#ffffff", 'opacity="0.8"')
    s += star(50, 92, 14, 6, "#ffd23c", 2)
    write("gfx/cat/gfx/door.svg", w, h, s, defs)
    gw, gh = 124, 164
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0.45" stop-color="#ffe27a" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffe27a" stop-opacity="0"/></radialGradient>')
    write("gfx/cat/gfx/door_glow.svg", gw, gh, f'<ellipse cx="62" cy="82" rx="62" ry="82" fill="url(#g)"/>', defs)


def torches():
    w, h = 24, 40
    s = path("M2,4 L22,4 L16,20 L8,20 Z", "#c9a04a", 2)
    s += f'<rect x="9" y="18" width="6" height="20" rx="2" fill="{WOOD}" stroke="{OL}" stroke-width="2"/>'
    s += line([(4, 9), (20, 9)], 1.6, "#8a6a22")
    write("gfx/cat/gfx/torch_l.svg", w, h, s)
    write("gfx/cat/gfx/torch_r.svg", w, h, s)
    fw, fh = 28, 36
    for i in range(4):
        k = [0, 1, 2, 1][i]
        sway = [-2, 1, 3, -1][i]
        outer = [(14, 34), (3, 24), (6, 14 - k), (14 + sway, 1 + k), (22, 12 + k), (25, 24)]
        inner = [(14, 33), (8, 26), (10, 18), (14 + sway * 0.6, 10 + k), (18, 18), (20, 26)]
        s = path(smooth(outer, True, 0.55), "#ff8a2a", 1.8)
        s += path(smooth(inner, True, 0.55), "#ffe36a", 0)
        write(f"gfx/cat/gfx/flame_{i}.svg", fw, fh, s)
    cw = 64
    for i in range(3):
        op = [0.55, 0.4, 0.5][i]
        r = [30, 27, 29][i]
        defs = (f'<radialGradient id="f" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffcf5a" stop-opacity="{op}"/>'
                '<stop offset="1" stop-color="#ffcf5a" stop-opacity="0"/></radialGradient>')
        write(f"gfx/cat/gfx/flicker_{i}.svg", cw, cw, f'<circle cx="32" cy="32" r="{r}" fill="url(#f)"/>', defs)


def cat_body():
    w, h = 120, 110
    pts = [(60, 2), (84, 8), (96, 34), (108, 70), (116, 104), (60, 108), (4, 104), (12, 70), (24, 34), (36, 8)]
    s = path(smooth(pts, True, 0.5), FUR, 2.6)
    s += path(smooth([(60, 22), (76, 36), (80, 70), (72, 96), (60, 100), (48, 96), (40, 70), (44, 36)], True, 0.5), FUR_L, 0, 'stroke="none"')
    for y in (40, 58, 76):
        s += path(f"M{18 + (y - 40) * 0.1},{y} Q28,{y + 4} 34,{y + 12}", "none", 2.4, f'stroke="{FUR_D}"')
        s += path(f"M{102 - (y - 40) * 0.1},{y} Q92,{y + 4} 86,{y + 12}", "none", 2.4, f'stroke="{FUR_D}"')
    for cx in (44, 76):                                     # front paws
        s += ellipse(cx, 100, 15, 9, FUR_L, 2.4)
        for d in (-5, 0, 5):
            s += line([(cx + d, 96), (cx + d, 104)], 1.4, FUR_D)
    write("gfx/cat/gfx/body.svg", w, h, s)


def legs():
    w, h = 44, 40
    for side in ("l", "r"):
        s = path(smooth([(22, 2), (38, 10), (42, 28), (38, 38), (6, 38), (2, 28), (6, 10)], True, 0.5), FUR, 2.4)
        foot_x = 14 if side == "l" else 30
        s += ellipse(foot_x, 33, 12, 6, FUR_L, 2.2)
        s += path("M12,14 Q22,10 32,14" if side == "l" else "M12,14 Q22,10 32,14", "none", 2.2, f'stroke="{FUR_D}"')
        write(f"gfx/cat/gfx/h_leg_{side}.svg", w, h, s)


def tail():
    # pointing left from its root (the middle of the right edge), the tip curling up and swaying between frames
    w, h = 80, 28
    for i in range(4):
        lift = [0, 3, 6, 3][i]
        tip = [(10, 6), (7, 4), (11, 3), (8, 7)][i]
        d = f"M76,15 C60,17 42,{19 - lift} 26,{15 - lift} C16,{12 - lift} {tip[0]},{tip[1] + 9} {tip[0] + 4},{tip[1]}"
        s = (f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="14" stroke-linecap="round"/>'
             f'<path d="{d}" fill="none" stroke="{FUR}" stroke-width="9.5" stroke-linecap="round"/>'
             f'<path d="M54,{17 - lift * 0.4} l-1,-6 M40,{16 - lift * 0.7} l-1,-6 M27,{14 - lift} l-2,-5" fill="none" '
             f'stroke="{FUR_D}" stroke-width="2.4" stroke-linecap="round"/>')
        write(f"gfx/cat/gfx/tail_{i}.svg", w, h, s)


def head():
    w, h = HEAD_W, HEAD_H
    def ring(cx, cy, rx, ry):
        return f"M{cx - rx},{cy} A{rx},{ry} 0 1 0 {cx + rx},{cy} A{rx},{ry} 0 1 0 {cx - rx},{cy} Z "
    # the face with two holes, through which the eyes (drawn below the head) show
    face = ring(60, 60, 56, 39) + "".join(ring(x, y, HOLE, HOLE) for x, y in EYES)
    s = ""
    for ear in (((10, 46), (16, 2), (52, 26)), ((110, 46), (104, 2), (68, 26))):
        s += path(poly(ear, True), FUR, 2.6)
        inner = [(ear[0][0] * 0.6 + ear[1][0] * 0.4, ear[0][1] * 0.6 + ear[1][1] * 0.4 + 4), (ear[1][0], ear[1][1] + 10),
                 (ear[2][0] * 0.7 + ear[1][0] * 0.3, ear[2][1] * 0.7 + ear[1][1] * 0.3 + 4)]
        s += path(poly(inner, True), NOSE, 0, 'stroke="none"')
    s += path(face, FUR, 2.6, 'fill-rule="evenodd"')
    for x in (50, 60, 70):                                  # forehead stripes
        s += line([(x, 22), (x, 32)], 2.6, FUR_D)
    for x, y in EYES:
        s += circle(x, y, HOLE + 1, "none", 2.6)
    # grumpy brows, low toward the nose
    s += line([(20, 30), (48, 40)], 4.5, OL) + line([(100, 30), (72, 40)], 4.5, OL)
    write("gfx/cat/gfx/head.svg", w, h, s)
    # eyes: iris (recentred by the game), round pupil placed by its top left, lid over the whole iris
    for side in ("l", "r"):
        write(f"gfx/cat/gfx/iris_{side}.svg", 28, 28, circle(14, 14, 13, IRIS, 1.6))
        write(f"gfx/cat/gfx/pupil_{side}.svg", 12, 12, dot(6, 6, 6, "#1c1622") + dot(4, 4, 1.6, "#ffffff"))
        lid = circle(16, 16, 15, FUR, 2.4) + path("M5,17 Q16,24 27,17", "none", 2.6)
        write(f"gfx/cat/gfx/lid_{side}.svg", 32, 32, lid)


def muzzle():
    # the nose picture: cheeks, nose and whiskers; the mouth (the feeding point) sits at (35, 25.5) in it
    w, h = 70, 32
    s = ""
    for x in (10, 60):
        for dy in (-3, 4):
            s += line([(x - (8 if x < 35 else -8), 18 + dy * 1.6), (x, 18 + dy)], 1.4, OL)
    s += ellipse(24, 18, 13, 10.5, FUR_L, 2.2) + ellipse(46, 18, 13, 10.5, FUR_L, 2.2)
    s += path("M29,6 L41,6 L35,13 Z", NOSE, 1.8)
    s += line([(35, 13), (35, 19)], 1.8)
    s += ellipse(35, 25.5, 5, 3, "#4a1f2e", 1.4, 'id="mouth"')  # the mouth
    write("gfx/cat/gfx/nose.svg", w, h, s)
    write("gfx/cat/gfx/tongue.svg", 16, 22, path("M1,0 L15,0 L15,14 C15,23 1,23 1,14 Z", TONGUE, 2) +
          line([(8, 6), (8, 15)], 1.4, "#c8435f"))
    write("gfx/cat/gfx/fang_l.svg", 7, 18, path("M0.8,0 L6.2,0 L3.5,17 Z", FANG, 1.4))
    write("gfx/cat/gfx/fang_r.svg", 7, 18, path("M0.8,0 L6.2,0 L3.5,17 Z", FANG, 1.4))


def treats():
    for colour, (c, l) in TREATS.items():
        fish = (path("M4,20 C10,8 26,6 32,20 C26,34 10,32 4,20 Z", c, 2) +
                path("M31,20 L39,11 L39,29 Z", c, 2) + dot(11, 18, 2.2, OL) +
                path("M18,14 Q22,20 18,26", "none", 1.6, f'stroke="{l}"'))
        heart = path(heart_d(20, 22, 15), c, 2) + ellipse(14, 16, 4, 3, l, 0, 'stroke="none"')
        starp = star(20, 21, 19, 9, c, 2) + dot(15, 16, 2.6, l)
        for shape, body in (("fish", fish), ("heart", heart), ("star", starp)):
            write(f"gfx/cat/gfx/{colour}_{shape}.svg", 40, 40, body)
    shadow = 'fill="#1a1020" opacity="0.35"'
    write("gfx/cat/gfx/fish_shadow.svg", 40, 40,
          f'<path d="M4,20 C10,8 26,6 32,20 C26,34 10,32 4,20 Z M31,20 L39,11 L39,29 Z" {shadow}/>')
    write("gfx/cat/gfx/heart_shadow.svg", 40, 40, f'<path d="{heart_d(20, 22, 15)}" {shadow}/>')
    write("gfx/cat/gfx/star_shadow.svg", 40, 40, f'<path d="{smooth(star_pts(20, 21, 19, 9), True, 0.12)}" {shadow}/>')
    write("gfx/cat/gfx/star.svg", 24, 24, star(12, 12, 11, 5, "#fff6a0", 1.2))


if __name__ == "__main__":
    background(); door(); torches(); cat_body(); legs(); tail(); head(); muzzle(); treats()
