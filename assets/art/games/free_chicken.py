"""Pictures, chicken skeleton parts and sound recipes of the maze game (full edition; stage units, 512 x 384).

Run from this folder: python3 free_chicken.py. Writes assets/full/gfx/free_chicken/bg/*.svg,
assets/full/animation/chicken/*.svg (the chicken's parts) with their recipe assets/full/animation/chicken.skel.json,
and assets/full/audio/free_chicken/*.ogg.json."""
import json, math, os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

svgkit.ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "full")
FULL = svgkit.ROOT

STEP = 20.5
MAZE = [
    "###.###.......#######",
    "#.#.#.#.......#.....#",
    "#.#.#.#.......#.###.#",
    "#.#.#.#.......#.#.#.#",
    "#.#.#.#.......#.#.###",
    "..#.#.#.......#.#.#.#",
    "#####.#########.#.#.#",
    "#.............#.#.#..",
    "#.###.#########.#.###",
    "#.#.#.#.........#...#",
    "#.#.#.###########.###",
    "#.#.#.........#.#.#..",
    "###.#####.#####.#.###",
]
MAZE_W, MAZE_H, MAZE_PAD = 448, 284, 19        # the grid's first point lies MAZE_PAD in from the top left
CUP_W, CUP_H = 34, 30
EGG_W, EGG_H = 22, 28
DOT = 10
SHELL, SHELL_D = "#fff6e4", "#e9d6b4"
CUPS = [("#ff7eb3", "#ffd0e3"), ("#5ab8ff", "#c4e6ff"), ("#6fd26f", "#c9f2c0")]


def background():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd3ff"/>'
            '<stop offset="1" stop-color="#e6f7ff"/></linearGradient>')
    s = '<rect width="512" height="384" fill="url(#sky)"/>'
    s += path(smooth([(-10, 120), (80, 96), (170, 112), (260, 90), (350, 108), (440, 92), (522, 110), (522, 394),
                      (-10, 394)], True, 0.5), "#9fdc7a", 2, 'stroke="#7cbf5a"')
    s += '<rect x="0" y="150" width="512" height="234" fill="#8fd16b"/>'
    for x in range(-4, 520, 26):   # a fence along the field
        s += path(poly([(x, 132), (x + 8, 126), (x + 16, 132), (x + 16, 170), (x, 170)], True), "#f3d9a4", 1.6)
    s += f'<rect x="-2" y="140" width="516" height="6" {st("#e6c487", 1.4)}/>'
    s += f'<rect x="-2" y="158" width="516" height="6" {st("#e6c487", 1.4)}/>'
    for cx, cy in ((40, 40), (460, 56), (250, 30)):
        s += path(smooth([(cx - 30, cy + 8), (cx - 22, cy - 6), (cx, cy - 14), (cx + 22, cy - 6), (cx + 30, cy + 8)],
                         True, 0.6), "#ffffff", 2, 'stroke="#cfeaff"')
    for i in range(60):            # tufts of grass
        x, y = (i * 97) % 512, 180 + (i * 53) % 200
        s += line([(x, y), (x - 3, y - 7)], 1.4, "#6fb04e") + line([(x, y), (x + 3, y - 8)], 1.4, "#6fb04e")
    write("gfx/free_chicken/bg/bg_farm.svg", 512, 384, s, defs)


