# The seventeen ranks, commoner to minister: each its own headwear, robe, insignia and the object
# of its office, on a medallion that grows grander up the ladder.
from figures import INK, belt, backdrop, face, robe

HAIR = "#2B2420"


def hair_cap():
    return f'<path d="M104 138 Q100 84 160 78 Q220 84 216 138 Q206 108 160 104 Q114 108 104 138 Z" fill="{HAIR}"/>'


def hat_headscarf():
    return ('<path d="M100 130 Q98 72 160 66 Q222 72 220 130 Q200 110 160 110 Q120 110 100 130 Z" fill="#6E6A5E"/>'
            '<path d="M104 122 Q160 104 216 122" fill="none" stroke="#57534A" stroke-width="5"/>'
            '<ellipse cx="160" cy="62" rx="16" ry="11" fill="#6E6A5E"/>'
            '<path d="M170 64 Q196 54 206 70 Q190 66 176 72 Z" fill="#57534A"/>')


def hat_buns():
    return (f'<path d="M102 140 Q96 82 160 76 Q224 82 218 140 Q206 104 160 100 Q114 104 102 140 Z" fill="{HAIR}"/>'
            f'<circle cx="114" cy="78" r="20" fill="{HAIR}"/><circle cx="206" cy="78" r="20" fill="{HAIR}"/>'
            '<path d="M98 90 Q92 104 86 112 M104 94 Q102 108 98 118" stroke="#E5473A" stroke-width="4" stroke-linecap="round" fill="none"/>'
            '<path d="M222 90 Q228 104 234 112 M216 94 Q218 108 222 118" stroke="#E5473A" stroke-width="4" stroke-linecap="round" fill="none"/>'
            '<path d="M98 88 Q114 96 130 88 M190 88 Q206 96 222 88" stroke="#E5473A" stroke-width="5" fill="none"/>')


def hat_fangjin(color="#2F3A4A"):
    return (hair_cap() +
            f'<path d="M108 112 L112 56 Q160 46 208 56 L212 112 Q160 100 108 112 Z" fill="{color}"/>'
            f'<path d="M112 56 L160 70 L208 56" fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="3"/>'
            f'<path d="M108 112 Q160 100 212 112 L212 120 Q160 108 108 120 Z" fill="#1F2733"/>')


def hat_rujin(color="#27303C", jade=None):
    s = (hair_cap() +
         f'<path d="M106 116 Q104 62 160 54 Q216 62 214 116 Q160 102 106 116 Z" fill="{color}"/>'
         f'<path d="M124 66 Q160 40 196 66 L196 84 Q160 72 124 84 Z" fill="#3C4756"/>'
         f'<path d="M106 116 Q160 102 214 116 L214 124 Q160 110 106 124 Z" fill="#161C24"/>')
    if jade:
        s += f'<rect x="150" y="94" width="20" height="14" rx="4" fill="{jade}" stroke="#FFFFFF" stroke-width="2"/>'
    return s


def ribbons(color="#27303C"):
    """The two cap ribbons of a scholar, hanging behind the head."""
    return (f'<path d="M96 214 Q84 160 104 112 L116 114 Q102 160 110 214 Z" fill="{color}"/>'
            f'<path d="M224 214 Q236 160 216 112 L204 114 Q218 160 210 214 Z" fill="{color}"/>')


