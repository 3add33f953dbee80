"""Pictures and suggested layout of the bird-healing game (stage coordinates, 512 x 384).

The bird is the title's and the menu's bird (svgkit.BIRD) seen from the front: teal with a mint belly, darker
wings and tail, an orange beak. While it is hurt (the sad pictures) its beak droops in a frown and its closed eyes
frown under worried brows; healed (the happy pictures) it smiles."""
import math, json
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import *

BODY, BELLY, BEAK, LEGS = BIRD["body"], BIRD["belly"], BIRD["beak"], BIRD["legs"]
WING, TAIL = shade(BODY, 0.8), shade(BODY, 0.75)        # as on the title's bird
BODY_D, WING_D = shade(BODY, 0.85), shade(BODY, 0.62)   # the feather lines on the belly and on the wings
BEAK_D, MOUTH = shade(BEAK, 0.8), "#c2324e"
FEATHERS = {"red": ("#ff5a5a", "#ffb0b0"), "purple": ("#b07cf0", "#dcc2ff"), "blue": ("#4fb3ff", "#b2e0ff"),
            "orange": ("#ff9a3c", "#ffd0a0"), "yellow": ("#ffd23c", "#fff09a")}
FW, FH = 60, 22                     # every feather, any colour, any side
HIT = [(62, -7), (64, 17), (65, 37), (58, 62), (47, 75)]
WING_R_PIVOT = (300, 206)
WING_L_PIVOT = (212, 206)
WING_W, WING_H, WING_PX, WING_PY = 100, 136, 20, 34      # right wing texture and its pivot (pixels)
HEAD_W, HEAD_H = 110, 100
HEAD_POS = (201, 94)                # top-left of the head picture
HEAD_PIVOT = (55, 90)               # the neck: the point the head turns about
EYES = {"left": (232, 134), "right": (280, 134)}      # centres of the eye openings
HOLE_RX, HOLE_RY = 12, 14
L = {}                               # layout: item -> dict


def put(item, tex, x, y, w, h, **kw):
    L[item] = dict(texture=tex, x=round(x, 3), y=round(y, 3), w=w, h=h, **kw)


def background():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#78c4ff"/>'
            '<stop offset="1" stop-color="#e4f6ff"/></linearGradient>')
    s = '<rect width="512" height="384" fill="url(#sky)"/>'
    for cx, cy, k, op in ((80, 70, 1.2, 0.9), (410, 50, 1.0, 0.9), (300, 130, 0.7, 0.7), (120, 190, 0.8, 0.6), (450, 200, 1.1, 0.7)):
        pts = [(cx - 44 * k, cy + 12 * k), (cx - 38 * k, cy - 6 * k), (cx - 14 * k, cy - 18 * k), (cx + 10 * k, cy - 22 * k),
               (cx + 36 * k, cy - 8 * k), (cx + 46 * k, cy + 12 * k)]
        s += f'<g opacity="{op}">' + path(smooth(pts, True, 0.6), "#ffffff", 2, 'stroke="#c8e6fb"') + '</g>'
    write("gfx/heal/bg/bg_clouds.svg", 512, 384, s, defs)


def cover_clouds():
    w, h = 512, 96
    pts = [(-6, 30), (30, 14), (80, 22), (120, 4), (175, 18), (230, 8), (290, 20), (340, 2), (400, 18), (450, 6), (490, 16),
           (518, 30), (518, 100), (-6, 100)]
    s = path(smooth(pts, True, 0.5), "#ffffff", 2.4, 'stroke="#9cc8ea"')
    s += path(smooth([(20, 50), (90, 40), (160, 52), (240, 42), (320, 54), (400, 42), (480, 52), (510, 48)], False), "none", 2.4, 'stroke="#d6ecfb"')
    write("gfx/heal/gfx/cover_clouds.svg", w, h, s)
    put("cover_clouds", "cover_clouds", 0, 296, w, h)