def maze():
    walk = lambda r, c: 0 <= r < 13 and 0 <= c < 21 and MAZE[r][c] == "#"
    pt = lambda r, c: (MAZE_PAD + c * STEP, MAZE_PAD + r * STEP)
    s = f'<rect x="1.5" y="1.5" width="{MAZE_W - 3}" height="{MAZE_H - 3}" rx="18" {st("#5fae4a", 3, extra="")}/>'
    segs = []
    for r in range(13):
        for c in range(21):
            if not walk(r, c):
                continue
            if walk(r, c + 1):
                segs.append((pt(r, c), pt(r, c + 1)))
            if walk(r + 1, c):
                segs.append((pt(r, c), pt(r + 1, c)))
    d = " ".join(f"M{n(a[0])},{n(a[1])} L{n(b[0])},{n(b[1])}" for a, b in segs)
    s += f'<path d="{d}" fill="none" stroke="#8a5a2b" stroke-width="17" stroke-linecap="round"/>'
    s += f'<path d="{d}" fill="none" stroke="#f4d99b" stroke-width="13" stroke-linecap="round"/>'
    # straw where the chicken sits (the empty block above the start point)
    x0, y0 = pt(0, 7)
    s += path(smooth([(x0 + 4, y0 + 96), (x0 + 30, y0 + 84), (x0 + 62, y0 + 80), (x0 + 96, y0 + 84), (x0 + 120, y0 + 96),
                      (x0 + 96, y0 + 104), (x0 + 30, y0 + 104)], True, 0.5), "#ffd97a", 1.8, 'stroke="#c99a3a"')
    for i in range(9):
        x = x0 + 14 + i * 12
        s += line([(x, y0 + 100), (x + 6, y0 + 88)], 1.2, "#c99a3a")
    write("gfx/free_chicken/bg/maze.svg", MAZE_W, MAZE_H, s)


def dots():
    c = DOT / 2
    write("gfx/free_chicken/bg/dot_dark.svg", DOT, DOT, circle(c, c, 3.4, "#a0703c", 1.4))
    write("gfx/free_chicken/bg/dot_light.svg", DOT, DOT,
          dot(c, c, 4.9, "#fff3a0") + circle(c, c, 3.6, "#ffcf1f", 1.4, 'stroke="#e07a10"'))


def cup_shape(fill, light):
    s = ellipse(17, 27, 9, 2.4, "#000000", 0, 'opacity="0.18" stroke="none"')
    s += path("M11,27 L23,27 L21,22 L13,22 Z", fill, 1.6)
    s += path("M3,8 C3,20 10,23 17,23 C24,23 31,20 31,8 Z", fill, 1.8)
    s += path("M7,12 C9,17 13,19 17,19 C21,19 25,17 27,12", "none", 2.2, f'stroke="{light}"')
    s += ellipse(17, 8, 14, 3, light, 1.6)
    return s


def egg_top():
    return path(smooth([(8, 9), (10, 0.8), (17, -3.5), (24, 0.8), (26, 9)], False, 0.5) + " Z", SHELL, 1.8)


def cups():
    for i, (f, l) in enumerate(CUPS, 1):
        write(f"gfx/free_chicken/bg/cup_{i}.svg", CUP_W, CUP_H, cup_shape(f, l))
    # the egg sitting in a cup (the cup of any turn: a warm yellow one)
    s = '<g transform="translate(0,4)">' + egg_top() + '</g>'
    s += cup_shape("#ffc93c", "#fff0b0")
    s += dot(14, 8, 1.3, OL) + dot(20, 8, 1.3, OL)
    write("gfx/free_chicken/bg/egg_in_cup.svg", CUP_W, CUP_H, s)


def egg(feet, name):
    # facing left: the eyes and the little smile sit left of the middle
    s = ""
    for fx, fy in feet:
        s += ellipse(fx, fy, 3.2, 1.8, "#ffa23a", 1.2)
    s += path(smooth([(11, 1.5), (18, 7), (20, 17), (16, 24.5), (11, 25.5), (6, 24.5), (2, 17), (4, 7)], True, 0.55),
              SHELL, 1.8)
    s += path(smooth([(14, 20), (17, 16), (18, 12)], False, 0.5), "none", 1.2, f'stroke="{SHELL_D}"')
    s += dot(6.5, 12, 1.5, OL) + dot(11, 12, 1.5, OL)
    s += path("M6.5,16.5 Q8.5,18.5 10.5,16.5", "none", 1.2)
    s += dot(4.6, 15, 1.4, "#ffb0b0")
    write(f"gfx/free_chicken/bg/{name}.svg", EGG_W, EGG_H, s)


