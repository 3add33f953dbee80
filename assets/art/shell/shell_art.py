"""The story shell's own pictures: loading transition, studio logo, title and end screens."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import OL, BIRD, svg, write, text, fit_size, shade, star_path, LOCALES
from shared_art import pomkin_whole, round_button, ICON_PLAY, cloud
import words

RTL = {"ar"}


# ---------------------------------------------------------------- loading transition

def load_icon():
    # a Pomkin face; it stands at the stage centre, the loading words sit below it
    return svg(64, 64, pomkin_whole("green", 64, idp="li"), pivot=(32, 32))


LOADING_W, LOADING_H = 184, 112


def loading(loc):
    s = words.LOADING[loc]
    size = fit_size(s, 19, LOADING_W - 8, rtl=loc in RTL)
    # the picture is centred on the stage like the icon; its upper middle stays empty for the icon
    return svg(LOADING_W, LOADING_H, text(LOADING_W / 2, 102 if loc in RTL else 106, s, size, "#4fa8ff", OL, rtl=loc in RTL))


# ---------------------------------------------------------------- studio logo

def studio_logo():
    body = f'<g transform="translate(110 0)">{pomkin_whole("yellow", 80, "_eyes_open", "_mouth_smile", "lg")}</g>'
    size = fit_size("Pomkin Studio", 40, 262)
    body += text(150, 124, "Pomkin", size, "#5ccb5f", OL, anchor="end", extra=' dx="-4"')
    body += text(150, 124, "Studio", size, "#a777e8", OL, anchor="start", extra=' dx="4"')
    body += (f'<path d="M40,138 Q150,154 260,138" fill="none" stroke="#ff8fc8" stroke-width="5" '
             f'stroke-linecap="round"/>')
    return svg(300, 150, body)


# ---------------------------------------------------------------- title landscape

def bg_sky():
    # small on purpose: the background is fitted (scaled up) to the stage
    return svg(256, 192, """
<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#5fb8f5"/><stop offset="0.6" stop-color="#9bd9f0"/>
<stop offset="1" stop-color="#d9f3ff"/></linearGradient>
<radialGradient id="sun" cx="0.82" cy="0.16" r="0.35"><stop offset="0" stop-color="#fff8c4" stop-opacity="0.9"/>
<stop offset="1" stop-color="#fff8c4" stop-opacity="0"/></radialGradient></defs>
<rect width="256" height="192" fill="url(#s)"/><rect width="256" height="192" fill="url(#sun)"/>
""")


FLOATING = [
    (84, 40, [(0.3, 0.58, 0.3), (0.56, 0.46, 0.38), (0.76, 0.6, 0.28)]),
    (64, 32, [(0.36, 0.56, 0.34), (0.64, 0.6, 0.3)]),
    (96, 44, [(0.24, 0.6, 0.3), (0.46, 0.44, 0.38), (0.72, 0.56, 0.3)]),
    (56, 28, [(0.36, 0.56, 0.34), (0.64, 0.58, 0.32)]),
    (76, 36, [(0.3, 0.6, 0.32), (0.58, 0.48, 0.36)]),
]


def cloud_bank(w, h, n, seed, idp, puffy_bottom=False):
    """A long cloud bank: a row of puffs over a base; the ends are rounded puffs too."""
    import random
    rnd = random.Random(seed)
    puffs = ""
    step = (w - 0.7 * h) / n
    for i in range(n):
        cx = 0.35 * h + step * (i + 0.5) + rnd.uniform(-4, 4)
        r = rnd.uniform(0.32, 0.44) * h
        cy = max(0.48 * h + rnd.uniform(-0.08, 0.06) * h, r + 5)
        puffs += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}"/>'
    end_r = 0.3 * h
    puffs += f'<circle cx="{end_r + 4:.1f}" cy="{0.66 * h:.1f}" r="{end_r:.1f}"/>'
    puffs += f'<circle cx="{w - end_r - 4:.1f}" cy="{0.66 * h:.1f}" r="{end_r:.1f}"/>'
    if puffy_bottom:
        base_h = 0.28 * h
        for i in range(n - 1):
            cx = 0.35 * h + step * (i + 1)
            puffs += f'<circle cx="{cx:.1f}" cy="{0.72 * h:.1f}" r="{0.22 * h:.1f}"/>'
    else:
        base_h = 0.5 * h + 6
    base = (f'<rect x="{end_r + 4:.1f}" y="{0.5 * h:.1f}" width="{w - 2 * end_r - 8:.1f}" height="{base_h:.1f}" '
            f'rx="{min(0.2 * h, base_h / 2):.1f}"/>')
    return svg(w, h, f"""