def feathers():
    for name, (c, l) in FEATHERS.items():
        # pointing right: a short quill at the left, the vane with a pointed tip and two notches
        s = line([(1.5, 11), (10, 11)], 2.4, OL)
        s += path("M8,11 C12,4 26,2 40,3 L43,6.5 L46,3.4 C53,4.5 58,8 59,11 C57,14 52,17 44,18.6 L41,15.5 L38,19 "
                  "C26,20 13,18 8,11 Z", c, 2)
        s += line([(9, 11), (54, 11)], 1.5, OL)
        for x in (17, 27, 37, 47):
            s += line([(x, 11), (x + 5, 6)], 1.3, l) + line([(x, 11), (x + 5, 16)], 1.3, l)
        write(f"gfx/heal/gfx/feather_{name}_right.svg", FW, FH, s)
        write(f"gfx/heal/gfx/feather_{name}_left.svg", FW, FH, f'<g transform="translate({FW},0) scale(-1,1)">{s}</g>')
    order = ["red", "purple", "blue", "orange", "yellow"]
    for i, c in enumerate(order):
        rx, ry = WING_R_PIVOT[0] + HIT[i][0], WING_R_PIVOT[1] + HIT[i][1]
        put(f"feather_{c}_right", f"feather_{c}_right", rx, ry, FW, FH, drag="true", slot=i)
        lx = WING_L_PIVOT[0] - HIT[i][0] - FW
        put(f"feather_{c}_left", f"feather_{c}_left", lx, ry, FW, FH, slot=i)


def wings():
    px, py = WING_PX, WING_PY
    # right wing, drawn about its pivot (px, py): covers the feathers' bases along x 50..70
    pts = [(px - 16, py - 6), (px + 10, py - 20), (px + 46, py - 20), (px + 72, py - 6), (px + 76, py + 30), (px + 70, py + 66),
           (px + 56, py + 94), (px + 30, py + 98), (px + 6, py + 80), (px - 16, py + 40)]
    s = path(smooth(pts, True, 0.5), WING, 2.4)
    for k in range(3):
        s += (f'<path d="M{px + 8 + k * 4},{py + 10 + k * 26} C{px + 30},{py + 4 + k * 26} {px + 50},{py + 10 + k * 26} {px + 62 - k * 4},{py + 24 + k * 26}" '
              f'fill="none" stroke="{WING_D}" stroke-width="2.4" stroke-linecap="round"/>')
    write("gfx/heal/gfx/wing_right.svg", WING_W, WING_H, s)
    write("gfx/heal/gfx/wing_left.svg", WING_W, WING_H, f'<g transform="translate({WING_W},0) scale(-1,1)">{s}</g>')
    put("wing_right", "wing_right", WING_R_PIVOT[0], WING_R_PIVOT[1], WING_W, WING_H,
        pivotx=round(WING_PX / WING_W, 6), pivoty=round(WING_PY / WING_H, 6))
    put("wing_left", "wing_left", WING_L_PIVOT[0], WING_L_PIVOT[1], WING_W, WING_H,
        pivotx=round(1 - WING_PX / WING_W, 6), pivoty=round(WING_PY / WING_H, 6))


