"""The full edition's end screen: the meadow where the beanstalk lies felled beside its stump, the gold and the
harp brought home, and "The End" in every locale. The rest of the scene (sky, clouds, castle, mascots, hen, cat,
bird, play button) is the title's own art."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import OL, svg, write, text, fit_size, star_path, LOCALES
import words

RTL = {"ar"}

# The meadow is drawn once, 832 units wide around the stage centre, and cut into three pictures that meet
# without a seam: the middle one (512 wide, the stump and the felled beanstalk on it) and one on either side,
# which only wide and portrait stages show.
MEADOW_W, MEADOW_H = 832, 130
MIDDLE_W = 512
SIDE_W = (MEADOW_W - MIDDLE_W) // 2
CX = MEADOW_W / 2

STEM, STEM_DARK, STEM_LIGHT, LEAF = "#3fae4f", "#2e8b3a", "#8fe39a", "#5ccb5f"
FLESH, FLESH_D = "#f4e6b4", "#d9c585"
HILL, MEADOW, MEADOW_D = "#a5e08a", "#7cc35a", "#5a9e3c"
GOLD, GOLD_D = "#ffc21a", "#e8a000"

STUMP_X = CX - 205          # the stump's middle; the hen stands on it
STUMP_TOP = 22
STALK_Y = 46                # the felled beanstalk's line


def _wave(x0, x1, base, amps, step=8):
    """Points of a gentle wave from x0 to x1 (amps: (amplitude, period, phase) terms)."""
    pts = []
    x = x0
    while x <= x1:
        y = base + sum(a * math.sin(2 * math.pi * x / p + ph) for a, p, ph in amps)
        pts.append((x, y))
        x += step
    return pts


def _poly(pts):
    return " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def _leaf(x, y, a, s=1.0):
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({a}) scale({s})">'
            f'<path d="M0,0 C6,-12 22,-14 30,-6 C22,4 8,6 0,0 Z" fill="{LEAF}" stroke="{OL}" stroke-width="2.5" '
            f'stroke-linejoin="round"/><path d="M3,-1 C12,-6 20,-7 26,-6" fill="none" stroke="{STEM_DARK}" '
            f'stroke-width="1.5" stroke-linecap="round"/></g>')


def _tuft(x, y, s=1.0):
    return (f'<path d="M{x - 5 * s:.1f},{y:.1f} L{x - 3 * s:.1f},{y - 7 * s:.1f} L{x:.1f},{y - 1 * s:.1f} '
            f'L{x + 3 * s:.1f},{y - 8 * s:.1f} L{x + 5 * s:.1f},{y:.1f}" fill="none" stroke="{MEADOW_D}" '
            f'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')


def _flower(x, y, colour):
    petals = "".join(f'<circle cx="{x + dx:.1f}" cy="{y + dy:.1f}" r="2.6"/>'
                     for dx, dy in ((0, -3), (3, 0), (0, 3), (-3, 0)))
    return (f'<g fill="{colour}" stroke="{OL}" stroke-width="1">{petals}</g>'
            f'<circle cx="{x}" cy="{y}" r="1.8" fill="#ffd83d" stroke="{OL}" stroke-width="0.8"/>')


def stump():
    """The beanstalk's stump, cut flat, its roots in the meadow."""
    x, top = STUMP_X, STUMP_TOP
    half = 15
    body = (f'<path d="M{x - half - 8},{top + 40} C{x - half - 2},{top + 34} {x - half},{top + 26} {x - half},{top + 14} '
            f'L{x - half},{top} L{x + half},{top} L{x + half},{top + 14} C{x + half},{top + 26} {x + half + 2},{top + 34} '
            f'{x + half + 9},{top + 40} Z" fill="{STEM}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
    body += (f'<path d="M{x - 5},{top + 4} C{x - 7},{top + 18} {x - 4},{top + 28} {x - 9},{top + 38}" fill="none" '
             f'stroke="{STEM_DARK}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>')
    body += (f'<path d="M{x + 8},{top + 8} C{x + 9},{top + 16} {x + 8},{top + 22} {x + 10},{top + 28}" fill="none" '
             f'stroke="{STEM_LIGHT}" stroke-width="2.5" stroke-linecap="round"/>')
    body += f'<ellipse cx="{x}" cy="{top}" rx="{half}" ry="5.5" fill="{FLESH}" stroke="{OL}" stroke-width="2.5"/>'
    body += f'<ellipse cx="{x}" cy="{top}" rx="{half - 6}" ry="2.4" fill="none" stroke="{FLESH_D}" stroke-width="1.5"/>'
    # a new shoot, for the next story
    body += (f'<path d="M{x + half - 2},{top + 12} C{x + half + 6},{top + 8} {x + half + 8},{top + 2} {x + half + 7},{top - 4}" '
             f'fill="none" stroke="{OL}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M{x + half - 2},{top + 12} C{x + half + 6},{top + 8} {x + half + 8},{top + 2} {x + half + 7},{top - 4}" '
             f'fill="none" stroke="{STEM}" stroke-width="2.5" stroke-linecap="round"/>')
    body += _leaf(x + half + 7, top - 4, -60, 0.45)
    return body


def felled_stalk():
    """The beanstalk lying along the meadow: its cut end by the stump, its curled tip at the far right."""
    x0, x1 = STUMP_X + 30, CX + 205
    n = 40
    top, bottom = [], []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = STALK_Y + 3 * math.sin(t * 2 * math.pi * 1.3) + 5 * t
        half = 10.5 - 5 * t
        top.append((x, y - half))
        bottom.append((x, y + half))
    tip_x, tip_y = top[-1][0], (top[-1][1] + bottom[-1][1]) / 2
    outline = "M" + _poly(top) + f" C{tip_x + 6},{tip_y - 6} {tip_x + 6},{tip_y + 6} {bottom[-1][0]:.1f},{bottom[-1][1]:.1f} L" \
        + _poly(list(reversed(bottom))) + " Z"
    mid = [(x, (yt + yb) / 2 + 2) for (x, yt), (_, yb) in zip(top, bottom)]
    body = ""
    # leaves behind the stalk (pointing up) first, the rest in front
    for i, k in enumerate(range(3, n - 2, 4)):
        x, y = top[k]
        body += _leaf(x, y + 3, (-62 if i % 2 else -118) + 6 * (i % 3), 0.8 + 0.1 * (i % 2))
    body += f'<path d="{outline}" fill="{STEM}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'
    body += f'<path d="M{_poly(mid[1:-2])}" fill="none" stroke="{STEM_DARK}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
    hl = [(x, yt + 3.5) for (x, yt) in top[2:n // 2]]
    body += f'<path d="M{_poly(hl)}" fill="none" stroke="{STEM_LIGHT}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
    # the cut end, its pale flesh facing the stump
    cx0, cy0 = x0, (top[0][1] + bottom[0][1]) / 2
    body += f'<ellipse cx="{cx0}" cy="{cy0:.1f}" rx="5" ry="10.5" fill="{FLESH}" stroke="{OL}" stroke-width="2.5"/>'
    body += f'<ellipse cx="{cx0}" cy="{cy0:.1f}" rx="2" ry="5.5" fill="none" stroke="{FLESH_D}" stroke-width="1.2"/>'
    # the curl at the tip, as the title's beanstalk ends
    c = f"M{tip_x - 2:.1f},{tip_y:.1f} C{tip_x + 10:.1f},{tip_y - 2:.1f} {tip_x + 16:.1f},{tip_y - 14:.1f} " \
        f"{tip_x + 8:.1f},{tip_y - 18:.1f} C{tip_x + 2:.1f},{tip_y - 20:.1f} {tip_x:.1f},{tip_y - 12:.1f} {tip_x + 6:.1f},{tip_y - 10:.1f}"
    body += f'<path d="{c}" fill="none" stroke="{OL}" stroke-width="8" stroke-linecap="round"/>'
    body += f'<path d="{c}" fill="none" stroke="{STEM}" stroke-width="4" stroke-linecap="round"/>'
    return body


def meadow_body():
    rnd = random.Random(15)
    back = _wave(-10, MEADOW_W + 10, 16, [(4, 260, 0.5), (2.5, 97, 1.1)])
    front = _wave(-10, MEADOW_W + 10, 40, [(3.5, 180, 2.0), (2, 71, 0.3)])
    b = (f'<path d="M{_poly(back)} L{MEADOW_W + 10},{MEADOW_H + 10} L-10,{MEADOW_H + 10} Z" fill="{HILL}" '
         f'stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    for x in range(24, MEADOW_W, 58):
        b += _tuft(x + rnd.uniform(-8, 8), 28 + rnd.uniform(-3, 3), 0.7)
    b += stump()
    b += (f'<path d="M{_poly(front)} L{MEADOW_W + 10},{MEADOW_H + 10} L-10,{MEADOW_H + 10} Z" fill="{MEADOW}" '
          f'stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    b += felled_stalk()
    colours = ["#ff8fc8", "#ffffff", "#a777e8", "#ff5a4e", "#4fa8ff"]
    for x in range(14, MEADOW_W, 37):
        b += _tuft(x + rnd.uniform(-6, 6), rnd.uniform(66, 120), rnd.uniform(0.9, 1.3))
    for x in range(30, MEADOW_W, 73):
        b += _flower(round(x + rnd.uniform(-10, 10), 1), round(rnd.uniform(68, 118), 1), rnd.choice(colours))
    return b


def meadow_piece(x0, w):
    return svg(w, MEADOW_H, f'<g transform="translate({-x0} 0)">{meadow_body()}</g>')


def treasure():
    """The hen's gold and the harp, brought home: a heap of coins with the harp leaning on it."""
    w, h = 70, 56
    harp = (f'<g transform="translate(28 2) scale(0.9)">'
            f'<path d="M6,54 L6,10 C6,3 15,1 19,8 C25,19 35,23 39,36 L39,54 Z" fill="none" stroke="{OL}" stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="M6,54 L6,10 C6,3 15,1 19,8 C25,19 35,23 39,36 L39,54 Z" fill="none" stroke="{GOLD}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M12,52 L12,11 M18,52 L18,14 M24,52 L24,20 M30,52 L30,27" stroke="#ffffff" stroke-width="1.6"/></g>')
    coins = ""
    for (x, y) in ((12, 50), (24, 51), (36, 50), (18, 44), (30, 44), (24, 38), (8, 44)):
        coins += (f'<ellipse cx="{x}" cy="{y}" rx="8" ry="4.5" fill="{GOLD}" stroke="{OL}" stroke-width="2"/>'
                  f'<ellipse cx="{x}" cy="{y - 0.5}" rx="4" ry="2" fill="none" stroke="{GOLD_D}" stroke-width="1.2"/>')
    spark = f'<path d="{star_path(46, 30, 5, 2, 4, -90)}" fill="#fff59d" stroke="{OL}" stroke-width="1.2" stroke-linejoin="round"/>'
    return svg(w, h, harp + coins + spark)


def rainbow():
    """A rainbow over the meadow; the description stretches it with the stage, its feet behind the hills."""
    w, h = 400, 200
    bands = ["#ff6b6b", "#ffa94d", "#ffe066", "#8ce99a", "#74c0fc", "#b197fc"]
    r0, bw = 196, 13
    body = ""
    for i, c in enumerate(bands):
        r = r0 - bw * i - bw / 2
        body += (f'<path d="M{w / 2 - r:.1f},{h + 4} A{r:.1f},{r:.1f} 0 0 1 {w / 2 + r:.1f},{h + 4}" fill="none" '
                 f'stroke="{c}" stroke-width="{bw + 0.6}"/>')
    for r in (r0, r0 - bw * len(bands)):
        body += (f'<path d="M{w / 2 - r:.1f},{h + 4} A{r:.1f},{r:.1f} 0 0 1 {w / 2 + r:.1f},{h + 4}" fill="none" '
                 f'stroke="#ffffff" stroke-width="2" opacity="0.8"/>')
    return svg(w, h, f'<g opacity="0.75">{body}</g>')


def end_words(loc):
    """The title's name over "The End", in the title's colours."""
    name = words.TITLE[loc][0]
    end = words.THE_END[loc]
    rtl = loc in RTL
    s1 = fit_size(name, 24, 200, rtl=rtl)
    s2 = fit_size(end, 46 if not rtl else 40, 228, rtl=rtl)
    body = (text(120, 28, name, s1, "#ffffff", OL, sw=s1 * 0.22, rtl=rtl) +
            text(120, 76 if not rtl else 74, end, s2, "#ffd83d", OL, sw=s2 * 0.2, rtl=rtl))
    return svg(240, 90, body)


def build():
    out = []
    G = "full/gfx/end/end_gfx/"
    out.append(write(G + "meadow_left.svg", meadow_piece(0, SIDE_W)))
    out.append(write(G + "meadow.svg", meadow_piece(SIDE_W, MIDDLE_W)))
    out.append(write(G + "meadow_right.svg", meadow_piece(SIDE_W + MIDDLE_W, SIDE_W)))
    out.append(write(G + "treasure.svg", treasure()))
    out.append(write(G + "rainbow.svg", rainbow()))
    for loc in LOCALES:
        out.append(write(f"full/gfx/end/end_words/{loc}_end.svg", end_words(loc)))
    return out


if __name__ == "__main__":
    build()
