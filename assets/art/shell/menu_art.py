"""The main menu: the beanstalk map, one medallion per game (locked, unlocked, played), the glow,
the reset question and its panel."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import OL, svg, write, text, fit_size, shade, star_path, strip_svg, LOCALES
from shared_art import round_button, ICON_YES, ICON_CLOSE, panel, particle_star, two_stroke
import shell_art
import words

# game prefix, story row (0 ground, 1 clouds, 2 castle)
GAMES = [
    ("btn_bean", 0), ("btn_water", 0), ("btn_grow", 0), ("btn_climb", 0), ("btn_bird", 0),
    ("btn_cloud", 1), ("btn_gate", 1), ("btn_key", 1), ("btn_cat", 1), ("btn_coins", 1),
    ("btn_chicken", 2), ("btn_harp", 2), ("btn_descend", 2), ("btn_chop", 2), ("btn_raining", 2),
]
LITE_GAMES = {"btn_bean", "btn_water", "btn_grow", "btn_climb", "btn_bird"}
ROW_RING = ["#5ccb5f", "#4fa8ff", "#a777e8"]
GOLD = "#ffc21a"


def nested(svg_text, x, y, s):
    return f'<g transform="translate({x} {y}) scale({s})">{strip_svg(svg_text)}</g>'


# ---------------------------------------------------------------- icons, in a 60 x 60 box

def icon_bean():
    return (f'<path d="M8,50 C14,38 46,38 52,50 Z" fill="#a0673a" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>'
            + nested(shell_art.big_bean(), 17, 6, 0.5))


def icon_water():
    can = "#4fa8ff"
    return f"""
<path d="M14,26 C8,18 14,10 22,14" fill="none" stroke="{OL}" stroke-width="7" stroke-linecap="round"/>
<path d="M14,26 C8,18 14,10 22,14" fill="none" stroke="{can}" stroke-width="3" stroke-linecap="round"/>
<path d="M16,20 L38,20 L40,46 L14,46 Z" fill="{can}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M38,30 L52,18 L55,21 L40,38 Z" fill="{can}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<rect x="18" y="24" width="6" height="14" rx="3" fill="#ffffff" opacity="0.45"/>
<path d="M53,26 C51,30 51,32 53,33 C55,32 55,30 53,26 Z M48,34 C46,38 46,40 48,41 C50,40 50,38 48,34 Z"
 fill="#8fd3ff" stroke="{OL}" stroke-width="1.5"/>"""


def _leaf(x, y, a, s=1.0, fill="#5ccb5f"):
    return (f'<g transform="translate({x} {y}) rotate({a}) scale({s})"><path d="M0,0 C5,-10 18,-12 24,-5 '
            f'C18,3 7,5 0,0 Z" fill="{fill}" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/></g>')


def icon_grow():
    return (f'<path d="M10,50 C16,40 44,40 50,50 Z" fill="#a0673a" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>'
            + two_stroke("M30,44 C30,34 28,28 30,20", 3).replace('#ffffff', '#3fae4f')
            + _leaf(30, 28, -35) + _leaf(30, 24, 215, 0.9))


def icon_climb():
    return (two_stroke("M26,54 C20,40 34,32 28,18 C26,12 28,8 30,6", 4).replace('#ffffff', '#3fae4f')
            + _leaf(27, 40, 200, 0.8) + _leaf(30, 26, -30, 0.8)
            + f'<path d="M44,34 L44,20 M37,26 L44,18 L51,26" fill="none" stroke="{OL}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
            + f'<path d="M44,34 L44,20 M37,26 L44,18 L51,26" fill="none" stroke="#ff9f2e" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_bird():
    return (nested(shell_art.bird(), 4, 10, 0.9)
            + f'<g transform="translate(22 30) rotate(-20)"><rect x="-7" y="-3" width="14" height="6" rx="2" fill="#ffd1dc" stroke="{OL}" stroke-width="1.5"/>'
            f'<rect x="-3" y="-7" width="6" height="14" rx="2" fill="#ffd1dc" stroke="{OL}" stroke-width="1.5"/></g>')


def icon_cloud():
    c = shell_art.castle()
    return (nested(c, 18, 6, 0.18)
            + f'<path d="M10,44 C4,44 4,34 12,34 C12,26 22,24 26,30 C30,22 42,22 44,32 C52,30 56,42 48,44 Z" '
              f'fill="#ffffff" stroke="#7f97bd" stroke-width="2.5" stroke-linejoin="round"/>')


def icon_gate():
    return f"""
