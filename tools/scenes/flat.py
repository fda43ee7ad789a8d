#!/usr/bin/env python3
"""Writes the flat: assets/resources/Interiors/Flat.json and its levels, assets/levels/00-04.json.

    python3 tools/scenes/flat.py --write    (--check: only say whether the committed JSON is current)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from interior_kit import (Door, Window, ammo_box, box_collider, enemy, friendly, furniture, impact_door,  # noqa: E402
                          interior, level_file, obj, point_light, prop, slab, sun, tap_door, wall, floor, ceiling)
from output import emit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Furniture: (name, recipe, position, yaw, collider size w x h x d in its own axes or None).
FURNITURE = [
    ("Sofa", "gen:sofa", [0, 0, 4.3], 180, [2.0, 0.85, 0.9]),
    ("Bookshelf", "gen:bookshelf", [-4.6, 0, 3.2], 90, [0.9, 1.8, 0.3]),
    ("Wardrobe", "gen:wardrobe", [4.5, 0, 3.3], -90, [1.2, 2.0, 0.6]),
    ("TvStand", "gen:tvStand", [2.6, 0, 4.4], 180, [1.4, 0.515, 0.45]),
    ("Fridge", "gen:fridge", [-4.5, 0, -1.0], 90, [0.7, 1.8, 0.7]),
    ("KitchenCounter", "gen:kitchenCounter", [-4.5, 0, 0.6], 90, [2.4, 0.92, 0.62]),
    ("Rug", "gen:rug", [0, 0.005, 1.4], 0, None),
    ("Armchair", "gen:armchair", [-2.4, 0, 4.0], 160, [0.9, 0.8, 0.85]),
    ("CoffeeTable", "gen:coffeeTable", [0, 0, 3.0], 0, [1.1, 0.42, 0.6]),
    ("LampFitting", "gen:lampFitting", [0, 3.0, 1.5], 0, None),
    ("Desk", "gen:desk", [4.4, 0, -0.4], -90, [1.4, 0.75, 0.7]),
    ("Chair", "gen:chair", [3.7, 0, -0.4], 90, [0.45, 0.9, 0.45]),
]

H = 3.0


def flat():
    # The living room: 10 wide (x -5..5), 9 deep (z -4..5); a hallway behind its back door.
    shell = [floor("Floor", -5, -4, 5, 5, "gen:floorWood"), ceiling("Ceiling", -5, -4, 5, 5, H, "gen:ceilingPlaster")]
    shell += wall("WallLeft", (-5.075, -4), (-5.075, 5), H, "gen:wallPlaster", [Window(4.5)])
    shell += wall("WallRight", (5.075, -4), (5.075, 5), H, "gen:wallPlaster")
    shell += wall("WallFront", (-5.15, 5.075), (5.15, 5.075), H, "gen:wallPlaster")
    shell += wall("WallBack", (-5.15, -4.075), (5.15, -4.075), H, "gen:wallPlaster", [Door(5.15)])
    hall = [
        floor("HallFloor", -0.8, -5.8, 0.8, -4, "gen:floorWood"),
        ceiling("HallCeiling", -0.8, -5.8, 0.8, -4, 2.1, "gen:ceilingPlaster"),
        slab("HallLeft", [-0.8, 1.05, -4.9], [0.2, 2.3, 1.8], "gen:wallPlaster"),
        slab("HallRight", [0.8, 1.05, -4.9], [0.2, 2.3, 1.8], "gen:wallPlaster"),
        slab("HallEnd", [0, 1.05, -5.85], [1.6, 2.3, 0.1], "gen:wallPlaster"),
    ]
    children = shell + hall
    for name, recipe, pos, yaw, size in FURNITURE:
        children.append(furniture(name, recipe, pos, yaw, size))
    children += [ammo_box("AmmoBoxHall", [0.3, 0, -5.4]), ammo_box("AmmoBoxRoom", [-3.2, 0, 3.2])]
    children += [impact_door("BackDoor", [0.45, 0, -4.06], 90), tap_door("ClosetDoor", [0.45, 0, -5.78], 90)]
    children += [
        sun([55, 35, 0]),
        point_light("CeilingLight", [0, 2.6, 1.5], "#ffd59a", 2.2, 8, flicker="soft"),
        point_light("FillLight", [-3, 1.8, -2], "#c8d8ff", 1.0, 7),
        # A failing bulb in the hallway, switched off while the player is too far to see it.
        point_light("HallLight", [0, 1.9, -4.9], "#ffd8a0", 1.2, 3.5, flicker="failing", optimise=9),
    ]
    return interior("Flat", children)


START = ([0, 0, -2.6], 0)


def levels():
    level0 = level_file(0, "Interiors/Flat", "TimeTrial", "打碎客厅里的瓶子、杯子和花瓶!", "瓶子 杯子 花瓶", [
        [prop("bottle", [[-0.3, 0.42, 3.0]]), prop("bottle", [[0.3, 0.42, 3.05]]), prop("cup", [[0.0, 0.42, 2.85]]),
         prop("Vase", [[1.3, 0, 4.4]])],
        [prop("plate", [[-4.5, 0.92, 0.2]]), prop("cup", [[-4.5, 0.92, 0.8]]), prop("bottle", [[-4.5, 0.92, 1.4]]),
         prop("smallVase", [[4.5, 0.75, 0.15]]),
         enemy([4.2, 0, -3.2], 315), enemy([-4.2, 0, -3.3], 45), friendly([-1.2, 0, 0.4], 30)],
    ], START, (150, 70, 40), 100)
    level1 = level_file(1, "Interiors/Flat", "FreeTime", "砸掉所有的灯和电器!", "灯 台灯 电视", [
        [prop("ceilingBulb", [[0, 2.7, 1.5]]), prop("Desk", [([4.5, 0.75, -0.9], -90)]),
         prop("TV", [([2.6, 0.515, 4.4], 180)])],
        [prop("LCD", [([4.5, 0.75, -0.3], -90)]), prop("Laptop", [([0.0, 0.42, 3.1], 180)]),
         prop("MetalBarrell", [[3.5, 0, 1.5]])],
    ], START, (45, 90), 150)
    return {"00.json": level0, "01.json": level1}


if __name__ == "__main__":
    out = {os.path.join(ROOT, "assets", "resources", "Interiors", "Flat.json"): flat()}
    for name, data in levels().items():
        out[os.path.join(ROOT, "assets", "levels", name)] = data
    emit(out)
