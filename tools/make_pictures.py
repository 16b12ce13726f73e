#!/usr/bin/env python3
"""Render the game's pictures from the SVG templates in assets/art/.

assets/art/pictures.json lists the pictures: each entry names an SVG template, the output path in the
resource tree, the size in points and optionally a palette (assets/art/palettes.json) whose rows make
the numbered variants. Templates use ${name} for palette values; a value that starts with "@" is the
text of that file under assets/art/ (substituted the same way), which is how shape tables are written.
<inline src="emoji:NAME" .../> or <inline src="parts/file.svg" .../> places another SVG inside a
template (x, y, width, height, optional transform).

  make_pictures.py --assets DIR --out DIR --entry NAME    render one entry (all its variants)
  make_pictures.py --assets DIR --out DIR --cmake FILE    write the build rules for every entry
"""
import argparse
import json
import pathlib
import re
import string
import subprocess
import sys
import tempfile

INLINE = re.compile(r"<inline\s+([^>]*?)/>", re.S)
ATTR = re.compile(r'([\w:-]+)="([^"]*)"')
ID_REF = re.compile(r'(id="|url\(#|href="#)([^")]+)')


class Art:
    def __init__(self, assets):
        self.assets = pathlib.Path(assets)
        self.art = self.assets / "art"
        self.table = json.loads((self.art / "pictures.json").read_text(encoding="utf-8"))
        self.palettes = json.loads((self.art / "palettes.json").read_text(encoding="utf-8"))

    def entry(self, name):
        for entry in self.table["entries"]:
            if entry["name"] == name:
                return entry
        raise SystemExit(f"make_pictures: no entry named {name!r} in pictures.json")

    def rows(self, entry):
        """The variable sets of an entry: one per output picture."""
        base = dict(entry.get("vars", {}))
        palette = entry.get("palette")
        if palette is None:
            return [dict(base, i="0")]
        rows = self.palettes[palette]
        return [dict(base, **{k: str(v) for k, v in row.items()}, i=str(n)) for n, row in enumerate(rows)]

    def substitute(self, text, values, depth=0):
        if depth > 4:
            raise SystemExit("make_pictures: '@' parts nest too deeply")
        resolved = {}
        used = set(re.findall(r"\$\{(\w+)\}", text))
        for key, value in values.items():
            if key in used and value.startswith("@"):
                part = (self.art / value[1:]).read_text(encoding="utf-8")
                resolved[key] = self.substitute(part, values, depth + 1)
            else:
                resolved[key] = value
        return string.Template(text).substitute(resolved)

    def source_path(self, src):
        if src.startswith("emoji:"):
            return self.assets / "vendor" / "fluent-emoji-flat" / (src[len("emoji:"):] + ".svg")
        return self.art / src

    def inline(self, svg, counter):
        def place(match):
            attrs = dict(ATTR.findall(match.group(1)))
            path = self.source_path(attrs.pop("src"))
            inner = path.read_text(encoding="utf-8")
            opening = re.search(r"<svg\b[^>]*>", inner).group(0)
            viewbox = re.search(r'viewBox="([^"]+)"', opening).group(1)
            body = inner[len(opening) + inner.index(opening):inner.rindex("</svg>")]
            body = self.inline(body, counter)
            # Ids are made unique per placement: the same icon may appear twice in one picture.
            counter[0] += 1
            prefix = f"p{counter[0]}_"
            body = ID_REF.sub(lambda m: m.group(1) + prefix + m.group(2), body)
            transform = attrs.pop("transform", None)
            opacity = attrs.pop("opacity", None)
            box = " ".join(f'{k}="{v}"' for k, v in attrs.items())
            nested = f'<svg {box} viewBox="{viewbox}" preserveAspectRatio="xMidYMid meet">{body}</svg>'
            if transform or opacity:
                extra = (f' transform="{transform}"' if transform else "") + (
                    f' opacity="{opacity}"' if opacity else "")
                nested = f"<g{extra}>{nested}</g>"
            return nested

        return INLINE.sub(place, svg)

    def svg_for(self, entry, row):
        template = (self.art / entry["template"]).read_text(encoding="utf-8")
        width, height = entry["size"]
        values = dict(row, w=str(width), h=str(height))
        return self.inline(self.substitute(template, values), [0])

    def outputs(self, entry):
        outs = []
        for row in self.rows(entry):
            out = string.Template(entry["out"]).substitute(row)
            outs.append(out)
            if entry.get("hd"):
                outs.append(hd_name(out))
        return outs

    def dependencies(self, entry):
        """Every source file the entry reads, so the build reruns it when one changes."""
        deps = {self.art / "pictures.json", self.art / "palettes.json", self.art / entry["template"]}
        for row in self.rows(entry):
            for value in row.values():
                if value.startswith("@"):
                    deps.add(self.art / value[1:])
            text = self.substitute((self.art / entry["template"]).read_text(encoding="utf-8"),
                                   dict(row, w="0", h="0"))
            pending = [text]
            while pending:
                for match in INLINE.finditer(pending.pop()):
                    path = self.source_path(dict(ATTR.findall(match.group(1)))["src"])
                    if path not in deps:
                        deps.add(path)
                        pending.append(path.read_text(encoding="utf-8"))
        return sorted(str(p) for p in deps)


