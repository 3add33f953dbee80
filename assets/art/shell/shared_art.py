"""Pictures every game shares: the six Pomkins' parts, the reward lightbox, the settings panel,
round buttons."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import OL, svg, write, shade, star_path, strip_svg

COLOURS = {
    "green": "#5ccb5f",
    "pink": "#ff8fc8",
    "yellow": "#ffd83d",
    "red": "#ff5a4e",
    "purple": "#a777e8",
    "blue": "#4fa8ff",
}

# Part canvases inside the 100 x 100 mascot (offset x, offset y, width, height).
BODY_BOX = (0, 0, 100, 100)
EYES_BOX = (22, 32, 56, 28)
MOUTH_BOX = (35, 62, 30, 20)

PART_SUFFIXES = ["_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up",
                 "_mouth_smile", "_mouth_o"]


# ---------------------------------------------------------------- Pomkin parts

def pomkin_body(c):
    base = COLOURS[c]
    dark = shade(base, 0.78)
    leaf = "#3fae4f" if c != "green" else "#2f8f3e"
    body_path = "M50,19 C75,17 93,34 93,58 C93,83 74,96 50,96 C26,96 7,83 7,58 C7,34 25,17 50,19 Z"
    blush = "#ff5f93" if c not in ("pink", "red") else "#e83a6e"
    return f"""
