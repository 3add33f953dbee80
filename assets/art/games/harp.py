"""Pictures, skeleton parts, sounds and the description layout of the harp game (stage units).

The harp stands on the left; the giant lies in the lower right (his parts are drawn in his own coordinates:
the code places him rotated by 45 degrees about a point below the stage). Run: python3 harp.py
It writes the SVGs below assets/full/, the chicken's skeleton recipe and parts, the sound recipes and prints
the <images> lines of the description (kept in assets/full/screen_xml/12_steal_harp_screen.xml).
"""
import json, math, os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

FULL = os.path.join(os.path.dirname(__file__), "..", "..", "full")
svgkit.ROOT = FULL

SKIN, SKIN_D, SKIN_L = "#f2b48a", "#d98f64", "#ffd2b0"
HAIR = "#8a5a3a"
WOOD, WOOD_D, WOOD_L = "#e0a53c", "#b87a1e", "#ffd27a"
GOLD = "#ffd75a"
STRING = "#fff6d8"
LINES = []


def img(item, atlas, tex, x, y, extra=""):
    LINES.append(f'\t\t<image id="{item}" atlas="{atlas}" asset="{tex}" x="{n(x)}" y="{n(y)}"{extra}/>')


# ---------------------------------------------------------------- background (atlas harp_bg)
def background():
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5b4a8a"/>'
            '<stop offset="1" stop-color="#8a6fb0"/></linearGradient>')
    s = '<rect width="640" height="400" fill="url(#wall)"/>'
    # stone blocks of the giant's castle wall
    for row in range(8):
        y = row * 40
        off = 0 if row % 2 == 0 else 40
        for col in range(-1, 9):
            x = col * 80 + off
            s += f'<rect x="{x + 3}" y="{y + 3}" width="74" height="34" rx="6" fill="#6c5a9c" opacity="0.55"/>'
    # a window with the night sky
    s += f'<rect x="260" y="40" width="120" height="110" rx="55" fill="#1f2a5a" stroke="{OL}" stroke-width="3"/>'
    for cx, cy in ((290, 80), (340, 70), (315, 110), (355, 120)):
        s += star(cx, cy, 6, 2.6, "#fff3a0", 1.2)
    s += f'<path d="M320,40 L320,150 M260,100 L380,100" stroke="{OL}" stroke-width="3"/>'
    # the floor
    s += '<rect x="0" y="320" width="640" height="80" fill="#a06a3c"/>'
    for x in range(0, 640, 64):
        s += f'<path d="M{x},320 L{x},400" stroke="#7a4e2a" stroke-width="2"/>'
    write("gfx/harp/harp_bg/bg_room.svg", 640, 400, s, defs)


# ---------------------------------------------------------------- the harp (atlas harp_gfx)
HARP_W, HARP_H = 150, 210
HX = 16                       # the frame's left edge on the stage
HY = -112                     # the frame's top relative to the stage's middle
STRING_X = [47, 70, 93, 116, 139]      # in the frame, left edges; 23 apart
STRING_W = 4
BASE_TOP = 188


def neck_y(x):
    """bottom edge of the harp's neck above frame x (it falls to the right)"""
    return 34 + (x - 30) * 0.32


