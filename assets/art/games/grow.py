"""Pictures of the growing game."""
import math
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import *
from beans import BEAN_COLS, bean_body, bean_d, face

BW, BH = 56, 38
FW, FH, FX, FY = 34, 22, 11, 6         # faces at (FX, FY) from the bean's top-left
SPROUT_W, SPROUT_H = 60, 160
MEGA_LEN, MEGA_W = 400, 106            # mega sprout as shown (upright): MEGA_W wide, MEGA_LEN tall
MB_W, MB_H = 150, 96                   # mega bean
GROUND_Y = 268
STEM, STEM_D, LEAF, LEAF_D = "#5cc83a", "#3c9a22", "#7ddc4f", "#47a82c"
NOTE_COLS = ["#ff5a5a", "#ff9a3c", "#ffd23c", "#6fd04a", "#4fb3ff", "#b07cf0"]


def background():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8ad4ff"/>'
            '<stop offset="1" stop-color="#e2f6ff"/></linearGradient>')
    s = '<rect width="512" height="384" fill="url(#sky)"/>'
    for cx, cy, k in ((150, 50, 1.0), (380, 36, 0.8)):
        s += path(smooth([(cx - 34 * k, cy + 10 * k), (cx - 30 * k, cy - 6 * k), (cx - 10 * k, cy - 16 * k), (cx + 12 * k, cy - 14 * k),
                          (cx + 32 * k, cy - 4 * k), (cx + 36 * k, cy + 10 * k)], True, 0.6), "#ffffff", 2)
    # two hills at the sides (beans 5 and 1 sit on their tops) and the valley floor
    s += path(smooth([(-30, 400), (-20, 150), (60, 138), (150, 190), (200, 268), (320, 268), (360, 190), (450, 138),
                      (530, 150), (540, 400)], True, 0.45), "#8fdc62", 2.2)
    s += path(smooth([(-30, 400), (-20, 230), (90, 215), (180, 268), (330, 268), (420, 215), (530, 230), (540, 400)], True, 0.45),
              "#7ccf50", 2)
    for x, y in ((40, 180), (100, 170), (420, 175), (480, 190), (150, 230), (370, 236)):
        s += line([(x - 4, y + 5), (x, y - 3), (x + 4, y + 5)], 1.6, "#5fb13e")
    for x, y, c in ((30, 240, "#ff7eb6"), (470, 250, "#ffd23c"), (120, 250, "#b07cf0")):
        s += line([(x, y), (x, y + 14)], 2, STEM_D) + circle(x, y, 5, c, 1.6) + dot(x, y, 2, "#fff7c2")
    write("gfx/grow/bg/grow_bg.svg", 512, 384, s, defs)


def soil_front():
    w, h = 512, 130
    s = path(smooth([(-10, 24), (60, 14), (140, 20), (256, 8), (370, 20), (450, 12), (522, 22), (522, 140), (-10, 140)], True, 0.5),
             "#8a552c", 2.2)
    s += path(smooth([(-10, 34), (80, 26), (180, 30), (256, 22), (340, 30), (440, 24), (522, 34)], False), "none", 2, 'stroke="#b97d48"').replace(f'stroke="{OL}" ', '', 1)
    for k in range(26):
        x = (k * 41) % 512; y = 40 + (k * 29) % 85
        s += f'<ellipse cx="{x}" cy="{y}" rx="3.5" ry="2.2" fill="#a96d3a" opacity="0.9"/>'
    for x in (40, 200, 330, 470):
        s += ellipse(x, 60 + (x % 3) * 15, 7, 4.5, "#b9b0a2", 1.4)
    write("gfx/grow/gfx/soil_front.svg", w, h, s)


def sprout():
    w, h = SPROUT_W, SPROUT_H
    s = path(f"M26,{h} C22,110 36,70 30,34 L34,34 C40,70 30,110 36,{h} Z", STEM, 2)
    s += path("M31,44 C18,30 4,34 2,44 C12,54 24,54 31,44 Z", LEAF, 2)
    s += path("M32,40 C44,22 58,24 58,34 C50,46 40,46 32,40 Z", LEAF, 2)
    s += line([(31, 44), (10, 43)], 1.4, LEAF_D) + line([(32, 40), (52, 33)], 1.4, LEAF_D)
    s += path("M31,36 C26,20 32,8 40,10 C46,12 44,22 37,22", "none", 3.2, f'stroke="{STEM_D}"')
    write("gfx/grow/sprout/sprout.svg", w, h, s)


def mega_sprout():
    """drawn upright (MEGA_W x MEGA_LEN) and stored turned a quarter clockwise, so that the description's
    rotation of -1.57 shows it upright"""
    w, L = MEGA_W, MEGA_LEN
    c = w / 2
    xs = lambda y: c + 7 * math.sin(y / 55.0)            # the stalk's wavy centre line
    hw = lambda y: 6 + 8 * y / L                          # half width: thin at the top, thick at the foot
    ys = list(range(16, L + 1, 16)) + [L]
    left = [(xs(y) - hw(y), y) for y in ys]
    right = [(xs(y) + hw(y), y) for y in reversed(ys)]
    u = f'<path d="{smooth(left + right, True, 0.4)}" {st(STEM, 2.6)}/>'
    u += (f'<path d="{smooth([(xs(y) + hw(y) * 0.35, y) for y in ys[2:]], False)}" fill="none" stroke="{STEM_D}" '
          f'stroke-width="3" stroke-linecap="round"/>')
    for (y, side) in ((70, 1), (130, -1), (200, 1), (270, -1), (340, 1)):
        x = xs(y) + side * hw(y) * 0.8
        tip = c + side * (w / 2 - 4)
        u += path(f"M{n(x)},{y} C{n(x + side * 10)},{y - 24} {n(tip - side * 6)},{y - 28} {n(tip)},{y - 10} "
                  f"C{n(tip - side * 8)},{y + 6} {n(x + side * 10)},{y + 10} {n(x)},{y} Z", LEAF, 2.2)
        u += line([(x, y), (tip - side * 8, y - 11)], 1.6, LEAF_D)
    u += path(f"M{n(xs(16))},{18} C{n(c - 12)},{4} {n(c)},{-2} {n(c + 10)},{4} C{n(c + 16)},{10} {n(c + 10)},{20} {n(c + 3)},{17}",
              "none", 4, f'stroke="{STEM_D}"')
    write("gfx/grow/sprout/mega_sprout.svg", L, w, f'<g transform="matrix(0,1,-1,0,{L},0)">{u}</g>')


