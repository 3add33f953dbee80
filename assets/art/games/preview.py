"""Composite previews of the game scenes (not shipped): python3 preview.py water|plant|... -> /tmp/prev_<g>.png"""
import sys, os, subprocess, re
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import ROOT

def img(rel, x, y, extra=""):
    full = os.path.abspath(os.path.join(ROOT, rel))
    t = open(full).read()
    full = rel
    w = re.search(r'width="([\d.]+)"', t).group(1); h = re.search(r'height="([\d.]+)"', t).group(1)
    return f'<image href="{full}" x="{x}" y="{y}" width="{w}" height="{h}" {extra}/>'

def render(name, items, w=512, h=384, scale=2):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">' + "".join(items) + "</svg>")
    p = os.path.join(ROOT, f"_prev_{name}.svg")
    open(p, "w").write(svg)
    subprocess.run(["rsvg-convert", "-z", str(scale), p, "-o", f"/tmp/prev_{name}.png"], check=True)
    os.remove(p)
    print(f"/tmp/prev_{name}.png")
