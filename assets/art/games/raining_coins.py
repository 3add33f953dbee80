"""Pictures, sound recipes and the screen description of the rain of coins (game 15, full edition).

python3 raining_coins.py writes assets/full/gfx/raining_coins/{bg,gfx}/*.svg, assets/full/audio/raining_coins/*.json
and assets/full/screen_xml/15_raining_coins_screen.xml (the shared items are spliced in by the build)."""
import json, math, os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

HERE = os.path.dirname(os.path.abspath(__file__))
FULL = os.path.join(HERE, "..", "..", "full")
svgkit.ROOT = FULL

GOLD, GOLD_D, GOLD_L = "#ffcf3a", "#e09a12", "#fff2a8"
BEANS = ["#7cc242", "#5fb0e8", "#f08ab8", "#b58be0", "#f7a23b"]
G = "gfx/raining_coins/gfx/"
B = "gfx/raining_coins/bg/"


def face(path, w, h, giggle, dark=OL):
    cx, cy = w / 2, h / 2
    body = ""
    if giggle:
        body += line([(cx - 9, cy - 4), (cx - 5, cy - 7), (cx - 1, cy - 4)], sw=2.2, stroke=dark)
        body += line([(cx + 1, cy - 4), (cx + 5, cy - 7), (cx + 9, cy - 4)], sw=2.2, stroke=dark)
        body += path_d(f"M{n(cx-7)},{n(cy+2)} Q{n(cx)},{n(cy+13)} {n(cx+7)},{n(cy+2)} Z", "#a0303a", dark)
    else:
        body += dot(cx - 5, cy - 4, 2.4, dark) + dot(cx + 5, cy - 4, 2.4, dark)
        body += line([(cx - 6, cy + 3), (cx, cy + 7), (cx + 6, cy + 3)], sw=2.2, stroke=dark)
    write(path, w, h, body)


def path_d(d, fill, stroke):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="1.6" stroke-linejoin="round"/>'


def art():
    # coin: 50 across
    write(G + "coin.svg", 52, 52, circle(26, 26, 24, GOLD, sw=2.5) + circle(26, 26, 18, "none", sw=1.5,
          extra='stroke-dasharray="3 3"') + ellipse(18, 16, 6, 3, GOLD_L, sw=0))
    face(G + "face_smile.svg", 30, 24, False)
    face(G + "face_giggle.svg", 30, 24, True)
    face(G + "bean_face_smile.svg", 24, 22, False)
    face(G + "bean_face_giggle.svg", 24, 22, True)
    for i, c in enumerate(BEANS, 1):
        # 36 x 62, the face 18 above the middle
        d = "M18,3 C30,3 33,17 30,30 C28,43 30,56 18,59 C6,59 3,47 6,33 C9,21 4,3 18,3 Z"
        write(G + f"bean{i}.svg", 36, 62, path(d, c, sw=2.5) + ellipse(13, 14, 4, 6, "#ffffff", sw=0,
              extra='opacity="0.45"'))
    write(G + "circle.svg", 16, 16, dot(8, 8, 7, "#ffffff"))
    write(G + "spark.svg", 64, 64, star(32, 32, 30, 8, "#ffffff", sw=0, k=8))
    write(G + "star.svg", 32, 32, star(16, 16, 14, 6, "#fff36b", sw=1.5))
    # harp: 90 x 120, its bottom centre stands on the ground line
    hd = "M20,116 L20,20 C20,6 40,2 52,14 C66,28 78,30 86,24 L86,40 C70,52 50,70 44,116 Z"
    strings = "".join(line([(26 + 7 * k, 24 + k * 3), (26 + 7 * k, 112)], sw=1.2, stroke="#fff2a8") for k in range(3))
    write(G + "harp.svg", 92, 120, path(hd, GOLD, sw=3) + strings + circle(20, 116, 3, GOLD_D, sw=1))
    # the egg's run: 4 frames, 60 x 76, feet at the bottom
    for f in range(4):
        lift = [0, 4, 0, 4][f]
        legs = line([(22, 62), (20 - 4 * math.sin(f * math.pi / 2), 74)], sw=3) + \
               line([(38, 62), (40 + 4 * math.sin(f * math.pi / 2), 74)], sw=3)
        body = ellipse(30, 34 - lift, 22, 28, "#fdf6e3", sw=2.5) + dot(23, 28 - lift, 2.5, OL) + \
               dot(37, 28 - lift, 2.5, OL) + line([(25, 40 - lift), (30, 44 - lift), (35, 40 - lift)], sw=2)
        write(G + f"egg_{f+1:04d}.svg", 60, 76, legs + body)
    # night sky background and a star field
    sky = ('<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1b1d4a"/>'
           '<stop offset="1" stop-color="#5a4a8a"/></linearGradient>')
    hills = path("M0,330 C80,300 160,310 256,320 C350,330 430,300 512,310 L512,384 L0,384 Z", "#4f8a3a", sw=0)
    ground = f'<rect x="0" y="340" width="512" height="44" fill="#6aa84f"/>'
    write(B + "night.svg", 512, 384, '<rect width="512" height="384" fill="url(#s)"/>' + hills + ground, defs=sky)
    field = ""
    import random
    rnd = random.Random(15)
    for _ in range(60):
        field += dot(rnd.uniform(4, 508), rnd.uniform(4, 220), rnd.uniform(0.6, 1.8), "#ffffff",
                     extra=f'opacity="{rnd.uniform(0.4, 1):.2f}"')
    write(B + "stars.svg", 512, 240, field)


