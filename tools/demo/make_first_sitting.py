#!/usr/bin/env python3
"""Writes first-sitting.script: a player's first sitting played from the shipped tables, from the
boot through the help, level after level, taking the first steps of the rank, house and beauty
tracks as they come, to the home screen once the power is spent.

    python3 tools/demo/make_first_sitting.py            # rewrites tools/demo/first-sitting.script

The script drives the game headless (the end-to-end tests run it) and, without --headless, plays
visibly in the window at normal speed:  bash tools/play.sh --script tools/demo/first-sitting.script
Run this again after the question or upgrade tables change."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]
tables = root / "resources" / "TableDatas"
mains = json.loads((tables / "TableQuestionMain.json").read_text(encoding="utf-8"))
upgrades = json.loads((tables / "TableUpgrade.json").read_text(encoding="utf-8"))
params = {row["Key"]: row["Value"] for row in json.loads((tables / "TableGlobal.json").read_text(encoding="utf-8"))}

power = int(params["power_default_num"])
cost = int(params["power_consume_num_stage"])
levels = power // cost   # the levels one full bar of power pays for
steps = {}                # level won -> the track whose step then waits (the first row of that level)
for row in upgrades:
    if 0 < row["Mission"] <= levels:
        steps.setdefault(row["Mission"], row)

select = {1: "StratumUpgradeSelectUI", 2: "HouseUpgradeSelectUI"}
result = {1: "StratumUpgradeResultUI", 2: "HouseUpgradeResultUI"}
lines = [
    "# A player's first sitting, written by tools/demo/make_first_sitting.py from the shipped tables:",
    f"# {levels} levels on one bar of power, the first steps of the rank, house and beauty tracks taken.",
    "# Headless it is a test; without --headless it plays in the window at normal speed.",
    "wait 3",
    "press HomeUI 0",
    "wait 1.5",
]
for page in range(3):
    lines += ["press GameHelpUI 2", "wait 1.5"]
lines += ["press GameHelpUI 0", "wait 1"]
for level in range(1, levels + 1):
    question = mains[(level - 1) % len(mains)]
    blanks = sorted(question["Answer"], key=lambda i: (i == 0, i))   # the cursor's order: ascending, cell 0 last
    lines.append(f"# level {level}: {' / '.join(question['Idiom'])}")
    for cell in blanks:
        lines += [f"tap-candidate {cell}", "wait 0.5"]
    lines.append("wait 1.5")
    step = steps.get(level)
    if step and step["UpgradeType"] in select:
        lines += [f"# the {step['Name']} step waits", f"press {select[step['UpgradeType']]} 2", "wait 2",
                  f"press {result[step['UpgradeType']]} 0", "wait 1"]
    elif step:
        lines += [f"# the {step['Name']} step waits: three cards, the middle one picked",
                  "wait 1", "tap UI Canvas/Layer2/BeautyUpgradeUI/Panel/_candidates/Card2", "wait 3.5",
                  "press BeautyUpgradeUI 2", "wait 2", "press BeautyUpgradeResultUI 0", "wait 1"]
    lines += ["press ResultUI 0" if level < levels else "press ResultUI 1", "wait 1.5"]
lines += ["# home shows what was earned", "wait 3", "dump screens", "dump store", "quit"]
out = root / "tools" / "demo" / "first-sitting.script"
out.write_text("\n".join(lines) + "\n", encoding="utf-8")
print(f"{out.relative_to(root)}: {levels} levels, steps at {sorted(steps)}")
