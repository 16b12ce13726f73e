#!/usr/bin/env python3
"""Write one review sheet of a picture folder: every PNG in it, scaled into a cell, with its name.

  contact_sheet.py --res RESOURCE_DIR --folder png/2 --out SHEET.png
"""
import argparse
import base64
import html
import pathlib
import struct
import subprocess
import sys
import tempfile

CELL = 180
ROW = 194
THUMB = 140
# Average advance of the 13 px caption font: longer names get a smaller font so they stay in their cell.
CAPTION_ADVANCE = 7.4
COLUMNS = 6


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def sheet_svg(folder, pictures):
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    width, height = CELL * COLUMNS, ROW * rows + 60
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#d9d3e2"/><rect width="8" height="8" fill="#c6bfd2"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#c6bfd2"/></pattern></defs>',
             f'<rect width="{width}" height="{height}" fill="#f7f4fa"/>',
             f'<text x="16" y="38" font-family="Quicksand" font-weight="bold" font-size="26" fill="#6a4a7a">'
             f'{html.escape(folder)}/ ({len(pictures)} pictures)</text>']
    for n, path in enumerate(pictures):
        x, y = (n % COLUMNS) * CELL, (n // COLUMNS) * ROW + 60
        w, h = png_size(path)
        scale = min(THUMB / w, THUMB / h, 1.0)
        tw, th = w * scale, h * scale
        data = base64.b64encode(path.read_bytes()).decode("ascii")
        parts.append(f'<rect x="{x + 8}" y="{y + 4}" width="{CELL - 16}" height="{THUMB + 8}" rx="10" fill="url(#chk)"/>')
        parts.append(f'<image x="{x + (CELL - tw) / 2:.1f}" y="{y + 8 + (THUMB - th) / 2:.1f}" width="{tw:.1f}" '
                     f'height="{th:.1f}" href="data:image/png;base64,{data}"/>')
        size = min(13.0, 13.0 * (CELL - 16) / (len(path.name) * CAPTION_ADVANCE))
        parts.append(f'<text x="{x + CELL / 2}" y="{y + THUMB + 28}" text-anchor="middle" font-family="Quicksand" '
                     f'font-size="{size:.1f}" fill="#4a3a5a">{html.escape(path.name)}</text>')
        parts.append(f'<text x="{x + CELL / 2}" y="{y + THUMB + 44}" text-anchor="middle" font-family="Quicksand" '
                     f'font-size="11" fill="#8a7a9a">{w}x{h}</text>')
    parts.append("</svg>")
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--res", required=True)
    parser.add_argument("--folder", required=True, help="folder under the resource dir; '.' for its top level")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    folder = pathlib.Path(args.res) / args.folder
    pictures = sorted(folder.glob("*.png"), key=lambda p: (len(p.stem), p.stem))
    if not pictures:
        print(f"contact_sheet: no pictures in {folder}", file=sys.stderr)
        return 1
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as tmp:
        tmp.write(sheet_svg(args.folder, pictures))
    try:
        subprocess.run(["rsvg-convert", tmp.name, "-o", str(out)], check=True)
    finally:
        pathlib.Path(tmp.name).unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
