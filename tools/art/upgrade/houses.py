# The fourteen houses on a 440x300 canvas, ground line near y 270: a thatched hut growing into a
# royal garden. Each is composed of the pieces below.

TILE, TILE_DARK = "#4E5B66", "#2E3840"
RED, RED_DARK = "#C8342A", "#9C2A22"
GOLD = "#F3C04D"


def shadow(rx=200):
    return f'<ellipse cx="220" cy="284" rx="{rx}" ry="13" fill="#6B4424" opacity="0.18"/>'


def plinth(x, w, y=262, h=18, color="#C9B597", edge="#B09C7E"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="{color}"/>'
            f'<rect x="{x - 8}" y="{y + h - 6}" width="{w + 16}" height="10" rx="3" fill="{edge}"/>')


def wall(x, y, w, h, top="#FFF8EC", bottom="#EEDFC6", gid=None):
    gid = gid or f"w{x}{y}"
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#{gid})"/>')


def bricks(x, y, w, h, color="#7C8A94"):
    rows = []
    for i, yy in enumerate(range(y + 10, y + h, 12)):
        rows.append(f'<path d="M{x} {yy} H{x + w}"/>')
        off = 0 if i % 2 else 12
        for xx in range(x + off, x + w, 24):
            rows.append(f'<path d="M{xx} {yy - 12} V{yy}"/>')
    return f'<g stroke="{color}" stroke-width="1.5" opacity="0.45">{"".join(rows)}</g>'


def roof(cx, y, w, h, color=TILE, dark=TILE_DARK, curl=14, ridge=None, gid=None):
    """A hip roof with upturned eaves; y is the eave line, h the height above it."""
    gid = gid or f"r{cx}{y}"
    l, r = cx - w / 2, cx + w / 2
    s = (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{color}"/>'
         f'<stop offset="1" stop-color="{dark}"/></linearGradient></defs>'
         f'<path d="M{l} {y} Q{l + w * 0.12} {y - 4} {l + w * 0.2} {y - h} L{r - w * 0.2} {y - h} '
         f'Q{r - w * 0.12} {y - 4} {r} {y} Q{r - 4} {y + 10} {r - 16} {y + 10} L{l + 16} {y + 10} Q{l + 4} {y + 10} {l} {y} Z" fill="url(#{gid})"/>'
         f'<path d="M{l} {y} Q{l - curl * 0.5} {y - curl * 0.6} {l - curl * 0.6} {y - curl} Q{l + 4} {y - 4} {l + 14} {y - 2} Z" fill="{dark}"/>'
         f'<path d="M{r} {y} Q{r + curl * 0.5} {y - curl * 0.6} {r + curl * 0.6} {y - curl} Q{r - 4} {y - 4} {r - 14} {y - 2} Z" fill="{dark}"/>'
         f'<path d="M{l + w * 0.2} {y - h} Q{cx} {y - h - 8} {r - w * 0.2} {y - h}" fill="none" stroke="{ridge or dark}" stroke-width="5" stroke-linecap="round"/>')
    return s


def eave_band(cx, y, w, color=RED_DARK):
    return f'<rect x="{cx - w / 2 + 14}" y="{y + 8}" width="{w - 28}" height="5" fill="{color}"/>'


def thatch(cx, y, w, h):
    l, r = cx - w / 2, cx + w / 2
    top = y - h / 2 - 8      # the peak of the thatch curve
    strands = "".join(f'<path d="M{cx - 40 + i * 80 / 14:.0f} {top + 6} L{l + 10 + i * (w - 20) / 14:.0f} {y + 4}"/>'
                      for i in range(15))
    return (f'<path d="M{l} {y + 8} Q{cx} {y - h - 24} {r} {y + 8} Q{cx} {y - 4} {l} {y + 8} Z" fill="#D8B068"/>'
            f'<path d="M{l} {y + 8} Q{cx} {y - 2} {r} {y + 8} L{r - 6} {y + 14} Q{cx} {y + 4} {l + 6} {y + 14} Z" fill="#B08A48"/>'
            f'<g stroke="#A07A3A" stroke-width="2" opacity="0.7">{strands}</g>'
            f'<path d="M{cx - 44} {top + 8} Q{cx} {top - 4} {cx + 44} {top + 8}" stroke="#8A6A32" stroke-width="6" fill="none" stroke-linecap="round"/>')


