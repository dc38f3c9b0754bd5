#!/usr/bin/python3
"""Writes the page's CJK font: the four regional faces of Noto Sans CJK (the collection the native
build reads) cut down to the characters the game's texts use, as a collection with the faces in
the same order, so the game opens it exactly as it opens the full one.

    web-cjk-subset.py SOURCE.ttc OUT.ttc FOLDER...

The characters are every non-ASCII character in the C++ sources and text files under the folders
(the game's texts live in its code and string tables), plus the ideographic space and the
full-width forms the layouts break lines at. Needs fontTools (Debian's python3-fonttools).
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".csv", ".md"}


def characters(folders):
    found = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except (UnicodeDecodeError, OSError):
                continue
            found.update(ord(c) for c in text if ord(c) > 0x7F)
    found.update([0x3000, 0x3001, 0x3002, 0xFF01, 0xFF0C, 0xFF1A, 0xFF1F, 0x30FB])
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    wanted = characters(folders)
    collection = TTCollection(source)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for font in collection.fonts:
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=wanted)
        subsetter.subset(font)
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    collection.save(out)
    print(f"web-cjk-subset: {len(wanted)} characters, {len(collection.fonts)} faces -> {out}")


if __name__ == "__main__":
    main()
