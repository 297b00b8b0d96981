#!/usr/bin/python3
"""Stages the resources the page preloads: a copy of resources/ whose PNGs are recompressed
losslessly by optipng (the same pixels in fewer bytes; each kept in the cache by its content, so
that only a new or changed picture costs time). The rank, house and beauty art (Sprite/Upgrade, most
of the download) is first cut to a palette by pngquant where that keeps it near the original
(quality 80-98, about 43 dB PSNR or better); a picture it cannot keep so stays lossless. A file whose staged bytes did not change keeps its
time, so the page is linked again only after a change.

    /usr/bin/python3 tools/web/stage_data.py RESOURCES OUT CACHE
"""
import concurrent.futures
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import uuid


def optimised(png, cache, palette):
    digest = hashlib.sha256(png.read_bytes()).hexdigest()
    kept = cache / (digest + (".palette.png" if palette else ".png"))
    if not kept.is_file():
        # Names of their own: two pictures with the same bytes may be staged side by side.
        scratch = cache / ("%s.%s.tmp.png" % (digest, uuid.uuid4().hex))
        source = png
        if palette:
            cut = cache / ("%s.%s.cut.png" % (digest, uuid.uuid4().hex))
            # Exit 98 (quality not reached) or 99 (not smaller) leaves no file: the picture stays lossless.
            subprocess.run(["pngquant", "--quality=80-98", "--speed", "1", "--strip", "--skip-if-larger",
                            "--output", str(cut), "--", str(png)], check=False)
            if cut.is_file():
                source = cut
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", str(scratch), str(source)], check=True)
        # optipng writes nothing for a picture it cannot make smaller; either way the smaller one stays.
        if not scratch.is_file() or scratch.stat().st_size >= source.stat().st_size:
            shutil.copyfile(source, scratch)
        if source != png:
            source.unlink()
        os.replace(scratch, kept)
    return kept.read_bytes()


def main():
    source, out, cache = (pathlib.Path(a) for a in sys.argv[1:4])
    cache.mkdir(parents=True, exist_ok=True)
    files = [p for p in source.rglob("*") if p.is_file()]
    wanted = {p.relative_to(source) for p in files}

    def stage(path):
        palette = path.relative_to(source).parts[:2] == ("Sprite", "Upgrade")
        data = optimised(path, cache, palette) if path.suffix == ".png" else path.read_bytes()
        target = out / path.relative_to(source)
        if not target.is_file() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
        return len(data), path.stat().st_size

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        sizes = list(pool.map(stage, files))
    for old in [p for p in out.rglob("*") if p.is_file() and p.relative_to(out) not in wanted]:
        old.unlink()
    print("stage_data: %d files, %d bytes (%d in resources/)" % (len(files), sum(s[0] for s in sizes), sum(s[1] for s in sizes)))


if __name__ == "__main__":
    main()