<path d="M12,52 L12,26 C12,10 48,10 48,26 L48,52 Z" fill="#a0673a" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M20,52 L20,22 M30,52 L30,16 M40,52 L40,22 M12,34 L48,34" stroke="{OL}" stroke-width="2.5"/>
<circle cx="36" cy="42" r="3" fill="{GOLD}" stroke="{OL}" stroke-width="1.5"/>"""


def icon_key():
    return f"""
<g transform="rotate(-35 30 30)">
<circle cx="18" cy="30" r="10" fill="{GOLD}" stroke="{OL}" stroke-width="2.5"/><circle cx="18" cy="30" r="4" fill="#ffffff" stroke="{OL}" stroke-width="2"/>
<path d="M27,27 L52,27 L52,33 L48,33 L48,39 L43,39 L43,33 L27,33 Z" fill="{GOLD}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
</g>"""


def icon_cat():
    return nested(shell_art.cat(), 6, 6, 0.75)


def icon_coins():
    return f"""
<path d="M22,18 C18,14 22,10 30,12 C38,10 42,14 38,18 Z" fill="#d9a066" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/>
<path d="M22,18 C8,30 10,52 30,52 C50,52 52,30 38,18 Z" fill="#d9a066" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M22,19 L38,19" stroke="#a0673a" stroke-width="3" stroke-linecap="round"/>
<circle cx="30" cy="37" r="8" fill="{GOLD}" stroke="{OL}" stroke-width="2"/><circle cx="30" cy="37" r="4" fill="none" stroke="#e8a000" stroke-width="1.5"/>
<circle cx="47" cy="48" r="6" fill="{GOLD}" stroke="{OL}" stroke-width="2"/>"""


def icon_chicken():
    return nested(shell_art.chicken(), 4, 4, 0.92)


def icon_harp():
    return f"""
<path d="M16,52 L16,14 C16,8 24,6 28,12 C34,22 44,26 48,38 L48,52 Z" fill="none" stroke="{OL}" stroke-width="8" stroke-linejoin="round"/>
<path d="M16,52 L16,14 C16,8 24,6 28,12 C34,22 44,26 48,38 L48,52 Z" fill="none" stroke="{GOLD}" stroke-width="4" stroke-linejoin="round"/>
<path d="M22,50 L22,14 M28,50 L28,17 M34,50 L34,23 M40,50 L40,29" stroke="#ffffff" stroke-width="1.6"/>
<path d="M22,50 L22,14 M28,50 L28,17 M34,50 L34,23 M40,50 L40,29" stroke="{OL}" stroke-width="0.6" opacity="0.5"/>"""


def icon_descend():
    return (two_stroke("M22,54 C16,40 30,32 24,18 C22,12 24,8 26,6", 4).replace('#ffffff', '#3fae4f')
            + _leaf(23, 40, 200, 0.8) + _leaf(26, 26, -30, 0.8)
            + f'<path d="M42,18 L42,36 M35,30 L42,38 L49,30" fill="none" stroke="{OL}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
            + f'<path d="M42,18 L42,36 M35,30 L42,38 L49,30" fill="none" stroke="#4fa8ff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_chop():
    return f"""
