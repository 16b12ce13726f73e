#!/usr/bin/env python3
"""The texts of the parents' corner and the pages shipped with the game, from their sources.

  make_parents_texts.py --credits docs/credits.md --licence LICENSE --licence-file NAME=PATH ...
                        --out text/credits.txt
  make_parents_texts.py --page assets/pages/privacy.txt --text-out text/privacy.txt --html-out pages/privacy.html

The texts are paragraphs separated by blank lines; a paragraph "# Title" is a heading. The game shows
them as they are (the corner's reader); the pages are the same paragraphs as a self-contained HTML page
(no script, nothing fetched).
"""
import argparse
import html
import pathlib
import re


def markdown_to_paragraphs(text):
    """docs/credits.md as plain paragraphs: a table row becomes "what: where (licence)"."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        lines = [line.strip() for line in block.splitlines()]
        if lines and lines[0].startswith("|"):
            for row in lines[2:]:
                cells = [plain(cell) for cell in row.strip("|").split("|")]
                if len(cells) == 3:
                    paragraphs.append(f"{cells[0]}: {cells[1]}. Licence: {cells[2]}.")
            continue
        paragraphs.append(plain(" ".join(lines)))
    return paragraphs


def plain(text):
    text = re.sub(r"`([^`]*)`", r"\1", text.strip())
    text = re.sub(r"\*\*([^*]*)\*\*", r"\1", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return text.strip()


def licence_paragraphs(text):
    """A licence text reflowed: its own blank lines (or " ." lines of a Debian copyright file) part it."""
    lines = []
    for line in text.splitlines():
        if line.startswith(" ."):
            line = ""
        elif line.startswith(" "):
            line = line[1:]
        lines.append(line)
    return [" ".join(part.split()) for part in re.split(r"\n\s*\n", "\n".join(lines)) if part.strip()]


def credits_text(args):
    paragraphs = markdown_to_paragraphs(pathlib.Path(args.credits).read_text(encoding="utf-8"))
    paragraphs.append("# The game's licence")
    paragraphs += licence_paragraphs(pathlib.Path(args.licence).read_text(encoding="utf-8"))
    for entry in args.licence_file:
        title, _, path = entry.partition("=")
        paragraphs.append("# " + title)
        paragraphs += licence_paragraphs(pathlib.Path(path).read_text(encoding="utf-8"))
    return "\n\n".join(paragraphs) + "\n"


def page_html(paragraphs):
    title = next((p[2:] for p in paragraphs if p.startswith("# ")), "Velluto")
    body = []
    for paragraph in paragraphs:
        if paragraph.startswith("# "):
            level = 1 if paragraph[2:] == title else 2
            body.append(f"<h{level}>{html.escape(paragraph[2:])}</h{level}>")
        else:
            body.append(f"<p>{html.escape(paragraph)}</p>")
    return (
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        f"<title>Velluto: {html.escape(title)}</title>\n"
        "<style>body{font-family:sans-serif;font-size:1.2rem;line-height:1.5;max-width:40rem;margin:2rem auto;"
        "padding:0 1rem;color:#3c2a1e;background:#fff8ef}h1,h2{color:#7a5cc7}</style>\n"
        "</head>\n<body>\n" + "\n".join(body) + "\n</body>\n</html>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--credits")
    parser.add_argument("--licence")
    parser.add_argument("--licence-file", action="append", default=[], help="TITLE=PATH")
    parser.add_argument("--out")
    parser.add_argument("--page")
    parser.add_argument("--text-out")
    parser.add_argument("--html-out")
    args = parser.parse_args()
    if args.credits:
        out = pathlib.Path(args.out)
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(credits_text(args), encoding="utf-8")
    if args.page:
        text = pathlib.Path(args.page).read_text(encoding="utf-8")
        paragraphs = [" ".join(p.split()) for p in re.split(r"\n\s*\n", text) if p.strip()]
        for path, content in ((args.text_out, "\n\n".join(paragraphs) + "\n"), (args.html_out, page_html(paragraphs))):
            if path:
                pathlib.Path(path).parent.mkdir(parents=True, exist_ok=True)
                pathlib.Path(path).write_text(content, encoding="utf-8")


if __name__ == "__main__":
    main()