def tone(freq, to, dur, wave="sine", gain=0.4, start=0.0, pan=0.0):
    return {"wave": wave, "frequency": freq, "start": start, "duration": dur, "gain": gain,
            "envelope": {"attack": 0.005, "decay": dur * 0.5, "sustain": 0.4, "release": dur * 0.5},
            "to": to, "glide": "exp", "pan": pan}


def sounds():
    out = os.path.join(FULL, "audio", "raining_coins")
    os.makedirs(out, exist_ok=True)
    def put(name, recipe):
        with open(os.path.join(out, name + ".ogg.json"), "w") as f:
            json.dump(recipe, f, indent=2)
            f.write("\n")
    notes = [1568, 1760, 1976, 2093, 2349, 2637, 2794, 3136]
    for i, fq in enumerate(notes, 1):
        put(f"particle{i}", {"channels": 2, "gain": 0.6, "tones": [tone(fq, fq * 1.2, 0.08, "triangle", 0.2, 0, 0.3),
                                                                     tone(fq * 1.5, fq * 1.8, 0.1, "sine", 0.15, 0.06, -0.3)]})
    for i in range(1, 6):
        base = 180 + 40 * i
        put(f"firework_single_{i}", {"channels": 2, "gain": 0.5, "tones": [
            tone(base * 4, base, 0.35, "noise", 0.12, 0, 0.2 * (i - 3)),
            tone(base, base / 2, 0.5, "sine", 0.3, 0.02)]})
    for i in range(1, 4):
        f0 = 700 + 120 * i
        put(f"squawk_{i}", {"channels": 2, "gain": 0.5, "tones": [tone(f0, f0 * 1.4, 0.12, "square", 0.15),
                                                                  tone(f0 * 1.3, f0 * 0.8, 0.18, "square", 0.15, 0.12)]})
    def music(tempo, notes_hi, notes_lo):
        return {"channels": 2, "gain": 0.7, "loop": True, "melodies": [
            {"tempo": tempo, "wave": "triangle", "gain": 0.26, "notes": notes_hi,
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.12}},
            {"tempo": tempo, "wave": "sine", "gain": 0.22, "pan": -0.2, "notes": notes_lo,
             "envelope": {"attack": 0.02, "decay": 0.2, "sustain": 0.5, "release": 0.2}}]}
    tune = "C5 E5 G5 E5 F5 A5 G5:2 E5 G5 C6 G5 A5 F5 G5:2 C5 D5 E5 F5 G5 A5 B5 C6:2 G5 E5 C5:2"
    bass = "C3:4 F3:4 G3:4 C3:4 A2:4 F2:4 G2:4 C3:4"
    put("music", music(112, tune, bass))
    put("quick_music", music(152, tune, bass))


