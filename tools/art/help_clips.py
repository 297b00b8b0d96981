#!/usr/bin/env python3
"""Writes resources/Animations/GameHelpUI.json: the four clips of the game-help pages, played on the
mini board that resources/UIs/Game/GameHelpUI.json lays out under "_animation" (node positions are
read from there). Every clip keys every animated property at its start, so a page never shows what
another page left behind, and glides back to its start pose at its end, so its loop has no seam.
Run it after changing the mini board or the clips below; the output is committed."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEMPLATE = ROOT / "resources/UIs/Game/GameHelpUI.json"
OUT = ROOT / "resources/Animations/GameHelpUI.json"
EPS = 0.02        # an instant change in a gliding track: the old value is held until EPS before it
UI = "Sprites/UI/"


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


BOARD = find(json.loads(TEMPLATE.read_text(encoding="utf-8")), "_animation")
POS = {child["name"]: child["rect"]["pos"] for child in BOARD["children"]}
CELLS = [name for name in POS if name.startswith("Cell")]
BLANKS = ["Cell2", "Cell4", "Cell5"]
TILES = ["Tile0", "Tile1", "Tile2"]           # 凤, 点, 飞: the candidates of Cell5, Cell2, Cell4
REST = POS["Hand"]

# The pose every page starts from unless it says otherwise; also the list of everything animated.
BASE = {("Hand", "position"): REST, ("Hand", "scale"): [1, 1], ("Hand", "alpha"): 1,
        ("Ripple", "position"): POS["Ripple"], ("Ripple", "scale"): [0.4, 0.4], ("Ripple", "alpha"): 0,
        ("Cursor", "position"): POS["Cell2"], ("Cursor", "scale"): [1, 1], ("Cursor", "alpha"): 1,
        ("Glow", "position"): POS["Glow"], ("Glow", "rotation"): 0, ("Glow", "alpha"): 0,
        ("Seal", "scale"): [0, 0], ("Seal", "alpha"): 0, ("Seal/Word", "alpha"): 0,
        ("Sparkle", "position"): POS["Sparkle"], ("Sparkle", "scale"): [0.4, 0.4], ("Sparkle", "rotation"): 0,
        ("Sparkle", "alpha"): 0, ("Cell2", "rotation"): 0, ("Cell2/WrongWord", "alpha"): 0}
for cell in CELLS:
    BASE[(cell, "scale")] = [1, 1]
for cell in BLANKS:
    BASE[(cell, "sprite")] = UI + "cell_blank.png"
    BASE[(cell + "/Word", "alpha")] = 0
for tile in TILES:
    BASE[(tile, "position")] = POS[tile]
    BASE[(tile, "scale")] = [1, 1]
    BASE[(tile, "alpha")] = 1
    BASE[(tile + "/Word", "alpha")] = 1

# Tracks that ease in and out between their keys (Hermite with flat tangents) instead of gliding.
EASED = {("Hand", "position"), ("Cursor", "position"), ("Seal", "scale")} | {(t, "position") for t in TILES}


class Clip:
    def __init__(self, name, **start):
        self.name = name
        self.start = dict(BASE)
        for key, value in start.items():
            node, prop = key.rsplit("__", 1)
            self.start[(node.replace("_", "/"), prop)] = value
        self.tracks = {}       # (node, property) -> [[time, value, in-tangent, out-tangent]]

    def _keys(self, key):
        assert key in BASE, key
        return self.tracks.setdefault(key, [[0.0, self.start[key], None, None]])

    def _add(self, key, t, value, tin=None, tout=None):
        keys = self._keys(key)
        if abs(keys[-1][0] - t) < 1e-6:
            keys[-1][1] = value
            return
        assert t > keys[-1][0], f"{self.name}: {key} keyed at {t} after {keys[-1][0]}"
        keys.append([t, value, tin, tout])

    def now(self, key):
        return self._keys(key)[-1][1]

    def to(self, key, t0, t1, value, tin=None, tout=None):
        """Glides from its value at t0 to value at t1."""
        if self._keys(key)[-1][0] < t0 - 1e-6:
            self._add(key, t0, self.now(key))
        if tout is not None:
            self._keys(key)[-1][3] = tout
        self._add(key, t1, value, tin)

    def set(self, key, t, value):
        """Changes at t, at once."""
        if key[1] != "sprite" and self._keys(key)[-1][0] < t - EPS - 1e-6:
            self._add(key, t - EPS, self.now(key))
        self._add(key, t, value)

    # ---- what the pages are made of -----------------------------------------------------------

    def move_hand(self, t0, t1, node):
        self.to(("Hand", "position"), t0, t1, POS[node] if isinstance(node, str) else node)

    def tap(self, t, node):
        """The finger presses at t; a ring spreads from the spot."""
        self.to(("Hand", "scale"), t, t + 0.1, [0.82, 0.82])
        self.to(("Hand", "scale"), t + 0.1, t + 0.24, [1, 1])
        self.set(("Ripple", "position"), t + 0.08, POS[node])
        self.set(("Ripple", "scale"), t + 0.08, [0.4, 0.4])
        self.set(("Ripple", "alpha"), t + 0.08, 0.9)
        self.to(("Ripple", "scale"), t + 0.08, t + 0.5, [1.35, 1.35])
        self.to(("Ripple", "alpha"), t + 0.08, t + 0.5, 0)

    def show(self, node, t, visible, fade=0.0):
        for key in ((node, "alpha"), (node + "/Word", "alpha")):
            if key in BASE:
                if fade:
                    self.to(key, t, t + fade, 1 if visible else 0)
                else:
                    self.set(key, t, 1 if visible else 0)

    def fly(self, tile, t0, t1, cell):
        """A candidate leaves the tray for a cell and shrinks to the cell's size."""
        self.to((tile, "position"), t0, t1, POS[cell])
        self.to((tile, "scale"), t0, t1, [0.86, 0.86])
        self.show(tile, t1, False)

    def fly_back(self, tile, t0, t1):
        self.show(tile, t0, True)
        self.to((tile, "position"), t0, t1, POS[tile])
        self.to((tile, "scale"), t0, t1, [1, 1])

    def fill(self, cell, t, right=True):
        self.set((cell, "sprite"), t, UI + ("cell_right.png" if right else "cell_wrong.png"))
        self.set((cell + ("/Word" if right else "/WrongWord"), "alpha"), t, 1)
        if right:
            self.pop(cell, t, 1.16)
        else:
            for i, angle in enumerate([-9, 8, -5, 3, 0]):
                self.to((cell, "rotation"), t + 0.07 * i, t + 0.07 * (i + 1), angle)

    def place(self, tile, cell, t0, t, right=True):
        """The hand goes to a candidate from t0, taps it at t, and it flies into the cell."""
        self.move_hand(t0, t, tile)
        self.tap(t, tile)
        self.fly(tile, t + 0.25, t + 0.7, cell)
        self.fill(cell, t + 0.7, right)

    def empty(self, cell, t):
        self.set((cell, "sprite"), t, UI + "cell_blank.png")
        self.set((cell + "/WrongWord", "alpha"), t, 0)

    def pop(self, node, t, size, length=0.3):
        self.to((node, "scale"), t, t + length / 2, [size, size])
        self.to((node, "scale"), t + length / 2, t + length, [1, 1])

    def cursor_to(self, t, cell):
        self.to(("Cursor", "position"), t, t + 0.2, POS[cell])
        self.pop("Cursor", t + 0.15, 1.12, 0.24)

    def wave(self, cells, t):
        for i, cell in enumerate(cells):
            self.pop(cell, t + 0.09 * i, 1.16, 0.32)

    def sparkle(self, t, at):
        self.set(("Sparkle", "position"), t, at)
        self.to(("Sparkle", "alpha"), t, t + 0.15, 1)
        self.to(("Sparkle", "scale"), t, t + 0.3, [1.1, 1.1])
        self.to(("Sparkle", "rotation"), t, t + 0.7, 90)
        self.to(("Sparkle", "alpha"), t + 0.45, t + 0.7, 0)
        self.to(("Sparkle", "scale"), t + 0.3, t + 0.7, [0.6, 0.6])

    def restore(self, t0, t1):
        """Everything glides back to the start pose between t0 and t1 (sprites change at t1)."""
        for key, keys in self.tracks.items():
            if keys[-1][1] != self.start[key]:
                if key[1] == "sprite":
                    self.set(key, t1, self.start[key])
                else:
                    self.to(key, t0, t1, self.start[key])
        self.duration = t1

    # ---- output --------------------------------------------------------------------------------

    def write(self):
        samplers, channels = [], []
        for key in BASE:
            keys = self._keys(key)
            if key[1] == "sprite":
                interpolation = "STEP"
            elif key in EASED:
                interpolation = "CUBICSPLINE"
            else:
                interpolation = "LINEAR"
            if keys[-1][0] < self.duration - 1e-6 and len(keys) > 1:
                keys.append([self.duration, keys[-1][1], None, None])
            output = []
            for _, value, tin, tout in keys:
                if interpolation == "CUBICSPLINE":
                    zero = [0] * len(value) if isinstance(value, list) else 0
                    output += [tin if tin is not None else zero, value, tout if tout is not None else zero]
                else:
                    output.append(value)
            samplers.append({"input": [round(k[0], 3) for k in keys], "interpolation": interpolation,
                             "output": rounded(output)})
            channels.append({"sampler": len(channels), "target": {"node": key[0], "property": key[1]}})
        return {"name": self.name, "samplers": samplers, "channels": channels}