def star_pic():
    write("gfx/free_chicken/bg/star.svg", 16, 16, star(8, 8.5, 7.2, 3.2, "#ffe14d", 1.2))


# ----- the chicken's parts (faces left; the recipe animation/chicken.skel.json places them)
CH_BODY, CH_BODY_D, CH_RED, CH_BEAK = "#ffffff", "#e4dccd", "#ff4d4d", "#ffa928"


def chicken_parts():
    P = "animation/chicken/"
    write(P + "body.svg", 80, 58, path(smooth([(6, 24), (18, 8), (44, 4), (70, 10), (78, 30), (66, 50), (40, 56),
                                                (16, 50), (4, 38)], True, 0.5), CH_BODY, 2.2)
          + path(smooth([(24, 44), (40, 50), (58, 46)], False, 0.5), "none", 1.4, f'stroke="{CH_BODY_D}"'))
    write(P + "tail.svg", 30, 34, path(smooth([(4, 30), (6, 14), (14, 2), (20, 10), (26, 4), (28, 18), (22, 30)], True,
                                                0.45), CH_BODY, 2))
    write(P + "wing.svg", 40, 26, path(smooth([(2, 4), (18, 1), (34, 6), (38, 14), (28, 22), (12, 23), (4, 14)], True,
                                               0.5), "#f4efe4", 2)
          + line([(14, 10), (30, 12)], 1.2, CH_BODY_D) + line([(12, 15), (28, 17)], 1.2, CH_BODY_D))
    write(P + "head.svg", 36, 36, circle(18, 18, 16, CH_BODY, 2.2) + dot(10, 15, 2.6, OL) + dot(9.2, 14.2, 0.9, "#ffffff")
          + dot(12, 22, 2.4, "#ffb3b3"))
    write(P + "comb.svg", 24, 14, path(smooth([(2, 13), (3, 6), (8, 2), (11, 7), (14, 1), (18, 6), (22, 4), (22, 13)],
                                               True, 0.4), CH_RED, 1.8))
    write(P + "beak_closed.svg", 14, 10, path("M13,2 L2,5 L13,8 Z", CH_BEAK, 1.6))
    write(P + "beak_open.svg", 14, 14, path("M13,3 L1,3 L12,7 Z", CH_BEAK, 1.6) + path("M12,8 L2,12 L13,11 Z", CH_BEAK, 1.6))
    write(P + "wattle.svg", 8, 12, path(smooth([(2, 1), (7, 2), (6, 9), (3, 11), (1, 6)], True, 0.5), CH_RED, 1.4))
    write(P + "leg.svg", 16, 16, line([(8, 0), (8, 11)], 2.4, "#e08a1a") + line([(8, 11), (2, 15)], 2.2, "#e08a1a")
          + line([(8, 11), (14, 15)], 2.2, "#e08a1a") + line([(8, 11), (8, 15.5)], 2.2, "#e08a1a"))


