#!/usr/bin/env python3
"""The resource tree made smaller for the browser (scripts/build-web): a copy of the built tree in
which each picture is quantized to a palette (pngquant, at a quality that keeps the art; the original
is kept where that would not be smaller or pngquant is missing), each sound is re-encoded at a web
rate (lame; kept where that is not smaller), and the pictures for frames of 2048 pixels or more
("NAME_h.png" beside "NAME.png") are left out: the browser's frame is at most 1440 pixels long
(app/web/velluto-page.js), so the game never shows them there. Whatever the tree holds is taken, so
pictures and sounds added later are made smaller too. Files unchanged since the last run are not made
again.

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
# Mono at this rate (lame takes 32 kHz for it) is plenty on a phone's speaker, for the music and the
# effects alike.
SOUND_KBITS = "48"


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
    elif source.suffix == ".mp3" and shutil.which("lame"):
        smaller(source, target, ["lame", "--quiet", "--mp3input", "-m", "m", "-b", SOUND_KBITS, str(source)])
    else:
        shutil.copyfile(source, target)
    os.utime(target, ns=(source.stat().st_atime_ns, source.stat().st_mtime_ns))


def for_large_frames_only(relative, tree):
    """A picture for frames of 2048 pixels or more, beside the one every other frame shows."""
    stem = relative.stem
    return relative.suffix == ".png" and stem.endswith("_h") and (tree / relative.with_name(stem[:-2] + ".png")).is_file()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--from", dest="source", required=True)
    parser.add_argument("--to", dest="target", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    source_root, target_root = pathlib.Path(args.source), pathlib.Path(args.target)
    every = {path.relative_to(source_root) for path in source_root.rglob("*") if path.is_file()}
    wanted = {relative for relative in every if not for_large_frames_only(relative, source_root)}
    # What the tree no longer has goes from the copy too.
    if target_root.exists():
        for path in sorted(target_root.rglob("*"), reverse=True):
            relative = path.relative_to(target_root)
            if path.is_file() and relative not in wanted:
                path.unlink()
            elif path.is_dir() and not any(path.iterdir()):
                path.rmdir()
    # Beside the copy (not in it, which is packed whole): the settings it was made with. Other
    # settings make everything again.
    stamp = target_root.with_name(target_root.name + ".made-with")
    settings = f"pngquant {PNGQUANT_QUALITY}, lame {SOUND_KBITS} kbit/s mono\n"
    again = not stamp.exists() or stamp.read_text(encoding="utf-8") != settings
    work = []
    for relative in sorted(wanted):
        source, target = source_root / relative, target_root / relative
        if again or not target.exists() or target.stat().st_mtime_ns != source.stat().st_mtime_ns:
            work.append((source, target))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for result in pool.map(lambda pair: make(*pair), work):
            pass
    stamp.write_text(settings, encoding="utf-8")
    before = sum((source_root / relative).stat().st_size for relative in every)
    after = sum((target_root / relative).stat().st_size for relative in wanted)
    print(f"web_resources.py: {len(every)} files, {before / 1e6:.2f} MB made {len(wanted)} files, "
          f"{after / 1e6:.2f} MB ({len(every) - len(wanted)} for large frames only left out, "
          f"{len(work)} made again)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
