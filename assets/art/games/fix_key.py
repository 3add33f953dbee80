"""Pictures of the key-fixing game and the lines of its description's game items (stage units).

The key is drawn in one box of KW x KH; every piece is cut from it and keeps its place in that box, so a piece's
target sits exactly over its piece of the outline. Items are placed about the stage centre (alignh/alignv "c":
x and y are the offsets of a picture's middle from the stage's middle), the lock at the right edge."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

svgkit.ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "full")
G = "gfx/fix_key/gfx"
KW, KH = 212, 96
KEY_OFF = (-30, 0)            # the key box's middle from the stage's middle
PAD = 3                       # room for the outline's stroke around a piece's box
COLOURS = ["#ff5a5a", "#ff9a3c", "#ffd23c", "#6ed36e", "#4fb3ff", "#b07cf0"]
LIGHT = ["#ffb0b0", "#ffd0a0", "#fff09a", "#c4f2c4", "#b2e0ff", "#dcc2ff"]
GOLD, GOLD_L, GOLD_D = "#ffc21a", "#fff0a0", "#d08a00"
# the pieces in the key box: outline path and box (x0, y0, x1, y1) before padding
BOW_C, BOW_R, BOW_r = (46, 48), 40, 15
PIECES = [
    ("M6,48 A40,40 0 0 1 86,48 L61,48 A15,15 0 0 0 31,48 Z", (6, 8, 86, 48)),
    ("M6,48 A40,40 0 0 0 86,48 L61,48 A15,15 0 0 1 31,48 Z", (6, 48, 86, 88)),
    ("M80,35 L122,35 L122,61 L80,61 Z", (80, 35, 122, 61)),
    ("M122,35 L164,35 L164,61 L122,61 Z", (122, 35, 164, 61)),
    ("M164,35 L198,35 C204,35 206,40 206,48 C206,56 204,61 198,61 L164,61 Z", (164, 35, 206, 61)),
    ("M150,52 L200,52 L200,90 L187,90 L187,78 L175,78 L175,90 L163,90 L163,74 L150,74 Z", (150, 52, 200, 90)),
]
# where each piece waits at the start: its middle from the stage's middle, apart from one another, from the key
# and from the settings button at the top right, on a 480 x 270 stage too
STARTS = [(-150, -88), (165, 18), (-160, 90), (0, -96), (12, 94), (128, -86)]
LINES = []


def box(i):
    x0, y0, x1, y1 = PIECES[i][1]
    return x0 - PAD, y0 - PAD, x1 + PAD, y1 + PAD


def piece_body(i, fill, light, sw=2.4):
    d = PIECES[i][0]
    s = path(d, fill, sw)
    if i < 2:    # a shine along the bow
        s += f'<path d="{PIECES[i][0]}" fill="none" stroke="{light}" stroke-width="3" opacity="0.0"/>'
    if 2 <= i <= 4:
        x0, y0, x1, y1 = PIECES[i][1]
        s += line([(x0 + 5, y0 + 6), (x1 - 6, y0 + 6)], 3, light)
    if i < 2:
        sign = -1 if i == 0 else 1
        s += line([(22, 48 + sign * 20), (34, 48 + sign * 31)], 3, light) if i == 0 else ""
    return s


def centre_item(ident, asset, cx, cy, w, h, extra=""):
    """an item whose picture middle lies at (cx, cy) from the stage's middle"""
    LINES.append(f'\t\t<image id="{ident}" atlas="gfx" asset="{asset}" x="{n(cx)}" y="{n(cy)}" '
                 f'alignh="c" alignv="c"{extra}/>')


def key_pos(px, py):
    """a point of the key box as an offset from the stage's middle"""
    return KEY_OFF[0] - KW / 2 + px, KEY_OFF[1] - KH / 2 + py


def pieces():
    for i in range(6):
        x0, y0, x1, y1 = box(i)
        w, h = x1 - x0, y1 - y0
        g = f'<g transform="translate({n(-x0)},{n(-y0)})">'
        write(f"{G}/part_{i + 1}.svg", w, h, g + piece_body(i, COLOURS[i], LIGHT[i]) + "</g>")
        write(f"{G}/shadow_{i + 1}.svg", w, h, g + path(PIECES[i][0], "#000000", 0, 'opacity="0.28" stroke="none"') + "</g>")


def whole_key(fill, light, dark, outline=False):
    s = ""
    order = [5, 2, 3, 4, 0, 1]   # lowest first, as the placed pieces lie
    for i in order:
        if outline:
            s += path(PIECES[i][0], "#e9e2d6", 2.4, 'stroke="#9c8f7e" stroke-dasharray="6 4"')
        else:
            s += path(PIECES[i][0], fill, 2.4)
    if not outline:
        s += line([(90, 41), (196, 41)], 3, light) + line([(20, 30), (32, 18)], 3.5, light)
        s += circle(BOW_C[0], BOW_C[1], BOW_r, "none", 2.4)
    return s


def keys():
    write(f"{G}/key_shape.svg", KW, KH, whole_key(None, None, None, outline=True))
    write(f"{G}/golden_key.svg", KW, KH, whole_key(GOLD, GOLD_L, GOLD_D))
    # turned a quarter: the bow seen edge on, the bit pointing at the viewer
    s = path("M80,35 L198,35 C204,35 206,40 206,48 C206,56 204,61 198,61 L80,61 Z", GOLD, 2.4)
    s += line([(90, 41), (196, 41)], 3, GOLD_L)
    s += path("M36,8 C52,8 56,28 56,48 C56,68 52,88 36,88 C24,88 22,68 22,48 C22,28 24,8 36,8 Z", GOLD, 2.4)
    s += line([(30, 20), (30, 40)], 3.5, GOLD_L)
    s += path("M56,42 L82,40 L82,56 L56,54 Z", GOLD_D, 2)
    s += ellipse(176, 48, 14, 9, GOLD_D, 2)
    write(f"{G}/golden_key_turned.svg", KW, KH, s)


