# Shared drawing pieces of the rank and beauty figures: one chibi figure on a 320x400 canvas,
# head centred at (160, 138), clasped hands at (160, 305). Every piece returns SVG markup.

W, H = 320, 400
SKIN, SKIN_SHADE = "#FCE4D0", "#F2C9AC"
INK = "#3A2A20"


def grad(gid, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(gid, inner, outer, outer_opacity="1"):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.45" r="0.55">'
            f'<stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>')


def face(female=False, beard=None, age=0):
    """Head disc with ears, eyes, brows, blush and mouth. age 0 child, 1 adult, 2 elder."""
    s = []
    if not female:
        s.append(f'<ellipse cx="100" cy="146" rx="10" ry="14" fill="{SKIN_SHADE}"/>'
                 f'<ellipse cx="220" cy="146" rx="10" ry="14" fill="{SKIN_SHADE}"/>')
    s.append(f'<path d="M160 196 Q104 196 102 140 Q102 82 160 80 Q218 82 218 140 Q216 196 160 196 Z" fill="{SKIN}"/>')
    s.append(f'<path d="M106 150 Q112 192 160 196 Q140 186 128 170 Z" fill="{SKIN_SHADE}" opacity="0.5"/>')
    if female:
        for x, d in ((136, -1), (184, 1)):
            s.append(f'<ellipse cx="{x}" cy="148" rx="6.5" ry="8" fill="{INK}"/>'
                     f'<circle cx="{x + 2}" cy="145" r="2.4" fill="#FFFFFF"/>'
                     f'<path d="M{x - 9} 141 Q{x} 134 {x + 9} 141" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>'
                     f'<path d="M{x + 9 * d} 141 l{5 * d} -4" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>')
        s.append('<path d="M126 128 Q136 123 146 127 M174 127 Q184 123 194 128" fill="none" stroke="#7A4A34" stroke-width="2.4" stroke-linecap="round"/>')
        s.append('<ellipse cx="124" cy="166" rx="11" ry="6" fill="#F59AA5" opacity="0.55"/>'
                 '<ellipse cx="196" cy="166" rx="11" ry="6" fill="#F59AA5" opacity="0.55"/>')
        s.append('<path d="M153 174 Q160 180 167 174 Q160 177 153 174 Z" fill="#E2485A" stroke="#E2485A" stroke-width="2" stroke-linejoin="round"/>')
    else:
        ey = 146
        for x in (138, 182):
            if age == 2:
                s.append(f'<path d="M{x - 7} {ey} Q{x} {ey + 5} {x + 7} {ey}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
            else:
                r = 6 if age == 0 else 5
                s.append(f'<ellipse cx="{x}" cy="{ey}" rx="{r}" ry="{r + 1}" fill="{INK}"/><circle cx="{x + 1.8}" cy="{ey - 2.5}" r="1.9" fill="#FFFFFF"/>')
        brow = "#6A6A6A" if age == 2 else "#3A2A20"
        s.append(f'<path d="M126 131 Q138 126 148 130 M172 130 Q182 126 194 131" fill="none" stroke="{brow}" stroke-width="{3.4 if age else 2.6}" stroke-linecap="round"/>')
        s.append('<ellipse cx="124" cy="164" rx="10" ry="5.5" fill="#F5A0A0" opacity="0.45"/>'
                 '<ellipse cx="196" cy="164" rx="10" ry="5.5" fill="#F5A0A0" opacity="0.45"/>')
        s.append(f'<path d="M152 172 Q160 178 168 172" fill="none" stroke="#B5544A" stroke-width="2.6" stroke-linecap="round"/>')
        if beard == "moustache":
            s.append(f'<path d="M160 166 Q146 164 138 172 Q148 170 160 169 Q172 170 182 172 Q174 164 160 166 Z" fill="{INK}"/>')
        elif beard == "goatee":
            s.append(f'<path d="M160 166 Q146 164 138 172 Q148 170 160 169 Q172 170 182 172 Q174 164 160 166 Z" fill="{INK}"/>'
                     f'<path d="M154 180 Q160 200 166 180 Z" fill="{INK}"/>')
        elif beard == "long":
            s.append('<path d="M160 165 Q144 162 134 172 Q148 170 160 169 Q172 170 186 172 Q176 162 160 165 Z" fill="#5E5750"/>'
                     '<path d="M148 180 Q150 214 160 228 Q170 214 172 180 Q160 186 148 180 Z" fill="#6E665E"/>'
                     '<path d="M160 186 L160 222" stroke="#8C847A" stroke-width="1.5"/>')
    return "".join(s)


def robe(main, dark, collar, trim, wide=1.0, inner="#FFF8EC", v=True):
    """Robe from the shoulders down, with wide sleeves meeting at the hands."""
    w = 70 * wide
    l, r = 160 - w, 160 + w
    s = [f'<path d="M118 204 Q160 196 202 204 Q{r + 8} 236 {r + 12} 392 L{l - 12} 392 Q{l - 8} 236 118 204 Z" fill="{main}"/>',
         f'<path d="M{l - 12} 392 L{r + 12} 392 L{r + 10} 376 L{l - 10} 376 Z" fill="{trim}"/>',
         ]
    if v:
        s += [f'<path d="M138 202 L160 262 L182 202 Q160 210 138 202 Z" fill="{inner}"/>',
              f'<path d="M134 202 L160 270 L186 202 L178 200 L160 250 L142 200 Z" fill="{collar}"/>',
              f'<path d="M160 262 L160 376" stroke="{dark}" stroke-width="3" opacity="0.6"/>']
    # sleeves
    s.append(f'<path d="M120 210 Q86 226 82 300 Q86 334 128 326 L152 314 Q138 270 132 226 Z" fill="{main}"/>'
             f'<path d="M200 210 Q234 226 238 300 Q234 334 192 326 L168 314 Q182 270 188 226 Z" fill="{main}"/>')
    s.append(f'<path d="M82 300 Q86 334 128 326 L132 314 Q98 320 90 296 Z" fill="{dark}" opacity="0.55"/>'
             f'<path d="M238 300 Q234 334 192 326 L188 314 Q222 320 230 296 Z" fill="{dark}" opacity="0.55"/>')
    s.append(f'<path d="M126 330 Q120 322 128 314 L152 312 L150 330 Z M194 330 Q200 322 192 314 L168 312 L170 330 Z" fill="{trim}"/>')
    s.append(f'<ellipse cx="146" cy="318" rx="14" ry="11" fill="{SKIN}"/><ellipse cx="174" cy="318" rx="14" ry="11" fill="{SKIN}"/>')
    return "".join(s)


def belt(color, buckle=None, y=282):
    s = f'<path d="M98 {y} Q160 {y + 14} 222 {y} L224 {y + 14} Q160 {y + 28} 96 {y + 14} Z" fill="{color}"/>'
    if buckle:
        for x in (118, 160, 202):
            yy = y + 7 + (8 if x == 160 else 4)
            s += f'<rect x="{x - 7}" y="{yy - 5}" width="14" height="10" rx="2" fill="{buckle}" stroke="#FFFFFF" stroke-opacity="0.5"/>'
    return s


def backdrop(tier, hue):
    """Round medallion behind a figure; grander by tier 0..4. hue: (light, mid, edge)."""
    light, mid, edge = hue
    s = [f'<defs>{radial("bd", light, mid)}</defs>',
         f'<circle cx="160" cy="196" r="150" fill="{edge}" opacity="{0.35 + 0.12 * tier}"/>',
         f'<circle cx="160" cy="196" r="{140 - 2 * tier}" fill="url(#bd)"/>']
    if tier >= 1:
        s.append(f'<circle cx="160" cy="196" r="{128 - 2 * tier}" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="10 7" opacity="0.7"/>')
    if tier >= 2:
        s.append(cloud(58, 96, 1.0, "#FFFFFF", 0.75) + cloud(262, 120, 0.85, "#FFFFFF", 0.7))
    if tier >= 3:
        rays = "".join(f'<path d="M160 196 L{160 + 150 * c:.1f} {196 + 150 * d:.1f} L{160 + 150 * e:.1f} {196 + 150 * f:.1f} Z"/>'
                       for c, d, e, f in _rays(16))
        s.append(f'<g fill="#FFFFFF" opacity="0.18">{rays}</g>')
        s.append(f'<circle cx="160" cy="196" r="146" fill="none" stroke="#F3C04D" stroke-width="{2 + tier}"/>')
    if tier >= 4:
        s.append(cloud(48, 320, 1.2, "#F7D774", 0.9) + cloud(276, 330, 1.1, "#F7D774", 0.9))
        s.append('<g fill="#FFF3B0">' + "".join(f'<path d="M{x} {y} l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 Z"/>'
                                              for x, y in ((40, 170), (286, 210), (92, 56), (236, 60))) + '</g>')
    return "".join(s)


def _rays(n):
    import math
    out = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        out.append((math.cos(a0), math.sin(a0), math.cos(a1), math.sin(a1)))
    return out


def cloud(x, y, k, color, opacity=1.0):
    """An auspicious cloud curl."""
    return (f'<g transform="translate({x} {y}) scale({k})" opacity="{opacity}">'
            f'<path d="M-34 8 Q-40 -8 -24 -10 Q-22 -26 -4 -22 Q6 -34 20 -22 Q36 -24 34 -6 Q44 2 32 10 Z" fill="{color}"/>'
            f'<path d="M-20 2 Q-12 -8 -4 0 Q4 -10 14 -2" fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.8"/></g>')


def svg(width, height, body, view=None):
    vb = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{vb}">\n'
            f'{body}\n</svg>\n')