def harp():
    # the frame: column on the left, the curved neck across the top
    col = path("M6,200 L6,40 C6,22 20,12 34,14 L36,200 Z", WOOD, 2.4)
    neck = path(f"M28,14 C60,4 100,14 146,{n(neck_y(146) - 14)} L148,{n(neck_y(148))} "
                f"C100,{n(neck_y(100) + 2)} 60,{n(neck_y(60) + 2)} 30,{n(neck_y(30))} Z", WOOD, 2.4)
    deco = line([(14, 60), (14, 180)], 2, WOOD_L) + line([(40, 20), (130, 30)], 1.6, WOOD_L)
    write("gfx/harp/harp_gfx/harp.svg", HARP_W, HARP_H, col + neck + deco)
    place("harp", 0, 0, HARP_W, HARP_H)
    base = path(f"M0,{BASE_TOP} L150,{BASE_TOP} L146,{BASE_TOP + 18} L4,{BASE_TOP + 18} Z", WOOD_D, 2.4)
    base += line([(10, BASE_TOP + 9), (140, BASE_TOP + 9)], 1.6, WOOD)
    write("gfx/harp/harp_gfx/harp_base.svg", 150, 22, f'<g transform="translate(0,{-BASE_TOP + 2})">{base}</g>')
    place("harp_base", 0, BASE_TOP - 2, 150, 22)
    # knots: a golden peg where each string meets the neck
    k = ""
    for sx in STRING_X:
        k += circle(sx + STRING_W / 2 - 30, neck_y(sx) - 44 + 6, 4, GOLD, 1.4)
    kx0, ky0 = 30, 44 - 6
    write("gfx/harp/harp_gfx/knots.svg", 120, 56, k)
    place("knots", kx0, ky0 - 6 + 6, 120, 56)
    # the five strings
    for i, sx in enumerate(STRING_X):
        top = neck_y(sx) + 1
        h = BASE_TOP - top
        s = f'<rect x="0.5" y="0" width="{STRING_W - 1}" height="{n(h)}" rx="1.5" fill="{STRING}" stroke="#c8a860" stroke-width="1"/>'
        write(f"gfx/harp/harp_gfx/string_{i + 1}.svg", STRING_W, h, s)
        place(f"string_{i + 1}", sx, top, STRING_W, h)
    # the face on the column's head: at rest and singing
    for name, mouth in (("harp_face", "M13,29 C17,32 23,32 27,29"), ("harp_face_sing", None)):
        s = circle(20, 20, 18, GOLD, 2.2)
        s += dot(13, 17, 2.6, OL) + dot(27, 17, 2.6, OL)
        s += dot(9, 24, 3, "#ffa0a0", 'opacity="0.7"') + dot(31, 24, 3, "#ffa0a0", 'opacity="0.7"')
        if mouth:
            s += line([(13, 28), (20, 31), (27, 28)], 2)
        else:
            s += ellipse(20, 29, 5, 6, "#b03040", 1.8)
        write(f"gfx/harp/harp_gfx/{name}.svg", 40, 40, s)
        place(name, 2, 0, 40, 40)


HARP_PLACES = {}


def place(item, fx, fy, w, h):
    HARP_PLACES[item] = (fx, fy, w, h)


def harp_lines():
    for item in ("harp_base", "harp", "string_1", "string_2", "string_3", "string_4", "string_5", "knots",
                 "harp_face", "harp_face_sing"):
        fx, fy, w, h = HARP_PLACES[item]
        # alignv "c": y is the offset of the picture's middle from the stage's middle
        img(item, "harp_gfx", item, HX + fx, HY + fy + h / 2, ' alignv="c"')


# ---------------------------------------------------------------- the giant (atlas harp_gfx)
HEAD_W, HEAD_H = 250, 270
HEAD_X, HEAD_Y = -125, -100      # description place; the code lifts it by 400: local top -500
EYES = {"left": (-55, -384), "right": (60, -384)}
HOLE_R = 23


