"""Pictures of the beanstalk-chopping game (stage units; layout notes in chop.md)."""
import math, os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

svgkit.ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "full")

STALK, STALK_D, STALK_L = "#5cb85c", "#3e8e41", "#8fd98f"
FLESH, FLESH_D = "#f4e6b4", "#d9c585"
SEC_W, SEC_H = 200, 110          # every stage picture of the chopping section
TRUNK_L, TRUNK_R = 55, 145       # the trunk inside it
CUT_Y = 60                       # the felling cut: the top part ends here
STALK_H = 600


def trunk_stripes(x0, x1, y0, y1):
    s = ""
    for fx in (0.3, 0.55, 0.78):
        x = x0 + (x1 - x0) * fx
        s += line([(x, y0 + 4), (x, y1 - 4)], 3, STALK_D, 'opacity="0.45"')
    return s


def section(k):
    """Stage k: a wedge cut from the right, deeper at every blow."""
    d = 8.5 * k
    up, down = 5 + 3.6 * k, 3 + 1.8 * k
    s = f'<rect x="{TRUNK_L}" y="-4" width="{TRUNK_R - TRUNK_L}" height="{SEC_H + 8}" {st(STALK, 3)}/>'
    s += trunk_stripes(TRUNK_L, TRUNK_R, 0, SEC_H)
    if k:
        wedge = [(TRUNK_R + 2, CUT_Y - up), (TRUNK_R - d, CUT_Y), (TRUNK_R + 2, CUT_Y + down)]
        s += path(poly(wedge, True), FLESH, 3)
        s += path(poly([(TRUNK_R - d, CUT_Y), (TRUNK_R + 2, CUT_Y + down), (TRUNK_R + 2, CUT_Y + down * 0.4)], True), FLESH_D, 1.5)
        s += line([(TRUNK_R - d * 0.7, CUT_Y - up * 0.25), (TRUNK_R - d * 0.25, CUT_Y - up * 0.7)], 1.5, FLESH_D)
    write(f"gfx/chop/chop/chop_{k}.svg", SEC_W, SEC_H, s)


def felled():
    top = f'<rect x="{TRUNK_L}" y="-4" width="{TRUNK_R - TRUNK_L}" height="{CUT_Y + 2}" {st(STALK, 3)}/>'
    top += trunk_stripes(TRUNK_L, TRUNK_R, 0, CUT_Y)
    top += path(poly([(TRUNK_L, CUT_Y - 3), (TRUNK_R, CUT_Y - 12), (TRUNK_R, CUT_Y - 1), (TRUNK_L, CUT_Y - 1)], True), FLESH, 2)
    write("gfx/chop/chop/chop_10_top.svg", SEC_W, CUT_Y, top)
    b = f'<rect x="{TRUNK_L}" y="{CUT_Y}" width="{TRUNK_R - TRUNK_L}" height="{SEC_H - CUT_Y + 4}" {st(STALK, 3)}/>'
    b += trunk_stripes(TRUNK_L, TRUNK_R, CUT_Y, SEC_H)
    b += ellipse((TRUNK_L + TRUNK_R) / 2, CUT_Y + 2, (TRUNK_R - TRUNK_L) / 2, 7, FLESH, 2.5)
    b += ellipse((TRUNK_L + TRUNK_R) / 2, CUT_Y + 2, 22, 3, "none", 1.5, 'stroke="#d9c585"')
    write("gfx/chop/chop/chop_10_bottom.svg", SEC_W, SEC_H, b)


def stalks():
    w = TRUNK_R - TRUNK_L + 6
    for name, leaves in (("stalk", True), ("stalk_bottom", False)):
        s = f'<rect x="3" y="-4" width="{w - 6}" height="{STALK_H + 8}" {st(STALK, 3)}/>'
        s += trunk_stripes(3, w - 3, 0, STALK_H)
        if leaves:
            for i, y in enumerate(range(60, STALK_H - 80, 130)):
                side = 1 if i % 2 else -1
                x0 = w - 3 if side > 0 else 3
                tip = (x0 + side * 0, y - 30)
                s += path(smooth([(x0, y), (x0 + side * 0.1, y - 10), tip, (x0 - side * 8, y - 14)], True, 0.6), STALK_L, 2)
        write(f"gfx/chop/chop/{name}.svg", w, STALK_H, s)


