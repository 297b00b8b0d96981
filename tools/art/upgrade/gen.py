#!/usr/bin/env python3
"""Writes the SVG sources of the upgrade pictures, one set per row of the shipped tables:

  svg/main/<track>/<Alias>.svg          large picture (select, result and home screens)
  svg/card/<track>/<Alias>.svg          grid cell picture (the same drawing, framed square)
  svg/bones/<track>/<name>/<bone>.svg   the figure's bones for its animation template, each on
                                        the full canvas so that they line up at the same rect
  svg/card/beauty/tamsel.svg            the face-down beauty card

and the animation templates DragonPrefab/Upgrade/<stratum|beauty>/<name>_Data.json. The names come
from resources/TableDatas so that a renamed or added row gets its picture; a row this script has
no drawing for stops it with the row's name. build.sh turns the SVGs into PNGs.
"""
import json
import pathlib
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True   # no __pycache__ beside the drawings

import beauties  # noqa: E402
import houses  # noqa: E402
import ranks  # noqa: E402
from figures import H, W, svg  # noqa: E402

RES = HERE.parent.parent.parent / "resources"
OUT = HERE / "svg"
BONE_SIZE = (220, 275)        # the home screen's animation boxes are 220 wide
CARD_VIEW = "-10 24 340 340"  # the figure down to the object in her or his hands
HOUSE_CARD_VIEW = "10 -60 420 420"


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def aliases(table, **match):
    rows = json.loads((RES / "TableDatas" / f"{table}.json").read_text(encoding="utf-8"))
    return [r["Alias"] for r in rows if all(r.get(k) == v for k, v in match.items())]


def need(drawings, alias, table):
    if alias not in drawings:
        sys.exit(f"gen.py: {table} names '{alias}', which has no drawing in tools/art/upgrade")
    return drawings[alias]


def figure(track, name, bones, backdrop, with_pictures=True):
    whole = "".join(bones.values())
    if with_pictures:
        write(OUT / "main" / track / f"{name}.svg", svg(W, H, backdrop + whole))
        write(OUT / "card" / track / f"{name}.svg", svg(160, 160, backdrop + whole, CARD_VIEW))
    for bone, markup in bones.items():
        if markup:
            write(OUT / "bones" / track / name / f"{bone}.svg", svg(*BONE_SIZE, markup, f"0 0 {W} {H}"))
    write(RES / "DragonPrefab" / "Upgrade" / track / f"{name}_Data.json",
          pretty(animation_template(track, name, [b for b, m in bones.items() if m])) + "\n")


def pretty(value, indent=0):
    """JSON with objects broken over lines and short lists kept on one, like the screen templates."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, dict):
        items = [f'{inner}{json.dumps(k, ensure_ascii=False)}: {pretty(v, indent + 2)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + pretty(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


# Where each bone turns, in canvas units (y down, as in the SVGs): the head at the neck, the hair
# with it, the prop at the hands.
PIVOTS = {"hair": (160, 196), "body": (160, 392), "head": (160, 196), "prop": (160, 318)}


def animation_template(track, name, bone_names):
    """A node with one child image per bone and two clips: "idle" (a gentle loop, played at start)
    and "appear" (a short entrance). Bones share the box; their pivots sit at the joints."""
    bw, bh = BONE_SIZE
    k = bw / W
    children = []
    for bone in bone_names:
        px, py = PIVOTS[bone]
        pivot = [round(px / W, 4), round(1 - py / H, 4)]
        pos = [round((pivot[0] - 0.5) * bw, 2), round((pivot[1] - 0.5) * bh, 2)]
        children.append({
            "name": bone,
            "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": pivot, "pos": pos, "size": [bw, bh]},
            "components": [{"type": "Image", "sprite": f"Sprite/Upgrade/bones/{track}/{name}/{bone}.png"}],
        })
    rest = {c["name"]: c["rect"]["pos"] for c in children}
    tracks = []   # (node, property, times, values, interpolation)

    def key(node, prop, times, values, interp="LINEAR"):
        tracks.append((node, prop, times, values, interp))

    # idle: 3 s of breathing (the body swells from the feet and lifts what it carries), a tilt of
    # the head (hair with it) and a sway of the object
    t = [0, 1.5, 3]
    breath = 0.025
    key("body", "scale", t, [[1, 1], [1 + breath * 0.6, 1 + breath], [1, 1]])

    def lifted(bone, extra=0.0):
        x, y = rest[bone]
        rise = round(breath * (PIVOTS["body"][1] - PIVOTS[bone][1]) * k + extra, 2)
        return [[x, y], [x, round(y + rise, 2)], [x, y]]

    for bone in ("hair", "head"):
        if bone in rest:
            key(bone, "rotation", [0, 0.75, 2.25, 3], [0, 2.5, -2.5, 0])
            key(bone, "position", t, lifted(bone))
    if "prop" in rest:
        key("prop", "rotation", [0, 1, 2, 3], [0, -3, 3, 0])
        key("prop", "position", t, lifted("prop", 2.0))
    idle = clip("idle", tracks)

    # appear: 0.6 s, the figure grows in from below while fading in, the object pops last
    tracks = []
    key("", "scale", [0, 0.35, 0.5, 0.6], [[0.6, 0.6], [1.06, 1.06], [0.98, 0.98], [1, 1]])
    key("", "position", [0, 0.35, 0.6], [[0, -30], [0, 4], [0, 0]])
    for bone in bone_names:
        key(bone, "alpha", [0, 0.3], [0, 1])
    if "prop" in rest:
        key("prop", "scale", [0, 0.3, 0.45, 0.6], [[0.2, 0.2], [0.2, 0.2], [1.15, 1.15], [1, 1]])
    appear = clip("appear", tracks)
    return {
        "name": f"{name}_Data",
        "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [bw, bh]},
        "components": [{"type": "AnimationPlayer", "clips": [idle, appear], "play": "idle", "loop": True}],
        "children": children,
    }


def clip(name, tracks):
    samplers, channels = [], []
    for i, (node, prop, times, values, interp) in enumerate(tracks):
        samplers.append({"input": times, "interpolation": interp, "output": values})
        channels.append({"sampler": i, "target": {"node": node, "property": prop}})
    return {"name": name, "samplers": samplers, "channels": channels}


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    prefabs = RES / "DragonPrefab" / "Upgrade"
    if prefabs.exists():
        shutil.rmtree(prefabs)
    for alias in aliases("TableUpgrade", UpgradeType=1):
        spec = need(ranks.RANKS, alias, "TableUpgrade")
        figure("stratum", alias, ranks.layers(spec), ranks.back(spec))
    for alias in aliases("TableUpgrade", UpgradeType=2):
        body = need(houses.HOUSES, alias, "TableUpgrade")()
        write(OUT / "main" / "house" / f"{alias}.svg", svg(440, 300, body))
        write(OUT / "card" / "house" / f"{alias}.svg", svg(160, 160, body, HOUSE_CARD_VIEW))
    for alias in aliases("TableBeauty"):
        spec = need(beauties.BEAUTIES, alias, "TableBeauty")
        figure("beauty", alias, beauties.layers(spec), beauties.back(spec))
    spec = beauties.BEAUTIES["default"]
    figure("beauty", "default", beauties.layers(spec), "", with_pictures=False)
    write(OUT / "card" / "beauty" / "tamsel.svg", svg(240, 320, beauties.card_back()))
    print(f"gen.py: {sum(1 for _ in OUT.rglob('*.svg'))} SVGs in {OUT.relative_to(HERE.parent)}")


if __name__ == "__main__":
    main()
