#!/usr/bin/python3
"""Every character the game can show, one file of text for fontTools' subsetter.

The browser has no system fonts, so the page ships the CJK face cut down to what the game
draws: printable ASCII (typed names, numbers, the log's own texts) and every non-ASCII
character anywhere in the game's sources and assets (scenes, language tables, levels and the
texts the code fills in). New texts are picked up at the next build; nothing is listed by hand.

    font_chars.py <repository root> <output file>
"""
import pathlib
import sys

SOURCE_FOLDERS = ("app", "content", "game", "kit", "platform", "runtime")
SOURCE_SUFFIXES = {".cpp", ".h"}


def text_files(root):
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                yield path
    for path in sorted((root / "assets").rglob("*")):
        if path.is_file():
            yield path


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in text_files(root):
        try:
            text = path.read_text(encoding="utf-8")
        except UnicodeDecodeError:
            continue  # not text: nothing in it is drawn as letters
        chars.update(c for c in text if ord(c) > 0x7F and c.isprintable())
    # U+3000 (the ideographic space) is not "printable" to Python but is laid out like one.
    chars.add("\u3000")
    return "".join(sorted(chars))


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = characters(root)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text, encoding="utf-8")
    print(f"font_chars: {len(text)} characters ({sum(ord(c) > 0x7F for c in text)} beyond ASCII)")


if __name__ == "__main__":
    main()
