#!/usr/bin/env python3
"""Write one particle file (an XML property list, see docs/particles.md) from assets/particles/particles.json.

Each system there lists only what differs from "defaults"; the file written always holds every key,
so a reader never has to guess a default. "about" is a note for people and is not written.

  make_particle.py --sources assets/particles/particles.json --name particles/finish.plist --out FILE
"""
import argparse
import json
import pathlib
import sys
from xml.sax.saxutils import escape

INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination", "positionType"}


def plist(settings):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(settings):
        value = settings[key]
        lines.append(f"    <key>{escape(key)}</key>")
        if isinstance(value, str):
            lines.append(f"    <string>{escape(value)}</string>")
        elif key in INTEGER_KEYS:
            lines.append(f"    <integer>{int(value)}</integer>")
        else:
            lines.append(f"    <real>{float(value):g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    sources = json.loads(pathlib.Path(args.sources).read_text(encoding="utf-8"))
    system = sources["systems"].get(args.name)
    if system is None:
        raise SystemExit(f"make_particle: no system named {args.name!r}")
    settings = dict(sources["defaults"])
    unknown = set(system) - set(settings) - {"about", "textureFileName", "emissionRate"}
    if unknown:
        raise SystemExit(f"make_particle: {args.name}: unknown keys {sorted(unknown)}")
    settings.update({k: v for k, v in system.items() if k != "about"})
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(plist(settings), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