def hd_name(path):
    stem, dot, ext = path.rpartition(".")
    return f"{stem}_h.{ext}"


def render(svg_text, width, height, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as tmp:
        tmp.write(svg_text)
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), tmp.name, "-o", str(out)],
                       check=True)
    finally:
        pathlib.Path(tmp.name).unlink()


def render_entry(art, name, out_dir):
    entry = art.entry(name)
    width, height = entry["size"]
    for row in art.rows(entry):
        svg = art.svg_for(entry, row)
        out = out_dir / string.Template(entry["out"]).substitute(row)
        render(svg, width, height, out)
        if entry.get("hd"):
            render(svg, width * 2, height * 2, out_dir / hd_name(str(out.relative_to(out_dir))))


def cmake_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_cmake(art, out_dir, cmake_file):
    tool = pathlib.Path(__file__).resolve()
    lines = ["# Generated by make_pictures.py; one rule per picture entry."]
    all_outputs = []
    for entry in art.table["entries"]:
        outputs = [str(out_dir / o) for o in art.outputs(entry)]
        all_outputs += outputs
        lines.append("add_custom_command(")
        lines.append("  OUTPUT " + " ".join(cmake_quote(o) for o in outputs))
        lines.append(f"  COMMAND ${{Python3_EXECUTABLE}} {cmake_quote(str(tool))} --assets "
                     f"{cmake_quote(str(art.assets))} --out {cmake_quote(str(out_dir))} --entry "
                     f"{cmake_quote(entry['name'])}")
        lines.append("  DEPENDS " + " ".join(cmake_quote(d) for d in [str(tool)] + art.dependencies(entry)))
        lines.append(f"  COMMENT {cmake_quote('Pictures: ' + entry['name'])}")
        lines.append("  VERBATIM)")
    lines.append("set(VELLUTO_PICTURES " + " ".join(cmake_quote(o) for o in all_outputs) + ")")
    text = "\n".join(lines) + "\n"
    path = pathlib.Path(cmake_file)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True, help="the resource folder the picture paths are under")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--entry")
    group.add_argument("--cmake")
    group.add_argument("--svg", help="print the SVG of ENTRY:INDEX (for checking a template)")
    args = parser.parse_args()
    art = Art(args.assets)
    out_dir = pathlib.Path(args.out)
    if args.entry:
        render_entry(art, args.entry, out_dir)
    elif args.cmake:
        write_cmake(art, out_dir, args.cmake)
    else:
        name, _, index = args.svg.partition(":")
        entry = art.entry(name)
        print(art.svg_for(entry, art.rows(entry)[int(index or 0)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