<defs><clipPath id="{idp}">{puffs}{base}</clipPath></defs>
<g fill="#a9c0de" stroke="#7f97bd" stroke-width="6" stroke-linejoin="round">{puffs}{base}</g>
<g fill="#ffffff">{puffs}{base}</g>
<g clip-path="url(#{idp})"><rect x="0" y="{0.74 * h:.1f}" width="{w}" height="{h}" fill="#e1ecfa"/></g>
""")


STEM = "#3fae4f"
STEM_DARK = "#2e8b3a"
LEAF = "#5ccb5f"


def main_stem():
    # the beanstalk, rising from below the front cloud to the top of the stage
    body = f"""
<path d="M58,14 C50,4 60,-2 68,4 C74,8 72,18 64,18" fill="none" stroke="{OL}" stroke-width="8" stroke-linecap="round"/>
<path d="M58,14 C50,4 60,-2 68,4 C74,8 72,18 64,18" fill="none" stroke="{STEM}" stroke-width="4" stroke-linecap="round"/>
<path d="M40,340 C28,280 62,240 48,180 C36,125 66,85 52,30 C50,22 51,14 56,14 C62,16 66,26 68,34
 C82,90 54,128 66,180 C80,240 48,282 62,340 Z" fill="{STEM}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M50,332 C42,282 70,244 57,182 C46,128 74,90 60,36" fill="none" stroke="{STEM_DARK}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>
<path d="M45,250 C40,240 44,232 52,229" fill="none" stroke="#8fe39a" stroke-width="3" stroke-linecap="round"/>
<path d="M51,120 C47,110 51,102 58,100" fill="none" stroke="#8fe39a" stroke-width="3" stroke-linecap="round"/>
"""
    for (x, y, a) in [(56, 60, -30), (44, 150, 200), (62, 215, -25), (46, 300, 205)]:
        body += (f'<g transform="translate({x} {y}) rotate({a})"><path d="M0,0 C6,-12 22,-14 30,-6 C22,4 8,6 0,0 Z" '
                 f'fill="{LEAF}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>'
                 f'<path d="M3,-1 C12,-6 20,-7 26,-6" fill="none" stroke="{STEM_DARK}" stroke-width="1.5" stroke-linecap="round"/></g>')
    return svg(110, 340, f'<g transform="translate(0 5)">{body}</g>')


def branch(mirror):
    body = f"""
<path d="M104,40 C84,36 60,30 38,40 C24,46 14,40 12,30 C11,22 18,17 24,20" fill="none" stroke="{OL}" stroke-width="10" stroke-linecap="round"/>
<path d="M104,40 C84,36 60,30 38,40 C24,46 14,40 12,30 C11,22 18,17 24,20" fill="none" stroke="{STEM}" stroke-width="5" stroke-linecap="round"/>
<path d="M70,34 C66,18 74,4 90,2 C94,16 86,30 70,34 Z" fill="{LEAF}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M72,31 C76,22 82,12 88,6" fill="none" stroke="{STEM_DARK}" stroke-width="1.5" stroke-linecap="round"/>
<path d="M48,38 C40,52 46,66 62,68 C66,54 60,42 48,38 Z" fill="{LEAF}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M50,42 C52,50 56,58 60,64" fill="none" stroke="{STEM_DARK}" stroke-width="1.5" stroke-linecap="round"/>
"""
    if mirror:
        body = f'<g transform="translate(110 0) scale(-1 1)">{body}</g>'
    return svg(110, 70, body)


def cat():
    o = "#ff9f43"
    d = shade(o, 0.8)
    return svg(64, 64, f"""<g transform="translate(32 32) scale(0.92) translate(-32 -33)">
