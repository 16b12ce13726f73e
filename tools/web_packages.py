#!/usr/bin/env python3
"""Pack the browser version's resource tree in two parts (scripts/build-web, docs/web.md): the files
the loading screen reads, which the page brings before the game starts, and the rest, which it brings
while the loading screen plays.

  web_packages.py --from TREE --first tools/web-first.txt --to SITE
      writes SITE/velluto-first.data and SITE/velluto-rest.data (the files one after another) and
      SITE/velluto-packages.js (each package's files, in order, with their sizes)
  web_packages.py --from TREE --first tools/web-first.txt --check VELLUTO
      plays the loading screen up to its hand-over with the desktop program on the first package's
      files alone; fails when the game reads any other file (a picture added to the screen's code but
      not to the list) or the screen does not play

The first package is the list's files and every file its layouts name, found in "studio/" then
"ios/" as the game's search paths go; a particle file brings its picture. Exit status 0 when all went
well, 1 otherwise (each problem on its own line).
"""
import argparse
import json
import os
import pathlib
import plistlib
import re
import subprocess
import sys
import tempfile

FIRST = "velluto-first.data"
REST = "velluto-rest.data"
INDEX = "velluto-packages.js"
SEARCH_PATHS = ("studio", "ios")
# What the engine logs when a file it looks for is not there.
MISSING = re.compile(r"not found|cannot open|cannot read")
# The loading screen up to a moment before it hands over.
LOADING_SCRIPT = "expect scene LoadingLayer\nwait 7.9\nexpect scene LoadingLayer\n"


def named_files(tree, value):
    """Tree-relative paths of the files a layout's string values name."""
    if isinstance(value, dict):
        value = list(value.values())
    if isinstance(value, list):
        return {path for item in value for path in named_files(tree, item)}
    if not isinstance(value, str) or "." not in value:
        return set()
    for folder in SEARCH_PATHS:
        if (tree / folder / value).is_file():
            return {f"{folder}/{value}"}
    return set()


def with_what_it_names(tree, path):
    """The file and what it brings: a layout every file it names, a particle file its picture."""
    found = {path}
    if path.endswith(".csb"):
        for named in named_files(tree, json.loads((tree / path).read_text(encoding="utf-8"))):
            found |= with_what_it_names(tree, named)
    elif path.endswith(".plist"):
        texture = plistlib.loads((tree / path).read_bytes()).get("textureFileName")
        if texture and (tree / path).with_name(texture).is_file():
            found.add(str(pathlib.PurePosixPath(path).with_name(texture)))
    return found


def first_files(tree, listing):
    """The first package's files (tree-relative), and the list's lines naming no file."""
    files, problems = set(), []
    for number, line in enumerate(pathlib.Path(listing).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        path = "studio/" + line[len("layout "):].strip() if line.startswith("layout ") else "ios/" + line
        if (tree / path).is_file():
            files |= with_what_it_names(tree, path)
        else:
            problems.append(f"{listing}:{number}: no file {path} in {tree}")
    return files, problems


def write_packages(tree, first, site):
    every = sorted(str(path.relative_to(tree)) for path in tree.rglob("*") if path.is_file())
    packages = {FIRST: [path for path in every if path in first], REST: [path for path in every if path not in first]}
    index = {}
    for name, paths in packages.items():
        with open(site / name, "wb") as out:
            for path in paths:
                out.write((tree / path).read_bytes())
        index[name] = [[path, (tree / path).stat().st_size] for path in paths]
        print(f"web_packages.py: {name}: {len(paths)} files, {(site / name).stat().st_size / 1e6:.2f} MB")
    (site / INDEX).write_text(
        "// Written by scripts/build-web: the files of each resource package, in order, with their sizes.\n"
        "self.vellutoPackages = " + json.dumps(index, separators=(",", ":")) + ";\n", encoding="utf-8")


def check(tree, first, velluto):
    """Problems found playing the loading screen on the first package's files alone."""
    with tempfile.TemporaryDirectory(prefix="velluto-web-first-") as scratch:
        scratch = pathlib.Path(scratch)
        for path in first:
            (scratch / "tree" / path).parent.mkdir(parents=True, exist_ok=True)
            os.symlink((tree / path).resolve(), scratch / "tree" / path)
        (scratch / "loading.script").write_text(LOADING_SCRIPT, encoding="utf-8")
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=str(scratch / "config"))
        run = subprocess.run([velluto, "--headless", "--seed", "1", "--resources", str(scratch / "tree"),
                              "--storage", str(scratch / "storage"), "--script", str(scratch / "loading.script")],
                             capture_output=True, text=True, env=environment, timeout=120)
    lines = (run.stdout + run.stderr).splitlines()
    problems = [f"the loading screen read a file outside the first package: {line}"
                for line in lines if MISSING.search(line)]
    if run.returncode != 0:
        problems.append(f"the loading screen did not play on the first package (exit status {run.returncode}): "
                        + "; ".join(line for line in lines if line.startswith("FAIL")))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--from", dest="tree", required=True)
    parser.add_argument("--first", required=True)
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--to", dest="site")
    action.add_argument("--check", dest="velluto")
    args = parser.parse_args()
    tree = pathlib.Path(args.tree)
    first, problems = first_files(tree, args.first)
    if not problems:
        if args.site:
            write_packages(tree, first, pathlib.Path(args.site))
        else:
            problems = check(tree, first, args.velluto)
    for problem in problems:
        print("web_packages.py: " + problem, file=sys.stderr)
    if args.velluto and not problems:
        print(f"web_packages.py: the loading screen plays on the first package's {len(first)} files")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
