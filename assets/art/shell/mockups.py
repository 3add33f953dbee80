"""Renders the shell's screens from the SVG sources with the placings of ART.md (beside this script), to check the art by eye.

    python3 mockups.py [out_dir]      (default /tmp/pomkins-mockups; needs rsvg-convert)
"""
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import ASSETS

_n = [0]


def find(name):
    for ed in ("lite", "full", "common"):
        for root, _, files in os.walk(os.path.join(ASSETS, ed, "gfx")):
            if name + ".svg" in files:
                return os.path.join(root, name + ".svg")
    raise SystemExit(f"no picture {name}")


def pic(name, x=0, y=0, transform=None):
    """The picture's own SVG nested at (x, y), its ids made unique."""
    _n[0] += 1
    k = _n[0]
    s = open(find(name), encoding="utf-8").read()
    s = re.sub(r'id="([^"]+)"', lambda m: f'id="{m.group(1)}_{k}"', s)
    s = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{m.group(1)}_{k})", s)
    s = s.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)
    return f'<g transform="{transform}">{s}</g>' if transform else s


def centred(name, x, y):
    s = open(find(name), encoding="utf-8").read(400)
    w, h = (float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', s).groups())
    return pic(name, x - w / 2, y - h / 2)


def mascot(c, x, y, scale=1.0, rot=0.0, eyes="_eyes_open", mouth="_mouth_smile"):
    """A lightbox/menu mascot with its top-left corner at (x, y) before rotation about its centre."""
    p = f"lb_{c}"
    g = pic(p + "_body") + pic(p + eyes, 22, 32) + pic(p + mouth, 35, 62)
    w = 100 * scale
    return (f'<g transform="translate({x + w / 2} {y + w / 2}) rotate({math.degrees(rot)}) '
            f'translate({-w / 2} {-w / 2}) scale({scale})">{g}</g>')


def page(body, bg="#9bd9f0"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="384">'
            f'<rect width="512" height="384" fill="{bg}"/>{body}</svg>')


def lightbox():
    b = pic("night_sky", transform="scale(8)")
    for i, (x, y) in enumerate([(10, 20), (380, 30), (200, 10), (30, 300), (420, 300), (150, 330), (300, 50),
                                (460, 150), (0, 160)], 1):
        b += pic(f"lb_cloud{i}", x, y)
    for i in range(15):
        b += pic("ray", 256 - 24, 192 - 250, f"rotate({math.degrees(i * 0.42)} 256 192)")
    b += centred("lightbox_bg_circle", 256, 192) + centred("icon_filled", 256, 192)
    for c, dx, dy, r in [("green", 135, -120, 0.148), ("pink", 140, -40, 0.188), ("yellow", 80, 70, 0),
                         ("red", -230, -130, -0.331), ("purple", -230, -50, -0.075), ("blue", -120, 60, -0.061)]:
        b += mascot(c, 256 + dx, 192 + dy, rot=r)
    b += pic("lightbox_home", 12, 312) + pic("lightbox_replay", 226, 320) + pic("lightbox_next", 440, 312)
    return page(b)


def landscape(end, loc):
    b = pic("bg_sky", transform="scale(2)")
    for i, (x, y) in enumerate([(20, 120), (150, 60), (330, 110), (440, 190), (220, 160)], 1):
        b += pic(f"floating_cloud{i}", x, y)
    b += pic("cloud_2", 212, 190) + pic("castle", 330, 64) + pic("main_stem", 30, 40)
    b += pic("left_branch", 0, 160) + pic("right_branch", 92, 240)
    b += pic("cat", 130, 212) + pic("chicken", 6, 126) + pic("bird", 140, 104)
    if end:
        b += pic("giant", 136, 132) + pic("rear_finger", 392, 236)
    b += pic("cloud_1", 6, 274)
    if end:
        b += pic("fingers", 28, 240)
    b += pic("big_bean", 60, 300)
    b += pic(f"{loc}_continued" if end else f"{loc}_title", 136, 6)
    for i, c in enumerate(["green", "red", "blue", "purple", "yellow", "pink"]):
        b += pic(f"{c}_pomkin", 150 + i * 56, 312 if end else 300)
    if end:
        b += pic("btn_play", 412, 140)
    else:
        b += pic("btn_play", 212, 110) + pic("legal_text", 136, 366) + pic("lite", 444, 4)
        if loc != "it":
            b += pic(f"btn_buy_{loc}", 20, 16)
    return page(b)


MENU_X = [44, 120, 200, 350, 420]
MENU_Y = [342, 222, 100]
PREFIXES = ["btn_bean", "btn_water", "btn_grow", "btn_climb", "btn_bird", "btn_cloud", "btn_gate", "btn_key",
            "btn_cat", "btn_coins", "btn_chicken", "btn_harp", "btn_descend", "btn_chop", "btn_raining"]


def menu(panel=None, loc="en"):
    b = pic("bg_sky", transform="scale(2)") + pic("menu_map", 6, 2)
    states = ["played", "played", "unlocked"] + ["locked"] * 12
    for i, p in enumerate(PREFIXES):
        x, y = MENU_X[i % 5], MENU_Y[i // 5]
        if i == 2:
            b += centred("glow", x, y)
        b += centred(f"{p}_{states[i]}", x, y)
    for c, dx, dy, r in [("yellow", 214, -100, 0), ("blue", -210, 0, -0.08), ("red", 20, 155, -0.08),
                         ("purple", -80, 113, 0.08), ("green", 20, 40, 0.1), ("pink", 217, 118, 0.09)]:
        w = 45
        b += mascot(c, 256 + dx - w / 2, 192 + dy - 0.75 * w, 0.45, r)
    b += pic("settings", 466, 6)
    if panel:
        b += '<rect width="512" height="384" fill="#000" opacity="0.6"/>'
    if panel == "confirm":
        b += pic("confirmation_panel", 106, 107) + pic(f"label_{loc}", 136, 140)
        b += pic("btn_yes", 170, 200) + pic("btn_no", 286, 200)
    elif panel == "settings":
        b += pic("settings_panel", 116, 117) + pic("btn_home", 148, 160) + pic("icon_snd_on", 228, 160)
        b += pic("btn_replay", 308, 160) + pic("btn_close", 374, 104)
    return page(b)


def loading(loc):
    return page(centred("load_icon", 256, 192) + centred(f"loading_{loc}", 256, 192), bg="#ffffff")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/pomkins-mockups"
    os.makedirs(out, exist_ok=True)
    shots = {"lightbox": lightbox(), "menu": menu(), "menu_settings": menu("settings"),
             "logo": page(centred("ZQ_LOGO", 256, 192), bg="#ffffff")}
    for loc in ("en", "fr", "es", "ru", "tr", "it", "ar"):
        shots[f"title_{loc}"] = landscape(False, loc)
        shots[f"end_{loc}"] = landscape(True, loc)
        shots[f"menu_confirm_{loc}"] = menu("confirm", loc)
        shots[f"loading_{loc}"] = loading(loc)
    for name, s in shots.items():
        src = os.path.join(out, name + ".svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(s)
        subprocess.run(["rsvg-convert", "-z", "2", "-o", os.path.join(out, name + ".png"), src], check=True)
        os.remove(src)
    print(f"{len(shots)} screens in {out}")


if __name__ == "__main__":
    main()