def body_tail_legs():
    w, h = 130, 120
    s = ellipse(65, 60, 63, 58, BODY, 2.6)
    s += path("M30,70 C36,104 94,104 100,70 C96,48 34,48 30,70 Z", BELLY, 0, 'stroke="none"')
    for x, y in ((52, 72), (65, 80), (78, 72), (58, 90), (72, 90)):
        s += path(f"M{x - 5},{y} Q{x},{y + 6} {x + 5},{y}", "none", 1.6, f'stroke="{BODY_D}"')
    write("gfx/heal/gfx/body.svg", w, h, s)
    put("body", "body", 191, 176, w, h)
    tw, th = 90, 56
    t = ""
    for a, c in ((-30, TAIL), (0, WING), (30, TAIL)):
        t += f'<g transform="rotate({a} 45 6)">' + path("M45,4 C34,20 34,44 45,54 C56,44 56,20 45,4 Z", c, 2) + '</g>'
    write("gfx/heal/gfx/tail.svg", tw, th, t)
    put("tail", "tail", 211, 258, tw, th)
    lw, lh = 64, 30
    g = ""
    for x in (18, 46):
        g += line([(x, 0), (x, 20)], 4, OL) + line([(x, 0), (x, 20)], 2, LEGS)
        g += path(f"M{x - 10},{27} L{x},{19} L{x + 10},{27} M{x},{19} L{x},{28}", "none", 3.4)
        g += path(f"M{x - 10},{27} L{x},{19} L{x + 10},{27} M{x},{19} L{x},{28}", "none", 1.6, f'stroke="{LEGS}"')
    write("gfx/heal/gfx/legs.svg", lw, lh, g)
    put("legs", "legs", 224, 280, lw, lh)


