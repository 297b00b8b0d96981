# The twelve beauties and the figure not yet met: each her own hair, dress and the object of her
# story (TableBeauty's Des), before a round window that shows her world.
from figures import INK, SKIN, SKIN_SHADE, belt, grad, radial, robe

HAIR = "#2B2024"


def back_long(color=HAIR, length=250):
    return (f'<path d="M100 150 Q92 80 160 72 Q228 80 220 150 Q226 {length - 40} 214 {length} L106 {length} '
            f'Q94 {length - 40} 100 150 Z" fill="{color}"/>')


def back_short(color=HAIR):
    return f'<path d="M102 150 Q94 80 160 72 Q226 80 218 150 Q220 200 206 214 L114 214 Q100 200 102 150 Z" fill="{color}"/>'


def bangs(style="center", color=HAIR):
    if style == "full":
        return (f'<path d="M100 150 Q96 78 160 70 Q224 78 220 150 Q214 118 196 108 Q186 126 166 126 Q172 114 170 104 '
                f'Q152 124 126 124 Q132 114 134 106 Q110 118 100 150 Z" fill="{color}"/>')
    if style == "side":
        return (f'<path d="M100 154 Q94 76 160 70 Q226 76 220 154 Q214 112 190 100 Q160 118 118 124 Q104 134 100 154 Z" fill="{color}"/>')
    return (f'<path d="M100 156 Q94 76 160 70 Q226 76 220 156 Q212 110 164 98 Q162 104 160 110 Q156 104 156 98 '
            f'Q108 110 100 156 Z" fill="{color}"/>')


def bun(x, y, r, color=HAIR):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}"/>'
            f'<path d="M{x - r * 0.6} {y - r * 0.2} Q{x} {y - r * 0.8} {x + r * 0.6} {y - r * 0.2}" stroke="#4A3A40" stroke-width="2.5" fill="none"/>')


def hairpin(x, y, color="#7FD6B0", stick="#F3C04D", angle=-30, tassel=None):
    s = (f'<g transform="rotate({angle} {x} {y})"><path d="M{x - 30} {y} H{x + 26}" stroke="{stick}" stroke-width="4" stroke-linecap="round"/>'
         f'<circle cx="{x + 28}" cy="{y}" r="7" fill="{color}" stroke="#FFFFFF" stroke-width="2"/></g>')
    if tassel:
        s += (f'<path d="M{x + 20} {y - 10} L{x + 22} {y + 24}" stroke="{tassel}" stroke-width="2"/>'
              f'<circle cx="{x + 22}" cy="{y + 26}" r="3.5" fill="{tassel}"/>')
    return s


def flower(x, y, r, petal="#F48FA8", heart="#FFE27A", n=5):
    import math
    ps = "".join(f'<circle cx="{x + r * 0.7 * math.cos(2 * math.pi * i / n):.1f}" cy="{y + r * 0.7 * math.sin(2 * math.pi * i / n):.1f}" r="{r * 0.5:.1f}"/>'
                 for i in range(n))
    return f'<g fill="{petal}">{ps}</g><circle cx="{x}" cy="{y}" r="{r * 0.35:.1f}" fill="{heart}"/>'


def braid(x, top, bottom, color=HAIR, tie="#E5473A"):
    links = "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="8" fill="{color}"/>' for y in range(top, bottom, 13))
    return links + f'<rect x="{x - 6}" y="{bottom - 4}" width="12" height="6" rx="2" fill="{tie}"/>' \
                   f'<path d="M{x - 4} {bottom + 2} l-3 12 M{x + 4} {bottom + 2} l3 12" stroke="{color}" stroke-width="4"/>'