def hat_wusha(wing=46, band="#161C24", gem=None, wing_shape="round", trim=None):
    """Black gauze hat: a round crown, a raised back and two wings; longer wings for higher office."""
    s = [hair_cap(),
         '<path d="M108 118 Q106 72 160 66 Q214 72 212 118 Q160 106 108 118 Z" fill="#23282E"/>',
         '<path d="M128 72 Q130 34 160 32 Q190 34 192 72 Q160 62 128 72 Z" fill="#2E353D"/>',
         '<path d="M134 66 Q138 42 160 40" fill="none" stroke="#4B535C" stroke-width="4" stroke-linecap="round"/>',
         f'<path d="M108 118 Q160 106 212 118 L212 128 Q160 116 108 128 Z" fill="{band}"/>']
    if wing_shape == "round":
        s.append(f'<ellipse cx="{116 - wing / 2}" cy="86" rx="{wing / 2 + 4}" ry="11" fill="#23282E" transform="rotate(-10 {116 - wing / 2} 86)"/>'
                 f'<ellipse cx="{204 + wing / 2}" cy="86" rx="{wing / 2 + 4}" ry="11" fill="#23282E" transform="rotate(10 {204 + wing / 2} 86)"/>')
    else:   # long straight wings
        s.append(f'<rect x="{118 - wing}" y="82" width="{wing}" height="9" rx="4.5" fill="#23282E"/>'
                 f'<rect x="202" y="82" width="{wing}" height="9" rx="4.5" fill="#23282E"/>')
    s.append(f'<path d="M114 94 L124 100 M206 94 L196 100" stroke="#23282E" stroke-width="7"/>')
    if trim:
        s.append(f'<path d="M108 120 Q160 108 212 120" fill="none" stroke="{trim}" stroke-width="3"/>'
                 f'<path d="M130 70 Q160 60 190 70" fill="none" stroke="{trim}" stroke-width="2.5"/>')
    if gem:
        s.append(f'<circle cx="160" cy="110" r="8" fill="{gem}" stroke="#F3C04D" stroke-width="3"/>'
                 '<circle cx="157" cy="107" r="2.4" fill="#FFFFFF" opacity="0.8"/>')
    return "".join(s)


def hat_jinshi():
    s = hat_wusha(wing=30, gem="#E5473A", trim="#F3C04D")
    for x, d in ((104, -1), (216, 1)):
        s += (f'<path d="M{x} 112 l{14 * d} -26" stroke="#3B7A3A" stroke-width="4"/>'
              f'<circle cx="{x + 16 * d}" cy="82" r="13" fill="#E5473A"/><circle cx="{x + 16 * d}" cy="82" r="6" fill="#FFD86B"/>'
              f'<circle cx="{x + 4 * d}" cy="96" r="8" fill="#F07A8A"/>')
    return s


def round_collar(trim):
    return (f'<path d="M122 206 Q160 232 198 206 Q194 198 186 196 Q160 214 134 196 Q126 198 122 206 Z" fill="{trim}"/>'
            '<path d="M136 198 Q160 212 184 198 L180 196 Q160 204 140 196 Z" fill="#FFF8EC"/>')


def insignia(bird, ground="#25324A", border="#F3C04D", sun=False, clouds=False):
    s = [f'<rect x="131" y="216" width="58" height="58" rx="4" fill="{border}"/>',
         f'<rect x="135" y="220" width="50" height="50" rx="2" fill="{ground}"/>']
    if clouds:
        s.append('<path d="M138 266 Q142 256 150 262 Q156 254 164 262 Q172 254 180 262" fill="none" stroke="#7FB5E0" stroke-width="2.5"/>')
    if sun:
        s.append('<circle cx="176" cy="230" r="6" fill="#E5473A"/>')
    s.append(bird)
    return "".join(s)