def giant():
    # the head seen lying: a big round face with holes where the eyes show through
    ex = {k: (x - HEAD_X, y - (HEAD_Y - 400)) for k, (x, y) in EYES.items()}
    face = smooth([(125, 6), (205, 24), (244, 110), (236, 200), (190, 258), (125, 268), (60, 258), (14, 200),
                   (6, 110), (45, 24)], True, 0.5)
    holes = "".join(f" M{n(cx + HOLE_R)},{n(cy)} A{HOLE_R},{HOLE_R} 0 1,0 {n(cx - HOLE_R)},{n(cy)} "
                    f"A{HOLE_R},{HOLE_R} 0 1,0 {n(cx + HOLE_R)},{n(cy)} Z" for cx, cy in ex.values())
    s = f'<path d="{face}{holes}" fill-rule="evenodd" {st(SKIN, 2.6)}/>'
    s += path(smooth([(30, 70), (60, 16), (125, 2), (190, 16), (222, 70), (200, 40), (125, 22), (50, 40)], True, 0.4),
              HAIR, 2.2)
    s += path("M118,150 C112,175 116,192 128,196 C136,196 140,188 136,180", SKIN_D, 2.2)   # nose
    s += dot(50, 190, 14, "#ff9a8a", 'opacity="0.45"') + dot(200, 190, 14, "#ff9a8a", 'opacity="0.45"')
    write("gfx/harp/harp_gfx/head.svg", HEAD_W, HEAD_H, s)
    img("head", "harp_gfx", "head", HEAD_X, HEAD_Y)
    # three mouths, all drawn so their tops sit at local -300 (the code adds 80, 76.5 and 73 to their y)
    mouths = {
        "mouth_open": (60, 30, ellipse(30, 15, 20, 12, "#8a2a3a", 2.2) + ellipse(30, 20, 10, 5, "#ff7a8a", 0)),
        "mouth_relaxed": (60, 30, path("M8,12 C20,22 40,22 52,12 C40,16 20,16 8,12 Z", "#b04a5a", 2)),
        "mouth_closed": (60, 30, line([(10, 14), (30, 18), (50, 14)], 2.6)),
    }
    for name, dy in (("mouth_open", 80), ("mouth_relaxed", 76.5), ("mouth_closed", 73)):
        w, h, body = mouths[name]
        write(f"gfx/harp/harp_gfx/{name}.svg", w, h, body)
        img(name, "harp_gfx", name, -30, -300 + 400 - dy, "")
    for side in ("left", "right"):
        tilt = "M2,8 C12,0 32,0 42,6 L40,10 C30,6 14,6 4,12 Z"
        body = path(tilt, HAIR, 1.8)
        if side == "right":
            body = f'<g transform="translate(44,0) scale(-1,1)">{body}</g>'
        write(f"gfx/harp/harp_gfx/eye_brow_{side}.svg", 44, 14, body)
        img(f"eye_brow_{side}", "harp_gfx", f"eye_brow_{side}", 0, 0, ' pivotx="0.5" pivoty="0.5"')
        # the eye, in its own coordinates about its centre
        write(f"gfx/harp/harp_gfx/eye_white_{side}.svg", 54, 54, circle(27, 27, 25, "#ffffff", 2))
        img(f"eye_white_{side}", "harp_gfx", f"eye_white_{side}", -27, -27)
        write(f"gfx/harp/harp_gfx/eye_pupil_{side}.svg", 24, 24, circle(12, 12, 10, "#4a3a6a", 1.6))
        img(f"eye_pupil_{side}", "harp_gfx", f"eye_pupil_{side}", -12, -12)
        write(f"gfx/harp/harp_gfx/eye_shine_{side}.svg", 10, 10, dot(5, 5, 4, "#ffffff"))
        img(f"eye_shine_{side}", "harp_gfx", f"eye_shine_{side}", 2, 0)
        # lids: skin over the eye, opaque to their edges (so the packer trims nothing and the pivots hold);
        # at g = 12 (shut) the upper lid's lower edge and the lower lid's upper edge pass the middle by 1
        lw, lh, meet = 64, 60, 13
        up = f'<rect x="0" y="0" width="{lw}" height="{lh}" fill="{SKIN}"/>' + line([(0, lh - 1.2), (lw, lh - 1.2)], 2.4)
        write(f"gfx/harp/harp_gfx/eye_lid_upper_{side}.svg", lw, lh, up)
        img(f"eye_lid_upper_{side}", "harp_gfx", f"eye_lid_upper_{side}", 0, 0,
            f' pivotx="0.5" pivoty="{n((lh - meet) / lh)}"')
        lo = f'<rect x="0" y="0" width="{lw}" height="{lh}" fill="{SKIN}"/>' + line([(0, 1), (lw, 1)], 1.6)
        write(f"gfx/harp/harp_gfx/eye_lid_lower_{side}.svg", lw, lh, lo)
        img(f"eye_lid_lower_{side}", "harp_gfx", f"eye_lid_lower_{side}", 0, 0,
            f' pivotx="0.5" pivoty="{n(meet / lh)}"')