def door(cx, y, w=40, h=60, color=RED_DARK, panel="#B8362B", knobs=GOLD):
    return (f'<rect x="{cx - w / 2}" y="{y}" width="{w}" height="{h}" fill="{color}"/>'
            f'<rect x="{cx - w / 2 + 3}" y="{y + 3}" width="{w / 2 - 4}" height="{h - 3}" fill="{panel}"/>'
            f'<rect x="{cx + 1}" y="{y + 3}" width="{w / 2 - 4}" height="{h - 3}" fill="{panel}"/>'
            f'<circle cx="{cx - 5}" cy="{y + h / 2}" r="2.5" fill="{knobs}"/><circle cx="{cx + 5}" cy="{y + h / 2}" r="2.5" fill="{knobs}"/>')


def window(x, y, w=34, h=34, frame="#B8362B", fill="#FFF3DA", round_=False):
    if round_:
        r = w / 2
        return (f'<circle cx="{x + r}" cy="{y + r}" r="{r}" fill="{fill}" stroke="{frame}" stroke-width="3"/>'
                f'<path d="M{x} {y + r} H{x + w} M{x + r} {y} V{y + w}" stroke="{frame}" stroke-width="2"/>')
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="{frame}" stroke-width="3"/>'
            f'<path d="M{x} {y + h / 2} H{x + w} M{x + w / 2} {y} V{y + h}" stroke="{frame}" stroke-width="2"/>')


def pillars(xs, y, h, color=RED, w=10):
    return "".join(f'<rect x="{x - w / 2}" y="{y}" width="{w}" height="{h}" fill="{color}"/>' for x in xs)


def lantern(x, y, k=1.0):
    return (f'<g transform="translate({x} {y}) scale({k})"><path d="M0 -8 V-2" stroke="#6B4424" stroke-width="2"/>'
            f'<ellipse cx="0" cy="8" rx="9" ry="11" fill="#E5473A"/><rect x="-4" y="-3" width="8" height="3" fill="{GOLD}"/>'
            f'<rect x="-4" y="18" width="8" height="3" fill="{GOLD}"/><path d="M0 21 v8" stroke="{GOLD}" stroke-width="2"/></g>')


def plaque(cx, y, text, w=64, color="#2B1E16", ink=GOLD, size=18):
    return (f'<rect x="{cx - w / 2}" y="{y}" width="{w}" height="{size + 10}" rx="3" fill="{color}" stroke="{ink}" stroke-width="2.5"/>'
            f'<text x="{cx}" y="{y + size + 2}" font-family="WenQuanYi Micro Hei" font-size="{size}" font-weight="bold" '
            f'text-anchor="middle" fill="{ink}">{text}</text>')


def tree(x, y, k=1.0, leaf="#6FA85A", dark="#4E8A44"):
    return (f'<g transform="translate({x} {y}) scale({k})"><path d="M-4 0 L-3 -40 L3 -40 L4 0 Z" fill="#7A5234"/>'
            f'<circle cx="0" cy="-52" r="24" fill="{dark}"/><circle cx="-16" cy="-40" r="16" fill="{leaf}"/>'
            f'<circle cx="14" cy="-44" r="18" fill="{leaf}"/><circle cx="0" cy="-62" r="16" fill="{leaf}"/></g>')


def pine(x, y, k=1.0):
    return (f'<g transform="translate({x} {y}) scale({k})"><path d="M-3 0 L-2 -60 L2 -60 L3 0 Z" fill="#6B4424"/>'
            f'<path d="M0 -92 L22 -60 L-22 -60 Z M0 -74 L28 -40 L-28 -40 Z M0 -56 L32 -20 L-32 -20 Z" fill="#3E7A5A"/></g>')


def willow(x, y, k=1.0):
    strands = "".join(f'<path d="M{dx} -64 Q{dx + 6} -34 {dx - 2} -8" stroke="#8CBF6A" stroke-width="3" fill="none"/>'
                      for dx in range(-26, 30, 8))
    return (f'<g transform="translate({x} {y}) scale({k})"><path d="M-3 0 Q-6 -40 2 -70 L6 -70 Q0 -40 3 0 Z" fill="#7A5234"/>'
            f'<ellipse cx="0" cy="-68" rx="34" ry="14" fill="#8CBF6A"/>{strands}</g>')


def blossom_tree(x, y, k=1.0):
    return (tree(x, y, k, "#F7B6C2", "#EF8FA3") +
            f'<g fill="#FFFFFF" opacity="0.8"><circle cx="{x - 8 * k}" cy="{y - 56 * k}" r="2.5"/>'
            f'<circle cx="{x + 10 * k}" cy="{y - 46 * k}" r="2.5"/><circle cx="{x + 2 * k}" cy="{y - 68 * k}" r="2.5"/></g>')


def fence(x0, x1, y, color="#9C6A3A"):
    posts = "".join(f'<path d="M{x} {y} l0 -26 l4 -5 l4 5 l0 26 Z"/>' for x in range(x0, x1, 14))
    return (f'<g fill="{color}">{posts}</g><path d="M{x0} {y - 8} H{x1} M{x0} {y - 18} H{x1}" stroke="#7A5234" stroke-width="3"/>')