# --- her face: the eyes tell her temper ----------------------------------------------------------
def her_face(eyes="almond", brows="soft", lips="#E2485A", shadow=None, mark=None):
    s = [f'<path d="M160 196 Q104 196 102 140 Q102 82 160 80 Q218 82 218 140 Q216 196 160 196 Z" fill="{SKIN}"/>',
         f'<path d="M106 150 Q112 192 160 196 Q140 186 128 170 Z" fill="{SKIN_SHADE}" opacity="0.5"/>']
    if shadow:   # stage make-up: rouge about the eyes
        s.append(f'<ellipse cx="134" cy="150" rx="17" ry="13" fill="{shadow}" opacity="0.45"/>'
                 f'<ellipse cx="186" cy="150" rx="17" ry="13" fill="{shadow}" opacity="0.45"/>')
    for x, d in ((136, -1), (184, 1)):
        if eyes == "smile":      # closed, laughing
            s.append(f'<path d="M{x - 8} 150 Q{x} 140 {x + 8} 150" fill="none" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>')
        elif eyes == "round":
            s.append(f'<ellipse cx="{x}" cy="148" rx="7" ry="8.5" fill="{INK}"/><circle cx="{x + 2}" cy="144.5" r="2.8" fill="#FFFFFF"/>'
                     f'<circle cx="{x - 2}" cy="151" r="1.2" fill="#FFFFFF"/>')
        elif eyes == "lowered":  # looking down, lashes long
            s.append(f'<path d="M{x - 9} 147 Q{x} 154 {x + 9} 147" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                     f'<path d="M{x + 9 * d} 147 l{4 * d} 3 M{x + 5 * d} 150 l{2 * d} 4" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/>')
        else:                    # almond, with a lash at the outer corner
            s.append(f'<ellipse cx="{x}" cy="148" rx="6.5" ry="8" fill="{INK}"/><circle cx="{x + 2}" cy="145" r="2.4" fill="#FFFFFF"/>'
                     f'<path d="M{x - 9} 141 Q{x} 134 {x + 9} 141" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>'
                     f'<path d="M{x + 9 * d} 141 l{5 * d} -4" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>')
    if brows == "sharp":         # straight and rising: she knows her mind
        s.append('<path d="M124 124 L148 130 M172 130 L196 124" fill="none" stroke="#3A2420" stroke-width="3.4" stroke-linecap="round"/>')
    else:
        s.append('<path d="M126 128 Q136 123 146 127 M174 127 Q184 123 194 128" fill="none" stroke="#7A4A34" stroke-width="2.4" stroke-linecap="round"/>')
    s.append('<ellipse cx="124" cy="166" rx="11" ry="6" fill="#F59AA5" opacity="0.55"/>'
             '<ellipse cx="196" cy="166" rx="11" ry="6" fill="#F59AA5" opacity="0.55"/>')
    if eyes == "smile":
        s.append(f'<path d="M150 170 Q160 184 170 170 Z" fill="{lips}"/>')
    else:
        s.append(f'<path d="M153 174 Q160 180 167 174 Q160 177 153 174 Z" fill="{lips}" stroke="{lips}" stroke-width="2" stroke-linejoin="round"/>')
    if mark == "huadian":        # a forehead flower of gold and red
        s.append('<path d="M160 112 l4 7 l-4 7 l-4 -7 Z" fill="#E5473A"/><circle cx="160" cy="128" r="2" fill="#F3C04D"/>')
    elif mark == "opera":        # the red stroke between the brows
        s.append('<path d="M160 106 L160 128" stroke="#E5473A" stroke-width="5" stroke-linecap="round"/>')
    return "".join(s)


# --- what she wears over the dress ---------------------------------------------------------------
def d_shawl(color):      # a silk stole over the arms
    return (f'<path d="M96 236 Q80 300 70 372 Q84 378 92 360 Q98 300 112 246 Z" fill="{color}" opacity="0.85"/>'
            f'<path d="M224 236 Q240 300 250 372 Q236 378 228 360 Q222 300 208 246 Z" fill="{color}" opacity="0.85"/>'
            f'<path d="M112 222 Q160 244 208 222" fill="none" stroke="{color}" stroke-width="8" opacity="0.85"/>')


def d_apron(color="#FFFFFF", tie="#E5473A"):
    return (f'<path d="M128 282 L192 282 L200 370 Q160 380 120 370 Z" fill="{color}" opacity="0.92"/>'
            f'<path d="M134 300 h52" stroke="{tie}" stroke-width="2" opacity="0.6"/>'
            f'<path d="M124 282 L98 276 M196 282 L222 276" stroke="{tie}" stroke-width="4"/>')


def d_armour(color="#C9CED4", edge="#8A8F96"):   # shoulder plates and a breastplate rim
    return (f'<path d="M96 214 Q118 200 134 212 L128 246 Q106 248 92 236 Z" fill="{color}" stroke="{edge}" stroke-width="2"/>'
            f'<path d="M224 214 Q202 200 186 212 L192 246 Q214 248 228 236 Z" fill="{color}" stroke="{edge}" stroke-width="2"/>'
            f'<path d="M102 222 l22 4 M100 232 l24 4 M218 222 l-22 4 M220 232 l-24 4" stroke="{edge}" stroke-width="1.5"/>'
            f'<circle cx="160" cy="256" r="9" fill="{color}" stroke="{edge}" stroke-width="2"/>')


def d_cloud_collar(color, edge):   # a four-lobed collar over the shoulders
    lobes = "".join(f'<path transform="translate({x} {y}) rotate({r})" d="M-18 0 Q-20 -16 0 -18 Q20 -16 18 0 Q10 14 0 16 Q-10 14 -18 0 Z"/>'
                    for x, y, r in ((118, 222, -30), (202, 222, 30), (140, 236, -10), (180, 236, 10)))
    return f'<g fill="{color}" stroke="{edge}" stroke-width="2">{lobes}</g>'


def d_flowers(color, heart="#FFE27A"):   # embroidered sprays on the skirt
    return "".join(flower(x, y, 7, color, heart) for x, y in ((120, 352), (200, 344), (108, 318), (212, 316)))


def d_sleeves():   # an actress's water sleeves, long white silk
    return ('<path d="M84 300 Q70 340 80 392 L112 392 Q108 350 122 324 Z" fill="#FFFFFF" opacity="0.95"/>'
            '<path d="M236 300 Q250 340 240 392 L208 392 Q212 350 198 324 Z" fill="#FFFFFF" opacity="0.95"/>'
            '<path d="M90 330 Q96 360 92 390 M230 330 Q224 360 228 390" stroke="#E8E0E8" stroke-width="2" fill="none"/>')


def d_pouch(color="#B08A5A"):   # a herb pouch hanging from the sash
    return (f'<path d="M204 282 l0 14" stroke="{color}" stroke-width="2"/>'
            f'<path d="M196 296 Q194 318 206 320 Q218 318 214 296 Z" fill="{color}"/><path d="M196 298 h18" stroke="#7A5234" stroke-width="2"/>')


# --- her objects, held at the hands (160, 318) -----------------------------------------------
def p_book_brush():
    return ('<path d="M108 304 L158 314 L158 356 L108 346 Z" fill="#FFFDF6" stroke="#7FA89A" stroke-width="2"/>'
            '<path d="M212 304 L162 314 L162 356 L212 346 Z" fill="#FFFDF6" stroke="#7FA89A" stroke-width="2"/>'
            '<g stroke="#3A2A20" stroke-width="2" opacity="0.45"><path d="M120 318 v24 M130 320 v24 M140 322 v24 M182 322 v24 M192 320 v24"/></g>'
            '<path d="M226 262 L196 338" stroke="#9C6A3A" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M194 336 Q188 350 192 356 Q200 348 198 340 Z" fill="{INK}"/>')


def p_tea_basket():
    return ('<path d="M112 306 L208 306 L198 360 Q160 370 122 360 Z" fill="#C9A25A"/>'
            + "".join(f'<path d="M{x} 306 L{x + 4} 362" stroke="#A07A3A" stroke-width="2"/>' for x in range(122, 206, 12))
            + '<path d="M116 322 H204 M120 340 H200" stroke="#A07A3A" stroke-width="2.5"/>'
            '<path d="M112 306 Q160 250 208 306" fill="none" stroke="#A07A3A" stroke-width="5"/>'
            '<g fill="#6FB05A"><path d="M130 306 q10 -22 24 -6 q-12 10 -24 6 Z"/><path d="M160 304 q6 -24 22 -12 q-10 12 -22 12 Z"/>'
            '<path d="M180 306 q14 -16 24 0 q-12 6 -24 0 Z"/><path d="M146 300 q-4 -20 12 -20 q2 14 -12 20 Z"/></g>'
            '<path d="M136 296 l4 4 M170 290 l3 5" stroke="#3E8A44" stroke-width="1.5"/>')


def p_guqin():
    return ('<path d="M70 318 Q70 300 96 300 L244 306 Q262 308 262 322 Q262 336 244 338 L96 344 Q70 344 70 326 Z" fill="#6B3A22"/>'
            '<path d="M80 318 L252 322" stroke="#8E5A36" stroke-width="10" stroke-linecap="round"/>'
            '<g stroke="#F6E2BC" stroke-width="1.3">' + "".join(f'<path d="M84 {314 + i * 3.2:.1f} L250 {318 + i * 3.2:.1f}"/>' for i in range(7)) + '</g>'
            '<g fill="#FFFFFF">' + "".join(f'<circle cx="{x}" cy="306" r="1.8"/>' for x in range(110, 240, 16)) + '</g>'
            '<rect x="76" y="308" width="6" height="28" fill="#3A2012"/><path d="M258 340 l10 14 M258 340 l2 16" stroke="#C8342A" stroke-width="2.5"/>')


def p_bow():
    return ('<path d="M232 226 Q178 300 232 384" fill="none" stroke="#8E4A22" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M232 226 Q178 300 232 384" fill="none" stroke="#C88A4A" stroke-width="3"/>'
            '<path d="M232 226 L232 384" stroke="#F6E2BC" stroke-width="2"/>'
            '<rect x="196" y="296" width="12" height="24" rx="3" fill="#C8342A"/>'
            '<path d="M112 304 L250 304" stroke="#7A5234" stroke-width="3"/><path d="M250 304 l-12 -6 v12 Z" fill="#C9CED4"/>'
            '<path d="M112 304 l10 -8 M112 304 l10 8 M120 304 l10 -8 M120 304 l10 8" stroke="#FFFFFF" stroke-width="3"/>')


def p_painting():
    return ('<rect x="104" y="290" width="112" height="70" fill="#FFFDF6" stroke="#B08A5A" stroke-width="2"/>'
            '<rect x="98" y="284" width="124" height="8" rx="3" fill="#8E4A22"/><rect x="98" y="358" width="124" height="8" rx="3" fill="#8E4A22"/>'
            '<path d="M110 350 L132 314 L146 334 L164 304 L190 350 Z" fill="#A9C4B8"/>'
            '<circle cx="194" cy="306" r="8" fill="#E5473A" opacity="0.8"/>'
            '<path d="M112 354 H210" stroke="#7FA89A" stroke-width="2"/>'
            '<path d="M234 256 L210 322" stroke="#9C6A3A" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M208 320 Q202 334 206 340 Q214 332 212 324 Z" fill="#C8342A"/>')


def p_embroidery():
    return ('<circle cx="160" cy="324" r="42" fill="#FFFDF6"/><circle cx="160" cy="324" r="42" fill="none" stroke="#B8862A" stroke-width="7"/>'
            '<circle cx="160" cy="324" r="36" fill="none" stroke="#D8A85A" stroke-width="2"/>'
            '<path d="M134 338 Q146 312 164 318 Q176 300 190 306 Q178 312 176 322 Q188 330 186 344 Q172 334 164 336 Q150 346 134 338 Z" fill="#E5473A"/>'
            '<path d="M164 318 Q170 330 186 344 M150 330 Q160 326 170 334" stroke="#F3C04D" stroke-width="2" fill="none"/>'
            '<circle cx="186" cy="306" r="3.5" fill="#F3C04D"/>'
            '<path d="M202 300 L228 268" stroke="#C9CED4" stroke-width="2.5"/><path d="M228 268 Q240 256 236 244" stroke="#E5473A" stroke-width="1.5" fill="none"/>')


def p_herbs():
    return ('<path d="M110 314 Q110 356 160 358 Q210 356 210 314 Z" fill="#B08A5A"/>'
            '<path d="M110 314 H210" stroke="#8E6A44" stroke-width="5" stroke-linecap="round"/>'
            '<g fill="#6FB05A"><ellipse cx="132" cy="306" rx="14" ry="7" transform="rotate(-30 132 306)"/>'
            '<ellipse cx="156" cy="300" rx="14" ry="7" transform="rotate(20 156 300)"/><ellipse cx="182" cy="304" rx="14" ry="7" transform="rotate(-15 182 304)"/></g>'
            '<circle cx="170" cy="296" r="5" fill="#E5473A"/><circle cx="140" cy="298" r="4" fill="#9C6AC0"/>'
            '<g transform="translate(226 300)"><path d="M0 -30 q-12 10 0 18 q-16 10 -16 26 q0 16 16 18 q16 -2 16 -18 q0 -16 -16 -26 q12 -8 0 -18 Z" fill="#D89A4A"/>'
            '<path d="M-4 -32 h8" stroke="#8E4A22" stroke-width="4"/><path d="M0 -12 q8 4 14 14" stroke="#C8342A" stroke-width="2" fill="none"/></g>')


def p_books_riddle():
    return ('<rect x="106" y="338" width="108" height="20" rx="2" fill="#2F5A86"/><rect x="112" y="318" width="98" height="20" rx="2" fill="#C8342A"/>'
            '<rect x="102" y="300" width="104" height="18" rx="2" fill="#3E8A6A"/>'
            '<path d="M110 344 h94 M118 324 h84 M108 306 h90" stroke="#FFE7A8" stroke-width="1.5"/>'
            '<g transform="translate(232 288) rotate(8)"><rect x="-16" y="-30" width="32" height="60" fill="#E5473A"/>'
            '<text x="0" y="-6" font-family="WenQuanYi Micro Hei" font-size="18" font-weight="bold" fill="#FFE7A8" text-anchor="middle">谜</text>'
            '<path d="M-10 10 h20 M-10 18 h20" stroke="#FFE7A8" stroke-width="2"/><path d="M0 30 v12" stroke="#F3C04D" stroke-width="2"/></g>')


def p_cakes():
    cakes = "".join(f'<rect x="{x}" y="{y}" width="30" height="18" rx="4" fill="#F3D68A" stroke="#D8A85A" stroke-width="2"/>'
                    f'<circle cx="{x + 9}" cy="{y + 7}" r="2" fill="#F29A2E"/><circle cx="{x + 19}" cy="{y + 10}" r="2" fill="#F29A2E"/>'
                    for x, y in ((118, 316), (150, 316), (182, 316), (134, 300), (166, 300)))
    return ('<ellipse cx="160" cy="336" rx="64" ry="18" fill="#FFFFFF" stroke="#5E8FB0" stroke-width="3"/>'
            '<ellipse cx="160" cy="336" rx="50" ry="11" fill="none" stroke="#8FBCD8" stroke-width="2"/>' + cakes +
            '<g fill="#F29A2E"><circle cx="212" cy="300" r="3"/><circle cx="218" cy="294" r="3"/><circle cx="222" cy="302" r="3"/></g>')


def p_oar_lantern():
    return ('<path d="M96 240 L196 372" stroke="#8E5A36" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M190 362 Q214 376 216 400 Q196 398 184 372 Z" fill="#8E5A36"/>'
            '<g transform="translate(212 300)"><path d="M0 -26 V-12" stroke="#6B4424" stroke-width="2"/>'
            '<path d="M-18 0 Q-18 -14 0 -14 Q18 -14 18 0 Q18 16 0 18 Q-18 16 -18 0 Z" fill="#F48FA8"/>'
            '<path d="M-12 -8 Q0 -24 12 -8 Q0 0 -12 -8 Z" fill="#F7B6C2"/><circle cx="0" cy="2" r="5" fill="#FFE27A"/></g>')


def p_opera_fan():
    return ('<path d="M160 344 L106 290 A76 76 0 0 1 214 290 Z" fill="#E5473A" stroke="#F3C04D" stroke-width="3"/>'
            '<path d="M160 344 L118 300 A60 60 0 0 1 202 300 Z" fill="#F48FA8"/>'
            + flower(160, 290, 14, "#FFFFFF", "#F3C04D") +
            '<g stroke="#F3C04D" stroke-width="1.5"><path d="M160 344 L122 286 M160 344 L142 274 M160 344 L178 274 M160 344 L198 286"/></g>'
            '<circle cx="160" cy="344" r="6" fill="#F3C04D"/><path d="M160 350 Q150 368 158 380" stroke="#F3C04D" stroke-width="3" fill="none"/>')


def p_go_board():
    grid = "".join(f'<path d="M{104 + i * 14} 308 V{364}"/><path d="M104 {308 + i * 14} H{216}"/>' for i in range(5)) \
        if False else "".join(f'<path d="M{106 + i * 18} 306 V362"/>' for i in range(7)) + \
        "".join(f'<path d="M106 {306 + i * 14} H214"/>' for i in range(5))
    stones = "".join(f'<circle cx="{106 + x * 18}" cy="{306 + y * 14}" r="6" fill="{c}" stroke="#2B2420" stroke-width="1"/>'
                     for x, y, c in ((1, 1, "#2B2420"), (2, 2, "#FFFFFF"), (3, 1, "#2B2420"), (4, 3, "#FFFFFF"), (2, 3, "#2B2420"), (5, 2, "#FFFFFF")))
    return ('<path d="M92 296 L228 296 L236 372 L84 372 Z" fill="#D8A85A" stroke="#A0723A" stroke-width="3"/>'
            f'<g stroke="#7A5234" stroke-width="1.5">{grid}</g>{stones}'
            '<circle cx="244" cy="348" r="14" fill="#8E4A22"/><circle cx="240" cy="344" r="4" fill="#FFFFFF"/>')


def p_heart():
    return ('<path d="M160 350 Q120 322 124 300 Q130 282 148 288 Q156 292 160 300 Q164 292 172 288 Q190 282 196 300 Q200 322 160 350 Z" '
            'fill="#F48FA8" stroke="#E5475A" stroke-width="3"/>'
            '<text x="160" y="326" font-family="WenQuanYi Micro Hei" font-size="26" font-weight="bold" fill="#FFFFFF" text-anchor="middle">?</text>')


# --- her world behind her --------------------------------------------------------------------
def window_back(inner, outer, scene, frame="#8E4A22"):
    return (f'<defs>{radial("wb", inner, outer)}<clipPath id="wc"><circle cx="160" cy="190" r="136"/></clipPath></defs>'
            f'<circle cx="160" cy="190" r="148" fill="{frame}"/><circle cx="160" cy="190" r="136" fill="url(#wb)"/>'
            f'<g clip-path="url(#wc)">{scene}</g>'
            f'<circle cx="160" cy="190" r="142" fill="none" stroke="#F3C04D" stroke-width="2.5" stroke-dasharray="9 6" opacity="0.8"/>')


S_RAIN = "".join(f'<path d="M{x} {y} l-6 16" stroke="#7FA8C8" stroke-width="2.5" stroke-linecap="round"/>'
                 for x, y in ((60, 80), (100, 120), (230, 90), (270, 140), (80, 200), (250, 220), (140, 60), (200, 50), (290, 260), (40, 150)))
S_TEA = ('<path d="M20 260 Q90 190 170 230 Q240 180 320 240 L320 340 L20 340 Z" fill="#9CCB84"/>'
         '<path d="M20 300 Q100 240 180 280 Q250 240 320 290 L320 340 L20 340 Z" fill="#7FB36A"/>'
         '<path d="M40 276 q20 -10 40 0 M100 250 q20 -10 40 0 M200 240 q20 -10 40 0 M60 310 q20 -10 40 0 M220 296 q20 -10 40 0" stroke="#5E9E5A" stroke-width="4" fill="none"/>')
S_HILLS_WATER = ('<path d="M20 250 L80 130 L130 200 L190 100 L250 210 L300 150 L320 250 Z" fill="#A9C4D8" opacity="0.8"/>'
                 '<path d="M190 100 Q186 170 194 250" stroke="#FFFFFF" stroke-width="6" fill="none"/>'
                 '<path d="M20 260 Q160 240 320 262 L320 340 L20 340 Z" fill="#BFDCEB"/>')
S_SUNSET = ('<circle cx="226" cy="150" r="40" fill="#FFB36A" opacity="0.9"/>'
            '<path d="M20 260 Q160 220 320 250 L320 340 L20 340 Z" fill="#D8B068"/>'
            '<path d="M40 262 l6 -18 l6 18 M90 252 l5 -16 l5 16 M260 246 l6 -18 l6 18" stroke="#A07A3A" stroke-width="3" fill="none"/>')
MAPLE_LEAF = "M0 -12 L3 -4 L11 -7 L7 1 L12 5 L3 5 L2 12 L0 8 L-2 12 L-3 5 L-12 5 L-7 1 L-11 -7 L-3 -4 Z"
S_MAPLE = "".join(f'<path transform="translate({x} {y}) rotate({r}) scale(0.9)" d="{MAPLE_LEAF}" fill="{c}"/>'
                  for x, y, r, c in ((60, 90, 10, "#E5473A"), (250, 80, -20, "#F29A2E"), (90, 220, 30, "#F29A2E"), (270, 200, 5, "#E5473A"),
                                     (150, 50, -10, "#C8342A"), (40, 160, 40, "#E5473A"), (290, 140, -30, "#C8342A")))
S_SILK = ('<path d="M20 120 Q90 80 160 120 Q230 160 320 110" stroke="#F7B6C2" stroke-width="18" fill="none" opacity="0.7"/>'
          '<path d="M20 170 Q90 130 160 170 Q230 210 320 160" stroke="#FFFFFF" stroke-width="12" fill="none" opacity="0.7"/>')
S_HERBS = "".join(f'<g transform="translate({x} {y})"><path d="M0 0 V-40" stroke="#5E9E5A" stroke-width="3"/>'
                  f'<ellipse cx="-8" cy="-22" rx="9" ry="4" fill="#7FB36A" transform="rotate(-30 -8 -22)"/>'
                  f'<ellipse cx="8" cy="-32" rx="9" ry="4" fill="#7FB36A" transform="rotate(30 8 -32)"/>'
                  f'<circle cx="0" cy="-44" r="5" fill="{c}"/></g>'
                  for x, y, c in ((50, 240, "#FFFFFF"), (80, 260, "#F3C04D"), (250, 250, "#9C6AC0"), (280, 230, "#FFFFFF"), (40, 190, "#F48FA8")))
S_SHELVES = ('<g fill="#8E5A36">' + "".join(f'<rect x="20" y="{y}" width="300" height="6"/>' for y in (100, 160, 220)) + '</g>'
             + "".join(f'<rect x="{x}" y="{y - h}" width="12" height="{h}" fill="{c}"/>'
                       for i, (y, c) in enumerate(((100, "#C8342A"), (160, "#3E6E9E"), (220, "#3E8A6A")))
                       for x, h in ((30 + i * 6, 34), (44 + i * 6, 40), (58 + i * 6, 30), (250 - i * 4, 38), (264 - i * 4, 32), (278 - i * 4, 40))))
S_OSMANTHUS = ('<path d="M40 60 Q120 90 160 40 M200 50 Q240 90 300 70" stroke="#7A5234" stroke-width="5" fill="none"/>'
               '<g fill="#F29A2E">' + "".join(f'<circle cx="{x}" cy="{y}" r="4"/>' for x, y in ((70, 74), (90, 80), (120, 76), (140, 60), (220, 70), (250, 80), (280, 74), (60, 64), (236, 60))) + '</g>'
               '<g fill="#6FA85A">' + "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="4"/>' for x, y in ((80, 66), (130, 70), (240, 70), (270, 64))) + '</g>')
S_MOON = ('<circle cx="220" cy="110" r="44" fill="#FFF6CC"/><circle cx="206" cy="100" r="8" fill="#F2E6A8"/>'
          '<path d="M20 250 Q160 236 320 250 L320 340 L20 340 Z" fill="#3E5A86"/>'
          '<path d="M196 262 h48 M206 274 h28 M212 286 h16" stroke="#FFF6CC" stroke-width="3" opacity="0.7"/>'
          '<g fill="#FFFFFF">' + "".join(f'<circle cx="{x}" cy="{y}" r="1.8"/>' for x, y in ((60, 80), (90, 130), (120, 60), (280, 180), (70, 190))) + '</g>')
S_CURTAIN = ('<path d="M24 40 Q60 200 40 340 L20 340 L20 40 Z M296 40 Q260 200 280 340 L320 340 L320 40 Z" fill="#C8342A"/>'
             '<path d="M20 40 H320 V80 Q290 96 260 80 Q230 96 200 80 Q170 96 140 80 Q110 96 80 80 Q50 96 20 80 Z" fill="#9C2A22"/>'
             '<path d="M20 80 Q50 96 80 80 Q110 96 140 80 Q170 96 200 80 Q230 96 260 80 Q290 96 320 80" stroke="#F3C04D" stroke-width="3" fill="none"/>')
S_WILLOW = ('<path d="M40 40 Q120 60 200 40" stroke="#7A5234" stroke-width="4" fill="none"/>'
            + "".join(f'<path d="M{x} {44 + (x % 3) * 4} Q{x + 8} 120 {x - 4} {150 + (x % 5) * 12}" stroke="#8CBF6A" stroke-width="3" fill="none"/>'
                      for x in range(50, 200, 14))
            + '<path d="M20 280 Q160 262 320 280 L320 340 L20 340 Z" fill="#BFDCEB"/>')
S_VEIL = ('<path d="M60 60 V300 M120 60 V300 M200 60 V300 M260 60 V300" stroke="#E8C8D0" stroke-width="3"/>'
          '<path d="M40 60 H280" stroke="#B86A7A" stroke-width="6"/>')


# --- the twelve ------------------------------------------------------------------------------
def beauty(dress, dark, collar, trim, sash, hair_back, hair_front, prop, scene, hue, frame="#8E4A22",
           hair=HAIR, looks=None, wears=""):
    """hair recolours the hair drawn in HAIR; looks are her_face's arguments; wears goes over the dress."""
    return dict(dress=(dress, dark, collar, trim), sash=sash, hair_back=hair_back.replace(HAIR, hair),
                hair_front=hair_front.replace(HAIR, hair), prop=prop, scene=scene, hue=hue, frame=frame,
                looks=looks or {}, wears=wears)


BEAUTIES = {
    "beauty_01": beauty("#B8DCC8", "#8FBFA6", "#FFFFFF", "#5E9E86", "#F7F5EE",
                        back_long(length=262), bangs("center") + bun(196, 86, 22) + hairpin(200, 84, "#7FD6B0", "#D8D0C0", -40),
                        p_book_brush(), S_RAIN, ("#F2F7F8", "#CFE1E8"), "#5E7A86",
                        hair="#2A2228", wears=d_shawl("#EAF6F0")),
    "beauty_02": beauty("#CBE08A", "#A8C060", "#FFFFFF", "#6E9A3A", "#E5473A",
                        back_short() + braid(114, 188, 270) + braid(206, 188, 270),
                        bangs("full") + '<path d="M98 116 Q160 56 222 116 Q216 96 160 84 Q104 96 98 116 Z" fill="#F48F6A"/>'
                        + '<g fill="#FFFFFF">' + "".join(f'<circle cx="{x}" cy="{y}" r="3"/>' for x, y in ((118, 100), (150, 88), (184, 90), (206, 104))) + '</g>'
                        + '<path d="M212 108 l18 14 l-4 -18 Z" fill="#F48F6A"/>',
                        p_tea_basket(), S_TEA, ("#F4FAEA", "#D6EBC2"), "#6E9A3A",
                        hair="#3A2A22", looks=dict(eyes="smile"), wears=d_apron()),
    "beauty_03": beauty("#C8B8E6", "#A896CC", "#FFFFFF", "#6E5A9E", "#FFFFFF",
                        back_long(length=240), bangs("center") + bun(124, 64, 16) + bun(196, 64, 16)
                        + '<path d="M124 48 Q160 30 196 48" stroke="#B8A0E0" stroke-width="4" fill="none"/>' + flower(160, 70, 12, "#FFFFFF", "#B8A0E0"),
                        p_guqin(), S_HILLS_WATER, ("#F4F2FA", "#DCD6EE"), "#6E5A9E",
                        hair="#231E2A", looks=dict(eyes="lowered"), wears=d_shawl("#ECE4F8")),
    "beauty_04": beauty("#D9493C", "#A8322A", "#FFE7A8", "#2B2420", "#2B2420",
                        '<path d="M150 60 Q210 40 236 90 Q254 150 230 230 Q222 170 206 120 Z" fill="#2B2024"/>' + back_short(),
                        bangs("side") + '<path d="M150 66 Q160 50 178 56" stroke="#E5473A" stroke-width="9" stroke-linecap="round" fill="none"/>'
                        + '<path d="M176 54 Q196 40 204 60 M176 58 Q190 74 202 72" stroke="#E5473A" stroke-width="5" fill="none"/>',
                        p_bow(), S_SUNSET, ("#FFF4E6", "#F7D6B0"), "#8E2A22",
                        looks=dict(eyes="round", brows="sharp"), wears=d_armour()),
    "beauty_05": beauty("#F0B070", "#D08A4A", "#FFF8EC", "#A0522D", "#7A3A10",
                        back_long(length=230), bangs("side") + bun(124, 86, 18)
                        + f'<path transform="translate(210 92) rotate(20) scale(1.1)" d="{MAPLE_LEAF}" fill="#E5473A"/>',
                        p_painting(), S_MAPLE, ("#FFF6EA", "#F6DEC0"), "#A0522D",
                        hair="#4A2C22", looks=dict(eyes="round"), wears=d_flowers("#FFF3DA", "#E5473A")),
    "beauty_06": beauty("#F4F2F6", "#D8D4E0", "#FFFFFF", "#9A94B0", "#C8A0D8",
                        back_long(length=220) + bun(160, 70, 30),
                        bangs("center") + '<path d="M126 60 Q160 36 194 60" stroke="#C9CED4" stroke-width="7" fill="none" stroke-linecap="round"/>'
                        + "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#FFFFFF" stroke="#C9CED4"/>' for x, y in ((132, 54), (146, 46), (160, 44), (174, 46), (188, 54))),
                        p_embroidery(), S_SILK, ("#FFF6F8", "#F4DCE2"), "#9A6A8A",
                        hair="#2E2630", looks=dict(lips="#D8486A"), wears=d_flowers("#C8A0D8")),
    "beauty_07": beauty("#A9CFE6", "#7FAFCB", "#FFFFFF", "#4E7FA0", "#FFFFFF",
                        back_long(length=210), bangs("center") + bun(160, 68, 22)
                        + '<path d="M128 58 L196 76" stroke="#9C6A3A" stroke-width="5" stroke-linecap="round"/>',
                        p_herbs(), S_HERBS, ("#F2F8F4", "#D4E8DA"), "#4E7FA0",
                        hair="#33282A", looks=dict(eyes="round", lips="#E86A7A"), wears=d_pouch()),
    "beauty_08": beauty("#4E5E9E", "#3A487E", "#FFFFFF", "#2A3460", "#C8342A",
                        back_long(length=250), bangs("full") + bun(200, 78, 20) + hairpin(196, 82, "#C8342A", "#F3C04D", -60, tassel="#C8342A"),
                        p_books_riddle(), S_SHELVES, ("#FBF4E6", "#EEDCBA"), "#6B4424",
                        hair="#1E1C2A", wears=d_cloud_collar("#2A3460", "#F3C04D")),
    "beauty_09": beauty("#F7D774", "#E2B43A", "#FFFFFF", "#C8862A", "#FFFFFF",
                        back_short(), bangs("full") + bun(114, 80, 20) + bun(206, 80, 20)
                        + '<path d="M98 82 q-10 10 -6 22 M222 82 q10 10 6 22" stroke="#E5473A" stroke-width="5" fill="none"/>'
                        + flower(114, 80, 9, "#E5473A", "#FFE27A") + flower(206, 80, 9, "#E5473A", "#FFE27A"),
                        p_cakes(), S_OSMANTHUS, ("#FFFAEA", "#F8E6B4"), "#C8862A",
                        hair="#3A2620", looks=dict(eyes="smile"), wears=d_apron("#FFFFFF", "#C8862A")),
    "beauty_10": beauty("#5E7FC0", "#3E5A96", "#FFFFFF", "#2A3E6E", "#BFDCEB",
                        back_long(length=300), bangs("side") + flower(202, 96, 14, "#FFFFFF", "#FFE27A"),
                        p_oar_lantern(), S_MOON, ("#6A86B8", "#2E4470"), "#2A3E6E",
                        hair="#1E2438", looks=dict(eyes="lowered"), wears=d_shawl("#D8ECF6")),
    "beauty_11": beauty("#F48FA8", "#D86A86", "#FFFFFF", "#C8342A", "#F3C04D",
                        back_long(length=230),
                        bangs("full") + '<path d="M100 118 Q160 70 220 118" stroke="#2E6AB0" stroke-width="10" fill="none"/>'
                        + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FFFFFF" stroke="#C9CED4"/>' for x, y in ((110, 108), (130, 94), (150, 88), (170, 88), (190, 94), (210, 108)))
                        + '<circle cx="160" cy="70" r="12" fill="#E5473A"/><circle cx="132" cy="76" r="8" fill="#2E6AB0"/><circle cx="188" cy="76" r="8" fill="#2E6AB0"/>'
                        + '<path d="M104 122 Q96 160 100 196 M216 122 Q224 160 220 196" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="4 5"/>',
                        p_opera_fan(), S_CURTAIN, ("#FFF0E6", "#F6CCB8"), "#8E2A22",
                        looks=dict(shadow="#F0607A", mark="opera"), wears=d_sleeves() + d_cloud_collar("#F3C04D", "#C8342A")),
    "beauty_12": beauty("#B84A7A", "#8E3A5E", "#FFE7A8", "#5E1E3E", "#F3C04D",
                        back_long(length=250), bangs("center") + bun(160, 62, 26) + bun(130, 72, 14) + bun(190, 72, 14)
                        + '<path d="M132 44 Q160 22 188 44 L180 50 Q160 36 140 50 Z" fill="#F3C04D"/>'
                        + hairpin(196, 70, "#E5473A", "#F3C04D", -20, tassel="#F3C04D") + '<circle cx="160" cy="40" r="5" fill="#E5473A"/>',
                        p_go_board(), S_WILLOW, ("#FCF2F6", "#EED2DE"), "#5E1E3E",
                        looks=dict(lips="#C8304A", mark="huadian"), wears=d_cloud_collar("#F3C04D", "#B8862A") + d_flowers("#FFE7A8")),
    # the beauty not yet met: a veiled silhouette with a question
    "default": beauty("#E8C8D0", "#D0A8B4", "#FFFFFF", "#B86A7A", "#FFFFFF",
                      back_long("#9A7A84", 240), bangs("center", "#9A7A84") + bun(160, 66, 22, "#9A7A84"),
                      p_heart(), S_VEIL, ("#FFF6F8", "#F6DCE2"), "#B86A7A"),
}


def layers(spec):
    """The figure as bones, in drawing order: hair (behind the body), body, head, prop."""
    dress, dark, collar, trim = spec["dress"]
    body = robe(dress, dark, collar, trim, 0.86) + belt(spec["sash"], y=268) + spec["wears"]
    if spec is BEAUTIES["default"]:
        head = FACE_HIDDEN + spec["hair_front"]
        prop = VEIL + spec["prop"]
    else:
        head = her_face(**spec["looks"]) + spec["hair_front"]
        prop = spec["prop"]
    return {"hair": spec["hair_back"], "body": body, "head": head, "prop": prop}


# The one not yet met keeps her face turned away behind a gauze curtain.
FACE_HIDDEN = '<path d="M160 196 Q104 196 102 140 Q102 82 160 80 Q218 82 218 140 Q216 196 160 196 Z" fill="#E9CDD4"/>'
VEIL = ('<g opacity="0.55"><path d="M40 64 Q60 200 44 392 L112 392 Q100 220 108 64 Z M212 64 Q220 220 208 392 L276 392 Q260 200 280 64 Z" fill="#FFFFFF"/>'
        '<path d="M108 64 Q124 220 112 392 L208 392 Q196 220 212 64 Z" fill="#FFF4F6"/></g>'
        '<path d="M60 80 Q72 220 62 380 M140 80 Q150 220 140 380 M180 80 Q170 220 180 380 M260 80 Q250 220 258 380" stroke="#F0C8D2" stroke-width="2" fill="none"/>'
        '<path d="M30 60 H290" stroke="#B86A7A" stroke-width="7" stroke-linecap="round"/>')


def back(spec):
    return window_back(spec["hue"][0], spec["hue"][1], spec["scene"], spec["frame"])


# The face-down card: a red lacquer back with a golden knot, the same for every beauty.
def card_back():
    return (f'<defs>{grad("cb", "#D9493C", "#9C2A22")}</defs>'
            '<rect x="8" y="8" width="224" height="304" rx="24" fill="#7A1E18" opacity="0.25" transform="translate(0 6)"/>'
            '<rect x="8" y="8" width="224" height="304" rx="24" fill="url(#cb)" stroke="#F3C04D" stroke-width="6"/>'
            '<rect x="24" y="24" width="192" height="272" rx="14" fill="none" stroke="#FFE38A" stroke-width="2.5" stroke-dasharray="8 6"/>'
            + "".join(f'<path d="M{x} {y} q8 -10 16 0 q-8 10 -16 0 Z" fill="#F3C04D" opacity="0.6"/>' for x, y in ((40, 48), (184, 48), (40, 276), (184, 276)))
            + '<g transform="translate(120 160)">'
            '<path d="M0 -58 L58 0 L0 58 L-58 0 Z" fill="#F3C04D"/><path d="M0 -46 L46 0 L0 46 L-46 0 Z" fill="#C8342A"/>'
            '<path d="M-30 -16 L16 30 M-16 -30 L30 16 M30 -16 L-16 30 M16 -30 L-30 16" stroke="#F3C04D" stroke-width="5"/>'
            '<circle cx="0" cy="0" r="12" fill="#F3C04D"/>'
            '<path d="M0 58 V92 M-8 92 h16 M-6 96 l-4 24 M0 96 v26 M6 96 l4 24" stroke="#F3C04D" stroke-width="4" stroke-linecap="round"/></g>')