<ellipse cx="9" cy="66" rx="6" ry="9" fill="{base}" stroke="{OL}" stroke-width="2.5" transform="rotate(20 9 66)"/>
<ellipse cx="91" cy="66" rx="6" ry="9" fill="{base}" stroke="{OL}" stroke-width="2.5" transform="rotate(-20 91 66)"/>
<ellipse cx="34" cy="93" rx="11" ry="5" fill="{dark}" stroke="{OL}" stroke-width="2.5"/>
<ellipse cx="66" cy="93" rx="11" ry="5" fill="{dark}" stroke="{OL}" stroke-width="2.5"/>
<path d="{body_path}" fill="{base}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M36,23 C25,40 25,77 36,92" fill="none" stroke="{dark}" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>
<path d="M64,23 C75,40 75,77 64,92" fill="none" stroke="{dark}" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>
<ellipse cx="27" cy="36" rx="9" ry="5.5" fill="#ffffff" opacity="0.5" transform="rotate(-35 27 36)"/>
<ellipse cx="25" cy="68" rx="7" ry="4.5" fill="{blush}" opacity="0.45"/>
<ellipse cx="75" cy="68" rx="7" ry="4.5" fill="{blush}" opacity="0.45"/>
<path d="M47,21 L45.5,9 Q50,6 54,8.5 L53.5,21 Z" fill="#8a5a34" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M53,12 C58,3 70,1 77,6 C71,14 60,16 53,12 Z" fill="{leaf}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M56,11.5 C62,8 68,7 73,6.5" fill="none" stroke="{shade(leaf, 0.7)}" stroke-width="1.5" stroke-linecap="round"/>
"""


EYE_L = (15, 14)
EYE_R = (41, 14)
EYE_RX, EYE_RY = 10, 12


def _eye_whites():
    out = ""
    for (x, y) in (EYE_L, EYE_R):
        out += f'<ellipse cx="{x}" cy="{y}" rx="{EYE_RX}" ry="{EYE_RY}" fill="#ffffff" stroke="{OL}" stroke-width="2.5"/>'
    return out


def _clip_defs():
    d = ""
    for i, (x, y) in enumerate((EYE_L, EYE_R)):
        d += (f'<clipPath id="eye{i}"><ellipse cx="{x}" cy="{y}" rx="{EYE_RX - 1}" ry="{EYE_RY - 1}"/>'
              f'</clipPath>')
    return d


def _pupils(dy):
    out = ""
    for i, (x, y) in enumerate((EYE_L, EYE_R)):
        px = x + (1 if i == 0 else -1)
        py = y + 2 + dy
        out += (f'<g clip-path="url(#eye{i})"><circle cx="{px}" cy="{py}" r="6.3" fill="{OL}"/>'
                f'<circle cx="{px + 2.2}" cy="{py - 2.4}" r="2.2" fill="#ffffff"/></g>')
    return out


def _lids(c, cover_to):
    base = COLOURS[c]
    out = ""
    for i, (x, y) in enumerate((EYE_L, EYE_R)):
        top = y - EYE_RY - 2
        out += (f'<g clip-path="url(#eye{i})"><rect x="{x - EYE_RX - 2}" y="{top}" width="{2 * EYE_RX + 4}" '
                f'height="{cover_to - top}" fill="{base}"/></g>')
        out += (f'<path d="M{x - EYE_RX + 0.5},{cover_to - 1} Q{x},{cover_to + 2} {x + EYE_RX - 0.5},{cover_to - 1}" '
                f'fill="none" stroke="{OL}" stroke-width="2.5" stroke-linecap="round"/>')
    return out


def pomkin_eyes(c, kind):
    _, _, w, h = EYES_BOX
    if kind == "_blink":
        body = ""
        for side, (x, y) in ((-1, EYE_L), (1, EYE_R)):
            body += (f'<path d="M{x - 8},{y + 1} Q{x},{y + 9} {x + 8},{y + 1}" fill="none" stroke="{OL}" '
                     f'stroke-width="3" stroke-linecap="round"/>')
            body += (f'<path d="M{x + side * 8},{y + 1} L{x + side * 11},{y - 1.5}" fill="none" stroke="{OL}" '
                     f'stroke-width="2" stroke-linecap="round"/>')
        return svg(w, h, body)
    up = kind in ("_eyes_up", "_eyes_mid_up")
    mid = kind in ("_eyes_mid", "_eyes_mid_up")
    body = _eye_whites() + _pupils(-6 if up else 0)
    if mid:
        body += _lids(c, EYE_L[1])
    # outline again on top so the lid edge meets the rim cleanly
    for (x, y) in (EYE_L, EYE_R):
        body += f'<ellipse cx="{x}" cy="{y}" rx="{EYE_RX}" ry="{EYE_RY}" fill="none" stroke="{OL}" stroke-width="2.5"/>'
    return svg(w, h, body, _clip_defs())


def pomkin_mouth(kind):
    _, _, w, h = MOUTH_BOX
    if kind == "_mouth_smile":
        mouth = "M4,4 Q15,7 26,4 Q25.5,17.5 15,17.5 Q4.5,17.5 4,4 Z"
        tongue = '<ellipse cx="15" cy="16" rx="6.5" ry="4" fill="#ff6b8a"/>'
    else:
        mouth = "M15,3.5 C21,3.5 22.5,9 22.5,11 C22.5,15 19,18 15,18 C11,18 7.5,15 7.5,11 C7.5,9 9,3.5 15,3.5 Z"
        tongue = '<ellipse cx="15" cy="16.5" rx="5" ry="3.2" fill="#ff6b8a"/>'
    defs = f'<clipPath id="m"><path d="{mouth}"/></clipPath>'
    body = (f'<path d="{mouth}" fill="#7a1f3d"/><g clip-path="url(#m)">{tongue}</g>'
            f'<path d="{mouth}" fill="none" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


def pomkin_part(c, suffix):
    if suffix == "_body":
        return svg(100, 100, pomkin_body(c))
    if suffix.startswith("_mouth"):
        return pomkin_mouth(suffix)
    return pomkin_eyes(c, suffix)


def pomkin_whole(c, size, eyes="_eyes_open", mouth="_mouth_smile", idp=""):
    """A complete Pomkin as one picture (body, eyes, mouth), drawn at size x size."""
    s = size / 100.0
    e = strip_svg(pomkin_eyes(c, eyes)).replace('id="eye', f'id="{idp}eye').replace("url(#eye", f"url(#{idp}eye")
    m = strip_svg(pomkin_mouth(mouth)).replace('id="m"', f'id="{idp}m"').replace("url(#m)", f"url(#{idp}m)")
    return (f'<g transform="scale({s:.4f})">{pomkin_body(c)}'
            f'<g transform="translate({EYES_BOX[0]} {EYES_BOX[1]})">{e}</g>'
            f'<g transform="translate({MOUTH_BOX[0]} {MOUTH_BOX[1]})">{m}</g></g>')


# ---------------------------------------------------------------- buttons and icons

def two_stroke(d, w=6, fill="none", extra=""):
    """A white stroke with a dark rim (the icon line style)."""
    return (f'<path d="{d}" fill="{fill}" stroke="{OL}" stroke-width="{w + 4}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>'
            f'<path d="{d}" fill="{fill}" stroke="#ffffff" stroke-width="{w}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>')


def round_button(size, colour, icon_body):
    """A round, pressable-looking button; icon_body is drawn in a 60 x 60 box and scaled."""
    r = size / 2.0
    s = size / 60.0
    return svg(size, size, f"""