def water(x, y, w, h, color="#8FCFE8"):
    return (f'<ellipse cx="{x + w / 2}" cy="{y + h / 2}" rx="{w / 2}" ry="{h / 2}" fill="{color}"/>'
            f'<path d="M{x + w * 0.2} {y + h * 0.45} q10 -4 20 0 M{x + w * 0.6} {y + h * 0.6} q10 -4 20 0" stroke="#FFFFFF" stroke-width="2.5" fill="none" opacity="0.8"/>')


def lotus(x, y):
    return (f'<ellipse cx="{x}" cy="{y}" rx="12" ry="4" fill="#5E9E5A"/>'
            f'<path d="M{x - 6} {y - 2} Q{x} {y - 18} {x + 6} {y - 2} Z" fill="#F48FA8"/>')


def rock(x, y, k=1.0):
    return (f'<path transform="translate({x} {y}) scale({k})" d="M-16 0 Q-22 -20 -10 -30 Q-14 -44 0 -46 Q14 -40 10 -26 Q22 -18 16 0 Z" '
            f'fill="#A9B4B8" stroke="#7E8A90" stroke-width="2"/>')


def lion(x, y, d=1):
    return (f'<g transform="translate({x} {y}) scale({d} 1)"><rect x="-12" y="-6" width="24" height="8" fill="#B8B0A0"/>'
            f'<path d="M-10 -6 Q-12 -26 0 -30 Q12 -28 10 -6 Z" fill="#C9C2B4"/><circle cx="-2" cy="-28" r="8" fill="#B8B0A0"/>'
            f'<circle cx="-5" cy="-29" r="1.5" fill="#2B2420"/></g>')


def mountains(color="#9CC6C4", far="#CDE3DA"):
    return (f'<path d="M0 230 L60 140 L100 180 L160 90 L230 190 L290 110 L360 200 L400 150 L440 210 L440 250 L0 250 Z" fill="{far}"/>'
            f'<path d="M20 250 L90 170 L140 220 L200 150 L270 230 L330 170 L420 250 Z" fill="{color}"/>')


def cloud(x, y, k=1.0, color="#FFFFFF", opacity=0.9):
    return (f'<g transform="translate({x} {y}) scale({k})" fill="{color}" opacity="{opacity}">'
            f'<ellipse cx="0" cy="0" rx="34" ry="10"/><ellipse cx="-10" cy="-8" rx="16" ry="10"/><ellipse cx="12" cy="-7" rx="14" ry="9"/></g>')


def gate_house(cx, y, w, h, roof_color=TILE, roof_dark=TILE_DARK, text=None, wall_color="#C8342A"):
    """A gatehouse: red walls, a big door, a roof and a name board."""
    return (f'<rect x="{cx - w / 2}" y="{y}" width="{w}" height="{h}" fill="{wall_color}"/>'
            + door(cx, y + h - 56, 46, 56, "#7A1E18", "#9C2A22")
            + roof(cx, y, w + 40, 34, roof_color, roof_dark, gid=f"g{cx}{y}")
            + (plaque(cx, y + 10, text, 56, size=14) if text else ""))


def compound_wall(x0, x1, y, h=40, color="#EFE6D6", cap=TILE):
    return (f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="{h}" fill="{color}"/>'
            f'<rect x="{x0 - 4}" y="{y - 8}" width="{x1 - x0 + 8}" height="10" rx="3" fill="{cap}"/>')


# --- the houses ------------------------------------------------------------------------------
def house_00():   # thatched hut
    return (shadow(150) + fence(60, 130, 270) + fence(310, 384, 270)
            + '<path d="M130 270 L134 176 L306 176 L310 270 Z" fill="#C9A57A"/>'
            + '<path d="M140 200 L300 200 M136 230 L306 230" stroke="#B08A5E" stroke-width="2" opacity="0.6"/>'
            + '<rect x="196" y="206" width="44" height="64" fill="#7A5234"/><path d="M218 206 V270" stroke="#5E3E24" stroke-width="2"/>'
            + window(150, 196, 30, 28, "#7A5234", "#3E2A1A") + '<path d="M150 210 h30 M165 196 v28" stroke="#C9A57A" stroke-width="2"/>'
            + thatch(220, 180, 230, 80)
            + '<ellipse cx="80" cy="262" rx="16" ry="8" fill="#8A6A4A"/><path d="M330 244 q14 -10 28 0 l-4 26 h-20 Z" fill="#D8B068"/>')


