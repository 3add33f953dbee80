"""Pictures of the castle-revealing game (stage units; the scene is laid out for 512 x 384 and stretches)."""
import math, os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

svgkit.ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "full")
D = "gfx/reveal_castle"

STONE, STONE_L, STONE_D = "#d9d2f0", "#efeaff", "#b3a8d8"
ROOF, ROOF_D = "#ff6f91", "#e0486e"
FLAG = "#ffd23c"
DOOR = "#8a5a3c"
WINDOW = "#ffe9a0"
GRASS, GRASS_D = "#8fd96b", "#5fb84a"
FOG, FOG_L = "#f4f7fb", "#ffffff"
BIRD, BIRD_L, BEAK = "#6ec0ff", "#bfe6ff", "#ffb02e"

CASTLE_W, CASTLE_H = 132, 124   # as drawn; shipped at 0.8 (106 x 101), low enough for the flock to rise above it
CASTLE_SCALE = 0.8


def background():
    w, h = 512, 384
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd0ff"/>'
            '<stop offset="0.7" stop-color="#e8f7ff"/><stop offset="1" stop-color="#f4fbff"/></linearGradient>')
    s = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    s += dot(440, 56, 26, "#fff6b0") + dot(440, 56, 20, "#ffe46b")
    # far hills across the middle and the bottom, so the castle always stands on grass
    def hill(pts, fill, edge):
        return path(smooth(pts, False, 0.5) + " L530,394 L-10,394 Z", fill, 2, f'stroke="{edge}"')
    s += hill([(-10, 250), (60, 210), (150, 232), (250, 196), (350, 226), (440, 200), (530, 232)], "#b9e79c", "#8fcf78")
    s += hill([(-10, 300), (90, 272), (200, 292), (320, 266), (430, 290), (530, 276)], "#a2de82", "#7cc463")
    write(f"{D}/bg/bg_meadow.svg", w, h, s, defs)


def castle():
    w, h = CASTLE_W, CASTLE_H
    s = ""
    # a little hill it stands on
    s += path(smooth([(2, 122), (20, 108), (66, 102), (112, 108), (130, 122)], False, 0.5) + " Z", GRASS, 2)
    # side towers
    for tx in (8, 96):
        s += f'<rect x="{tx}" y="46" width="28" height="64" {st(STONE)}/>'
        s += path(poly([(tx - 4, 48), (tx + 14, 14), (tx + 32, 48)], True), ROOF, 2)
        s += f'<rect x="{tx + 9}" y="62" width="10" height="14" rx="5" {st(WINDOW, 1.6)}/>'
    # the keep with battlements
    s += f'<rect x="34" y="40" width="64" height="70" {st(STONE_L)}/>'
    for bx in range(34, 98, 16):
        s += f'<rect x="{bx}" y="32" width="10" height="10" {st(STONE_L, 1.8)}/>'
    # central tower, roof and flag
    s += f'<rect x="52" y="18" width="28" height="24" {st(STONE)}/>'
    s += path(poly([(48, 20), (66, -0.5 + 2), (84, 20)], True), ROOF_D, 2)
    s += line([(66, 2), (66, -0.5 + 2)], 1.5)
    s += path(poly([(66, 2), (66, 12), (78, 7)], True), FLAG, 1.4)
    # door and windows
    s += path("M54,110 L54,86 C54,76 78,76 78,86 L78,110 Z", DOOR, 2)
    s += line([(66, 80), (66, 110)], 1.4)
    for wx in (40, 84):
        s += f'<rect x="{wx}" y="56" width="9" height="13" rx="4.5" {st(WINDOW, 1.6)}/>'
    # stone lines
    for y in (60, 80, 96):
        s += line([(36, y), (44, y)], 1.2, STONE_D) + line([(88, y), (96, y)], 1.2, STONE_D)
    k = CASTLE_SCALE
    write(f"{D}/gfx/castle.svg", round(w * k), round((h + 2) * k), f'<g transform="scale({k})">{s}</g>')


