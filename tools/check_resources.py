#!/usr/bin/env python3
"""Check the built resource tree.

  check_resources.py --resources DIR --manifest FILE [--classes DIR]
      every path of the manifest exists (each ${VAR} over its values), every particle file is a
      readable property list whose texture is beside it, and every literal resource path in the
      game's sources (Classes/) exists too
  check_resources.py --resources DIR --sounds [--sox PATH]
      every sound is an MP3 that sox reads, longer than a blip and not silent

Exit status 0 when everything holds, 1 otherwise; each problem is printed on its own line.
"""
import argparse
import itertools
import pathlib
import plistlib
import re
import subprocess
import sys

RANGE = re.compile(r"^(\w+)=(\S+)$")
# Literal resource paths in C++ sources: string literals under the tree's folders or with its extensions.
LITERAL = re.compile(r'"((?:png|sound|particles)/[^"\n]*|[^"\n]*\.(?:csb|png|mp3|plist))"')
FORMAT = re.compile(r"%(?:l?d|s)")
REQUIRED_PARTICLE_KEYS = ("maxParticles", "textureFileName", "emitterType", "particleLifespan", "duration")


def values(range_text):
    if ".." in range_text:
        low, high = range_text.split("..")
        return [str(n) for n in range(int(low), int(high) + 1)]
    return range_text.split(",")


def parse_line(line):
    tokens = line.split(" ")
    kind = "file"
    if tokens[0] in ("sequence", "layout"):
        kind = tokens.pop(0)
    ranges = []
    while tokens and RANGE.match(tokens[-1]):
        name, range_text = RANGE.match(tokens.pop()).groups()
        ranges.insert(0, (name, values(range_text)))
    return kind, " ".join(tokens), ranges


def expand(path, ranges):
    names = [name for name, _ in ranges]
    for combo in itertools.product(*(vals for _, vals in ranges)):
        out = path
        for name, value in zip(names, combo):
            out = out.replace("${" + name + "}", value)
        yield out


def code_part(line):
    """The line without its // or /* comment, so examples in comments are not taken for paths."""
    stripped = line.lstrip()
    if stripped.startswith(("//", "/*", "*")):
        return ""
    quote = None
    for i, char in enumerate(line):
        if quote:
            if char == quote and line[i - 1] != "\\":
                quote = None
        elif char in "\"'":
            quote = char
        elif line.startswith("//", i):
            return line[:i]
    return line