<g transform="scale({s:.4f})">
<circle cx="30" cy="31.5" r="26.5" fill="{shade(colour, 0.7)}" stroke="{OL}" stroke-width="3"/>
<circle cx="30" cy="29" r="26.5" fill="{colour}" stroke="{OL}" stroke-width="3"/>
<ellipse cx="30" cy="17" rx="17" ry="8" fill="#ffffff" opacity="0.3"/>
{icon_body}
</g>""")


ICON_HOME = (f'<path d="M14,30 L30,15 L46,30 M19,26 L19,44 L41,44 L41,26" fill="none" stroke="{OL}" stroke-width="10" '
             f'stroke-linejoin="round" stroke-linecap="round"/>'
             f'<path d="M19,26 L19,44 L41,44 L41,26 L30,17 Z" fill="#ffffff"/>'
             f'<path d="M14,30 L30,15 L46,30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>'
             f'<rect x="26" y="33" width="8" height="11" rx="2" fill="#e8743b" stroke="{OL}" stroke-width="2"/>')

ICON_REPLAY = (two_stroke("M42,34 A13,13 0 1 1 38,20", 6) +
               f'<path d="M44,12 L44,26 L30,24 Z" fill="#ffffff" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')

ICON_NEXT = f'<path d="M23,15 L43,29 L23,43 Z" fill="#ffffff" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'

ICON_CLOSE = two_stroke("M20,19 L40,39 M40,19 L20,39", 6)

ICON_YES = two_stroke("M17,30 L26,39 L43,20", 7)

ICON_PLAY = f'<path d="M22,14 L45,29 L22,44 Z" fill="#ffffff" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'


def icon_gear():
    import math
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 17 if (i % 2 == 0) else 13
        pts.append(f"{30 + r * math.cos(a):.2f},{29 + r * math.sin(a):.2f}")
    d = "M" + " L".join(pts) + " Z"
    return (f'<path d="{d}" fill="#ffffff" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="30" cy="29" r="5.5" fill="#8e7cc3" stroke="{OL}" stroke-width="2.5"/>')


def icon_speaker(on):
    sp = (f'<path d="M15,24 L22,24 L31,16 L31,42 L22,34 L15,34 Z" fill="#ffffff" stroke="{OL}" '
          f'stroke-width="3" stroke-linejoin="round"/>')
    if on:
        sp += two_stroke("M36,23 Q40,29 36,35", 3.5) + two_stroke("M41,18 Q48,29 41,40", 3.5)
    else:
        sp += (f'<path d="M36,22 L47,36 M47,22 L36,36" stroke="{OL}" stroke-width="8" stroke-linecap="round"/>'
               f'<path d="M36,22 L47,36 M47,22 L36,36" stroke="#ff5a4e" stroke-width="4" stroke-linecap="round"/>')
    return sp


def panel(w, h, fill="#fff6dc", rim="#ffcf6e"):
    return svg(w, h, f"""
<rect x="3" y="6" width="{w - 6}" height="{h - 8}" rx="22" fill="{shade(rim, 0.75)}" stroke="{OL}" stroke-width="3"/>
<rect x="3" y="2" width="{w - 6}" height="{h - 9}" rx="22" fill="{rim}" stroke="{OL}" stroke-width="3"/>
<rect x="12" y="11" width="{w - 24}" height="{h - 27}" rx="15" fill="{fill}" stroke="{shade(rim, 0.8)}" stroke-width="2"/>
""")


# ---------------------------------------------------------------- lightbox

def particle_star():
    # white so the emitter's colours tint it; soft glow, rounded points
    return svg(32, 32, f"""