def rounded(value):
    if isinstance(value, list):
        return [rounded(v) for v in value]
    if isinstance(value, float):
        value = round(value, 3)
        return int(value) if value.is_integer() else value
    return value


def page1():
    """A wrong candidate goes in and is taken back out; the right one goes in."""
    c = Clip("anim_playintroduction_1")
    c.place("Tile0", "Cell2", 0.3, 1.0, right=False)
    c.move_hand(2.0, 2.6, "Cell2")
    c.tap(2.6, "Cell2")
    c.empty("Cell2", 2.85)
    c.fly_back("Tile0", 2.85, 3.3)
    c.place("Tile1", "Cell2", 3.3, 3.9)
    c.cursor_to(4.6, "Cell4")
    c.move_hand(4.6, 5.3, REST)
    c.restore(6.2, 6.7)
    return c


def page2():
    """Tapping other blank cells moves the selection to them."""
    c = Clip("anim_playintroduction_2")
    t = 0.3
    for cell in ["Cell4", "Cell5", "Cell2"]:
        c.move_hand(t, t + 0.6, cell)
        c.tap(t + 0.6, cell)
        c.cursor_to(t + 0.75, cell)
        t += 1.1
    c.move_hand(t, t + 0.6, REST)
    c.restore(t + 1.2, t + 1.3)
    return c


