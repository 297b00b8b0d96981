#!/usr/bin/env bash
# Turns the SVG sprites of tools/art/sprites into the PNGs the game loads from resources/Sprites
# (the reward icons rp, dp, cash and power among them, the names rich text's <sprite=…> uses) and
# the desktop icon, and the drawings of
# tools/art/upgrade into resources/Sprite/Upgrade (main, card and animation bones) with the
# animation templates of resources/DragonPrefab/Upgrade.
# The PNGs are committed, so a build needs no rsvg-convert; run this after editing an SVG or a
# drawing of tools/art/upgrade.
set -euo pipefail
cd "$(dirname "$0")"
out=../../resources/Sprites/UI
mkdir -p "$out"
for svg in sprites/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert "$svg" -o "$out/$name.png"
done
mv "$out/icon.png" ../../resources/Sprites/icon.png
# The desktop menu's icon at the sizes icon themes look for; installed from packaging/icons.
for size in 16 22 24 32 48 64 128 256; do
  dir=../../packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" sprites/icon.svg -o "$dir/org.quillfen.Quillfen.png"
done
echo "art: $(ls sprites/*.svg | wc -l) sprites written to resources/Sprites, the icon to packaging/icons"

python3 upgrade/gen.py
up=../../resources/Sprite/Upgrade
rm -rf "$up"
count=0
while IFS= read -r -d '' svg; do
  rel=${svg#upgrade/svg/}
  png="$up/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert "$svg" -o "$png"
  count=$((count + 1))
done < <(find upgrade/svg -name '*.svg' -print0 | sort -z)
echo "art: $count upgrade pictures written to resources/Sprite/Upgrade ($(du -sh "$up" | cut -f1))"