def light():
    r = 150
    s = ""
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 12)
        s += path(poly([(r, r), (r + r * math.cos(a), r + r * math.sin(a)), (r + r * math.cos(b), r + r * math.sin(b))], True),
                  "#fff3a8", 0, 'stroke="none" opacity="0.75"')
    write(f"{D}/gfx/light.svg", 2 * r, 2 * r, s)


def glow():
    r = 100
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbd0" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#fff3a0" stop-opacity="0.5"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient>')
    write(f"{D}/gfx/glow.svg", 2 * r, 2 * r, f'<circle cx="{r}" cy="{r}" r="{r}" fill="url(#g)"/>', defs)


def foreground():
    w, h = 512, 70
    pts = [(-6, 40), (40, 26), (100, 36), (170, 20), (240, 34), (310, 22), (380, 36), (450, 24), (518, 34), (518, 76), (-6, 76)]
    s = path(smooth(pts, True, 0.5), GRASS, 2.2, f'stroke="{GRASS_D}"')
    for x in range(14, 512, 38):
        s += line([(x, 50), (x + 3, 42)], 1.6, GRASS_D) + line([(x + 6, 52), (x + 10, 44)], 1.6, GRASS_D)
    for x, c in ((60, "#ff8fb1"), (190, "#ffd23c"), (300, "#ffffff"), (420, "#b07cf0")):
        s += dot(x, 54, 4, c) + dot(x, 54, 1.6, "#ffb02e")
    write(f"{D}/gfx/fg.svg", w, h, s)


def fog():
    w, h = 72, 54
    pts = [(6, 40), (4, 28), (14, 18), (26, 12), (40, 8), (54, 14), (64, 24), (68, 36), (60, 46), (44, 48), (28, 48), (14, 46)]
    s = path(smooth(pts, True, 0.6), FOG, 2, 'stroke="#d6e0ec"')
    s += path(smooth([(18, 26), (30, 20), (44, 22)], False, 0.6), "none", 2, f'stroke="{FOG_L}"')
    write(f"{D}/gfx/fog.svg", w, h, s)


def big_bird():
    # body 64 x 44 facing left (it flies in from the right); wings pivot at the shoulder
    s = ellipse(34, 26, 26, 15, BIRD, 2.2) + ellipse(36, 30, 15, 8, BIRD_L, 0, 'stroke="none"')
    s += circle(14, 16, 11, BIRD, 2.2) + dot(11, 14, 2.6, OL) + dot(10.2, 13.2, 0.9, "#ffffff")
    s += path(poly([(4, 15), (-0.5 + 1, 19), (5, 21)], True), BEAK, 1.6)
    s += path(poly([(58, 22), (64, 16), (64, 34), (58, 30)], True), BIRD, 2)
    write(f"{D}/gfx/bird_body.svg", 66, 44, s)
    wing = path("M4,30 C4,16 14,4 30,2 C24,10 22,18 24,26 C18,30 10,32 4,30 Z", BIRD_L, 2)
    write(f"{D}/gfx/wing_l.svg", 32, 34, wing)
    write(f"{D}/gfx/wing_r.svg", 32, 34, path("M4,30 C4,16 14,4 30,2 C24,10 22,18 24,26 C18,30 10,32 4,30 Z", BIRD, 2))


def small_birds():
    # three flap frames, 18 x 12: a simple "m" bird
    shapes = ["M2,8 Q5,2 9,7 Q13,2 16,8", "M2,6 Q5,5 9,7 Q13,5 16,6", "M2,3 Q5,9 9,7 Q13,9 16,3"]
    for i, d in enumerate(shapes, 1):
        write(f"{D}/gfx/smallbird_{i}.svg", 18, 12, f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')


def particles():
    write(f"{D}/gfx2/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))


if __name__ == "__main__":
    background(); castle(); light(); glow(); foreground(); fog(); big_bird(); small_birds(); particles()