<path d="M50,52 C62,50 62,34 54,32" fill="none" stroke="{OL}" stroke-width="8" stroke-linecap="round"/>
<path d="M50,52 C62,50 62,34 54,32" fill="none" stroke="{o}" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="34" cy="48" rx="18" ry="14" fill="{o}" stroke="{OL}" stroke-width="2.5"/>
<ellipse cx="34" cy="52" rx="9" ry="7" fill="#ffe3c4"/>
<path d="M14,22 L16,4 L28,14 Z M50,22 L48,4 L36,14 Z" fill="{o}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M18,16 L18,9 L24,14 Z M46,16 L46,9 L40,14 Z" fill="#ffb3c7"/>
<circle cx="32" cy="25" r="17" fill="{o}" stroke="{OL}" stroke-width="2.5"/>
<path d="M24,12 L26,18 M32,10 L32,17 M40,12 L38,18" stroke="{d}" stroke-width="2.5" stroke-linecap="round"/>
<ellipse cx="25" cy="25" rx="3.2" ry="4.2" fill="{OL}"/><ellipse cx="39" cy="25" rx="3.2" ry="4.2" fill="{OL}"/>
<circle cx="26" cy="23.5" r="1.2" fill="#fff"/><circle cx="40" cy="23.5" r="1.2" fill="#fff"/>
<path d="M30,31 L34,31 L32,33.5 Z" fill="#ff6b8a" stroke="{OL}" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M32,33.5 Q29,37 27,35 M32,33.5 Q35,37 37,35" fill="none" stroke="{OL}" stroke-width="1.5" stroke-linecap="round"/>
<path d="M12,30 L22,31 M12,35 L22,33 M52,30 L42,31 M52,35 L42,33" stroke="{OL}" stroke-width="1.2" stroke-linecap="round"/>
<ellipse cx="26" cy="60" rx="6" ry="3.5" fill="{o}" stroke="{OL}" stroke-width="2"/>
<ellipse cx="42" cy="60" rx="6" ry="3.5" fill="{o}" stroke="{OL}" stroke-width="2"/></g>
""")


def chicken():
    return svg(56, 56, f"""<g transform="translate(28 28) scale(0.92) translate(-28 -28)">
<path d="M24,46 L22,54 M34,46 L36,54 M18,54 L26,54 M32,54 L40,54" stroke="#f39c12" stroke-width="3" stroke-linecap="round"/>
<path d="M10,30 C4,22 8,14 14,18 C12,10 20,8 22,16" fill="#ffffff" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<ellipse cx="28" cy="34" rx="18" ry="14" fill="#ffffff" stroke="{OL}" stroke-width="2.5"/>
<path d="M38,8 C36,2 42,0 43,5 C45,0 51,2 48,8 C52,8 52,13 47,13 Z" fill="#ff4d4d" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="40" cy="20" r="11" fill="#ffffff" stroke="{OL}" stroke-width="2.5"/>
<path d="M49,19 L56,22 L49,25 Z" fill="#ffc53d" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M47,26 C49,30 45,32 44,28" fill="#ff4d4d" stroke="{OL}" stroke-width="1.5"/>
<circle cx="42" cy="18" r="2.4" fill="{OL}"/><circle cx="42.8" cy="17.2" r="0.8" fill="#fff"/>
<path d="M18,32 C22,42 32,42 36,34" fill="#f1ece4" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/></g>
""")


def bird():
    b = BIRD["body"]
    return svg(60, 48, f"""<g transform="translate(2 1.5)">
<path d="M6,18 L2,10 L12,14 Z M6,22 L0,22 L10,26 Z" fill="{shade(b, 0.75)}" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>
<ellipse cx="26" cy="26" rx="17" ry="13" fill="{b}" stroke="{OL}" stroke-width="2.5"/>
<ellipse cx="28" cy="31" rx="10" ry="6" fill="{BIRD['belly']}"/>
<circle cx="40" cy="16" r="10" fill="{b}" stroke="{OL}" stroke-width="2.5"/>
<path d="M48,14 L56,17 L48,20 Z" fill="{BIRD['beak']}" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="42" cy="14" r="2.5" fill="{OL}"/><circle cx="42.8" cy="13.2" r="0.8" fill="#fff"/>
<path d="M16,22 C20,8 34,10 32,20 C28,28 20,28 16,22 Z" fill="{shade(b, 0.8)}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M24,39 L22,43 M30,39 L31,43" stroke="{BIRD['legs']}" stroke-width="2.5" stroke-linecap="round"/></g>
""")


def big_bean(w=56, h=64):
    return svg(w, h, f"""
<g transform="scale({w / 56:.4f} {h / 64:.4f})">
<path d="M30,6 C46,6 52,22 46,34 C42,42 46,50 40,57 C32,65 12,62 8,46 C4,32 12,28 14,20 C17,10 22,6 30,6 Z"
 fill="#7ed957" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M30,12 C40,12 44,22 40,30" fill="none" stroke="#c7f5a8" stroke-width="4" stroke-linecap="round"/>