def house_01():   # adobe house
    return (shadow(160) + plinth(108, 224, 262, 12, "#B89A74", "#A08260")
            + '<path d="M116 262 L118 160 L322 160 L324 262 Z" fill="#D4A872"/>'
            + '<g fill="#C29260" opacity="0.7"><rect x="130" y="176" width="22" height="8" rx="3"/><rect x="280" y="240" width="26" height="8" rx="3"/>'
            + '<rect x="240" y="186" width="18" height="7" rx="3"/><rect x="146" y="236" width="20" height="7" rx="3"/></g>'
            + door(220, 204, 42, 58, "#6B4424", "#8E6A44", "#3E2A1A")
            + window(140, 194, 34, 30, "#6B4424", "#F6E2BC") + window(266, 194, 34, 30, "#6B4424", "#F6E2BC")
            + roof(220, 164, 256, 30, "#7E7A70", "#5E5A52", curl=6)
            + '<g fill="#C94A3A"><path d="M146 240 h6 v20 h-6 Z"/></g>'
            + '<path d="M300 262 q6 -24 14 0 Z" fill="#6FA85A"/><path d="M96 268 q10 -30 22 0 Z" fill="#6FA85A"/>'
            + '<g transform="translate(212 228)"><rect x="-14" y="-4" width="6" height="14" fill="#C8342A"/><rect x="24" y="-4" width="6" height="14" fill="#C8342A"/></g>')


def house_02():   # blue-brick tile house
    return (shadow(180) + plinth(84, 272, 258, 16, "#A9B4B8", "#8E9AA0")
            + wall(94, 150, 252, 108, "#9AA8B2", "#7E8E9A", "wb2") + bricks(94, 150, 252, 108, "#5E6E7A")
            + door(220, 196, 50, 62) + window(122, 184, 40, 36, "#6B4424") + window(278, 184, 40, 36, "#6B4424")
            + roof(220, 152, 300, 40) + eave_band(220, 152, 300, "#3E4A54")
            + '<g fill="#E5473A"><rect x="184" y="200" width="10" height="40"/><rect x="246" y="200" width="10" height="40"/></g>'
            + '<text x="189" y="214" font-family="WenQuanYi Micro Hei" font-size="9" fill="#FFE7A8" text-anchor="middle">福</text>'
            + tree(60, 270, 0.9))


def house_03():   # farmyard
    return (shadow(205) + fence(24, 120, 272) + fence(330, 420, 272)
            + wall(126, 160, 196, 100, "#FFF3DA", "#EAD6B4", "wb3") + plinth(118, 212, 256, 14, "#C9B597", "#B09C7E")
            + door(224, 198, 44, 60, "#7A5234", "#9C6A3A") + window(146, 186, 36, 32, "#7A5234") + window(266, 186, 36, 32, "#7A5234")
            + roof(224, 162, 240, 36, "#6E6A5E", "#4E4A42")
            + '<path d="M332 262 Q336 222 360 218 Q384 222 388 262 Z" fill="#E2BC6A"/><path d="M340 236 Q360 228 380 236" stroke="#C49A4A" stroke-width="3" fill="none"/>'
            + '<g transform="translate(70 248)"><rect x="-18" y="0" width="36" height="20" rx="3" fill="#A9B4B8"/>'
            + '<path d="M-22 -30 h44 M-16 -30 v30 M16 -30 v30" stroke="#7A5234" stroke-width="4"/><path d="M0 -30 v18" stroke="#6B4424" stroke-width="2"/>'
            + '<rect x="-5" y="-14" width="10" height="8" fill="#7A5234"/></g>'
            + '<g transform="translate(300 270)"><ellipse cx="0" cy="-8" rx="10" ry="8" fill="#FFFFFF"/><circle cx="-9" cy="-16" r="5" fill="#FFFFFF"/>'
            + '<path d="M-9 -21 l2 -4 l2 4 Z" fill="#E5473A"/><path d="M-14 -16 l-4 1 l4 2 Z" fill="#E8A33A"/></g>'
            + '<g fill="#E5473A"><circle cx="150" cy="176" r="0"/></g>'
            + '<g transform="translate(176 166)"><path d="M0 0 v18" stroke="#C8342A" stroke-width="2"/>'
            + '<circle cx="0" cy="22" r="4" fill="#E5473A"/><circle cx="0" cy="30" r="4" fill="#E5473A"/><circle cx="0" cy="38" r="4" fill="#E5473A"/></g>')


