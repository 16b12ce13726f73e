#!/usr/bin/env python3
"""Render the application icon: a picture of the picture table on a rounded tile.

  make_icons.py --assets DIR --entry NAME --name ICON --out DIR --sizes 16 32 ... [--web]

writes DIR/hicolor/NxN/apps/ICON.png for each size and DIR/hicolor/scalable/apps/ICON.svg, the layout
of the freedesktop icon theme, ready to be installed under share/icons/. With --web, also the browser
version's icons in DIR/web/: icon-192.png, icon-512.png and icon.svg (the same tile), and, on a tile
that fills the square with the picture inside the middle circle that launchers keep whatever shape they
cut, icon-maskable-512.png, apple-touch-icon.png (180 px) and favicon-32.png.
"""
import argparse
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_pictures import Art, render  # noqa: E402

TILE = 512
# The picture fills this share of the tile, so it reads at 16 px and keeps clear of the corners.
INSET = 0.82
# A full-bleed tile is cut to any shape down to the circle of 80 % of its width: the picture's
# bounding box stays inside that circle.
FULL_BLEED_INSET = 0.56


def icon_svg(art, name, full_bleed=False):
    entry = art.entry(name)
    inner = art.svg_for(entry, art.rows(entry)[0])
    width, height = entry["size"]
    scale = TILE * (FULL_BLEED_INSET if full_bleed else INSET) / max(width, height)
    w, h = width * scale, height * scale
    x, y = (TILE - w) / 2, (TILE - h) / 2
    # The picture's root element becomes a nested, placed <svg>.
    opening = re.search(r"<svg\b[^>]*>", inner).group(0)
    placed = re.sub(r'\s(width|height)="[^"]*"', "", opening)
    placed = placed.replace("<svg", f'<svg x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}"', 1)
    body = inner.replace(opening, placed, 1)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{TILE}" height="{TILE}" '
            f'viewBox="0 0 {TILE} {TILE}">\n'
            '<defs><linearGradient id="icon_tile" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fff1f6"/><stop offset="1" stop-color="#ffc9dd"/>'
            '</linearGradient></defs>\n'
            + (f'<rect width="{TILE}" height="{TILE}" fill="url(#icon_tile)"/>\n' if full_bleed else
               f'<rect x="8" y="8" width="{TILE - 16}" height="{TILE - 16}" rx="104" fill="url(#icon_tile)"/>\n')
            + f'{body}\n</svg>\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--entry", required=True, help="the picture-table entry shown on the icon")
    parser.add_argument("--name", required=True, help="the icon's name (the application's id)")
    parser.add_argument("--out", required=True, help="the folder that receives hicolor/")
    parser.add_argument("--sizes", type=int, nargs="+", required=True)
    parser.add_argument("--web", action="store_true", help="also the browser version's icons in OUT/web/")
    args = parser.parse_args()
    svg = icon_svg(Art(args.assets), args.entry)
    theme = pathlib.Path(args.out) / "hicolor"
    scalable = theme / "scalable" / "apps" / f"{args.name}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_text(svg, encoding="utf-8")
    for size in args.sizes:
        render(svg, size, size, theme / f"{size}x{size}" / "apps" / f"{args.name}.png")
    if args.web:
        web = pathlib.Path(args.out) / "web"
        web.mkdir(parents=True, exist_ok=True)
        (web / "icon.svg").write_text(svg, encoding="utf-8")
        for size in (192, 512):
            render(svg, size, size, web / f"icon-{size}.png")
        full = icon_svg(Art(args.assets), args.entry, full_bleed=True)
        for size, name in ((512, "icon-maskable-512.png"), (180, "apple-touch-icon.png"), (32, "favicon-32.png")):
            render(full, size, size, web / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