def bird(body, wing, tail="short", neck=0, legs="short", crest=None, crown=None, head=None, eyes="#1B1B1B"):
    """A mandarin-square bird in the 50x50 field at (135, 220), facing left, standing on a rock."""
    head = head or body
    s = ['<path d="M140 268 Q150 258 162 264 Q172 258 182 268 Z" fill="#5E8FB0"/>']
    if tail == "long":
        s.append(f'<path d="M166 250 Q186 246 184 226 Q182 244 164 244 Z" fill="{wing}"/>')
    elif tail == "plume":      # pheasant: two long bands
        s.append(f'<path d="M164 252 Q190 252 186 224 Q184 246 162 246 Z" fill="{wing}"/>'
                 f'<path d="M166 254 Q196 260 182 230 Q186 254 164 250 Z" fill="{body}" opacity="0.85"/>')
    elif tail == "fan":        # peacock: a fan with eyes
        s.append(f'<path d="M162 252 Q186 232 182 222 Q188 246 180 262 Z" fill="{wing}"/>'
                 '<circle cx="180" cy="232" r="3" fill="#F3C04D"/><circle cx="182" cy="246" r="3" fill="#F3C04D"/>'
                 '<circle cx="176" cy="256" r="3" fill="#F3C04D"/>')
    else:
        s.append(f'<path d="M164 252 L178 246 L174 256 Z" fill="{wing}"/>')
    leg = 12 if legs == "long" else 6
    s.append(f'<path d="M154 256 l-2 {leg} M160 256 l1 {leg}" stroke="#C56A2A" stroke-width="2"/>')
    s.append(f'<ellipse cx="158" cy="250" rx="12" ry="8" fill="{body}"/>')
    s.append(f'<path d="M152 248 Q162 240 170 250 Q162 254 152 248 Z" fill="{wing}"/>')
    hx, hy = 146, 244 - 14 * neck
    if neck:
        s.append(f'<path d="M150 248 Q144 {hy + 8} {hx} {hy}" stroke="{head}" stroke-width="5" fill="none"/>')
    s.append(f'<circle cx="{hx}" cy="{hy}" r="5" fill="{head}"/>'
             f'<path d="M{hx - 4} {hy - 1} l-7 2 l7 2 Z" fill="#E8A33A"/>'
             f'<circle cx="{hx - 1}" cy="{hy - 1}" r="1.2" fill="{eyes}"/>')
    if crest:
        s.append(f'<path d="M{hx + 2} {hy - 4} l4 -7 M{hx} {hy - 5} l1 -8" stroke="{crest}" stroke-width="2"/>')
    if crown:
        s.append(f'<circle cx="{hx + 1}" cy="{hy - 5}" r="2.6" fill="{crown}"/>')
    return "".join(s)


# --- objects of office, held at the hands (160, 318) -------------------------------------------

def p_bundle():
    return ('<path d="M120 314 Q118 290 160 288 Q202 290 200 314 Q204 352 160 354 Q116 352 120 314 Z" fill="#4F7FB0"/>'
            '<path d="M128 300 Q160 320 192 300" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-dasharray="4 4" opacity="0.7"/>'
            '<path d="M146 290 Q160 272 174 290 Q160 300 146 290 Z" fill="#3C6A98"/>'
            '<circle cx="160" cy="291" r="6" fill="#3C6A98"/>')


def p_book():
    return ('<path d="M112 300 L158 310 L158 352 L112 342 Z" fill="#FFF8EC" stroke="#B08A5A" stroke-width="2"/>'
            '<path d="M208 300 L162 310 L162 352 L208 342 Z" fill="#FFF8EC" stroke="#B08A5A" stroke-width="2"/>'
            '<path d="M108 298 L160 308 L212 298 L212 346 L160 356 L108 346 Z" fill="none" stroke="#3F6E9E" stroke-width="4"/>'
            f'<g stroke="{INK}" stroke-width="2" opacity="0.5"><path d="M122 314 l0 22 M132 316 l0 22 M142 318 l0 22 M178 318 l0 22 M188 316 l0 22 M198 314 l0 22"/></g>')


def p_fan():
    return ('<path d="M160 340 L104 286 A78 78 0 0 1 216 286 Z" fill="#FFFDF6" stroke="#8A5A36" stroke-width="3"/>'
            '<g stroke="#D8B596" stroke-width="2"><path d="M160 340 L118 276 M160 340 L138 266 M160 340 L160 262 M160 340 L182 266 M160 340 L202 276"/></g>'
            '<path d="M120 296 Q136 284 150 290 Q164 276 180 284 Q194 278 204 290" fill="none" stroke="#5E8F78" stroke-width="4"/>'
            '<path d="M124 302 L196 302" stroke="#6E9E88" stroke-width="2" opacity="0.6"/>'
            '<circle cx="160" cy="340" r="6" fill="#8A5A36"/>')


def p_scroll(color="#FFF1D6", tie="#C8342A", edge="#8A5A36"):
    return (f'<rect x="104" y="306" width="112" height="26" rx="13" fill="{color}" stroke="{edge}" stroke-width="2"/>'
            f'<rect x="96" y="302" width="12" height="34" rx="4" fill="{edge}"/><rect x="212" y="302" width="12" height="34" rx="4" fill="{edge}"/>'
            f'<rect x="152" y="304" width="16" height="30" fill="{tie}"/><path d="M156 334 l-6 16 M164 334 l6 16" stroke="{tie}" stroke-width="4"/>')