# ----- the chicken's skeleton: bones in stage units (y down), rest at the idle pose; its art spans about
# x 0..111, y 23..122 of the armature, the egg coming out under its tail (the screen's egg point x + 35, y + 178)
def chicken_skeleton():
    def k(t, **kw):
        d = {"t": t}
        d.update(kw)
        return d
    rest = {"leg_l": (-8, -12), "leg_r": (8, -12), "body": (0, -12), "tail": (32, -36), "wing": (-2, -30),
            "head": (-26, -46), "comb": (2, -24), "beak_closed": (-16, -12), "beak_open": (-16, -12), "wattle": (-10, -4)}
    parent = {"leg_l": "root", "leg_r": "root", "body": "root", "tail": "body", "wing": "body", "head": "body",
              "comb": "head", "beak_closed": "head", "beak_open": "head", "wattle": "head"}
    bones = [{"name": "root", "x": 55, "y": 118}]
    for b in ["leg_l", "leg_r", "body", "tail", "wing", "head", "comb", "beak_closed", "beak_open", "wattle"]:
        d = {"name": b, "parent": parent[b], "x": rest[b][0], "y": rest[b][1]}
        if b == "beak_open":
            d["alpha"] = 0
        bones.append(d)
    slots = [
        {"name": "leg_l", "bone": "leg_l", "part": "leg", "pivot": {"x": 8, "y": 0}, "z": 0},
        {"name": "leg_r", "bone": "leg_r", "part": "leg", "pivot": {"x": 8, "y": 0}, "z": 0},
        {"name": "tail", "bone": "tail", "pivot": {"x": 6, "y": 30}, "z": 1},
        {"name": "body", "bone": "body", "pivot": {"x": 40, "y": 54}, "z": 2},
        {"name": "comb", "bone": "comb", "pivot": {"x": 12, "y": 13}, "z": 3},
        {"name": "wing", "bone": "wing", "pivot": {"x": 8, "y": 6}, "z": 4},
        {"name": "head", "bone": "head", "pivot": {"x": 18, "y": 30}, "z": 5},
        {"name": "wattle", "bone": "wattle", "pivot": {"x": 4, "y": 1}, "z": 6},
        {"name": "beak_closed", "bone": "beak_closed", "pivot": {"x": 13, "y": 5}, "z": 7},
        {"name": "beak_open", "bone": "beak_open", "pivot": {"x": 13, "y": 7}, "z": 7},
    ]

    def beak(times):  # (t, open)
        return {"beak_open": [k(t, alpha=1 if o else 0) for t, o in times],
                "beak_closed": [k(t, alpha=0 if o else 1) for t, o in times]}

    def flaps(t0, t1, step, lo=-1.0, hi=0.2):
        out, t, i = [], t0, 0
        while t < t1 - 1e-9:
            out.append(k(round(t, 3), rotation=0 if i == 0 else (lo if i % 2 else hi)))
            t += step
            i += 1
        out.append(k(t1, rotation=0))
        return out

    motions = [{"name": "chicken_idle", "duration": 1.6, "loop": True, "bones": {
        "body": [k(0, y=-12), k(0.8, y=-10.5), k(1.6, y=-12)],
        "head": [k(0, rotation=0), k(0.8, rotation=0.06), k(1.6, rotation=0)],
        "tail": [k(0, rotation=0), k(0.8, rotation=-0.08), k(1.6, rotation=0)]}}]
    m = {"body": [k(0, y=-12), k(0.5, y=-12)],
         "head": [k(0, x=-26, y=-46, rotation=0), k(0.15, x=-30, y=-40, rotation=-0.35),
                  k(0.3, x=-26, y=-46, rotation=0), k(0.5, x=-26, y=-46, rotation=0)]}
    m.update(beak([(0, False), (0.08, True), (0.3, True), (0.34, False), (0.5, False)]))
    motions.append({"name": "chicken_cluck", "duration": 0.5, "loop": False, "bones": m})
    m = {"body": [k(0, y=-12, scaleY=1), k(0.3, y=-12, scaleY=0.84), k(0.6, y=-12, scaleY=0.84),
                  k(0.75, y=-14, scaleY=1.08), k(1.0, y=-12, scaleY=1)],
         "wing": [k(0, rotation=0), k(0.3, rotation=-0.5), k(0.6, rotation=0), k(0.75, rotation=-0.6), k(1.0, rotation=0)],
         "head": [k(0, y=-46), k(0.3, y=-42), k(0.75, y=-50), k(1.0, y=-46)],
         "tail": [k(0, rotation=0), k(0.6, rotation=-0.3), k(0.75, rotation=0.2), k(1.0, rotation=0)]}
    m.update(beak([(0, False), (0.6, False), (0.65, True), (0.95, True), (1.0, False)]))
    motions.append({"name": "chicken_lay", "duration": 1.0, "loop": False, "bones": m})
    m = {"body": [k(0, y=-12), k(0.25, y=-22), k(0.5, y=-12), k(0.75, y=-24), k(1.0, y=-14)],
         "wing": flaps(0, 1.0, 0.1),
         "leg_l": [k(0, rotation=0), k(0.5, rotation=0.4), k(1.0, rotation=0.4)],
         "leg_r": [k(0, rotation=0), k(0.5, rotation=0.4), k(1.0, rotation=0.4)],
         "head": [k(0, y=-46, rotation=0), k(0.5, y=-50, rotation=0.15), k(1.0, y=-50, rotation=0.15)]}
    m.update(beak([(0, False), (0.1, True), (1.0, True)]))
    motions.append({"name": "chicken_free", "duration": 1.0, "loop": False, "bones": m})
    m = {"body": [k(0, y=-14, rotation=-0.15), k(0.15, y=-17, rotation=-0.15), k(0.3, y=-14, rotation=-0.15)],
         "wing": [k(0, rotation=0.2), k(0.15, rotation=-1.1), k(0.3, rotation=0.2)],
         "leg_l": [k(0, rotation=0.5)], "leg_r": [k(0, rotation=0.5)],
         "head": [k(0, y=-50, rotation=0.15)]}
    m.update(beak([(0, True)]))
    motions.append({"name": "chicken_fly", "duration": 0.3, "loop": True, "bones": m})
    # the other games' motions: a flutter down, a squawk, and a standing pose that never ends
    m = {"body": [k(0, y=-12), k(0.3, y=-18), k(0.7, y=-12), k(1.0, y=-12)],
         "wing": flaps(0, 0.7, 0.1, -0.9, 0.1) + [k(1.0, rotation=0)]}
    motions.append({"name": "chicken_down", "duration": 1.0, "loop": False, "bones": m})
    m = {"head": [k(0, y=-46, rotation=0), k(0.15, y=-54, rotation=0.25), k(0.6, y=-54, rotation=0.25),
                  k(0.8, y=-46, rotation=0)],
         "wing": flaps(0, 0.6, 0.1, -0.8, 0.1) + [k(0.8, rotation=0)],
         "body": [k(0, y=-12), k(0.2, y=-16), k(0.6, y=-16), k(0.8, y=-12)]}
    m.update(beak([(0, False), (0.1, True), (0.6, True), (0.7, False), (0.8, False)]))
    motions.append({"name": "chicken_squawk", "duration": 0.8, "loop": False, "bones": m})
    motions.append({"name": "chicken_stand", "duration": 1.0, "loop": True, "bones": {"body": [k(0, y=-12)]}})
    with open(os.path.join(FULL, "animation", "chicken.skel.json"), "w") as f:
        json.dump({"armature": "chicken", "bones": bones, "slots": slots, "motions": motions}, f, indent=1)


