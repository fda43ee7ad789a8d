"""The layer numbers the scenes use, read from assets/physics.json by their names there, so a
generator and the game (platform/physics/layers.h, held to the same file by a test) never
disagree about a number."""
import json
import os

_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

with open(os.path.join(_ROOT, "assets", "physics.json"), encoding="utf-8") as _f:
    _NAMED = json.load(_f)["layers"]

DEFAULT = _NAMED["Default"]
IGNORE_RAYCAST = _NAMED["IgnoreRaycast"]
PLAYER = _NAMED["Player"]
ENEMY = _NAMED["Enemy"]
WEAPON = _NAMED["Weapon"]
DEBRIS = _NAMED["Debris"]
BREAKABLE = _NAMED["Breakable"]


def bit(layer):
    """A layer mask with only `layer` in it."""
    return 1 << layer