def p_brush():
    return ('<path d="M176 268 L148 352" stroke="#9C6A3A" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M176 268 L148 352" stroke="#C8905A" stroke-width="3"/>'
            f'<path d="M146 350 Q136 372 142 384 Q154 370 152 354 Z" fill="{INK}"/>'
            '<rect x="160" y="262" width="26" height="8" rx="3" fill="#E9C27A" transform="rotate(18 173 266)"/>'
            '<rect x="182" y="330" width="44" height="30" rx="6" fill="#3A3430"/><ellipse cx="204" cy="342" rx="14" ry="7" fill="#1A1614"/>')


def p_golden_list():
    return ('<path d="M92 300 L228 300 L222 360 L98 360 Z" fill="#F3C04D" stroke="#B8862A" stroke-width="3"/>'
            '<path d="M100 308 L220 308 L216 352 L104 352 Z" fill="#FFE38A"/>'
            '<g fill="#C8342A"><rect x="110" y="314" width="8" height="32"/><rect x="124" y="314" width="8" height="32"/>'
            '<rect x="138" y="314" width="8" height="32"/><rect x="174" y="314" width="8" height="32"/>'
            '<rect x="188" y="314" width="8" height="32"/><rect x="202" y="314" width="8" height="32"/></g>'
            '<circle cx="160" cy="330" r="12" fill="#C8342A"/><path d="M154 330 h12 M160 324 v12" stroke="#FFE38A" stroke-width="3"/>')


def p_abacus():
    beads = "".join(f'<circle cx="{x}" cy="{y}" r="4.5" fill="#A0522D"/>'
                    for x in range(120, 210, 14) for y in (312, 334, 344))
    return ('<rect x="108" y="298" width="104" height="58" rx="5" fill="#6B4424"/>'
            '<rect x="114" y="304" width="92" height="46" fill="#FFF3DA"/>'
            '<path d="M114 320 H206" stroke="#6B4424" stroke-width="4"/>'
            + "".join(f'<path d="M{x} 304 V350" stroke="#8E6A44" stroke-width="1.5"/>' for x in range(120, 210, 14))
            + beads)


def p_seal(cloth="#F3C04D", knob="#C8342A", big=False):
    k = 1.25 if big else 1.0
    return (f'<g transform="translate(160 330) scale({k}) translate(-160 -330)">'
            f'<path d="M110 340 Q106 306 160 304 Q214 306 210 340 Q212 362 160 362 Q108 362 110 340 Z" fill="{cloth}"/>'
            f'<path d="M120 336 Q160 352 200 336" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/>'
            f'<rect x="134" y="290" width="52" height="30" rx="4" fill="{knob}"/>'
            f'<path d="M144 290 Q160 262 176 290 Z" fill="{knob}"/><circle cx="160" cy="276" r="7" fill="{knob}"/>'
            f'<path d="M146 300 h28 M146 308 h28" stroke="#FFE7A8" stroke-width="2"/></g>')


def p_tablet(color="#FFF6E0", edge="#C9B597"):
    return (f'<path d="M148 248 Q160 240 172 248 L176 356 Q160 362 144 356 Z" fill="{color}" stroke="{edge}" stroke-width="2.5"/>'
            f'<path d="M160 256 V348" stroke="{edge}" stroke-width="1.5" opacity="0.7"/>')


def p_token():
    return ('<path d="M132 290 L188 290 L188 350 L160 366 L132 350 Z" fill="#8E4A22" stroke="#F3C04D" stroke-width="3"/>'
            '<text x="160" y="336" font-family="WenQuanYi Micro Hei" font-size="30" font-weight="bold" text-anchor="middle" fill="#FFE7A8">令</text>'
            '<path d="M160 366 V384" stroke="#C8342A" stroke-width="4"/><circle cx="160" cy="388" r="5" fill="#C8342A"/>')