# ----- sound recipes
def snd(name, recipe):
    full = os.path.join(FULL, "audio", "free_chicken", name + ".ogg.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(recipe, f, indent=2)
        f.write("\n")


def env(a=0.005, d=0.05, s=0.6, r=0.05):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


def sounds():
    snd("music", {"channels": 2, "gain": 0.7, "loop": True, "melodies": [
        {"tempo": 126, "wave": "triangle", "gain": 0.3,
         "notes": "G4 B4 D5 B4 C5 E5 D5:2 G4 B4 D5 G5 F#5 D5 G5:2 E5 C5 A4 C5 D5 B4 G4:2 A4 C5 B4 A4 G4:4",
         "envelope": env(0.01, 0.1, 0.5, 0.1)},
        {"tempo": 126, "wave": "sine", "gain": 0.28, "pan": -0.3,
         "notes": "G2:2 D3:2 C3:2 G2:2 G2:2 D3:2 G2:2 G2:2 C3:2 A2:2 G2:2 D3:2 D3:2 D3:2 G2:4"}]})
    snd("egg_appear", {"channels": 1, "gain": 0.8, "tones": [
        {"wave": "sine", "frequency": 520, "to": 1040, "duration": 0.16, "envelope": env(0.005, 0.05, 0.6, 0.06)},
        {"wave": "triangle", "frequency": 1320, "start": 0.12, "duration": 0.1, "gain": 0.3}]})
    snd("pitter_patter", {"channels": 1, "gain": 0.7, "loop": True, "duration": 0.6, "tones": [
        {"wave": "noise", "start": t, "duration": 0.035, "gain": 0.35, "lowpass": 2200 + 500 * (i % 2)}
        for i, t in enumerate([0, 0.15, 0.3, 0.45])]})
    snd("egg_wahoo_1", {"channels": 1, "gain": 0.8, "tones": [
        {"wave": "triangle", "frequency": 500, "to": 950, "duration": 0.22, "gain": 0.5, "envelope": env(0.01, 0.05, 0.8, 0.05)},
        {"wave": "triangle", "frequency": 950, "to": 700, "start": 0.22, "duration": 0.26, "gain": 0.5}]})
    snd("egg_wahoo_2", {"channels": 1, "gain": 0.8, "tones": [
        {"wave": "square", "duty": 0.3, "frequency": 620, "to": 1240, "duration": 0.18, "gain": 0.3},
        {"wave": "square", "duty": 0.3, "frequency": 1240, "to": 990, "start": 0.18, "duration": 0.22, "gain": 0.3}]})
    for i in range(1, 8):      # seven clucks: a short burst, pitch a little different each
        f = 380 + 40 * i
        tones = [{"wave": "saw", "frequency": f, "to": f * 0.7, "duration": 0.09, "gain": 0.35, "lowpass": 1800}]
        if i % 2:
            tones.append({"wave": "saw", "frequency": f * 1.1, "to": f * 0.8, "start": 0.12, "duration": 0.1,
                          "gain": 0.35, "lowpass": 1800})
        tones.append({"wave": "noise", "duration": 0.03, "gain": 0.1, "lowpass": 3000})
        snd(f"cluck_{i}", {"channels": 1, "gain": 0.9, "tones": tones})
    for i in range(1, 5):      # laying: a rising "bawk" run
        base = 300 + 30 * i
        snd(f"lay_{i}", {"channels": 1, "gain": 0.9, "tones": [
            {"wave": "saw", "frequency": base, "to": base * 1.3, "start": 0.0, "duration": 0.12, "gain": 0.35, "lowpass": 1600},
            {"wave": "saw", "frequency": base * 1.2, "to": base * 1.6, "start": 0.16, "duration": 0.12, "gain": 0.35, "lowpass": 1600},
            {"wave": "saw", "frequency": base * 1.6, "to": base * 1.1, "start": 0.32, "duration": 0.3, "gain": 0.4, "lowpass": 1600}]})
    snd("egg_plop", {"channels": 1, "gain": 0.9, "tones": [
        {"wave": "sine", "frequency": 700, "to": 180, "duration": 0.14, "envelope": env(0.002, 0.04, 0.5, 0.05)}]})
    snd("egg_in_cup", {"channels": 2, "gain": 0.8, "melodies": [
        {"tempo": 400, "wave": "triangle", "gain": 0.4, "notes": "C5 E5 G5 C6:2", "envelope": env(0.005, 0.08, 0.5, 0.12)}]})
    snd("fly", {"channels": 2, "gain": 0.8, "tones": [
        {"wave": "noise", "start": 0.08 * k, "duration": 0.06, "gain": 0.4, "lowpass": 1200} for k in range(10)]
        + [{"wave": "sine", "frequency": 400, "to": 1200, "duration": 0.8, "gain": 0.2}]})


if __name__ == "__main__":
    background(); maze(); dots(); cups(); star_pic()
    egg([(7, 26.5), (15, 26.5)], "egg_idle")
    egg([(5, 25.5), (16, 27)], "egg_walk_1")
    egg([(8, 27), (14, 25.5)], "egg_walk_2")
    chicken_parts()
    chicken_skeleton()
    sounds()
