"""Small helpers for writing the hand-drawn SVG pictures of the shell.

Every picture is an SVG whose width/height are its size in stage units (a 512 x 384 stage).
"""
import os
import re
import subprocess
import tempfile

OL = "#3b2b4f"          # the soft dark outline every picture shares
FONT = "DejaVu Sans"    # fonts-dejavu-core: Latin, Cyrillic, Arabic

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))


def svg(w, h, body, defs="", pivot=None):
    """pivot: the (x, y) the code turns the picture about, noted for the atlas description."""
    d = f"<defs>{defs}</defs>\n" if defs else ""
    pv = f' data-pivot-x="{pivot[0]}" data-pivot-y="{pivot[1]}"' if pivot else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{pv}>\n{d}{body}\n</svg>\n')


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill="#ffffff", stroke=OL, sw=None, anchor="middle", rtl=False,
         weight="bold", extra=""):
    """One line of text; the outline is drawn under the fill (paint-order)."""
    sw = size * 0.16 if sw is None else sw
    direction = ' direction="rtl" unicode-bidi="embed"' if rtl else ""
    st = (f' stroke="{stroke}" stroke-width="{sw:.2f}" stroke-linejoin="round" paint-order="stroke"'
          if stroke else "")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size:.2f}" '
            f'text-anchor="{anchor}" fill="{fill}"{st}{direction}{extra}>{esc(s)}</text>')


def ink_width(svg_text):
    """Width and height in stage units of the drawn ink of an SVG (rendered at 1x, trimmed)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "m.svg")
        png = os.path.join(tmp, "m.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-z", "2", "-o", png, src], check=True)
        out = subprocess.run(["convert", png, "-trim", "-format", "%w %h %X %Y", "info:"],
                             check=True, capture_output=True, text=True).stdout
        w, h, x, y = out.split()[:4]
        return int(w) / 2.0, int(h) / 2.0


def fit_size(s, size, max_w, rtl=False, sw=None, weight="bold"):
    """Largest font size <= size at which the line s is at most max_w wide."""
    while size > 6:
        probe = svg(1200, 300, text(600, 200, s, size, "#000", OL, sw, rtl=rtl, weight=weight))
        w, _ = ink_width(probe)
        if w <= max_w:
            return size
        size *= max(0.8, min(0.97, max_w / w))
    return size


LOCALES = ["en", "fr", "es", "ru", "tr", "it", "ar"]


def shade(hex_colour, f):
    """Darken (f < 1) or lighten (f > 1) a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def star_path(cx, cy, r_out, r_in, points=5, rot=-90.0):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def strip_svg(s):
    """The inner body of an SVG written by svg(), for nesting."""
    s = re.sub(r"^<svg[^>]*>\n", "", s)
    return s.replace("\n</svg>\n", "")