class Check:
    def __init__(self, resources):
        self.ios = pathlib.Path(resources) / "ios"
        self.studio = pathlib.Path(resources) / "studio"
        self.problems = []
        self.checked = 0
        # Layouts come with the screens that load them: one the code does not name yet is pending.
        self.pending_layouts = {}

    def need(self, folder, path, why):
        self.checked += 1
        if not (folder / path).is_file():
            self.problems.append(f"missing: {path} ({why})")

    def layout(self, path, why):
        self.pending_layouts.setdefault(path, why)

    def named_layout(self, path, why):
        self.pending_layouts.pop(path, None)
        self.need(self.studio, path, why)

    def manifest(self, manifest):
        for number, raw in enumerate(pathlib.Path(manifest).read_text(encoding="utf-8").splitlines(), 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            kind, path, ranges = parse_line(line)
            why = f"manifest line {number}"
            if kind == "layout":
                for one in expand(path, ranges):
                    self.layout(one, why)
            elif kind == "sequence":
                self.sequence(path, ranges, why)
            else:
                for one in expand(path, ranges):
                    self.need(self.ios, one, why)

    def sequence(self, path, ranges, why):
        outer, (counter, numbers) = ranges[:-1], ranges[-1]
        for prefix in expand(path, outer):
            present = [(self.ios / prefix.replace("${" + counter + "}", n)).is_file() for n in numbers]
            self.checked += 1
            if not present[0]:
                self.problems.append(f"missing: {prefix.replace('${' + counter + '}', '0')} ({why})")
            elif False in present and True in present[present.index(False):]:
                self.problems.append(f"gap in the numbering of {prefix} ({why})")

    def particles(self):
        for plist in sorted(self.ios.rglob("*.plist")):
            name = plist.relative_to(self.ios)
            try:
                settings = plistlib.loads(plist.read_bytes())
            except Exception as error:  # any parse failure is a broken file
                self.problems.append(f"unreadable particle file {name}: {error}")
                continue
            missing = [k for k in REQUIRED_PARTICLE_KEYS if k not in settings]
            if missing:
                self.problems.append(f"particle file {name} lacks {', '.join(missing)}")
            elif not (plist.parent / settings["textureFileName"]).is_file():
                self.problems.append(f"particle file {name}: texture {settings['textureFileName']} is not beside it")

    def classes(self, folder):
        sources = [p for p in pathlib.Path(folder).rglob("*") if p.suffix in (".cpp", ".h", ".hpp")]
        for source in sources:
            for number, text in enumerate(source.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                for literal in LITERAL.findall(code_part(text)):
                    self.literal(literal, f"{source.name}:{number}")
        return len(sources)

    def literal(self, literal, where):
        if literal.startswith(("%", "/")) or literal.endswith("/"):
            return  # built at run time from an outside folder, or only a folder prefix
        folder = self.studio if literal.endswith(".csb") else self.ios
        if FORMAT.search(literal):
            # A format string: some file of the tree must fit it.
            pattern = re.compile("^" + FORMAT.sub(lambda m: r"\d+" if "d" in m.group(0) else r"[^/]+",
                                                  re.escape(literal)) + "$")
            self.checked += 1
            if folder.is_dir() and any(pattern.match(p.relative_to(folder).as_posix())
                                       for p in folder.rglob("*") if p.is_file()):
                return
            self.problems.append(f"no file fits {literal!r} ({where})")
        elif literal.endswith(".csb"):
            self.named_layout(literal, where)
        else:
            self.need(folder, literal, where)


def check_sounds(resources, sox):
    problems = []
    sounds = sorted((pathlib.Path(resources) / "ios").rglob("*.mp3"))
    if not sounds:
        problems.append("no sounds in the tree")
    for sound in sounds:
        name = sound.relative_to(resources)
        info = subprocess.run([sox, "--i", "-t", str(sound)], capture_output=True, text=True)
        if info.returncode != 0 or info.stdout.strip() != "mp3":
            problems.append(f"{name}: not an MP3 ({info.stderr.strip() or info.stdout.strip()})")
            continue
        length = float(subprocess.run([sox, "--i", "-D", str(sound)], capture_output=True, text=True).stdout or 0)
        stat = subprocess.run([sox, str(sound), "-n", "stat"], capture_output=True, text=True).stderr
        rms = re.search(r"RMS\s+amplitude:\s+([\d.]+)", stat)
        rms = float(rms.group(1)) if rms else 0.0
        if length < 0.05:
            problems.append(f"{name}: only {length:.3f} s long")
        if rms < 0.01:
            problems.append(f"{name}: silent (RMS {rms:.4f})")
        print(f"{name}: {length:.2f} s, RMS {rms:.3f}")
    return problems, len(sounds)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--manifest")
    parser.add_argument("--classes")
    parser.add_argument("--sounds", action="store_true")
    parser.add_argument("--sox", default="sox")
    args = parser.parse_args()

    if args.sounds:
        problems, count = check_sounds(args.resources, args.sox)
        for problem in problems:
            print(problem)
        print(f"{count} sounds, {len(problems)} problems")
        return 1 if problems else 0

    check = Check(args.resources)
    check.manifest(args.manifest)
    check.particles()
    if args.classes and pathlib.Path(args.classes).is_dir():
        count = check.classes(args.classes)
        print(f"scanned {count} game sources for resource paths")
    if check.pending_layouts:
        print(f"{len(check.pending_layouts)} layouts wait for the screens that load them: "
              + ", ".join(sorted(check.pending_layouts)))
    for problem in check.problems:
        print(problem)
    print(f"{check.checked} paths checked, {len(check.problems)} problems")
    return 1 if check.problems else 0


if __name__ == "__main__":
    sys.exit(main())