LOCK_W, LOCK_H, BODY_H = 124, 168, 112
FRONT_W = 100


def lock():
    body_y = LOCK_H - BODY_H
    shackle = path(f"M26,{body_y + 4} L26,40 C26,4 98,4 98,40 L98,{body_y + 4} L82,{body_y + 4} L82,42 "
                   f"C82,22 42,22 42,42 L42,{body_y + 4} Z", "#c9d2dc", 2.4)
    back = shackle + f'<rect x="2" y="{body_y}" width="{LOCK_W - 4}" height="{BODY_H - 2}" rx="14" {st("#8a5a2b", 2.6)}/>'
    back += f'<rect x="10" y="{body_y + 8}" width="{LOCK_W - 20}" height="{BODY_H - 18}" rx="10" fill="#a8733d"/>'
    # the keyhole's mouth on the left face, where the key goes in
    back += f'<rect x="10" y="{body_y + BODY_H / 2 - 16}" width="24" height="32" rx="5" {st("#3a2414", 2)}/>'
    write(f"{G}/lock_back.svg", LOCK_W, LOCK_H, back)
    # the front of the case right of the keyhole: it covers the key's tip
    fx = LOCK_W - FRONT_W
    front = f'<g transform="translate({-fx},{-body_y})">'
    front += f'<path d="M{fx},{body_y + BODY_H / 2 - 18} L{fx},{body_y} L{LOCK_W - 16},{body_y} C{LOCK_W - 6},{body_y} {LOCK_W - 2},{body_y + 6} {LOCK_W - 2},{body_y + 14} ' \
             f'L{LOCK_W - 2},{body_y + BODY_H - 16} C{LOCK_W - 2},{body_y + BODY_H - 6} {LOCK_W - 6},{body_y + BODY_H - 2} {LOCK_W - 16},{body_y + BODY_H - 2} ' \
             f'L{fx},{body_y + BODY_H - 2} L{fx},{body_y + BODY_H / 2 + 18} Z" {st("#8a5a2b", 2.6)}/>'
    front += f'<rect x="{fx + 8}" y="{body_y + 8}" width="{FRONT_W - 18}" height="{BODY_H - 18}" rx="10" fill="#a8733d"/>'
    for yy in (body_y + 22, body_y + BODY_H - 22):
        front += circle(LOCK_W - 18, yy, 5, "#e8c070", 1.6)
    front += f'<path d="M{fx + 4},{body_y + BODY_H / 2 - 14} L{fx + 4},{body_y + BODY_H / 2 + 14}" stroke="#3a2414" stroke-width="3"/>'
    front += "</g>"
    write(f"{G}/lock_front.svg", FRONT_W, BODY_H, front)


def star_pic():
    write(f"{G}/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))


def background():
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b9a88f"/>'
            '<stop offset="1" stop-color="#8f7e68"/></linearGradient>')
    s = '<rect width="512" height="384" fill="url(#wall)"/>'
    bw, bh = 64, 32
    for row in range(13):
        off = (row % 2) * bw / 2
        for col in range(-1, 9):
            x = col * bw + off
            y = row * bh
            shade = ("#c4b49b", "#b5a48a", "#bfae94")[(row * 7 + col * 3) % 3]
            s += f'<rect x="{n(x + 2)}" y="{n(y + 2)}" width="{bw - 4}" height="{bh - 4}" rx="5" fill="{shade}" stroke="#7d6c57" stroke-width="1.5"/>'
    write("gfx/fix_key/bg/bg_wall.svg", 512, 384, s, defs)


def layout():
    kx0, ky0 = key_pos(0, 0)
    kcx, kcy = KEY_OFF
    LINES.append('\t\t<!-- the outline of the whole key; placed pieces 3 to 6 go directly above it -->')
    centre_item("key_shape", "key_shape", kcx, kcy, KW, KH)
    LINES.append('\t\t<!-- the lock, right-aligned: the key\'s tip, at W - 275 + the key\'s width, lies under its front -->')
    LINES.append(f'\t\t<image id="lock_back" atlas="gfx" asset="lock_back" x="-8" y="{n(-(LOCK_H - BODY_H) / 2)}" alignh="r" alignv="c"/>')
    centre_item("golden_key", "golden_key", kcx, kcy, KW, KH, ' hidden="true"')
    centre_item("golden_key_turned", "golden_key_turned", kcx, kcy, KW, KH, ' hidden="true"')
    LINES.append(f'\t\t<image id="lock_front" atlas="gfx" asset="lock_front" x="-8" y="0" alignh="r" alignv="c"/>')
    LINES.append('\t\t<!-- each target lies exactly over its piece of the outline -->')
    for i in range(6):
        x0, y0, x1, y1 = box(i)
        cx, cy = key_pos((x0 + x1) / 2, (y0 + y1) / 2)
        centre_item(f"target_{i + 1}", f"part_{i + 1}", cx, cy, x1 - x0, y1 - y0)
    LINES.append('\t\t<!-- the pieces where they wait, each with its shadow (the game puts the shadow 6 right of and below it) -->')
    for i in range(6):
        x0, y0, x1, y1 = box(i)
        sx, sy = STARTS[i]
        centre_item(f"shadow_{i + 1}", f"shadow_{i + 1}", sx, sy, x1 - x0, y1 - y0)
        centre_item(f"part_{i + 1}", f"part_{i + 1}", sx, sy, x1 - x0, y1 - y0)


if __name__ == "__main__":
    pieces(); keys(); lock(); star_pic(); background(); layout()
    print("\n".join(LINES))