<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<circle cx="16" cy="16" r="15" fill="url(#g)"/>
<path d="{star_path(16, 16.8, 12, 5.2)}" fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>
""")


def ray():
    # a spoke fading out towards its tip; its bottom centre (24, 250) is the pivot at the stage centre
    return svg(48, 250, """
<defs><linearGradient id="r" x1="0" y1="1" x2="0" y2="0">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>
<stop offset="0.5" stop-color="#fffbe0" stop-opacity="0.5"/>
<stop offset="1" stop-color="#fffbe0" stop-opacity="0"/></linearGradient></defs>
<path d="M24,250 L0,0 L48,0 Z" fill="url(#r)"/>
""", pivot=(24, 250))


def night_sky():
    # a soft evening band over the top of the sky; a smooth gradient, drawn small and shown at scale 8
    return svg(64, 48, """
<defs><linearGradient id="n" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#3d5ab8" stop-opacity="0.85"/>
<stop offset="0.35" stop-color="#6f8fe0" stop-opacity="0.45"/>
<stop offset="0.7" stop-color="#9bd9f0" stop-opacity="0"/></linearGradient></defs>
<rect width="64" height="48" fill="url(#n)"/>
""")


def cloud(w, h, bumps, idx=0):
    """A fluffy white cloud in a w x h box; bumps = list of (cx, cy, r) in 0..1 units of the box."""
    shapes = ""
    for (cx, cy, r) in bumps:
        shapes += f'<circle cx="{cx * w:.1f}" cy="{cy * h:.1f}" r="{r * h:.1f}"/>'
    base = f'<rect x="{0.12 * w:.1f}" y="{0.5 * h:.1f}" width="{0.76 * w:.1f}" height="{0.42 * h:.1f}" rx="{0.21 * h:.1f}"/>'
    sx, sy = (w - 8) / w, (h - 8) / h
    return svg(w, h, f"""<g transform="translate(4 4) scale({sx:.4f} {sy:.4f})">
<g fill="#9fb7d6" stroke="#7f97bd" stroke-width="6" stroke-linejoin="round">{shapes}{base}</g>
<g fill="#ffffff">{shapes}{base}</g>
<g fill="#e3eefb" transform="translate(0 {0.08 * h:.1f})" clip-path="url(#c{idx})">{base}</g></g>
""", defs=f'<clipPath id="c{idx}">{shapes}{base}</clipPath>')


CLOUD_SHAPES = [
    (120, 60, [(0.3, 0.55, 0.3), (0.5, 0.42, 0.38), (0.7, 0.55, 0.3)]),
    (100, 50, [(0.28, 0.6, 0.3), (0.52, 0.45, 0.38), (0.74, 0.6, 0.27)]),
    (90, 44, [(0.3, 0.58, 0.3), (0.58, 0.48, 0.38)]),
    (140, 62, [(0.22, 0.62, 0.28), (0.42, 0.44, 0.36), (0.62, 0.42, 0.34), (0.8, 0.62, 0.26)]),
    (80, 40, [(0.36, 0.55, 0.34), (0.64, 0.6, 0.3)]),
    (110, 52, [(0.26, 0.6, 0.3), (0.48, 0.42, 0.4), (0.74, 0.58, 0.3)]),
    (70, 36, [(0.35, 0.58, 0.34), (0.65, 0.55, 0.32)]),
    (130, 56, [(0.25, 0.6, 0.3), (0.45, 0.45, 0.38), (0.68, 0.48, 0.34), (0.82, 0.65, 0.24)]),
    (96, 46, [(0.3, 0.55, 0.32), (0.56, 0.46, 0.38), (0.76, 0.62, 0.26)]),
]


def bg_circle():
    return svg(180, 180, """<g transform="scale(0.9)">