<path d="M16,44 C18,52 26,56 34,54" fill="none" stroke="#4caf50" stroke-width="3" stroke-linecap="round"/>
<path d="{star_path(48, 10, 6, 2.4, 4, -90)}" fill="#fff59d" stroke="{OL}" stroke-width="1.5" stroke-linejoin="round"/>
<path d="{star_path(8, 22, 4, 1.6, 4, -90)}" fill="#fff59d" stroke="{OL}" stroke-width="1.2" stroke-linejoin="round"/>
</g>""")


def castle():
    wall = "#d8d0ea"
    dark = "#b7acd3"
    roof = "#ff6f91"
    body = f"""
<rect x="30" y="70" width="80" height="76" fill="{wall}" stroke="{OL}" stroke-width="3"/>
<path d="M30,70 L30,60 L40,60 L40,70 M50,70 L50,60 L60,60 L60,70 M80,70 L80,60 L90,60 L90,70 M100,70 L100,60 L110,60 L110,70"
 fill="{wall}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<rect x="6" y="56" width="32" height="90" rx="3" fill="{wall}" stroke="{OL}" stroke-width="3"/>
<rect x="102" y="56" width="32" height="90" rx="3" fill="{wall}" stroke="{OL}" stroke-width="3"/>
<rect x="54" y="34" width="32" height="60" rx="3" fill="{wall}" stroke="{OL}" stroke-width="3"/>
<path d="M2,58 L22,22 L42,58 Z M98,58 L118,22 L138,58 Z" fill="{roof}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M50,36 L70,4 L90,36 Z" fill="{roof}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M70,4 L70,0" stroke="{OL}" stroke-width="2"/>
<path d="M58,146 L58,120 C58,104 82,104 82,120 L82,146 Z" fill="#a0673a" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M64,146 L64,116 M70,146 L70,110 M76,146 L76,116" stroke="{shade('#a0673a', 0.7)}" stroke-width="2"/>
<path d="M16,76 C16,68 28,68 28,76 L28,88 L16,88 Z M112,76 C112,68 124,68 124,76 L124,88 L112,88 Z M64,52 C64,44 76,44 76,52 L76,64 L64,64 Z"
 fill="#ffd83d" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M8,110 L36,110 M104,110 L132,110 M32,96 L108,96" stroke="{dark}" stroke-width="2"/>
"""
    return svg(140, 150, f'<g transform="translate(0 2)">{body}</g>')


def lite_badge():
    return svg(64, 64, f"""
<path d="{star_path(32, 32, 29, 23.5, 12, -90)}" fill="#ff5a4e" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>
<circle cx="32" cy="32" r="20" fill="#ff7a6e" stroke="#ffffff" stroke-width="2" stroke-dasharray="3 3"/>
{text(32, 38.5, "LITE", 16, "#ffffff", OL, sw=3)}
""")


def legal_text():
    return svg(240, 16, text(120, 12, words.LEGAL, 10, "#ffffff", OL, sw=2.2))


def title_words(loc):
    big, small = words.TITLE[loc]
    rtl = loc in RTL
    s1 = fit_size(big, 38 if rtl else 44, 228, rtl=rtl)
    s2 = fit_size(small, 18 if rtl else 20, 220, rtl=rtl)
    body = (text(120, 46 if rtl else 52, big, s1, "#ffd83d", OL, sw=s1 * 0.2, rtl=rtl) +
            text(120, 80 if rtl else 82, small, s2, "#ffffff", OL, sw=s2 * 0.22, rtl=rtl))
    return svg(240, 90, body)


def continued_words(loc):
    big = words.CONTINUED[loc]
    small = words.TITLE[loc][0]
    rtl = loc in RTL
    s1 = fit_size(small, 26, 200, rtl=rtl)
    s2 = fit_size(big, 34, 228, rtl=rtl)
    body = (text(120, 32, small, s1, "#ffd83d", OL, sw=s1 * 0.2, rtl=rtl) +
            text(120, 76, big, s2, "#ffffff", OL, sw=s2 * 0.2, rtl=rtl))
    return svg(240, 90, body)


def buy_button(loc):
    s = words.BUY[loc]
    size = fit_size(s, 20, 84, rtl=loc in RTL)
    return svg(110, 44, f"""