COLOURS = ["pink", "purple", "green", "red", "yellow", "blue"]
PARTS = [("body", 0, 0), ("eyes_open", 22, 32), ("eyes_mid", 22, 32), ("blink", 22, 32), ("eyes_up", 22, 32),
         ("eyes_mid_up", 22, 32), ("mouth_smile", 35, 62), ("mouth_o", 35, 62)]


def description():
    L = []
    L.append('<?xml version="1.0" encoding="UTF-8"?>')
    L.append('<!-- The rain of coins: catch the falling coins and beans for 30 s under fireworks while the parade '
             'passes.\n     Written by assets/art/games/raining_coins.py (edit the script, not this file). -->')
    L.append('<screen id="raining_coins" layout="false">')
    L.append('\t<type>RainingCoinsScreen</type>')
    L.append('\t<bg atlas="bg" alignh="c" alignv="b" fit="true">night</bg>')
    L.append('\t<textures>')
    L.append('\t\t<atlas id="bg">raining_coins/bg.xml</atlas>')
    L.append('\t\t<atlas id="gfx">raining_coins/gfx.xml</atlas>')
    L.append('\t</textures>')
    L.append('\t<images>')
    L.append('\t\t<image id="stars" atlas="bg" asset="stars" x="0" y="0" alignh="c"/>')
    for c in COLOURS:
        for part, x, y in PARTS:
            L.append(f'\t\t<image id="{c}_{part}" atlas="pomkins" asset="lb_{c}_{part}" x="{x}" y="{y}"/>')
    L.append('\t</images>')
    L.append('\t<animations>')
    L.append('\t\t<anim id="egg" atlas="gfx" texture_id="egg_" x="-100" y="0" pivotx="0.5" pivoty="1" looped="true" paused="true"/>')
    L.append('\t</animations>')
    L.append('\t<fonts>')
    L.append('\t\t<font id="sample">sample.fnt</font>')
    L.append('\t</fonts>')
    L.append('\t<fields>')
    L.append('\t\t<txt id="txt_score" alignh="c" alignv="c" x="0" y="98" w="200" h="48" pt="36" font="sample" '
             'color="0xffffff" halign="center" valign="center" hidden="true">0</txt>')
    L.append('\t</fields>')
    L.append('\t<transitions>')
    L.append('\t\t<item id="next_screen" target="end" type="load"/>')
    L.append('\t</transitions>')
    L.append('\t<audio>')
    L.append('\t\t<item id="music" looped="true" autoplay="true">raining_coins/music.ogg</item>')
    # played looped by id from 20 s; not looped here, so it never carries over into the next screen
    L.append('\t\t<item id="quick_music">raining_coins/quick_music.ogg</item>')
    for i in range(1, 9):
        L.append(f'\t\t<item id="particle{i}">raining_coins/particle{i}.ogg</item>')
    for i in range(1, 6):
        L.append(f'\t\t<item id="firework_single_{i}" volume="0.6">raining_coins/firework_single_{i}.ogg</item>')
    for i in range(1, 4):
        L.append(f'\t\t<item id="squawk_{i}">raining_coins/squawk_{i}.ogg</item>')
    L.append('\t</audio>')
    L.append('\t<!-- shared items -->')
    L.append('</screen>')
    path = os.path.join(FULL, "screen_xml", "15_raining_coins_screen.xml")
    with open(path, "w") as f:
        f.write("\n".join(L) + "\n")


if __name__ == "__main__":
    art()
    sounds()
    description()
