"""What every generator does with the JSON it builds: writes it with --write, or with --check
compares it with the committed file and fails naming each file that differs (the test suite
runs every generator so). Without either it changes nothing."""
import json
import os
import sys

USAGE = "usage: {} --write | --check"


def text(data):
    return json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def emit(outputs):
    """`outputs` maps each file's path to the JSON it should hold."""
    mode = sys.argv[1:]
    if mode not in (["--write"], ["--check"]):
        print(USAGE.format(os.path.basename(sys.argv[0])), file=sys.stderr)
        sys.exit(2)
    stale = []
    for path, data in outputs.items():
        wanted = text(data)
        if mode == ["--write"]:
            with open(path, "w", encoding="utf-8") as f:
                f.write(wanted)
            print("wrote", path)
            continue
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == wanted
        except FileNotFoundError:
            same = False
        if not same:
            stale.append(path)
            print(path + ": differs from what " + os.path.basename(sys.argv[0]) + " makes; run it with --write",
                  file=sys.stderr)
    sys.exit(1 if stale else 0)