<g transform="rotate(30 30 30)">
<rect x="27" y="14" width="7" height="40" rx="3" fill="#c98a4b" stroke="{OL}" stroke-width="2.5"/>
<path d="M32,12 C44,8 50,16 48,28 C42,24 36,24 32,26 Z" fill="#cfd8e3" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M26,14 L36,14 L36,24 L26,24 Z" fill="#8c9aab" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>
</g>"""


def icon_raining():
    coins = ""
    for (x, y) in ((18, 36), (32, 46), (44, 34), (26, 54)):
        coins += f'<ellipse cx="{x}" cy="{y}" rx="5.5" ry="4.5" fill="{GOLD}" stroke="{OL}" stroke-width="1.8"/>'
    return (f'<path d="M12,24 C4,24 4,14 12,14 C12,6 24,4 28,10 C32,2 46,4 46,14 C54,14 54,24 46,24 Z" '
            f'fill="#ffffff" stroke="#7f97bd" stroke-width="2.5" stroke-linejoin="round"/>' + coins)


ICONS = {
    "btn_bean": icon_bean, "btn_water": icon_water, "btn_grow": icon_grow, "btn_climb": icon_climb,
    "btn_bird": icon_bird, "btn_cloud": icon_cloud, "btn_gate": icon_gate, "btn_key": icon_key,
    "btn_cat": icon_cat, "btn_coins": icon_coins, "btn_chicken": icon_chicken, "btn_harp": icon_harp,
    "btn_descend": icon_descend, "btn_chop": icon_chop, "btn_raining": icon_raining,
}


# ---------------------------------------------------------------- medallions (60 x 60, centred)

def medallion(prefix, row, state):
    icon = ICONS[prefix]()
    if state == "locked":
        ring, disc = "#b9b3c6", "#e4e0ea"
        inner = (f'<g opacity="0.3" transform="translate(30 30) scale(0.8) translate(-30 -30)">{icon}</g>'
                 f'<path d="M22,30 L22,24 C22,14 38,14 38,24 L38,30" fill="none" stroke="{OL}" stroke-width="7" stroke-linecap="round"/>'
                 f'<path d="M22,30 L22,24 C22,14 38,14 38,24 L38,30" fill="none" stroke="#9a93ab" stroke-width="3" stroke-linecap="round"/>'
                 f'<rect x="17" y="28" width="26" height="20" rx="5" fill="#ffc21a" stroke="{OL}" stroke-width="2.5"/>'
                 f'<circle cx="30" cy="36" r="3" fill="{OL}"/><rect x="28.8" y="37" width="2.4" height="6" rx="1" fill="{OL}"/>')
    else:
        ring = GOLD if state == "played" else ROW_RING[row]
        disc = "#fff8e1" if state == "played" else "#ffffff"
        inner = f'<g transform="translate(30 30) scale(0.8) translate(-30 -30)">{icon}</g>'
    body = (f'<circle cx="30" cy="32" r="27" fill="{shade(ring, 0.72)}" stroke="{OL}" stroke-width="3"/>'
            f'<circle cx="30" cy="30" r="27" fill="{ring}" stroke="{OL}" stroke-width="3"/>'
            f'<circle cx="30" cy="30" r="21" fill="{disc}" stroke="{OL}" stroke-width="2"/>'
            + inner)
    if state == "played":
        body += (f'<path d="{star_path(48, 12, 11, 5)}" fill="{GOLD}" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/>'
                 f'<path d="{star_path(48, 12.5, 6, 2.8)}" fill="#fff1a6"/>')
    return svg(60, 60, f'<g transform="translate(30 30) scale(0.94) translate(-30 -30)">{body}</g>', pivot=(30, 30))


def glow():
    return svg(90, 90, """
