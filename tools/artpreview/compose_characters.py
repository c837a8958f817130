#!/usr/bin/env python3
"""Builds each character's still picture from its part files and writes the rig tables.

Every part file under content/art/characters/<name>/ holds one group shifted by
translate(-X -Y): its shapes are drawn in the still picture's coordinates and (X, Y) is where
the part's own frame sits in the picture.  rig.json lists, per character, the parts of the
still picture in draw order, the alternates (closed eyes, other mouths) and the joints.

  compose_characters.py          rewrite the still pictures and the README tables
  compose_characters.py --check  exit 1 if any of them is out of date
"""
import json
import re
import sys
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "content" / "art"
CHARACTERS = ART / "characters"
README = CHARACTERS / "README.md"
BEGIN, END = "<!-- rig tables: begin -->", "<!-- rig tables: end -->"

SVG_OPEN = re.compile(r'<svg[^>]*\bwidth="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)"[^>]*>')
WRAPPER = re.compile(r'\n  <g transform="translate\((-?\d+) (-?\d+)\)">\n(.*)\n  </g>\n</svg>\s*$', re.S)


class Part:
    def __init__(self, character, name):
        self.name = name
        self.path = CHARACTERS / character / f"{name}.svg"
        text = self.path.read_text()
        size = SVG_OPEN.search(text)
        body = WRAPPER.search(text)
        if not size or not body:
            sys.exit(f"{self.path}: expected <svg width height viewBox> and one translate(-X -Y) group")
        self.w, self.h = int(size.group(1)), int(size.group(2))
        self.x, self.y = -int(body.group(1)), -int(body.group(2))
        # Ids are local to a part; prefix them so parts never clash in the still picture.
        self.body = re.sub(r'(id="|url\(#)', lambda m: m.group(1) + f"{name}-", body.group(3))


def compose(character, rig):
    width, height = rig["size"]
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">',
             f'  <!-- {rig["title"]}: still picture composed from characters/{character}/ by',
             '       tools/artpreview/compose_characters.py; edit the parts, not this file. -->']
    for entry in rig["parts"]:
        part = Part(character, entry["part"])
        lines.append(f'  <g id="{part.name}">')
        lines.append(part.body)
        lines.append('  </g>')
    lines.append('</svg>')
    return "\n".join(lines) + "\n"


def table(character, rig):
    rows = [f'### {rig["title"]} — `{rig["picture"]}` ({rig["size"][0]}×{rig["size"][1]})', "",
            "| part | in still | frame in picture (x, y, w×h) | pivot in picture | pivot in part | joint |",
            "|---|---|---|---|---|---|"]
    for entry, still in [(e, "yes") for e in rig["parts"]] + [(e, "no") for e in rig.get("alternates", [])]:
        part = Part(character, entry["part"])
        px, py = entry["pivot"]
        if not (0 <= px - part.x <= part.w and 0 <= py - part.y <= part.h):
            sys.exit(f"{character}/{part.name}: pivot {px},{py} lies outside the part's frame")
        rows.append(f"| `{part.name}.svg` | {still} | {part.x}, {part.y}, {part.w}×{part.h} | {px}, {py} | "
                    f"{px - part.x}, {py - part.y} | {entry['joint']} |")
    anchors = rig.get("anchors", {})
    if anchors:
        rows += ["", "Anchors (picture coordinates): " +
                 "; ".join(f"{name} {x}, {y}" for name, (x, y, _) in anchors.items()) + ".", ""]
        rows += [f"- {name}: {why}" for name, (_, _, why) in anchors.items()]
    return "\n".join(rows) + "\n"


def main():
    check = sys.argv[1:] == ["--check"]
    rigs = json.loads((CHARACTERS / "rig.json").read_text())
    wanted = {ART / rig["picture"]: compose(name, rig) for name, rig in rigs.items()}
    tables = "\n".join(table(name, rig) for name, rig in rigs.items())
    readme = README.read_text()
    head, rest = readme.split(BEGIN, 1)
    wanted[README] = head + BEGIN + "\n" + tables + rest[rest.index(END):]

    stale = [path for path, text in wanted.items() if not path.exists() or path.read_text() != text]
    if check:
        for path in stale:
            print(f"out of date: {path.relative_to(ART.parent.parent)}")
        return 1 if stale else 0
    for path in stale:
        path.write_text(wanted[path])
        print(f"wrote {path.relative_to(ART.parent.parent)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