def house_04():   # street shop
    return (shadow(190) + plinth(96, 248, 262, 12)
            + wall(104, 90, 232, 172, "#F6E6C8", "#E2C89A", "wb4")
            + '<rect x="104" y="160" width="232" height="14" fill="#8E4A22"/>'
            + window(124, 104, 44, 40, "#8E4A22") + window(196, 104, 44, 40, "#8E4A22") + window(268, 104, 44, 40, "#8E4A22")
            + roof(220, 96, 272, 30) + eave_band(220, 96, 272)
            + '<rect x="112" y="186" width="216" height="76" fill="#6B4424"/>'
            + '<g fill="#C9A27A"><rect x="118" y="192" width="30" height="70"/><rect x="152" y="192" width="30" height="70"/>'
            + '<rect x="258" y="192" width="30" height="70"/><rect x="292" y="192" width="30" height="70"/></g>'
            + '<rect x="188" y="196" width="64" height="66" fill="#3E2A1A"/>'
            + '<path d="M96 176 L344 176 L330 196 L110 196 Z" fill="#C8342A"/>'
            + '<path d="M110 196 l10 -20 M140 196 l6 -20 M170 196 l4 -20 M200 196 l2 -20 M240 196 l-2 -20 M270 196 l-4 -20 M300 196 l-6 -20 M330 196 l-10 -20" stroke="#FFF3DA" stroke-width="4" opacity="0.7"/>'
            + plaque(220, 146, "百货", 70, "#C8342A", "#FFE7A8", 16)
            + '<path d="M356 120 V262" stroke="#7A5234" stroke-width="5"/><path d="M356 126 H392" stroke="#7A5234" stroke-width="4"/>'
            + '<path d="M364 126 L388 126 L388 196 L376 186 L364 196 Z" fill="#F3C04D" stroke="#C8342A" stroke-width="2"/>'
            + '<text x="376" y="162" font-family="WenQuanYi Micro Hei" font-size="18" font-weight="bold" fill="#C8342A" text-anchor="middle">铺</text>'
            + lantern(100, 104) + lantern(340, 104)
            + '<rect x="60" y="240" width="28" height="22" fill="#B88A5A"/><rect x="58" y="236" width="32" height="6" fill="#8E6A44"/>')


def house_05():   # two-courtyard compound: the rear hall rises behind the front wall and gate
    return (shadow(205)
            + wall(110, 108, 220, 70, "#FFF8EC", "#EEDFC6", "wb5a") + pillars((124, 176, 264, 316), 108, 70)
            + roof(220, 110, 262, 40, gid="r5a") + eave_band(220, 110, 262)
            + compound_wall(30, 410, 192, 72)
            + bricks(30, 192, 380, 72, "#B8AC98")
            + gate_house(220, 178, 110, 86, text="宅")
            + window(62, 212, 30, 30, "#8E4A22", "#F6E2BC", True) + window(348, 212, 30, 30, "#8E4A22", "#F6E2BC", True)
            + plinth(40, 360, 262, 10, "#C9B597", "#B09C7E") + lantern(176, 196) + lantern(264, 196)
            + tree(390, 200, 0.8))


def house_06():   # siheyuan: side halls around a court, seen from the front and above
    return (shadow(210)
            + wall(130, 84, 180, 60, "#FFF8EC", "#EEDFC6", "wb6a") + pillars((144, 188, 252, 296), 84, 60)
            + roof(220, 86, 220, 36, gid="r6a") + eave_band(220, 86, 220)
            + '<path d="M100 244 L100 150 L150 150 L150 244 Z M290 244 L290 150 L340 150 L340 244 Z" fill="#EEDFC6"/>'
            + pillars((106, 144, 296, 334), 150, 94, RED, 8)
            + roof(125, 152, 84, 26, gid="r6b") + roof(315, 152, 84, 26, gid="r6c")
            + '<path d="M150 244 L150 180 L290 180 L290 244 Z" fill="#E8D8BC"/>'
            + '<rect x="204" y="180" width="32" height="64" fill="#D8C8A8"/>'
            + blossom_tree(180, 236, 0.7) + '<rect x="240" y="220" width="26" height="18" rx="4" fill="#A9B4B8"/>'
            + compound_wall(40, 400, 224, 40, "#C9C2B4", TILE) + bricks(40, 224, 360, 40, "#9A9080")
            + gate_house(220, 206, 76, 58, text="", wall_color=RED)
            + plinth(40, 360, 262, 10, "#B8B0A0", "#A09888") + lantern(192, 222, 0.8) + lantern(248, 222, 0.8)
            + tree(402, 222, 0.7))