def head_and_face():
    w, h = HEAD_W, HEAD_H
    hx, hy = HEAD_POS
    holes = ""
    for side, (ex, ey) in EYES.items():
        holes += f'<ellipse cx="{ex - hx}" cy="{ey - hy}" rx="{HOLE_RX}" ry="{HOLE_RY}" fill="#000"/>'
    defs = f'<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}"><rect width="{w}" height="{h}" fill="#fff"/>{holes}</mask>'
    s = f'<g mask="url(#m)">'
    s += path("M45,16 C41,10 40,6 43,2.5 C48,4.5 52,8 54,12 C57,7 61,4 67,4.5 C67,9 65,13 62,16 Z", TAIL, 2)   # a tuft
    s += ellipse(55, 54, 52, 44, BODY, 2.6)
    for side, (ex, ey) in EYES.items():
        s += f'<ellipse cx="{ex - hx}" cy="{ey - hy}" rx="{HOLE_RX + 1.2}" ry="{HOLE_RY + 1.2}" fill="none" stroke="{OL}" stroke-width="2.4"/>'
    s += '</g>'
    write("gfx/heal/gfx/head.svg", w, h, s, defs)
    put("head", "head", hx + HEAD_PIVOT[0], hy + HEAD_PIVOT[1], w, h,
        pivotx=round(HEAD_PIVOT[0] / w, 6), pivoty=round(HEAD_PIVOT[1] / h, 6))
    for side, (ex, ey) in EYES.items():
        ww, wh = 2 * HOLE_RX + 4, 2 * HOLE_RY + 4
        write(f"gfx/heal/gfx/eye_white_{side}.svg", ww, wh, f'<ellipse cx="{ww/2}" cy="{wh/2}" rx="{ww/2}" ry="{wh/2}" fill="#ffffff"/>')
        put(f"eye_white_{side}", f"eye_white_{side}", ex - ww / 2, ey - wh / 2, ww, wh)
        write(f"gfx/heal/gfx/eye_pupil_{side}.svg", 12, 14, f'<ellipse cx="6" cy="7" rx="6" ry="7" fill="{OL}"/>')
        put(f"eye_pupil_{side}", f"eye_pupil_{side}", ex, ey + 1, 12, 14, pivotx=0.5, pivoty=0.5)
        write(f"gfx/heal/gfx/eye_shine_{side}.svg", 6, 6, '<circle cx="3" cy="3" r="2.6" fill="#ffffff"/>')
        put(f"eye_shine_{side}", f"eye_shine_{side}", ex + 1, ey - 5, 6, 6)
        lw_, lh_ = 2 * HOLE_RX + 6, 2 * HOLE_RY + 6
        cx, cy = lw_ / 2, lh_ / 2
        lid = f'<ellipse cx="{cx}" cy="{cy}" rx="{HOLE_RX + 2}" ry="{HOLE_RY + 2}" fill="{BODY}"/>'
        happy = lid + f'<path d="M{cx - 9},{cy + 3} Q{cx},{cy - 8} {cx + 9},{cy + 3}" fill="none" stroke="{OL}" stroke-width="2.6" stroke-linecap="round"/>'
        sad = lid + f'<path d="M{cx - 9},{cy - 1} Q{cx},{cy + 7} {cx + 9},{cy - 1}" fill="none" stroke="{OL}" stroke-width="2.6" stroke-linecap="round"/>'
        lash = -1 if side == "left" else 1
        sad += line([(cx + lash * 9, cy - 1), (cx + lash * 12, cy + 3)], 2)
        # a worried crease above the closed eye, its inner end higher
        sad += line([(cx + lash * 8, cy - 6), (cx - lash * 7, cy - 10)], 2.2)
        write(f"gfx/heal/gfx/eye_lids_happy_{side}.svg", lw_, lh_, happy)
        write(f"gfx/heal/gfx/eye_lids_sad_{side}.svg", lw_, lh_, sad)
        put(f"eye_lids_happy_{side}", f"eye_lids_happy_{side}", ex - cx, ey - cy, lw_, lh_, hidden="true")
        put(f"eye_lids_sad_{side}", f"eye_lids_sad_{side}", ex - cx, ey - cy, lw_, lh_, hidden="true")
    # beaks, 34 x 28, centred under the eyes
    bw, bh = 34, 28
    hc = path("M3,8 C10,4 24,4 31,8 C27,16 22,22 17,24 C12,22 7,16 3,8 Z", BEAK, 2.2) + path("M6,9 Q17,15 28,9", "none", 1.8)
    # hurt: the beak droops, its corners turned down in a frown
    sc = path("M2.5,18 C5,9 11,4.5 17,4.5 C23,4.5 29,9 31.5,18 C27,16.5 22,18.5 17,25.5 C12,18.5 7,16.5 2.5,18 Z", BEAK, 2.2) + \
         path("M7,16 C9.5,11.5 13.5,10 17,10 C20.5,10 24.5,11.5 27,16", "none", 1.8)
    ho = path("M3,6 C10,1 24,1 31,6 C26,10 20,11 17,11 C14,11 8,10 3,6 Z", BEAK, 2.2) + \
         path("M6,13 C12,12 22,12 28,13 C25,21 20,26 17,27 C14,26 9,21 6,13 Z", BEAK_D, 2.2) + ellipse(17, 15, 6, 2.5, MOUTH, 0, 'stroke="none"')
    # hurt and crying out: the open beak turned down at its corners
    so = path("M8,15 C11,11 23,11 26,15 C24,21 20,25 17,26 C14,25 10,21 8,15 Z", MOUTH, 2.2) + \
         path("M3,11 C8,4 26,4 31,11 C27,10 21,9 17,9 C13,9 7,10 3,11 Z", BEAK, 2.2) + \
         path("M10,20 C13,18 21,18 24,20 C22,24 20,26 17,26.5 C14,26 12,24 10,20 Z", BEAK_D, 2.2)
    for nm, body, hid in (("beak_happy_open", ho, "true"), ("beak_happy_closed", hc, "true"),
                          ("beak_sad_open", so, "true"), ("beak_sad_closed", sc, "false")):
        write(f"gfx/heal/gfx/{nm}.svg", bw, bh, body)
        put(nm, nm, 256 - bw / 2, 150, bw, bh, hidden=hid)
    write("gfx/heal/gfx/teardrop.svg", 10, 14, path("M5,1 C7,5 9,8 9,10 C9,12.5 7,13.5 5,13.5 C3,13.5 1,12.5 1,10 C1,8 3,5 5,1 Z", "#6ec8ff", 1.6)
          + dot(3.8, 9.5, 1.2, "#ffffff"))
    put("teardrop", "teardrop", 283, 146, 10, 14, hidden="true")
    write("gfx/heal/gfx/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))


if __name__ == "__main__":
    background(); cover_clouds(); feathers(); wings(); body_tail_legs(); head_and_face()
    json.dump(L, open("/tmp/heal_layout.json", "w"), indent=1)
