"""Pictures of the watering game."""
import math, random
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import *
import tunnels as T
from beans import BEAN_COLS, bean_body, face

SOIL, SOIL_SPECK, RIM = "#c98b4e", "#a96d36", "#6b4124"
HOLLOW = "#4a2c18"                 # the empty-tunnel look: background behind the cut-through
WATER, WATER_LIGHT = "#3fa9f5", "#a8ddff"
TUN_X, TUN_Y = 0, 152              # suggested place of "tunnels" on the stage
BEAN_W, BEAN_H = 40, 26
FACE_W, FACE_H, FACE_X, FACE_Y = 24, 15, 8, 5
CAN_W, CAN_H = 96, 72
CAN_X, CAN_Y = 20, 62              # suggested top-left of "watering_can"
SPOUT_W, SPOUT_H = 64, 60
SPLASH_W, SPLASH_H = 48, 24
SPLASH_Y = 138

paths = T.all_paths()


def pl(pts):
    return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)


def background():
    b = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc8ff"/>'
         f'<stop offset="1" stop-color="#d4f0ff"/></linearGradient>')
    s = f'<rect width="512" height="384" fill="url(#sky)"/>'
    s += circle(440, 44, 24, "#ffe45c", 2.5)
    for i in range(10):
        a = i * 36
        s += line([(440 + 31 * math.cos(math.radians(a)), 44 + 31 * math.sin(math.radians(a))),
                   (440 + 40 * math.cos(math.radians(a)), 44 + 40 * math.sin(math.radians(a)))], 3, "#ffc83c")
    for cx, cy, k in ((90, 48, 1.0), (270, 30, 0.8)):
        s += path(smooth([(cx - 34 * k, cy + 10 * k), (cx - 30 * k, cy - 6 * k), (cx - 10 * k, cy - 16 * k), (cx + 12 * k, cy - 14 * k),
                          (cx + 32 * k, cy - 4 * k), (cx + 36 * k, cy + 10 * k)], True, 0.6), "#ffffff", 2)
    s += path(smooth([(-20, 160), (-10, 118), (80, 96), (170, 120), (250, 104), (340, 96), (430, 118), (530, 100), (540, 160)], True, 0.5),
              "#9be07a", 2)
    s += f'<rect x="0" y="150" width="512" height="234" fill="{HOLLOW}"/>'
    write("gfx/water/bg/water_bg.svg", 512, 384, s, b)


def tunnels_pic():
    rnd = random.Random(7)
    cut = ""
    rim = ""
    for i, p in paths.items():
        cut += f'<path d="{pl(p)}" fill="none" stroke="#000" stroke-width="{T.CH_W}" stroke-linecap="round" stroke-linejoin="round"/>'
        rim += f'<path d="{pl(p)}" fill="none" stroke="{RIM}" stroke-width="{T.CH_W + 5}" stroke-linecap="round" stroke-linejoin="round"/>'
        cx, cy = T.cavity(i)
        cut += f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{T.RX}" ry="{T.RY}" fill="#000"/>'
        rim += f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{T.RX + 2.5}" ry="{T.RY + 2.5}" fill="{RIM}"/>'
    defs = (f'<mask id="cut" maskUnits="userSpaceOnUse" x="0" y="0" width="{T.PIC_W}" height="{T.PIC_H}">'
            f'<rect width="{T.PIC_W}" height="{T.PIC_H}" fill="#fff"/>{cut}</mask>')
    soil = f'<rect width="{T.PIC_W}" height="{T.PIC_H}" fill="{SOIL}"/>'
    for _ in range(90):
        x, y = rnd.uniform(0, T.PIC_W), rnd.uniform(10, T.PIC_H)
        r = rnd.uniform(1.5, 4)
        soil += f'<ellipse cx="{n(x)}" cy="{n(y)}" rx="{n(r * 1.4)}" ry="{n(r)}" fill="{SOIL_SPECK}" opacity="0.7"/>'
    for _ in range(16):
        x, y = rnd.uniform(10, T.PIC_W - 10), rnd.uniform(30, T.PIC_H - 10)
        soil += ellipse(x, y, rnd.uniform(4, 7), rnd.uniform(3, 4.5), "#b9b0a2", 1.2)
    write("gfx/water/ground/tunnels.svg", T.PIC_W, T.PIC_H, f'<g mask="url(#cut)">{soil}{rim}</g>', defs)


def masks():
    dims = {}
    for i, p in paths.items():
        w = min(T.PIC_W, math.ceil(max(x for x, _ in p) + T.CH_W / 2 + 4))
        h = min(T.PIC_H, math.ceil(max(y for _, y in p) + T.CH_W / 2 + 4))
        dims[i] = (w, h)
        atlas = {0: "masks_a", 3: "masks_a", 1: "masks_b", 2: "masks_b", 4: "masks_c"}[i]
        write(f"gfx/water/{atlas}/tunnel_{i + 1}.svg", w, h,
              f'<path d="{pl(p)}" fill="none" stroke="#ffffff" stroke-width="{T.CH_W + 3}" '
              f'stroke-linecap="round" stroke-linejoin="round"/>')
    return dims


def cavities():
    w, h = 2 * T.RX + 6, 2 * T.RY + 6
    for i in range(5):
        s = ellipse(w / 2, h / 2, T.RX + 1.5, T.RY + 1.5, WATER, 2)
        s += (f'<path d="M{n(w/2 - T.RX*0.6)},{n(h/2 - T.RY*0.45)} Q{n(w/2)},{n(h/2 - T.RY*0.85)} '
              f'{n(w/2 + T.RX*0.6)},{n(h/2 - T.RY*0.45)}" fill="none" stroke="{WATER_LIGHT}" stroke-width="3" stroke-linecap="round"/>')
        for bx, by, br in ((0.3, 0.6, 2.2), (0.72, 0.68, 1.6), (0.55, 0.78, 1.2)):
            s += circle(w * bx, h * by, br, WATER_LIGHT, 0.8)
        write(f"gfx/water/ground/bean_water_{i + 1}.svg", w, h, s)
    return w, h