def pillow_and_blanket():
    # the pillow lies over the back of the giant's head, in the lower right corner
    s = path(smooth([(10, 40), (60, 8), (150, 4), (200, 30), (196, 90), (150, 120), (50, 118), (6, 90)], True, 0.5),
             "#f4f0ff", 2.6)
    s += path(smooth([(40, 60), (100, 40), (160, 56)], False), "none", 1.6, 'stroke="#c8c0e8"')
    write("gfx/harp/harp_gfx/pillow.svg", 206, 126, s)
    LINES.insert(0, '\t\t<image id="pillow" atlas="harp_gfx" asset="pillow" alignh="c" alignv="b" x="236" y="-150"/>')
    # the blanket across the bottom (the code stretches it to the left edge); it reaches 44 below the stage, so
    # its breathing tilt never shows the floor under its right end on a wide stage
    w, h = 420, 124
    s = path(smooth([(0, 30), (80, 14), (180, 20), (260, 6), (340, 16), (420, 8), (420, 124), (0, 124)], True, 0.4),
             "#5aa0e8", 2.6)
    for x in range(20, 420, 40):
        s += circle(x, 50, 5, "#b8dcff", 0)
    write("gfx/harp/harp_gfx/blanket.svg", w, h, s)
    img("blanket", "harp_gfx", "blanket", 0, 44, ' alignh="r" alignv="b"')


# ---------------------------------------------------------------- notes and stars (atlas harp1)
def notes():
    s = (path("M8,26 C2,26 0,32 4,35 C9,38 16,34 15,28 L15,6 L26,10 L26,2 L13,-2 Z".replace("-2", "0"), "#ff6fa8", 1.8))
    write("gfx/harp/harp1/note1.svg", 30, 40, s)
    s = path("M7,30 C1,30 0,36 4,38 C9,40 14,36 13,31 L13,8 L25,5 L25,26 C19,26 18,32 22,34 C27,36 32,32 31,27 "
             "L31,0 L13,4 Z", "#6fc8ff", 1.8)
    write("gfx/harp/harp1/note2.svg", 34, 42, s)
    write("gfx/harp/harp1/star.svg", 24, 24, star(12, 12, 11, 5, "#fff27a", 1.4))


# ---------------------------------------------------------------- the chicken's skeleton
CH_PARTS = "skeleton_parts/harp_chicken/"