def p_flag():
    return ('<path d="M210 226 L210 372" stroke="#8E4A22" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="210" cy="222" r="6" fill="#F3C04D"/>'
            '<path d="M212 232 L272 258 L212 290 Z" fill="#E5473A" stroke="#F3C04D" stroke-width="3"/>'
            '<circle cx="232" cy="260" r="8" fill="#F3C04D"/>'
            '<path d="M262 254 l8 -4 M266 262 l9 1" stroke="#F3C04D" stroke-width="2"/>')


def p_gavel():
    return ('<rect x="112" y="320" width="96" height="28" rx="5" fill="#6B4424"/>'
            '<rect x="112" y="320" width="96" height="8" rx="3" fill="#8E6A44"/>'
            '<rect x="92" y="294" width="66" height="24" rx="4" fill="#2F4E7A" stroke="#F3C04D" stroke-width="2"/>'
            '<path d="M100 302 h50 M100 310 h50" stroke="#FFE7A8" stroke-width="1.5" opacity="0.7"/>'
            '<text x="190" y="342" font-family="WenQuanYi Micro Hei" font-size="18" font-weight="bold" text-anchor="middle" fill="#F3C04D">正</text>')


def p_ingot():
    return ('<path d="M110 318 Q104 300 120 302 Q134 318 160 318 Q186 318 200 302 Q216 300 210 318 Q206 356 160 356 Q114 356 110 318 Z" fill="#F3C04D" stroke="#B8862A" stroke-width="3"/>'
            '<ellipse cx="160" cy="312" rx="22" ry="14" fill="#FFD86B" stroke="#B8862A" stroke-width="2"/>'
            '<path d="M124 334 Q160 346 196 334" fill="none" stroke="#FFF3B0" stroke-width="3"/>'
            '<path d="M226 290 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 Z" fill="#FFF3B0"/>')


def p_sword():
    return ('<path d="M96 352 L214 262" stroke="#5A2E16" stroke-width="14" stroke-linecap="round"/>'
            '<path d="M96 352 L214 262" stroke="#8E4A22" stroke-width="6" stroke-dasharray="14 10"/>'
            '<path d="M198 260 L226 284" stroke="#F3C04D" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M216 262 L240 244" stroke="#2B2420" stroke-width="9" stroke-linecap="round"/>'
            '<circle cx="244" cy="240" r="7" fill="#F3C04D"/>'
            '<path d="M246 246 Q256 268 248 286 M242 248 Q246 272 236 286" stroke="#E5473A" stroke-width="3" fill="none"/>')


def p_arrows():
    s = []
    for i, x in enumerate((140, 156, 172, 188)):
        top = 238 + 6 * (i % 2)
        s.append(f'<path d="M{x} {top} L{x - 10 + 4 * i} 360" stroke="#8E4A22" stroke-width="4"/>'
                 f'<path d="M{x} {top - 14} l-6 16 l12 0 Z" fill="#C9CED4"/>')
    s.append('<path d="M188 228 L238 238 L188 256 Z" fill="#F3C04D" stroke="#B8862A" stroke-width="2"/>'
             '<text x="206" y="248" font-family="WenQuanYi Micro Hei" font-size="14" font-weight="bold" text-anchor="middle" fill="#C8342A">令</text>'
             '<rect x="132" y="318" width="60" height="14" rx="4" fill="#C8342A"/>')
    return "".join(s)


def p_edict():
    return ('<rect x="92" y="302" width="136" height="40" rx="6" fill="#F7D774" stroke="#B8862A" stroke-width="3"/>'
            '<path d="M100 312 h120 M100 322 h120 M100 332 h120" stroke="#E2B43A" stroke-width="2"/>'
            '<rect x="82" y="296" width="16" height="52" rx="6" fill="#7A3A10"/><rect x="222" y="296" width="16" height="52" rx="6" fill="#7A3A10"/>'
            '<circle cx="90" cy="294" r="6" fill="#F3C04D"/><circle cx="230" cy="294" r="6" fill="#F3C04D"/>'
            '<circle cx="90" cy="350" r="6" fill="#F3C04D"/><circle cx="230" cy="350" r="6" fill="#F3C04D"/>'
            '<path d="M132 322 Q146 310 160 322 Q174 334 188 322" fill="none" stroke="#C8342A" stroke-width="4"/>'
            '<circle cx="134" cy="320" r="4" fill="#C8342A"/>')