def house_07():   # Jiangnan garden: white walls, horse-head gables, a moon gate, a pond and a willow
    def gable(x, w):
        """A stepped horse-head gable rising from the wall top at y 140, capped in black tiles."""
        st = w / 5
        pts = [(x, 140), (x, 118), (x + st, 118), (x + st, 98), (x + 2 * st, 98), (x + 2 * st, 80),
               (x + 3 * st, 80), (x + 3 * st, 98), (x + 4 * st, 98), (x + 4 * st, 118), (x + w, 118), (x + w, 140)]
        poly = " ".join(f"{a:.0f},{b}" for a, b in pts)
        caps = "".join(f'<path d="M{x + i * st - 4:.0f} {y} h{st + 8:.0f}"/>' for i, y in ((0, 118), (1, 98), (2, 80), (3, 98), (4, 118)))
        return (f'<polygon points="{poly}" fill="#F7F5EE" stroke="#D8D2C4" stroke-width="2"/>'
                f'<g stroke="#2E3840" stroke-width="7" stroke-linecap="round">{caps}</g>')
    return (shadow(210)
            + gable(60, 110) + gable(280, 110)
            + '<rect x="60" y="140" width="330" height="124" fill="#F7F5EE" stroke="#D8D2C4" stroke-width="2"/>'
            + '<rect x="60" y="236" width="330" height="28" fill="#9AA4A8"/>'
            + '<path d="M56 140 H394" stroke="#2E3840" stroke-width="8" stroke-linecap="round"/>'
            + roof(160, 142, 90, 34, "#3A4650", "#222A30", gid="r7a")
            + '<circle cx="228" cy="220" r="38" fill="#CFE6D4"/><path d="M190 264 V220 A38 38 0 0 1 266 220 V264 Z" fill="#BFDCC4"/>'
            + '<path d="M190 264 V220 A38 38 0 0 1 266 220 V264" fill="none" stroke="#A9B4B8" stroke-width="5"/>'
            + '<path d="M210 264 Q228 236 246 264 Z" fill="#6FA85A"/>'
            + window(96, 178, 36, 36, "#3A4650", "#FFFFFF", True) + window(318, 178, 36, 36, "#3A4650", "#FFFFFF", True)
            + '<path d="M290 196 h10 v10 h-10 Z M306 196 h10 v10 h-10 Z" fill="#3A4650" opacity="0"/>'
            + water(40, 252, 180, 34) + lotus(88, 266) + lotus(150, 272) + rock(270, 268, 0.9) + rock(300, 266, 0.6)
            + willow(400, 264, 1.1) + '<path d="M30 270 Q60 256 98 270" stroke="#B09C7E" stroke-width="5" fill="none"/>')


def house_08():   # great compound: layered roofs behind a high wall, a grand gate with lions
    return (shadow(212)
            + roof(130, 108, 160, 30, gid="r8a") + roof(310, 108, 160, 30, gid="r8b")
            + wall(70, 108, 120, 40) + wall(250, 108, 120, 40)
            + wall(140, 76, 160, 80, "#FFF8EC", "#EEDFC6", "wb8c") + pillars((154, 200, 240, 286), 76, 80)
            + roof(220, 78, 200, 40, gid="r8c") + eave_band(220, 78, 200)
            + compound_wall(24, 416, 168, 96, "#8E3A2A", "#2E3840")
            + '<rect x="24" y="168" width="392" height="10" fill="#7A2A1E"/>'
            + gate_house(220, 160, 120, 104, text="府", wall_color="#7A1E18")
            + '<g fill="#F3C04D">' + "".join(f'<circle cx="{x}" cy="{y}" r="2"/>' for x in (202, 212, 228, 238) for y in (222, 234, 246)) + '</g>'
            + lion(140, 270) + lion(300, 270, -1)
            + plinth(100, 240, 264, 10, "#C9C2B4", "#B0A898") + lantern(150, 178) + lantern(290, 178)
            + pine(54, 166, 0.8) + pine(388, 166, 0.8))


def house_09():   # lakeside villa: a pavilion on the water, a boat and lotus
    return (shadow(215) + '<path d="M10 226 Q220 206 430 226 L430 290 L10 290 Z" fill="#8FCFE8"/>'
            + '<path d="M40 246 q14 -5 28 0 M300 262 q14 -5 28 0 M180 278 q14 -5 28 0" stroke="#FFFFFF" stroke-width="3" fill="none" opacity="0.8"/>'
            + wall(40, 140, 150, 80, "#FFF8EC", "#EEDFC6", "wb9") + pillars((52, 100, 130, 178), 140, 80, "#8E4A22", 8)
            + window(64, 158, 30, 30, "#8E4A22") + window(136, 158, 30, 30, "#8E4A22")
            + roof(115, 142, 190, 40, gid="r9a") + '<rect x="30" y="218" width="170" height="10" fill="#B09C7E"/>'
            + '<path d="M200 224 L300 206" stroke="#C9B597" stroke-width="8"/><path d="M200 214 L300 196" stroke="#8E4A22" stroke-width="3"/>'
            + pillars((296, 318, 354, 376), 150, 66, "#8E4A22", 7)
            + '<rect x="284" y="214" width="104" height="10" fill="#B09C7E"/><path d="M296 198 H376" stroke="#8E4A22" stroke-width="3"/>'
            + roof(336, 150, 120, 54, "#4E6A5A", "#2E4A3A", curl=20, gid="r9b")
            + '<circle cx="336" cy="92" r="6" fill="#F3C04D"/>'
            + '<path d="M150 262 Q190 276 240 262 L232 272 Q190 282 158 272 Z" fill="#8E4A22"/><path d="M186 262 Q196 246 212 262" fill="#D8B068"/>'
            + lotus(70, 268) + lotus(110, 276) + lotus(380, 252) + lotus(400, 270)
            + willow(224, 210, 0.9) + cloud(380, 60, 0.8) + cloud(80, 80, 0.6))