<rect x="2" y="5" width="106" height="37" rx="18.5" fill="#c9701a" stroke="{OL}" stroke-width="3"/>
<rect x="2" y="2" width="106" height="36" rx="18" fill="#ff9f2e" stroke="{OL}" stroke-width="3"/>
<rect x="14" y="7" width="82" height="9" rx="4.5" fill="#ffffff" opacity="0.3"/>
{text(55, 20 + size * 0.36, s, size, "#ffffff", OL, sw=size * 0.2, rtl=loc in RTL)}
""")


PROMO_W, PROMO_H = 250, 128
PROMO_LOOKS = (("green", "_eyes_up", "_mouth_smile"), ("red", "_eyes_open", "_mouth_o"),
               ("blue", "_eyes_open", "_mouth_smile"), ("purple", "_eyes_up", "_mouth_smile"),
               ("yellow", "_eyes_open", "_mouth_smile"), ("pink", "_eyes_up", "_mouth_o"))


def more_games(loc):
    # the six Pomkins hop along the top; the words sit in a white band with room on either side
    s = words.MORE_GAMES[loc]
    rtl = loc in RTL
    body = (f'<rect x="2.5" y="2.5" width="{PROMO_W - 5}" height="{PROMO_H - 5}" rx="18" fill="#9bd9f0" '
            f'stroke="{OL}" stroke-width="3"/>')
    size, step = 38, 38
    for i, (c, e, m) in enumerate(PROMO_LOOKS):
        x = (PROMO_W - step * 6) / 2 + i * step + (step - size) / 2
        y = 12 if i % 2 else 18
        body += f'<g transform="translate({x:.1f} {y})">{pomkin_whole(c, size, e, m, "cp" + c)}</g>'
    band_x, band_w = 14, PROMO_W - 28
    body += (f'<rect x="{band_x}" y="70" width="{band_w}" height="44" rx="13" fill="#ffffff" '
             f'stroke="{OL}" stroke-width="2.5"/>')
    fs = fit_size(s, 19, band_w - 32, rtl=rtl)
    body += text(PROMO_W / 2, 92 + fs * 0.36, s, fs, "#e5403a", "#ffffff", sw=0.1, rtl=rtl)
    return svg(PROMO_W, PROMO_H, body)


def giant():
    skin = "#f4b98e"
    dark = shade(skin, 0.82)
    hair = "#8a5a34"
    return svg(240, 170, f"""
<ellipse cx="24" cy="112" rx="18" ry="26" fill="{skin}" stroke="{OL}" stroke-width="3"/>
<ellipse cx="216" cy="112" rx="18" ry="26" fill="{skin}" stroke="{OL}" stroke-width="3"/>
<ellipse cx="26" cy="112" rx="8" ry="14" fill="{dark}"/><ellipse cx="214" cy="112" rx="8" ry="14" fill="{dark}"/>
<path d="M30,170 L30,100 C30,40 70,16 120,16 C170,16 210,40 210,100 L210,170 Z" fill="{skin}" stroke="{OL}" stroke-width="3"/>
<path d="M28,92 C22,50 52,8 96,10 C104,2 136,2 144,10 C188,8 218,50 212,92 C200,70 190,56 174,50 C160,60 140,50 130,42
 C116,54 94,56 82,46 C66,54 44,66 28,92 Z" fill="{hair}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M62,96 C74,84 92,84 102,92" fill="none" stroke="{OL}" stroke-width="9" stroke-linecap="round"/>
