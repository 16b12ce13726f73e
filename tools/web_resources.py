#!/usr/bin/env python3
"""The resource tree made smaller for the browser (scripts/build-web): a copy of the built tree in
which each picture is quantized to a palette (pngquant, at a quality that keeps the art; the original
is kept where that would not be smaller or pngquant is missing) and a long sound, the music, is
re-encoded at a web rate (lame). Whatever the tree holds is taken, so pictures and sounds added later
are made smaller too. Files unchanged since the last run are not made again.

  web_resources.py --from build/resources --to build-web-obj/resources [--jobs N]
"""
import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

PNGQUANT_QUALITY = "80-100"
# A sound this large is music (the effects are a few kilobytes); mono at this rate is plenty on a
# phone's speaker.
MUSIC_BYTES = 200_000
MUSIC_KBITS = "64"


def smaller(source, target, command):
    """Runs `command` (writing `target`); keeps the original where it fails or is no smaller."""
    partial = target.with_name(target.name + ".part")
    done = subprocess.run(command + [str(partial)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode == 0 and partial.exists() and partial.stat().st_size < source.stat().st_size:
        partial.replace(target)
    else:
        partial.unlink(missing_ok=True)
        shutil.copyfile(source, target)


def make(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    if source.suffix == ".png" and shutil.which("pngquant"):
        smaller(source, target, ["pngquant", "--quality=" + PNGQUANT_QUALITY, "--speed", "3", "--strip",
                                 "--force", str(source), "--output"])
    elif source.suffix == ".mp3" and source.stat().st_size > MUSIC_BYTES and shutil.which("lame"):
        smaller(source, target, ["lame", "--quiet", "--mp3input", "-m", "m", "-b", MUSIC_KBITS, str(source)])
    else:
        shutil.copyfile(source, target)
    os.utime(target, ns=(source.stat().st_atime_ns, source.stat().st_mtime_ns))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--from", dest="source", required=True)
    parser.add_argument("--to", dest="target", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    source_root, target_root = pathlib.Path(args.source), pathlib.Path(args.target)
    wanted = {path.relative_to(source_root) for path in source_root.rglob("*") if path.is_file()}
    # What the tree no longer has goes from the copy too.
    if target_root.exists():
        for path in sorted(target_root.rglob("*"), reverse=True):
            relative = path.relative_to(target_root)
            if path.is_file() and relative not in wanted:
                path.unlink()
            elif path.is_dir() and not any(path.iterdir()):
                path.rmdir()
    work = []
    for relative in sorted(wanted):
        source, target = source_root / relative, target_root / relative
        if not target.exists() or target.stat().st_mtime_ns != source.stat().st_mtime_ns:
            work.append((source, target))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for result in pool.map(lambda pair: make(*pair), work):
            pass
    before = sum((source_root / relative).stat().st_size for relative in wanted)
    after = sum((target_root / relative).stat().st_size for relative in wanted)
    print(f"web_resources.py: {len(wanted)} files, {before / 1e6:.2f} MB made {after / 1e6:.2f} MB "
          f"({len(work)} made again)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