<defs><radialGradient id="g"><stop offset="0" stop-color="#fffbd0" stop-opacity="1"/>
<stop offset="0.45" stop-color="#fff176" stop-opacity="0.85"/>
<stop offset="1" stop-color="#ffe14d" stop-opacity="0"/></radialGradient></defs>
<circle cx="45" cy="45" r="45" fill="url(#g)"/>
""", pivot=(45, 45))


# ---------------------------------------------------------------- the map

def menu_map():
    """The beanstalk map, 500 x 380, over the sky background: ground island, two cloud layers, the castle."""
    cloud_fill = ('fill="#ffffff" stroke="#7f97bd" stroke-width="4" stroke-linejoin="round"')
    b = ""
    # top cloud layer with the castle
    b += nested(shell_art.castle(), 372, 8, 0.62)
    b += (f'<path d="M280,122 C262,122 262,100 282,100 C284,84 306,80 316,92 C324,78 348,78 356,92 C366,80 392,82 396,96 '
          f'C408,86 430,88 432,100 C446,92 466,98 464,112 C482,112 484,124 470,126 Z" {cloud_fill}/>')
    b += (f'<path d="M30,126 C12,126 12,104 32,104 C34,88 56,84 66,96 C74,82 98,82 106,96 C116,86 138,88 140,102 '
          f'C156,98 170,110 160,126 Z" {cloud_fill}/>')
    # middle cloud layer
    b += (f'<path d="M20,252 C6,250 6,226 22,226 C16,208 40,204 50,216 C58,200 84,200 92,214 C102,202 126,204 130,218 '
          f'C142,208 166,212 166,226 C182,222 196,236 188,252 Z" {cloud_fill}/>')
    b += (f'<path d="M312,252 C296,252 296,228 314,228 C314,210 338,206 348,218 C356,202 382,202 390,216 C400,204 424,206 428,220 '
          f'C440,210 464,214 464,228 C484,224 500,240 490,252 Z" {cloud_fill}/>')
    # ground island
    b += (f'<path d="M6,358 L6,326 C30,300 80,296 120,306 C160,290 210,290 250,300 C290,290 340,290 380,306 '
          f'C420,296 470,300 494,326 L494,358 Q494,376 476,376 L24,376 Q6,376 6,358 Z" fill="#7ed957" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
    b += (f'<path d="M20,330 C60,316 100,316 130,322 M300,320 C340,312 400,314 480,330" fill="none" stroke="#a8ec86" '
          f'stroke-width="5" stroke-linecap="round"/>')
    for (x, y, c) in ((40, 352, "#ff8fc8"), (92, 366, "#ffd83d"), (150, 344, "#ffffff"), (340, 360, "#ff8fc8"),
                      (396, 342, "#ffd83d"), (460, 364, "#ffffff"), (206, 368, "#a777e8")):
        b += (f'<g transform="translate({x} {y})"><circle cx="0" cy="-4" r="3" fill="{c}" stroke="{OL}" stroke-width="1.2"/>'
              f'<circle cx="4" cy="0" r="3" fill="{c}" stroke="{OL}" stroke-width="1.2"/>'
              f'<circle cx="0" cy="4" r="3" fill="{c}" stroke="{OL}" stroke-width="1.2"/>'
              f'<circle cx="-4" cy="0" r="3" fill="{c}" stroke="{OL}" stroke-width="1.2"/>'
              f'<circle cx="0" cy="0" r="2" fill="#ffb020"/></g>')
    # the beanstalk winding up the middle
    stalk = "M250,340 C222,300 282,262 254,220 C230,184 282,150 256,110 C236,80 270,46 252,10 C250,4 252,0 254,-2"
    b += (f'<path d="{stalk}" fill="none" stroke="{OL}" stroke-width="22" stroke-linecap="round"/>'
          f'<path d="{stalk}" fill="none" stroke="#3fae4f" stroke-width="16" stroke-linecap="round"/>'
          f'<path d="{stalk}" fill="none" stroke="#6fd37a" stroke-width="4" stroke-linecap="round" '
          f'transform="translate(-3 0)" opacity="0.8"/>')
    for (x, y, a) in ((252, 300, -20), (248, 262, 200), (262, 214, -25), (244, 170, 205), (262, 128, -30),
                      (246, 88, 200), (258, 44, -30)):
        b += _leaf(x, y, a, 1.1)
    # soil hollow at the bottom of the stalk
    b += (f'<path d="M222,344 C232,332 268,332 278,344 C268,352 232,352 222,344 Z" fill="#a0673a" stroke="{OL}" '
          f'stroke-width="2.5" stroke-linejoin="round"/>')
    return svg(500, 380, b)


STALK_UP_W, STALK_UP_H = 80, 300


def stalk_up():
    """The beanstalk above the map's top edge on a taller stage: a piece that stacks on itself, its foot and
    head at the same place and slope."""
    cx = STALK_UP_W / 2
    d = f"M{cx},{STALK_UP_H} C{cx - 16},250 {cx + 16},200 {cx},150 C{cx - 16},100 {cx + 16},50 {cx},0"
    b = (f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="22"/>'
         f'<path d="{d}" fill="none" stroke="#3fae4f" stroke-width="16"/>'
         f'<path d="{d}" fill="none" stroke="#6fd37a" stroke-width="4" transform="translate(-3 0)" opacity="0.8"/>')
    for (x, y, a) in ((cx + 6, 262, -25), (cx - 6, 188, 205), (cx + 6, 112, -30), (cx - 6, 38, 200)):
        b += _leaf(x, y, a, 1.1)
    return svg(STALK_UP_W, STALK_UP_H, b)


# ---------------------------------------------------------------- confirmation panel

def question(loc):
    s = words.RESET_QUESTION[loc]
    rtl = loc == "ar"
    size = fit_size(s, 22, 232, rtl=rtl, sw=0)
    return svg(240, 44, text(120, 22 + size * 0.36, s, size, OL, None, rtl=rtl))


def confirmation_panel():
    return panel(300, 170, "#fff6dc", "#a777e8")


def build():
    out = []
    M = "menu/menu_gfx/"
    out.append(write("common/gfx/" + M + "star.svg", particle_star()))
    out.append(write("common/gfx/" + M + "glow.svg", glow()))
    out.append(write("common/gfx/" + M + "stalk_up.svg", stalk_up()))
    for prefix, row in GAMES:
        ed = "common" if prefix in LITE_GAMES else "full"
        for state in ("locked", "unlocked", "played"):
            out.append(write(f"{ed}/gfx/{M}{prefix}_{state}.svg", medallion(prefix, row, state)))
    out.append(write("common/gfx/menu/menu_map/menu_map.svg", menu_map()))
    C = "common/gfx/menu/menu_confirm/"
    out.append(write(C + "confirmation_panel.svg", confirmation_panel()))
    out.append(write(C + "btn_yes.svg", round_button(56, "#5ccb5f", ICON_YES)))
    out.append(write(C + "btn_no.svg", round_button(56, "#ff5a4e", ICON_CLOSE)))
    for loc in LOCALES:
        out.append(write(C + f"label_{loc}.svg", question(loc)))
    return out


if __name__ == "__main__":
    build()