def chicken():
    def part(name, w, h, body):
        write(CH_PARTS + name + ".svg", w, h, body)
    part("body", 70, 56, path(smooth([(6, 30), (20, 8), (50, 6), (68, 24), (60, 48), (30, 54), (8, 44)], True, 0.5),
                              "#ffffff", 2.4) + path("M4,22 L0,8 L12,18 Z", "#ffffff", 2))
    part("head", 34, 40, circle(17, 22, 14, "#ffffff", 2.2) + path("M10,8 C12,0 18,0 20,6 C22,0 28,2 26,10 Z",
                                                                     "#ff4a4a", 1.8) + dot(12, 20, 2.4, OL))
    part("beak", 14, 10, path("M0,2 L13,5 L0,9 Z", "#ffb02e", 1.6))
    part("wing", 36, 24, path(smooth([(2, 6), (20, 2), (34, 10), (22, 22), (6, 18)], True, 0.5), "#f0f0f0", 2))
    part("leg", 16, 24, line([(8, 0), (8, 18)], 2.6, "#e88a1a") + line([(2, 22), (8, 18), (14, 22)], 2.4, "#e88a1a"))
    recipe = {
        "armature": "chicken",
        "parts": "../skeleton_parts/harp_chicken",
        "bones": [
            {"name": "root", "x": 0, "y": 100},
            {"name": "body", "parent": "root", "x": 0, "y": -46},
            {"name": "leg_back", "parent": "root", "x": 4, "y": -24},
            {"name": "leg_front", "parent": "root", "x": -6, "y": -24},
            {"name": "head", "parent": "body", "x": -26, "y": -24},
            {"name": "beak", "parent": "head", "x": -14, "y": 0},
            {"name": "wing", "parent": "body", "x": 4, "y": -2},
        ],
        "slots": [
            {"name": "leg", "bone": "leg_back", "pivot": {"x": 8, "y": 0}, "z": 0},
            {"name": "body", "bone": "body", "pivot": {"x": 36, "y": 30}, "z": 1},
            {"name": "leg_front", "part": "leg", "bone": "leg_front", "pivot": {"x": 8, "y": 0}, "z": 2},
            {"name": "head", "bone": "head", "pivot": {"x": 17, "y": 26}, "z": 3},
            {"name": "beak", "bone": "beak", "pivot": {"x": 12, "y": 5}, "z": 4},
            {"name": "wing", "bone": "wing", "pivot": {"x": 20, "y": 10}, "z": 5},
        ],
    }
    # one motion that ends: the chicken runs from beyond the right edge across the room and out at the left
    T, steps = 3.6, 24
    run = {"root": [], "body": [], "leg_back": [], "leg_front": [], "wing": [], "head": []}
    for i in range(steps + 1):
        t = round(T * i / steps, 3)
        run["root"].append({"t": t, "x": round(-800 * i / steps, 2)})
        run["body"].append({"t": t, "y": -46 - (4 if i % 2 else 0)})
        run["leg_back"].append({"t": t, "rotation": 0.5 if i % 2 else -0.5})
        run["leg_front"].append({"t": t, "rotation": -0.5 if i % 2 else 0.5})
        run["wing"].append({"t": t, "rotation": -0.6 if i % 2 else 0.1})
        run["head"].append({"t": t, "y": -24 - (3 if i % 2 else 0)})
    recipe["motions"] = [{"name": "run", "duration": T, "loop": False, "bones": run}]
    os.makedirs(os.path.join(FULL, "animation"), exist_ok=True)
    with open(os.path.join(FULL, "animation", "harp_chicken.skel.json"), "w") as f:
        json.dump(recipe, f, indent=1)