<defs><radialGradient id="b"><stop offset="0" stop-color="#fffbe6"/>
<stop offset="0.75" stop-color="#fff0a8"/><stop offset="1" stop-color="#ffd75e"/></radialGradient></defs>
<circle cx="100" cy="100" r="96" fill="#ffffff" opacity="0.45"/>
<circle cx="100" cy="100" r="86" fill="url(#b)" stroke="#f2b636" stroke-width="4"/>
<circle cx="100" cy="100" r="74" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="2 9" stroke-linecap="round" opacity="0.9"/></g>
""")


def icon_filled():
    sp = star_path(75, 80, 66, 30)
    return svg(136, 136, f"""<g transform="scale({136 / 150:.5f})">
<path d="{sp}" fill="#e8a920" stroke="{OL}" stroke-width="4" stroke-linejoin="round" transform="translate(0 4)"/>
<path d="{sp}" fill="#ffd83d" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>
<path d="{star_path(75, 80, 48, 22)}" fill="#ffe98a"/>
<ellipse cx="58" cy="56" rx="10" ry="6" fill="#ffffff" opacity="0.7" transform="rotate(-30 58 56)"/>
<ellipse cx="64" cy="84" rx="4.5" ry="6" fill="{OL}"/><ellipse cx="86" cy="84" rx="4.5" ry="6" fill="{OL}"/>
<circle cx="65.5" cy="82" r="1.6" fill="#ffffff"/><circle cx="87.5" cy="82" r="1.6" fill="#ffffff"/>
<path d="M65,96 Q75,105 85,96" fill="none" stroke="{OL}" stroke-width="3.5" stroke-linecap="round"/>
<ellipse cx="55" cy="94" rx="5" ry="3" fill="#ff8f6b" opacity="0.6"/><ellipse cx="95" cy="94" rx="5" ry="3" fill="#ff8f6b" opacity="0.6"/></g>
""")


def icon_shape():
    sp = star_path(75, 80, 66, 30)
    return svg(136, 136, f"""<g transform="scale({136 / 150:.5f})">
<path d="{sp}" fill="#ffffff" fill-opacity="0.55" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>
<path d="{star_path(75, 80, 54, 24)}" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 6" stroke-linejoin="round"/></g>
""")


def build():
    out = []
    # mascot parts
    for c in COLOURS:
        for suf in PART_SUFFIXES:
            out.append(write(f"common/gfx/pomkins/lb_{c}{suf}.svg", pomkin_part(c, suf)))
    # lightbox
    L = "common/gfx/lightbox/"
    out.append(write(L + "star.svg", particle_star()))
    out.append(write(L + "ray.svg", ray()))
    out.append(write(L + "night_sky.svg", night_sky()))
    for i, (w, h, b) in enumerate(CLOUD_SHAPES, 1):
        out.append(write(L + f"lb_cloud{i}.svg", cloud(w, h, b, i)))
    out.append(write(L + "lightbox_bg_circle.svg", bg_circle()))
    out.append(write(L + "icon_filled.svg", icon_filled()))
    out.append(write(L + "icon_shape.svg", icon_shape()))
    # settings and the lightbox's buttons (one atlas of shared buttons)
    S = "common/gfx/settings/"
    out.append(write(S + "lightbox_home.svg", round_button(60, "#4fa8ff", ICON_HOME)))
    out.append(write(S + "lightbox_replay.svg", round_button(60, "#ff9f2e", ICON_REPLAY)))
    out.append(write(S + "lightbox_next.svg", round_button(60, "#5ccb5f", ICON_NEXT)))
    out.append(write(S + "settings.svg", round_button(40, "#a777e8", icon_gear())))
    out.append(write(S + "settings_panel.svg", panel(280, 150)))
    out.append(write(S + "btn_home.svg", round_button(56, "#4fa8ff", ICON_HOME)))
    out.append(write(S + "btn_replay.svg", round_button(56, "#ff9f2e", ICON_REPLAY)))
    out.append(write(S + "icon_snd_on.svg", round_button(56, "#5ccb5f", icon_speaker(True))))
    out.append(write(S + "icon_snd_off.svg", round_button(56, "#b9b3c6", icon_speaker(False))))
    out.append(write(S + "btn_close.svg", round_button(36, "#ff5a4e", ICON_CLOSE)))
    return out


if __name__ == "__main__":
    build()