def mega_bean():
    w, h = MB_W, MB_H
    col = ("#c9a05a", "#f0d69a", "#9c7636")       # a big, golden, sleepy bean
    s = bean_body(w, h, col, 3)
    cx, cy = w * 0.5, h * 0.42
    sleep = ""
    for ex in (cx - 24, cx + 24):
        sleep += f'<path d="M{n(ex - 10)},{n(cy)} Q{n(ex)},{n(cy + 8)} {n(ex + 10)},{n(cy)}" fill="none" stroke="{OL}" stroke-width="3" stroke-linecap="round"/>'
    sleep += f'<path d="M{n(cx - 8)},{n(cy + 22)} Q{n(cx)},{n(cy + 26)} {n(cx + 8)},{n(cy + 22)}" fill="none" stroke="{OL}" stroke-width="2.6" stroke-linecap="round"/>'
    sleep += dot(cx - 40, cy + 14, 6, "#ff8a8a", 'opacity="0.5"') + dot(cx + 40, cy + 14, 6, "#ff8a8a", 'opacity="0.5"')
    write("gfx/grow/gfx/mega_bean.svg", w, h, s + sleep)
    # the awake faces are laid over the sleeping one: 90 x 50, placed at (30, 20) on the mega bean
    fw, fh = 90, 50
    patch = f'<ellipse cx="45" cy="25" rx="44" ry="24" fill="{col[0]}"/>'
    ox, oy = 45, 20
    eyes = ""
    for ex in (ox - 24, ox + 24):
        eyes += ellipse(ex, oy, 9, 10, "#ffffff", 2.4) + dot(ex + 1, oy + 2, 5, OL) + dot(ex + 3, oy, 1.8, "#ffffff")
    cheeks = dot(ox - 40, oy + 14, 6, "#ff8a8a", 'opacity="0.5"') + dot(ox + 40, oy + 14, 6, "#ff8a8a", 'opacity="0.5"')
    smile = f'<path d="M{ox - 14},{oy + 16} Q{ox},{oy + 32} {ox + 14},{oy + 16}" fill="none" stroke="{OL}" stroke-width="3" stroke-linecap="round"/>'
    sing = ellipse(ox, oy + 22, 9, 10, "#c2324e", 2.6) + ellipse(ox, oy + 27, 5, 3, "#ff8fa8", 0)
    write("gfx/grow/gfx/mega_bean_smile.svg", fw, fh, patch + eyes + cheeks + smile)
    sing_eyes = ""
    for ex in (ox - 24, ox + 24):
        sing_eyes += f'<path d="M{ex - 10},{oy + 3} Q{ex},{oy - 10} {ex + 10},{oy + 3}" fill="none" stroke="{OL}" stroke-width="3" stroke-linecap="round"/>'
    write("gfx/grow/gfx/mega_bean_sing.svg", fw, fh, patch + sing_eyes + cheeks + sing)


def beans():
    for k, col in enumerate(BEAN_COLS):
        write(f"gfx/grow/gfx/bean_{k + 1}.svg", BW, BH, bean_body(BW, BH, col, 2.2))
    for kind in ("smile", "giggle", "sing"):
        write(f"gfx/grow/gfx/face_{kind}.svg", FW, FH, face(FW, FH, kind))


def notes():
    w, h = 26, 30
    kinds = ["q", "c", "dq", "q", "c", "dq", "q", "c", "dq", "q", "c", "dq"]
    for i in range(12):
        col = NOTE_COLS[i % 6]
        k = kinds[i]
        s = ""
        if k == "dq":          # two joined quavers
            s += path("M9,7 L23,3 L23,9 L9,13 Z", col, 1.8)
            s += line([(9, 7), (9, 23)], 2.6) + line([(23, 3), (23, 19)], 2.6)
            s += ellipse(6, 24, 5.5, 4.2, col, 2, 'transform="rotate(-20 6 24)"') + ellipse(20, 20, 5.5, 4.2, col, 2, 'transform="rotate(-20 20 20)"')
        else:
            s += line([(14, 4), (14, 22)], 2.8)
            if k == "q":
                s += path("M14,4 C20,8 24,10 22,18 C21,13 18,11 14,11 Z", col, 1.8)
            s += ellipse(10, 23, 7, 5.2, col, 2.2, 'transform="rotate(-20 10 23)"')
            s += dot(8, 21.5, 1.6, "#ffffff", 'opacity="0.8"')
        write(f"gfx/grow/bg/note_{i + 1}.svg", w, h, s)
    write("gfx/grow/bg/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))


if __name__ == "__main__":
    background(); soil_front(); sprout(); mega_sprout(); mega_bean(); beans(); notes()