# ---------------------------------------------------------------- sounds
def sounds():
    d = os.path.join(FULL, "audio", "harp")
    os.makedirs(d, exist_ok=True)

    def save(name, recipe):
        with open(os.path.join(d, name + ".ogg.json"), "w") as f:
            json.dump(recipe, f, indent=1)

    env = lambda a, dcy, s, r: {"attack": a, "decay": dcy, "sustain": s, "release": r}
    for i, note in enumerate(("C5", "D5", "E5", "G5", "A5")):
        save(f"string_{i + 1}", {"channels": 2, "gain": 0.8, "melodies": [
            {"tempo": 120, "wave": "triangle", "gain": 0.5, "notes": f"{note}:2",
             "envelope": env(0.003, 0.35, 0.15, 0.4)}]})
    save("music", {"channels": 2, "gain": 0.6, "loop": True, "melodies": [
        {"tempo": 84, "wave": "sine", "gain": 0.25,
         "notes": "E4 G4 C5 G4 E4 G4 C5:2 D4 F4 A4 F4 D4 F4 A4:2 C4 E4 G4 E4 C4 E4 G4:2 B3 D4 G4 D4 B3 D4 G4:2",
         "envelope": env(0.02, 0.2, 0.5, 0.3)},
        {"tempo": 84, "wave": "triangle", "gain": 0.16, "pan": -0.2,
         "notes": "C3:8 D3:8 C3:8 G2:8", "envelope": env(0.05, 0.3, 0.6, 0.4)}]})
    save("yawn", {"channels": 2, "gain": 0.8, "tones": [
        {"wave": "saw", "frequency": 220, "to": 140, "duration": 1.2, "gain": 0.3, "lowpass": 900,
         "envelope": env(0.2, 0.3, 0.7, 0.4)},
        {"wave": "noise", "duration": 1.2, "gain": 0.15, "lowpass": 600, "envelope": env(0.3, 0.3, 0.5, 0.4)}]})
    save("snoring", {"channels": 2, "gain": 0.8, "loop": True, "duration": 3.0, "tones": [
        {"wave": "noise", "start": 0.0, "duration": 1.2, "gain": 0.4, "lowpass": 250, "envelope": env(0.4, 0.3, 0.6, 0.4)},
        {"wave": "saw", "start": 0.0, "frequency": 70, "to": 80, "duration": 1.2, "gain": 0.2, "lowpass": 300,
         "envelope": env(0.4, 0.3, 0.6, 0.4)},
        {"wave": "noise", "start": 1.6, "duration": 1.0, "gain": 0.2, "lowpass": 1200, "envelope": env(0.3, 0.2, 0.5, 0.4)}]})
    for i, (f0, f1) in enumerate(((180, 320), (260, 140), (150, 300), (300, 200), (200, 380))):
        save(f"woken_{i + 1}", {"channels": 2, "gain": 0.8, "tones": [
            {"wave": "saw", "frequency": f0, "to": f1, "duration": 0.7, "gain": 0.35, "lowpass": 1200,
             "envelope": env(0.02, 0.2, 0.6, 0.2)},
            {"wave": "square", "frequency": f0 / 2, "to": f1 / 2, "duration": 0.7, "gain": 0.12, "lowpass": 800,
             "envelope": env(0.02, 0.2, 0.6, 0.2)}]})
    save("chicken", {"channels": 2, "gain": 0.8, "melodies": [
        {"tempo": 300, "wave": "square", "gain": 0.25, "notes": "A5 A5 C6 r A5 E6:2",
         "envelope": env(0.005, 0.05, 0.4, 0.05)}]})
    save("pattering", {"channels": 2, "gain": 0.8, "tones": [
        {"wave": "noise", "start": round(0.125 * k, 3), "duration": 0.05, "gain": 0.35, "lowpass": 2500,
         "envelope": env(0.002, 0.03, 0.2, 0.02)} for k in range(16)]})
    save("lifting", {"channels": 2, "gain": 0.8, "tones": [
        {"wave": "triangle", "frequency": 300, "to": 700, "duration": 0.9, "gain": 0.35,
         "envelope": env(0.05, 0.2, 0.7, 0.2)}]})
    save("left_behind", {"channels": 2, "gain": 0.8, "melodies": [
        {"tempo": 260, "wave": "triangle", "gain": 0.35, "notes": "G5 E5 G5 E5 C5 D5 E5:2",
         "envelope": env(0.005, 0.05, 0.5, 0.05)}]})


def mascot_lines():
    for colour in ("pink", "purple", "green", "red", "yellow", "blue"):
        for part, (x, y) in (("body", (0, 0)), ("eyes_open", (22, 32)), ("eyes_mid", (22, 32)), ("blink", (22, 32)),
                             ("eyes_up", (22, 32)), ("eyes_mid_up", (22, 32)), ("mouth_smile", (35, 62)),
                             ("mouth_o", (35, 62))):
            img(f"{colour}_{part}", "pomkins", f"lb_{colour}_{part}", x, y, ' hidden="true"')


if __name__ == "__main__":
    background(); harp(); giant(); pillow_and_blanket(); notes(); chicken(); sounds()
    giant_lines = LINES[:]
    LINES.clear()
    harp_lines()
    harp_part_lines = LINES[:]
    LINES.clear()
    mascot_lines()
    print("\n".join(giant_lines + harp_part_lines + LINES))
