#!/usr/bin/env python3
"""Finish the browser version's folder (scripts/build-web): name its build and list its files.

  web_files.py --site DIR --worker app/web/service-worker.js

writes DIR/velluto-files.js (the version and every file's size, for the loading bar) and
DIR/service-worker.js (the worker with the version and the file list in place of its marker), then
a brotli (.br, when the brotli program is there) and a gzip (.gz) copy of each file that compresses,
for a server that sends them (scripts/serve-web). The version is a digest of every file, so any
change to the game, its resources or the page makes a new offline copy.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

MARKER = "'@VELLUTO_FILES@'"
COMPRESSED = (".br", ".gz")
# Pictures are compressed already.
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".svg"}


def site_files(site):
    return sorted(path.name for path in site.iterdir()
                  if path.is_file() and path.suffix not in COMPRESSED and path.name != "service-worker.js")


def compress(path):
    data = path.read_bytes()
    with open(str(path) + ".gz", "wb") as out:
        # No name and no time in the header: the same file gives the same bytes.
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as packed:
            packed.write(data)
    if shutil.which("brotli"):
        subprocess.run(["brotli", "--force", "--quality=11", "--output=" + str(path) + ".br", str(path)],
                       check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--worker", required=True)
    args = parser.parse_args()
    site = pathlib.Path(args.site)
    names = [name for name in site_files(site) if name != "velluto-files.js"]
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    version = digest.hexdigest()[:16]
    sizes = {name: (site / name).stat().st_size for name in names}
    build = {"version": version, "sizes": sizes}
    (site / "velluto-files.js").write_text(
        "// Written by scripts/build-web: this build's version and its files' sizes.\n"
        "self.vellutoFiles = " + json.dumps(build, indent=1, sort_keys=True) + ";\n", encoding="utf-8")
    worker = pathlib.Path(args.worker).read_text(encoding="utf-8")
    if MARKER not in worker:
        print(f"web_files.py: {args.worker} has no {MARKER}", file=sys.stderr)
        return 1
    listed = dict(build, files=names + ["velluto-files.js"])
    (site / "service-worker.js").write_text(worker.replace(MARKER, json.dumps(listed, sort_keys=True)),
                                            encoding="utf-8")
    for name in site_files(site) + ["service-worker.js"]:
        if pathlib.Path(name).suffix in COMPRESSIBLE:
            compress(site / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