def hand(out="gfx/chop/chop/hand.svg"):
    w, h = 190, 120
    skin, skin_d = "#f3c89d", "#d9a274"
    s = ""
    for i, (fy, fl) in enumerate(((22, 70), (44, 82), (66, 80), (88, 66))):
        s += f'<rect x="6" y="{fy - 9}" width="{fl + 30}" height="20" rx="10" {st(skin, 2.5)}/>'
        s += line([(20, fy - 3), (20, fy + 6)], 1.5, skin_d)
    s += path(smooth([(84, 10), (170, 18), (186, 60), (172, 104), (86, 110), (74, 60)], True, 0.5), skin, 2.5)
    s += path(smooth([(120, 100), (104, 116), (70, 117), (60, 106), (98, 94)], True, 0.5), skin, 2.5)
    s += line([(110, 40), (150, 46)], 1.5, skin_d) + line([(112, 70), (152, 72)], 1.5, skin_d)
    write(out, w, h, s)


def pointers():
    w, h = 50, 40
    pts = [(4, 20), (24, 3), (24, 12), (46, 12), (46, 28), (24, 28), (24, 37)]
    s = path(poly(pts, True), "#ffb02e", 2.5)
    write("gfx/chop/chop/pointer_left.svg", w, h, s)
    s = path(poly([(w - x, y) for x, y in pts], True), "#ffb02e", 2.5)
    write("gfx/chop/chop/pointer_right.svg", w, h, s)


def chips_and_star():
    shapes = [[(1, 4), (9, 1), (15, 4), (10, 9), (2, 8)],
              [(1, 2), (12, 1), (13, 7), (3, 9)],
              [(2, 5), (7, 1), (12, 3), (11, 9), (4, 10)]]
    for i, pts in enumerate(shapes, 1):
        fill = FLESH if i != 2 else STALK
        write(f"gfx/chop/chop/particle{i}.svg", 16, 11, path(poly(pts, True), fill, 1.5))
    write("gfx/chop/chop/star.svg", 24, 24, star(12, 12.5, 11, 5, "#ffe066", 1.5))


def background():
    s = '<rect width="512" height="384" fill="#8fd0ff"/>'
    for i, c in enumerate(("#9dd6ff", "#acdcff", "#bce3ff", "#cce9ff", "#dbf0ff")):
        s += f'<rect y="{120 + 45 * i}" width="512" height="{264 - 45 * i}" fill="{c}"/>'
    for cx, cy, k in ((70, 60, 1.1), (430, 80, 0.9), (300, 30, 0.7)):
        pts = [(cx - 44 * k, cy + 12 * k), (cx - 38 * k, cy - 6 * k), (cx - 14 * k, cy - 18 * k), (cx + 10 * k, cy - 22 * k),
               (cx + 36 * k, cy - 8 * k), (cx + 46 * k, cy + 12 * k)]
        s += path(smooth(pts, True, 0.6), "#ffffff", 2, 'stroke="#c8e6fb"')
    s += path(smooth([(-10, 330), (90, 280), (200, 310), (330, 270), (450, 300), (530, 285), (530, 400), (-10, 400)], True, 0.5),
              "#a8dd8a", 2, 'stroke="#8cc46e"')
    write("gfx/chop/bg/chop_bg.svg", 512, 384, s)


def ground():
    w, h = 512, 70
    s = path(smooth([(-6, 16), (120, 6), (260, 14), (400, 4), (518, 14), (518, 76), (-6, 76)], True, 0.5), "#7cc35a", 2.5)
    for x in range(20, 512, 46):
        s += line([(x, 24), (x + 5, 16), (x + 10, 24)], 2, "#5a9e3c")
    write("gfx/chop/chop/ground.svg", w, h, s)


if __name__ == "__main__":
    for k in range(10):
        section(k)
    felled()
    stalks()
    hand()
    pointers()
    chips_and_star()
    background()
    ground()