def house_10():   # mountain manor: halls terraced up a green slope, pines and a waterfall
    return (shadow(215) + mountains("#7FB39A", "#CDE3DA")
            + '<path d="M330 130 Q336 180 340 250" stroke="#FFFFFF" stroke-width="10" fill="none" opacity="0.9"/>'
            + '<path d="M20 270 Q120 220 220 226 Q320 220 420 270 Z" fill="#9CCB84"/>'
            + '<path d="M200 270 L206 160 L234 160 L240 270 Z" fill="#C9B597"/>'
            + "".join(f'<path d="M{203 + i * 0.5} {170 + i * 12} H{237 - i * 0.5}" stroke="#B09C7E" stroke-width="2"/>' for i in range(9))
            + wall(170, 110, 100, 40) + pillars((180, 206, 234, 260), 110, 40, RED, 6) + roof(220, 112, 130, 30, gid="r10a")
            + '<path d="M150 152 H290 V160 H150 Z" fill="#B09C7E"/>'
            + wall(80, 178, 120, 56, "#FFF8EC", "#EEDFC6", "wb10b") + pillars((90, 130, 150, 190), 178, 56, RED, 7)
            + roof(140, 180, 150, 34, gid="r10b")
            + wall(240, 178, 120, 56, "#FFF8EC", "#EEDFC6", "wb10c") + pillars((250, 290, 310, 350), 178, 56, RED, 7)
            + roof(300, 180, 150, 34, gid="r10c")
            + pine(40, 268, 1.0) + pine(402, 268, 1.1) + pine(66, 262, 0.7) + cloud(100, 70, 0.9) + cloud(380, 90, 0.7))


def house_11():   # official mansion: red pillars, stone lions, flagpoles and a great name board
    return (shadow(215)
            + '<path d="M62 264 L62 134 L378 134 L378 264 Z" fill="#FFF8EC"/>'
            + pillars((78, 134, 190, 250, 306, 362), 134, 130, RED, 14)
            + door(220, 184, 70, 80) + '<g fill="#F3C04D">' + "".join(f'<circle cx="{x}" cy="{y}" r="2.2"/>' for x in (196, 208, 232, 244) for y in (204, 218, 232, 246)) + '</g>'
            + window(92, 168, 36, 44) + window(312, 168, 36, 44) + window(148, 168, 30, 44) + window(262, 168, 30, 44)
            + roof(220, 128, 372, 36) + eave_band(220, 128, 372)
            + roof(220, 84, 250, 40, gid="r11b")
            + plaque(220, 92, "官邸", 84, "#2B1E16", GOLD, 22)
            + plinth(50, 340, 262, 14, "#D8D0C0", "#B8B0A0") + lion(112, 274) + lion(328, 274, -1)
            + '<path d="M24 270 V90 M416 270 V90" stroke="#8E2A22" stroke-width="6"/>'
            + '<path d="M26 96 L56 106 L26 118 Z M414 96 L384 106 L414 118 Z" fill="#E5473A"/>'
            + lantern(150, 144) + lantern(290, 144))