def beads(color="#2E7D5B", bead="#E5473A"):
    dots = "".join(f'<circle cx="{160 + 52 * c:.1f}" cy="{206 + 70 * s:.1f}" r="4" fill="{color}"/>'
                   for c, s in _arc(19))
    return (f'<g>{dots}</g><circle cx="160" cy="278" r="6" fill="{bead}"/>'
            f'<path d="M160 284 l0 14" stroke="{bead}" stroke-width="3"/>')


def _arc(n):
    import math
    for i in range(n):
        a = math.pi * (0.05 + 0.9 * i / (n - 1))
        yield math.cos(a), math.sin(a)


# --- the ladder --------------------------------------------------------------------------------
def plain(main, dark, collar, trim, hat, prop, tier, hue, age=1, beard=None, belt_color=None, wide=1.0):
    return dict(robe=(main, dark, collar, trim, wide), hat=hat, prop=prop, tier=tier, hue=hue, age=age,
                beard=beard, belt=belt_color, insignia=None, beads=None)


def office(main, dark, trim, hat, prop, tier, hue, bird_svg, ground="#25324A", border="#F3C04D",
           sun=False, clouds=False, beard=None, belt_color="#2B2420", buckle=None, court_beads=None, wide=1.05):
    return dict(robe=(main, dark, trim, trim, wide), hat=hat, prop=prop, tier=tier, hue=hue, age=1, beard=beard,
                belt=belt_color, buckle=buckle, round=True,
                insignia=insignia(bird_svg, ground, border, sun, clouds), beads=court_beads)


PLAIN = ("#FBF1DE", "#EAD6B4", "#C9A878")
BLUE = ("#EAF4FA", "#BFDCEB", "#6FA0C0")
GREEN = ("#EEF6E8", "#C9E3BE", "#6F9A86")
RED = ("#FFF0E0", "#F7C9A8", "#C8342A")
GOLD = ("#FFF8DA", "#FFE08A", "#D9A22A")