def page3():
    """The last blank of an idiom filled rightly: the idiom lights up."""
    c = Clip("anim_playintroduction_3")
    c.place("Tile1", "Cell2", 0.3, 1.0)
    c.cursor_to(1.7, "Cell4")
    c.to(("Glow", "alpha"), 1.8, 2.1, 1)
    c.wave(["Cell0", "Cell1", "Cell2", "Cell3"], 1.85)
    c.sparkle(2.1, [POS["Cell3"][0] + 34, POS["Cell3"][1] + 36])
    c.move_hand(1.9, 2.6, REST)
    c.restore(3.9, 4.4)
    return c


def page4():
    """The last blank of the board filled rightly: the level is passed."""
    c = Clip("anim_playintroduction_4", Cell2__sprite=UI + "cell_right.png", Cell2_Word__alpha=1,
             Cell4__sprite=UI + "cell_right.png", Cell4_Word__alpha=1, Cursor__position=POS["Cell5"],
             Tile1__alpha=0, Tile1_Word__alpha=0, Tile2__alpha=0, Tile2_Word__alpha=0,
             Glow__position=[POS["Cell1"][0], (POS["Cell1"][1] + POS["Cell6"][1]) / 2], Glow__rotation=90)
    c.place("Tile0", "Cell5", 0.3, 1.0)
    c.to(("Cursor", "alpha"), 1.7, 1.9, 0)
    c.to(("Glow", "alpha"), 1.8, 2.1, 1)
    c.wave(["Cell1", "Cell4", "Cell5", "Cell6"], 1.85)
    c.move_hand(1.8, 2.4, REST)
    c.to(("Hand", "alpha"), 1.9, 2.3, 0)
    c.show("Seal", 2.35, True, fade=0.15)
    c.to(("Seal", "scale"), 2.35, 2.8, [1, 1], tin=[-6, -6], tout=[4, 4])
    c.sparkle(2.7, [POS["Seal"][0] + 58, POS["Seal"][1] + 60])
    c.restore(4.4, 4.9)
    return c


def dump(document):
    lines = ["{", '  "clips": [']
    clips = []
    for clip in document:
        body = [f'    {{\n      "name": {json.dumps(clip["name"])},', '      "samplers": [']
        body.append(",\n".join("        " + json.dumps(s, ensure_ascii=False) for s in clip["samplers"]))
        body.append("      ],")
        body.append('      "channels": [')
        body.append(",\n".join("        " + json.dumps(ch, ensure_ascii=False) for ch in clip["channels"]))
        body.append("      ]\n    }")
        clips.append("\n".join(body))
    lines.append(",\n".join(clips))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


if __name__ == "__main__":
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(dump([page().write() for page in (page1, page2, page3, page4)]), encoding="utf-8")
    print(f"help clips written to {OUT.relative_to(ROOT)}")