def house_12():   # a grand mansion behind vermilion gates: green glazed double eaves, red walls, white marble terrace
    green, dgreen = "#3E9A6A", "#24704A"
    return (shadow(215)
            + '<path d="M40 266 L60 236 L380 236 L400 266 Z" fill="#F2EEE6"/>'
            + '<g fill="#D8D0C0">' + "".join(f'<rect x="{x}" y="230" width="6" height="12"/>' for x in range(64, 380, 18)) + '</g>'
            + '<path d="M60 236 H380" stroke="#D8D0C0" stroke-width="4"/>'
            + '<rect x="82" y="138" width="276" height="98" fill="#B8362B"/>'
            + pillars((96, 150, 204, 236, 290, 344), 138, 98, "#9C2A22", 12)
            + door(220, 172, 56, 64, "#7A1E18", "#C8342A")
            + window(112, 160, 30, 50, "#3E9A6A", "#FFE7A8") + window(166, 160, 30, 50, "#3E9A6A", "#FFE7A8")
            + window(244, 160, 30, 50, "#3E9A6A", "#FFE7A8") + window(298, 160, 30, 50, "#3E9A6A", "#FFE7A8")
            + '<rect x="82" y="132" width="276" height="10" fill="#2E6AB0"/>'
            + '<path d="M90 136 h260" stroke="#F3C04D" stroke-width="2" stroke-dasharray="8 6"/>'
            + roof(220, 130, 360, 30, green, dgreen, curl=18, gid="r12a")
            + '<rect x="128" y="92" width="184" height="24" fill="#B8362B"/>'
            + roof(220, 94, 250, 44, green, dgreen, curl=18, ridge="#F3C04D", gid="r12b")
            + plaque(220, 98, "府第", 84, "#2E6AB0", GOLD, 16)
            + '<path d="M160 48 l-8 -10 M280 48 l8 -10" stroke="#24704A" stroke-width="6" stroke-linecap="round"/>'
            + '<path d="M196 266 L204 236 H236 L244 266 Z" fill="#E2DCD0"/>'
            + lion(100, 262) + lion(340, 262, -1) + pine(24, 264, 0.8) + pine(414, 264, 0.8))


def house_13():   # garden granted by the throne: green glazed roofs (gold is the emperor's own), a pagoda on a
    # hill, a lake and a marble bridge, clouds
    glaze, dglaze = "#3E9A6A", "#24704A"
    return ('<ellipse cx="220" cy="286" rx="216" ry="12" fill="#6B4424" opacity="0.16"/>'
            + '<path d="M250 200 Q320 90 400 200 Z" fill="#9CCB84"/>'
            + '<g>' + "".join(f'<rect x="{330 - 14 + i * 2}" y="{160 - 26 * i}" width="{28 - i * 4}" height="22" fill="#B8362B"/>'
                              + roof(330, 160 - 26 * i, 50 - i * 6, 10, glaze, dglaze, curl=8, gid=f"p{i}") for i in range(4)) + '</g>'
            + '<path d="M330 66 V46" stroke="#24704A" stroke-width="4"/><circle cx="330" cy="44" r="5" fill="#F3C04D"/>'
            + '<path d="M0 236 Q220 214 440 236 L440 292 L0 292 Z" fill="#8FCFE8"/>'
            + '<path d="M40 250 q14 -5 28 0 M360 262 q14 -5 28 0" stroke="#FFFFFF" stroke-width="3" fill="none"/>'
            + '<path d="M232 262 Q300 220 368 262" stroke="#F2EEE6" stroke-width="12" fill="none"/>'
            + '<path d="M232 262 Q300 220 368 262" stroke="#D8D0C0" stroke-width="3" fill="none" transform="translate(0 -7)"/>'
            + '<path d="M20 236 L36 210 L244 210 L256 236 Z" fill="#F2EEE6"/>'
            + '<rect x="48" y="134" width="184" height="76" fill="#B8362B"/>'
            + pillars((60, 100, 140, 180, 220), 134, 76, "#9C2A22", 10)
            + door(140, 160, 40, 50, "#7A1E18", "#C8342A")
            + window(70, 152, 24, 40, "#2E6AB0", "#FFE7A8") + window(108, 152, 24, 40, "#2E6AB0", "#FFE7A8")
            + window(148, 152, 24, 40, "#2E6AB0", "#FFE7A8") + window(188, 152, 24, 40, "#2E6AB0", "#FFE7A8")
            + roof(140, 132, 240, 28, glaze, dglaze, curl=20, gid="r13a")
            + '<rect x="80" y="98" width="120" height="20" fill="#B8362B"/>'
            + roof(140, 100, 170, 40, glaze, dglaze, curl=20, ridge="#FFE38A", gid="r13b")
            + '<path d="M86 58 l-8 -10 M194 58 l8 -10" stroke="#24704A" stroke-width="6" stroke-linecap="round"/>'
            + lotus(300, 274) + lotus(400, 250) + lotus(60, 268)
            + cloud(60, 50, 0.9, "#FFFFFF") + cloud(250, 30, 0.7) + cloud(410, 110, 0.7)
            + willow(426, 230, 0.8) + blossom_tree(20, 226, 0.7))


HOUSES = {f"house_{i:02d}": f for i, f in enumerate(
    [house_00, house_01, house_02, house_03, house_04, house_05, house_06, house_07, house_08, house_09, house_10,
     house_11, house_12, house_13])}