RANKS = {
    "rank_00": plain("#9AA3A8", "#6E777C", "#7E878C", "#6E777C", hat_headscarf(), p_bundle(), 0, PLAIN),
    "rank_01": plain("#A9CFE6", "#7FAFCB", "#FFFFFF", "#5E8FB0", hat_buns(), p_book(), 0, PLAIN, age=0),
    "rank_02": plain("#5C8FC4", "#3F6E9E", "#FFFFFF", "#2F5A86", hat_fangjin(), p_fan(), 1, BLUE, belt_color="#2F5A86"),
    "rank_03": dict(plain("#2F5A86", "#1F3F60", "#FFFFFF", "#16324E", hat_rujin(), p_scroll(), 1, BLUE,
                          belt_color="#C8342A"), hat_back=ribbons()),
    "rank_04": dict(plain("#3E8A8A", "#2A6666", "#FFFFFF", "#1E4E4E", hat_rujin("#1E2A30", jade="#7FD6B0"), p_brush(), 2,
                          GREEN, belt_color="#F3C04D"), hat_back=ribbons("#1E2A30")),
    "rank_05": plain("#D9493C", "#A8322A", "#FFE7A8", "#8E2A22", hat_jinshi(), p_golden_list(), 2, RED, belt_color="#F3C04D"),
    "rank_06": office("#5E9E5A", "#437A40", "#2E5A2C", hat_wusha(34), p_brush(), 2, GREEN,
                      bird("#F3C04D", "#C8942A", "short"), ground="#2A4A3A", border="#C9A878"),
    "rank_07": office("#3F8C8C", "#2A6A6A", "#1E4E4E", hat_wusha(40), p_seal(), 2, GREEN,
                      bird("#9C6AC0", "#6E4A9A", "short", head="#4E8A5A"), ground="#24384A", border="#C9A878"),
    "rank_08": office("#3D6FB0", "#2A528A", "#1E3D66", hat_wusha(44, gem="#C9CED4"), p_token(), 3, BLUE,
                      bird("#FFFFFF", "#DCE4EA", "long", neck=1, legs="long", crest="#FFFFFF"), border="#E9C27A"),
    "rank_09": office("#2C4F8E", "#1D3866", "#142A4E", hat_wusha(48, gem="#C9CED4", wing_shape="long"), p_tablet(), 3, BLUE,
                      bird("#FFFFFF", "#3A3A44", "plume", crest="#3A3A44", head="#FFFFFF"), beard="moustache",
                      border="#E9C27A"),
    "rank_10": office("#C8342A", "#9C2A22", "#7A1E18", hat_wusha(50, gem="#E9C27A", wing_shape="long", trim="#E9C27A"),
                      p_seal("#E5473A", "#F3C04D", big=True), 3, RED,
                      bird("#B8B0A0", "#8A8070", "long", neck=1), beard="moustache", buckle="#E9C27A", clouds=True),
    "rank_11": office("#A8233A", "#7E1A2C", "#5E1220", hat_wusha(52, gem="#E9C27A", wing_shape="long", trim="#E9C27A"),
                      p_flag(), 3, RED, bird("#A89070", "#7A6448", "long", neck=1), ground="#1E3050", sun=True,
                      clouds=True, beard="goatee", buckle="#E9C27A"),
    "rank_12": office("#D24A2A", "#A8361E", "#7A2614", hat_wusha(54, gem="#E5473A", wing_shape="long", trim="#F3C04D"),
                      p_gavel(), 3, RED, bird("#2E8A6A", "#2A6AB0", "fan", crest="#2E8A6A"), clouds=True,
                      beard="goatee", buckle="#F3C04D"),
    "rank_13": office("#8A2A6A", "#661E4E", "#4A1438", hat_wusha(56, gem="#E5473A", wing_shape="long", trim="#F3C04D"),
                      p_ingot(), 4, GOLD, bird("#F29A2E", "#C8342A", "plume", head="#F3C04D", crest="#F3C04D"),
                      clouds=True, beard="goatee", buckle="#F3C04D"),
    "rank_14": office("#C0281E", "#921E16", "#F3C04D", hat_wusha(58, gem="#2E8A6A", wing_shape="long", trim="#F3C04D"),
                      p_sword(), 4, GOLD, bird("#F29A2E", "#C8342A", "plume", head="#F3C04D", crest="#F3C04D"),
                      sun=True, clouds=True, beard="goatee", buckle="#7FD6B0", court_beads=("#2E7D5B", "#E5473A")),
    "rank_15": office("#B0201A", "#861812", "#F3C04D", hat_wusha(62, gem="#E5473A", wing_shape="long", trim="#F3C04D"),
                      p_arrows(), 4, GOLD, bird("#FFFFFF", "#2B2420", "short", neck=1, legs="long", crown="#E5473A"),
                      ground="#1A2A48", clouds=True, beard="long", buckle="#F3C04D", court_beads=("#C88A2A", "#2E7D5B")),
    "rank_16": office("#9A1418", "#700E12", "#F3C04D", hat_wusha(66, gem="#E5473A", wing_shape="long", trim="#F3C04D",
                                                                   band="#7A5A1A"),
                      p_edict(), 4, GOLD, bird("#FFFFFF", "#2B2420", "long", neck=1, legs="long", crown="#E5473A"),
                      ground="#1A2A48", border="#FFD86B", sun=True, clouds=True, beard="long", belt_color="#F3C04D",
                      buckle="#7FD6B0", court_beads=("#F3C04D", "#E5473A"), wide=1.1),
}


def layers(spec):
    """The figure as bones, in drawing order: hair (behind the body), body (robe, insignia, hands),
    head (face, headwear), prop."""
    main, dark, collar, trim, wide = spec["robe"]
    body = robe(main, dark, collar, trim, wide, v=not spec.get("round"))
    if spec.get("round"):
        body += round_collar(trim)
    if spec.get("insignia"):
        body += spec["insignia"]
    if spec.get("belt"):
        body += belt(spec["belt"], spec.get("buckle"))
    if spec.get("beads"):
        body += beads(*spec["beads"])
    head = face(beard=spec["beard"], age=spec["age"]) + spec["hat"]
    return {"hair": spec.get("hat_back", ""), "body": body, "head": head, "prop": spec["prop"]}


def back(spec):
    return backdrop(spec["tier"], spec["hue"])
