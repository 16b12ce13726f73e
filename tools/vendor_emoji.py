#!/usr/bin/env python3
"""Vendor the Fluent Emoji Flat icons named in assets/vendor/fluent-emoji-flat/ICONS.txt.

Maintainer helper, not part of the build: run it after `npm install @iconify-json/fluent-emoji-flat`
in a scratch folder, passing that package's icons.json. Each icon is written as a stand-alone SVG.
"""
import argparse
import json
import pathlib
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--icons", required=True, help="icons.json of @iconify-json/fluent-emoji-flat")
    parser.add_argument("--dir", required=True, help="assets/vendor/fluent-emoji-flat")
    args = parser.parse_args()

    folder = pathlib.Path(args.dir)
    data = json.loads(pathlib.Path(args.icons).read_text(encoding="utf-8"))
    names = [line.strip() for line in (folder / "ICONS.txt").read_text().splitlines()
             if line.strip() and not line.startswith("#")]
    missing = []
    for name in names:
        icon = data["icons"].get(name)
        if icon is None and name in data.get("aliases", {}):
            icon = data["icons"].get(data["aliases"][name]["parent"])
        if icon is None:
            missing.append(name)
            continue
        width = icon.get("width", data.get("width", 32))
        height = icon.get("height", data.get("height", 32))
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
               f'viewBox="0 0 {width} {height}">{icon["body"]}</svg>\n')
        (folder / f"{name}.svg").write_text(svg, encoding="utf-8")
    if missing:
        print("not in the icon set: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