def grass_and_holes():
    gw, gh = 512, 28
    blades = [(0, gh)]
    for k in range(0, gw + 1, 12):
        blades += [(k, 8 + (k * 7) % 5), (k + 6, 2 + (k * 3) % 4)]
    blades += [(gw, 8), (gw, gh)]
    s = f'<path d="{poly(blades, True)}" {st("#5fc43c", 2)}/>'
    s += f'<rect x="0" y="18" width="{gw}" height="10" fill="#4aa82c"/>'
    write("gfx/water/ground/grass.svg", gw, gh, s)
    write("gfx/water/ground/hole.svg", 32, 14, ellipse(16, 7, 14.5, 5.5, HOLLOW, 2) +
          f'<path d="M5,6 Q16,2 27,6" fill="none" stroke="#2b170b" stroke-width="2" stroke-linecap="round"/>')


def gfx():
    write("gfx/water/gfx/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))
    write("gfx/water/gfx/water_stamp.svg", 16, 16, f'<circle cx="8" cy="8" r="8" fill="{WATER}"/>'
          f'<circle cx="8" cy="8" r="3" fill="{WATER_LIGHT}" opacity="0.5"/>')
    write("gfx/water/gfx/earth_stamp.svg", 18, 18, f'<circle cx="9" cy="9" r="9" fill="{HOLLOW}"/>')
    for k, col in enumerate(BEAN_COLS):
        write(f"gfx/water/gfx/bean_{k + 1}.svg", BEAN_W, BEAN_H, bean_body(BEAN_W, BEAN_H, col, 2))
    for kind in ("smile", "giggle", "sing"):
        write(f"gfx/water/gfx/face_{kind}.svg", FACE_W, FACE_H, face(FACE_W, FACE_H, kind))
    # the can: centre (48, 36); the spout tip sits at (89, 29) so that tilted by 0.436 rad it is at (+40, +11)
    s = ""
    s += path("M58,52 L84,26 L92,32 L70,60 Z", "#ff8a3d", 2.2)                 # spout
    s += path("M79,20 L93,27 L88,39 L73,31 Z", "#ffb36b", 2)                    # rose
    s += path("M16,26 C4,26 2,52 14,58", "none", 5.5) + path("M16,26 C4,26 2,52 14,58", "none", 2.5,
                                                           'stroke="#ff8a3d"').replace(f'stroke="{OL}" ', '', 1)
    s += path(smooth([(12, 22), (60, 22), (64, 44), (62, 70), (12, 70), (8, 44)], True, 0.35), "#ff8a3d", 2.4)
    s += path("M22,22 C24,4 50,4 52,22", "none", 2.4)                          # handle
    s += path("M16,22 L58,22 L56,28 L18,28 Z", "#ffb36b", 2)                   # rim
    s += path("M20,36 C20,32 24,30 28,30", "none", 3, 'stroke="#ffd2a6"').replace(f'stroke="{OL}" ', '', 1)
    s += circle(36, 48, 7, "#ffe45c", 1.6) + circle(36, 48, 2.5, "#ff8a3d", 1)
    write("gfx/water/gfx/watering_can.svg", CAN_W, CAN_H, s)
    write("gfx/water/gfx/can_shadow.svg", 70, 12, '<ellipse cx="35" cy="6" rx="34" ry="5.5" fill="#1f3a12" opacity="0.35"/>')
    # the stream: empty above y 22; leaves the spout at (4, 22) and lands at x 52 at the bottom
    for f in range(4):
        s = (f'<path d="M1,22 C22,22 46,30 48,{SPOUT_H} L58,{SPOUT_H} C56,26 28,17 7,17 Z" fill="{WATER}" opacity="0.9"/>'
             f'<path d="M4,20 C26,21 47,30 52,{SPOUT_H}" fill="none" stroke="{WATER_LIGHT}" stroke-width="1.6" '
             f'stroke-dasharray="5 5" stroke-dashoffset="{-f * 2.5}" stroke-linecap="round"/>')
        for dx, dy in ((0.35, 0.55), (0.62, 0.75), (0.8, 0.45)):
            yy = 22 + (SPOUT_H - 22) * ((dy + f * 0.25) % 1.0)
            s += circle(SPOUT_W * dx + (yy - 22) * 0.25, yy, 1.4, WATER_LIGHT, 0.6)
        write(f"gfx/water/gfx/spout_{f + 1:04d}.svg", SPOUT_W, SPOUT_H, s)
    for f in range(4):
        s = ellipse(24, 19, 14 + f, 4, WATER, 1.5)
        for j, a in enumerate((-150, -120, -90, -60, -30)):
            r = 8 + ((f + j) % 4) * 3
            x = 24 + r * math.cos(math.radians(a)); y = 19 + r * 0.9 * math.sin(math.radians(a))
            s += circle(x, y, 2.2 - 0.3 * ((f + j) % 3), WATER, 1)
        write(f"gfx/water/gfx/splash_{f + 1:04d}.svg", SPLASH_W, SPLASH_H, s)


if __name__ == "__main__":
    background(); tunnels_pic(); grass_and_holes(); gfx()
    dims = masks(); cw, ch = cavities()
    print("masks", dims)
    for i in range(5):
        cx, cy = T.cavity(i)
        print(i, "cavity centre", round(cx, 2), round(cy, 2))