<path d="M138,92 C148,84 166,84 178,96" fill="none" stroke="{OL}" stroke-width="9" stroke-linecap="round"/>
<ellipse cx="84" cy="116" rx="14" ry="16" fill="#ffffff" stroke="{OL}" stroke-width="3"/>
<ellipse cx="156" cy="116" rx="14" ry="16" fill="#ffffff" stroke="{OL}" stroke-width="3"/>
<circle cx="88" cy="112" r="7" fill="{OL}"/><circle cx="152" cy="112" r="7" fill="{OL}"/>
<circle cx="90.5" cy="109.5" r="2.4" fill="#fff"/><circle cx="154.5" cy="109.5" r="2.4" fill="#fff"/>
<path d="M120,104 C108,120 102,140 112,148 C118,152 126,152 132,148 C140,140 132,120 120,104 Z" fill="{dark}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="60" cy="146" rx="14" ry="8" fill="#ff8f8f" opacity="0.5"/><ellipse cx="180" cy="146" rx="14" ry="8" fill="#ff8f8f" opacity="0.5"/>
""")


def fingers():
    skin = "#f4b98e"
    body = ""
    for i, x in enumerate((8, 36, 64, 92)):
        h = 52 if i in (1, 2) else 44
        body += (f'<path d="M{x},70 L{x},{70 - h + 12} C{x},{70 - h} {x + 24},{70 - h} {x + 24},{70 - h + 12} L{x + 24},70 Z" '
                 f'fill="{skin}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<path d="M{x + 6},{70 - h + 14} C{x + 6},{70 - h + 6} {x + 18},{70 - h + 6} {x + 18},{70 - h + 14} Z" '
                 f'fill="#ffe6d4" stroke="{OL}" stroke-width="1.5"/>')
    return svg(120, 70, body)


def rear_finger():
    skin = shade("#f4b98e", 0.9)
    return svg(40, 70, f"""
<path d="M6,70 L6,22 C6,4 34,4 34,22 L34,70 Z" fill="{skin}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>
<path d="M12,24 C12,12 28,12 28,24 Z" fill="#f7d3bd" stroke="{OL}" stroke-width="1.5"/>
""")


def build():
    out = []
    T = "common/gfx/transition/transition_gfx/"
    out.append(write(T + "load_icon.svg", load_icon()))
    for loc in LOCALES:
        out.append(write(T + f"loading_{loc}.svg", loading(loc)))
    out.append(write("common/gfx/ui/zqlogo/ZQ_LOGO.svg", studio_logo()))
    out.append(write("common/gfx/title/title_bg/bg_sky.svg", bg_sky()))
    C = "common/gfx/title/title_cloud/"
    for i, (w, h, b) in enumerate(FLOATING, 1):
        out.append(write(C + f"floating_cloud{i}.svg", cloud(w, h, b, i)))
    out.append(write(C + "cloud_1.svg", cloud_bank(500, 110, 9, 1, "c1")))
    out.append(write(C + "cloud_2.svg", cloud_bank(300, 80, 6, 2, "c2", puffy_bottom=True)))
    G = "common/gfx/title/title_gfx/"
    out.append(write(G + "main_stem.svg", main_stem()))
    out.append(write(G + "left_branch.svg", branch(False)))
    out.append(write(G + "right_branch.svg", branch(True)))
    out.append(write(G + "cat.svg", cat()))
    out.append(write(G + "chicken.svg", chicken()))
    out.append(write(G + "big_bean.svg", big_bean()))
    out.append(write(G + "bird.svg", bird()))
    out.append(write(G + "castle.svg", castle()))
    looks = {"green": ("_eyes_up", "_mouth_o"), "red": ("_eyes_open", "_mouth_smile"),
             "blue": ("_eyes_up", "_mouth_smile"), "purple": ("_eyes_open", "_mouth_o"),
             "yellow": ("_eyes_open", "_mouth_smile"), "pink": ("_eyes_up", "_mouth_smile")}
    for c, (e, m) in looks.items():
        out.append(write(G + f"{c}_pomkin.svg", svg(56, 56, pomkin_whole(c, 56, e, m, c))))
    out.append(write(G + "legal_text.svg", legal_text()))
    LG = "lite/gfx/title/title_gfx/"
    out.append(write(LG + "lite.svg", lite_badge()))
    out.append(write(G + "btn_play.svg", round_button(88, "#5ccb5f", ICON_PLAY)))
    EG = "lite/gfx/end/end_gfx/"
    out.append(write(EG + "giant.svg", giant()))
    out.append(write(EG + "fingers.svg", fingers()))
    out.append(write(EG + "rear_finger.svg", rear_finger()))
    for loc in LOCALES:
        out.append(write(f"common/gfx/title/title_words/{loc}_title.svg", title_words(loc)))
    for loc in words.BUY:
        out.append(write(f"lite/gfx/title/title_words/btn_buy_{loc}.svg", buy_button(loc)))
    # one picture a locale: the overlay shows the picture file itself
    for loc in words.MORE_GAMES:
        out.append(write(f"lite/gfx/crosspromo/{loc}/more_games.svg", more_games(loc)))
    E = "lite/gfx/end/end_words/"
    for loc in LOCALES:
        out.append(write(E + f"{loc}_continued.svg", continued_words(loc)))
    return out


if __name__ == "__main__":
    build()
