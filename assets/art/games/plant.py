"""Pictures of the planting game."""
import math
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import *
from beans import BEAN_COLS, bean_body, bean_d, face

BW, BH = 64, 44                  # every bean, its shadow and the target share this size
FW, FH = 42, 30                  # faces, placed at (11, 2) from the bean's top-left


def background():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#86d0ff"/>'
            '<stop offset="1" stop-color="#d8f3ff"/></linearGradient>'
            '<linearGradient id="bed" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a4693a"/>'
            '<stop offset="1" stop-color="#8a552c"/></linearGradient>')
    s = '<rect width="512" height="384" fill="url(#sky)"/>'
    s += circle(60, 30, 18, "#ffe45c", 2.5)
    s += path(smooth([(360, 34), (370, 18), (394, 12), (414, 20), (430, 16), (446, 30), (440, 42), (366, 44)], True, 0.6), "#ffffff", 2)
    # far hedge and the lawn where the beans lie
    s += path(smooth([(-20, 70), (20, 44), (70, 52), (120, 40), (180, 50), (240, 38), (300, 50), (360, 40), (420, 52),
                      (480, 40), (540, 60), (540, 90), (-20, 90)], True, 0.5), "#57b23c", 2)
    s += '<rect x="0" y="64" width="512" height="130" fill="#8fdc62"/>'
    s += line([(0, 64), (512, 64)], 2)
    for k in range(22):
        x = 12 + k * 23.5; y = 80 + (k * 37) % 90
        s += line([(x - 3, y + 4), (x, y - 3), (x + 3, y + 4)], 1.6, "#5fb13e")
    # the garden bed with its wooden edge and furrows
    s += path("M-4,196 L516,196 L516,388 L-4,388 Z", "url(#bed)", 2)
    s += path("M-4,186 L516,186 L516,200 L-4,200 Z", "#c98a4f", 2)
    for x in range(0, 512, 64):
        s += line([(x, 188), (x, 198)], 1.5, "#9a6232")
    for y in (228, 262, 296, 330, 364):
        s += (f'<path d="M0,{y} Q128,{y - 8} 256,{y} T512,{y}" fill="none" stroke="#74441f" stroke-width="3" '
              f'stroke-linecap="round" opacity="0.6"/>')
    for k in range(40):
        x = (k * 53) % 512; y = 210 + (k * 71) % 170
        s += f'<ellipse cx="{x}" cy="{y}" rx="3" ry="2" fill="#b97d48" opacity="0.8"/>'
    write("gfx/plant/bg/plant_the_beans_bg.svg", 512, 384, s, defs)


def gfx():
    for k, col in enumerate(BEAN_COLS):
        write(f"gfx/plant/gfx/bean_{k + 1}.svg", BW, BH, bean_body(BW, BH, col, 2.4))
    d = bean_d(BW, BH)
    write("gfx/plant/gfx/bean_shadow.svg", BW, BH, f'<path d="{d}" fill="#2a1a10" opacity="0.3"/>')
    # the hollow: a dug-out bean shape, darker inside with a lit lower lip
    defs = f'<clipPath id="c"><path d="{d}"/></clipPath>'
    s = (f'<path d="{d}" fill="#4b2a14" stroke="#3a200f" stroke-width="2.4" stroke-linejoin="round"/>'
         f'<g clip-path="url(#c)"><path d="{bean_d(BW, BH, 2.0)}" transform="translate(2,6)" fill="#6e3f1f"/></g>'
         f'<path d="{d}" fill="none" stroke="#c89060" stroke-width="1.6" stroke-dasharray="4 3" opacity="0.9" '
         f'transform="translate(32,22) scale(0.86) translate(-32,-22)"/>')
    write("gfx/plant/gfx/target.svg", BW, BH, s, defs)
    write("gfx/plant/gfx/face_smile.svg", FW, FH, face(FW, FH, "smile"))
    write("gfx/plant/gfx/face_giggle.svg", FW, FH, face(FW, FH, "giggle"))
    # the burst adds its light to the dark soil: a pale star in a white glow, no dark outline
    glow = ('<radialGradient id="glow"><stop offset="0.3" stop-color="#ffffff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    write("gfx/plant/gfx/star.svg", 20, 20, '<circle cx="10" cy="10.5" r="9.5" fill="url(#glow)"/>' +
          star(10, 10.5, 8.5, 3.8, "#fffbd6", 1.2).replace(f'stroke="{OL}"', 'stroke="#ffffff"'), glow)


if __name__ == "__main__":
    background(); gfx()
