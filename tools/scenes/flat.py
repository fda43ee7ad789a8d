#!/usr/bin/env python3
"""Writes the flat: assets/resources/Interiors/Flat.json and its levels, assets/levels/00-04.json.

    python3 tools/scenes/flat.py --write    (--check: only say whether the committed JSON is current)

The plan, x to the right and z ahead of a player at yaw 0 (metres, walls on the lines):

          x=-5        -1.5 -0.9  0.9          4.5
    z=5                 +---------------------+
                        |      living room    |   sofa facing the TV on the west wall,
    z=3.4   +-----------+                     |   a desk by the east wall, sideboard south
            |  kitchen  )( arch               |
            |           |                     |
    z=-1    |           +----+ arch +---------+
    z=-1.6  +----------------+      | bedroom |
            |  bathroom   door  hall  door    |
    z=-5    +-----------------+ front +-------+

The player comes in at the front door end of the hall and walks up into the living room; the
kitchen opens off it through a wide arch, the bedroom and bathroom off the hall behind doors
that swing when walked into.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from interior_kit import (WALL, Door, Window, ammo_box, box_collider, ceiling, enemy, floor,  # noqa: E402
                          friendly, furniture, impact_door, interior, level_file, obj, point_light, prop, room,
                          slab, sun, wall)
from output import emit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INTERIOR = "Interiors/Flat"
H = 2.8            # ceiling height
HALF = WALL / 2
OUTER = 0.3        # outer walls are thicker: brick, and nothing thrown tunnels through them
OUT_E = OUTER - HALF   # how far an outer wall reaches past its line, outwards
ARCH_H = 2.2

LIVING, HALL, BEDROOM = "gen:flatWallLiving", "gen:flatWallHall", "gen:flatWallBedroom"
KITCHEN, BATH = "gen:flatWallKitchen", "gen:flatWallTile"


# ---- walls -----------------------------------------------------------------------------------

def outside_wall(name, a, b, material, windows=(), out=1):
    """An outer wall on the line a-b, its room face where an inner wall's would be and its
    thickness outdoors; each window gets a frame and daylight only on the outside (`out` is the
    sign of the axis across the wall that points outdoors)."""
    (ax, az), (bx, bz) = a, b
    along_x = abs(bz - az) < 1e-6
    shift = out * (OUTER / 2 - HALF)
    pa, pb = ((ax, az + shift), (bx, bz + shift)) if along_x else ((ax + shift, az), (bx + shift, bz))
    parts = wall(name, pa, pb, H, material, [Window(w.at, w.width, w.y0, w.y1, daylight=False) for w in windows],
                 thickness=OUTER)
    (ax, az) = pa
    sign = (1 if bx >= ax else -1) if along_x else (1 if bz >= az else -1)
    for i, w in enumerate(windows):
        mid, y, h = w.at, (w.y0 + w.y1) / 2, w.y1 - w.y0
        if along_x:
            at, day, size, yaw = [ax + sign * mid, y, az], [ax + sign * mid, y, az + out * 0.7], [w.width + 1.6, h + 1.6, 0.02], 0
        else:
            at, day, size, yaw = [ax, y, az + sign * mid], [ax + out * 0.7, y, az + sign * mid], [0.02, h + 1.6, w.width + 1.6], 90
        parts.append(slab(f"{name}Day{i}", day, size, "gen:daylight", collide=False))
        recipe = f"gen:flatWindowFrame?width={round(w.width, 3)}&height={round(h, 3)}"
        parts.append(obj(f"{name}Frame{i}", [{"type": "ModelInstance", "fields": {"model": recipe}}],
                         position=at, rotation=yaw))
    return parts


def inside_wall(name, a, b, minus, plus, openings=()):
    """A wall between two rooms, painted each side in its own room's colour: two half-thick
    skins, `minus` on the side of lower x (or z), `plus` on the other."""
    (ax, az), (bx, bz) = a, b
    along_x = abs(bz - az) < 1e-6
    parts = []
    for label, material, off in (("A", minus, -HALF / 2), ("B", plus, HALF / 2)):
        pa = (ax, az + off) if along_x else (ax + off, az)
        pb = (bx, bz + off) if along_x else (bx + off, bz)
        parts += wall(name + label, pa, pb, H, material, openings, thickness=HALF)
    return parts


def footed(parts, depth=0.2):
    """Wall pieces standing on the floor are carried on down through its thickness: a small
    thing pressed into the floor by a hard landing meets the wall rather than sliding under it."""
    for p in parts:
        pos, comps = p["transform"]["position"], p["components"]
        size = [c for c in comps if c["type"] == "BoxCollider"]
        if not size or p["name"].endswith(tuple(f"Glass{i}" for i in range(9))):
            continue
        box = size[0]["fields"]["size"]
        if abs(pos[1] - box[1] / 2) > 1e-4:
            continue  # not on the floor: above an opening
        box[1] = round(box[1] + depth, 4)
        pos[1] = round(pos[1] - depth / 2, 4)
        comps[0]["fields"]["mesh"] = comps[0]["fields"]["mesh"].split("&y=")[0] + "&y=" + str(box[1]) + \
            "&z=" + comps[0]["fields"]["mesh"].split("&z=")[1]
    return parts


class Arch(Door):
    """A doorless opening, wider and a little taller than a door."""

    def __init__(self, at, width):
        super().__init__(at, width, ARCH_H)


# ---- furniture -------------------------------------------------------------------------------

def hung(name, recipe, position, yaw, size, centre):
    """A piece fixed to a wall above the floor: its collider is `size` around `centre` in its
    own axes rather than from the floor up."""
    return obj(name, [{"type": "ModelInstance", "fields": {"model": recipe}}, box_collider(centre, size)],
               position=position, rotation=yaw)


def fitting(name, x, z, recipe="gen:lampFitting"):
    return furniture(name, recipe, [x, H, z])


def model(name, recipe, position, yaw=0):
    return furniture(name, recipe, position, yaw)


def shell():
    o = OUT_E   # floors run on under the outer walls, so nothing falls out at their foot
    floors = [
        floor("HallFloor", -0.9, -5 - o, 0.9, -1, "gen:flatHallOak"),
        floor("LivingFloor", -1.5 - o, -1, 4.5 + o, 5 + o, "gen:flatOak"),
        floor("KitchenFloor", -5 - o, -1.6, -1.5, 3.4 + o, "gen:flatKitchenFloor"),
        floor("BathFloor", -5 - o, -5 - o, -0.9, -1.6, "gen:flatBathFloor"),
        floor("BedroomFloor", 0.9, -5 - o, 4.5 + o, -1, "gen:flatOak"),
        ceiling("Ceiling", -5 - o, -5 - o, 4.5 + o, 5 + o, H, "gen:flatCeiling"),
    ]
    e, i = OUT_E, HALF  # past an outer corner; to the room face of a wall met inside
    walls = []
    # Outer walls, one per room side so each takes its room's paint.
    walls += outside_wall("BathWest", (-5, -5 - e), (-5, -1.6), BATH, [Window(-3.3 - (-5 - e), 0.6, 1.3, 1.9)], out=-1)
    walls += outside_wall("KitchenWest", (-5, -1.6), (-5, 3.4 + e), KITCHEN, [Window(2.1, 1.2, 1.05, 2.1)], out=-1)
    walls += outside_wall("KitchenNorth", (-5 - e, 3.4), (-1.5 + i, 3.4), KITCHEN,
                          [Window(-3.1 - (-5 - e), 1.0, 1.0, 2.1)])
    walls += outside_wall("LivingWestEnd", (-1.5, 3.4 - i), (-1.5, 5 + e), LIVING, out=-1)
    walls += outside_wall("LivingNorth", (-1.5 - e, 5), (4.5 + e, 5), LIVING,
                          [Window(-0.275 - (-1.5 - e), 1.2, 0.9, 2.2), Window(1.825 - (-1.5 - e), 1.2, 0.9, 2.2)])
    walls += outside_wall("LivingEast", (4.5, -1), (4.5, 5 + e), LIVING, [Window(2.0, 1.4, 0.9, 2.2)])
    walls += outside_wall("BedroomEast", (4.5, -5 - e), (4.5, -1), BEDROOM)
    walls += outside_wall("BathSouth", (-5 - e, -5), (-0.9, -5), BATH, out=-1)
    walls += outside_wall("HallSouth", (-0.9, -5), (0.9, -5), HALL, out=-1)
    walls += outside_wall("BedroomSouth", (0.9, -5), (4.5 + e, -5), BEDROOM, [Window(2.6, 1.0, 0.9, 2.1)], out=-1)
    # Inner walls: an arch from the living room into the kitchen, one from the hall into the
    # living room; doors to the bathroom and the bedroom.
    walls += inside_wall("KitchenArchWall", (-1.5, -1.6), (-1.5, 3.4), KITCHEN, LIVING, [Arch(2.1, 1.6)])
    walls += inside_wall("BathNorth", (-5 + i, -1.6), (-0.9, -1.6), BATH, KITCHEN)
    walls += inside_wall("BathHall", (-0.9, -5 + i), (-0.9, -1), BATH, HALL, [Door(2.0)])
    walls += inside_wall("HallBedroom", (0.9, -5 + i), (0.9, -1), HALL, BEDROOM, [Door(3.0)])
    walls += inside_wall("HallArchWall", (-1.5, -1), (0.9, -1), HALL, LIVING, [Arch(1.5, 1.2)])
    walls += inside_wall("BedroomNorth", (0.9, -1), (4.5 - i, -1), BEDROOM, LIVING)
    return floors + footed(walls)


def hall():
    return room("Hall", [
        model("FrontDoor", "gen:flatFrontDoor", [0, 0, -5 + HALF]),
        furniture("HallTable", "gen:flatHallConsole", [0.65, 0, -4.2], -90, [0.9, 0.8, 0.3]),
        model("HallPicture", "gen:flatPicture?width=0.6&height=0.45", [0.9 - HALF, 1.55, -4.2], -90),
        fitting("HallFitting", 0, -3.6),
        point_light("HallLight", [0, 2.3, -3.6], "#ffd8a0", 1.2, 4.5),
        ammo_box("HallAmmo", [-0.5, 0, -4.55]),
    ])


def living():
    w = -1.5 + HALF
    return room("LivingRoom", [
        furniture("TvStand", "gen:tvStand", [-1.19, 0, 3.6], 90, [1.4, 0.515, 0.45]),
        furniture("CoffeeTable", "gen:coffeeTable", [0.1, 0, 3.2], 90, [1.1, 0.42, 0.6]),
        furniture("Sofa", "gen:sofa", [1.35, 0, 3.2], -90, [2.0, 0.85, 0.9]),
        model("Rug", "gen:rug?width=2.4&depth=1.7", [0.2, 0, 3.2], 90),
        furniture("Armchair", "gen:armchair", [-0.6, 0, 4.45], 150, [0.85, 0.8, 0.85]),
        furniture("Bookshelf", "gen:bookshelf", [3.7, 0, 4.78], 180, [0.9, 1.8, 0.3]),
        furniture("Desk", "gen:desk", [4.08, 0, 2.9], -90, [1.4, 0.75, 0.7]),
        furniture("DeskChair", "gen:chair", [3.45, 0, 2.9], 90, [0.45, 0.9, 0.45]),
        furniture("Sideboard", "gen:flatSideboard", [2.9, 0, -0.67], 0, [1.63, 0.83, 0.5]),
        furniture("ReadingChair", "gen:armchair", [3.8, 0, 0.2], -60, [0.85, 0.8, 0.85]),
        hung("BookShelfWall", "gen:shelf?width=1.0", [4.5 - WALL / 2, 1.45, 2.9], -90, [1.0, 0.025, 0.22],
             [0, 0, 0.11]),
        model("TvPicture", "gen:flatPicture?width=0.9&height=0.6", [w, 1.75, 3.6], 90),
        model("SideboardPicture", "gen:flatPicture", [2.9, 1.6, -1 + HALF], 0),
        model("LivingRadiator", "gen:flatRadiator?width=1.0", [-0.275, 0, 5 - HALF - 0.06], 180),
        model("LivingRadiator2", "gen:flatRadiator?width=1.0", [1.825, 0, 5 - HALF - 0.06], 180),
        fitting("LivingFitting", 1.2, 2.2),
        point_light("LivingLight", [1.2, 2.2, 2.2], "#ffd49a", 2.0, 7.5),
        # A warm lamp's worth of light in the south half, where the sideboard is.
        point_light("SideboardLight", [2.4, 1.8, 0.2], "#ffc890", 0.9, 4.5),
        ammo_box("LivingAmmo", [4.05, 0, -0.55]),
    ])


def kitchen():
    wx = -5 + HALF
    return room("Kitchen", [
        furniture("Counter", "gen:kitchenCounter?width=3.3", [-4.5, 0, 0.15], 90, [3.3, 0.92, 0.62]),
        furniture("Cooker", "gen:flatCooker", [-4.52, 0, 2.2], 90, [0.6, 0.92, 0.6]),
        furniture("Fridge", "gen:fridge", [-4.55, 0, 2.95], 90, [0.6, 1.8, 0.62]),
        hung("WallCupboard", "gen:flatWallCabinet?width=1.3", [wx + 0.165, 1.5, -0.83], 90, [1.3, 0.7, 0.33],
             [0, 0.35, 0]),
        hung("WallCupboard2", "gen:flatWallCabinet?width=0.6", [wx + 0.165, 1.5, 1.5], 90, [0.6, 0.7, 0.33],
             [0, 0.35, 0]),
        slab("Splashback", [wx + 0.01, 0.985, 0.15], [0.02, 0.13, 3.3], "gen:flatSplashback", collide=False),
        slab("Splashback2", [wx + 0.01, 1.275, -0.8], [0.02, 0.45, 1.4], "gen:flatSplashback", collide=False),
        slab("Splashback3", [wx + 0.01, 1.275, 1.45], [0.02, 0.45, 0.7], "gen:flatSplashback", collide=False),
        slab("Splashback4", [wx + 0.01, 1.3, 2.2], [0.02, 0.76, 0.8], "gen:flatSplashback", collide=False),
        hung("KitchenShelf", "gen:shelf?width=0.9", [-2.0, 1.5, 3.4 - HALF], 180, [0.9, 0.025, 0.22],
             [0, 0, 0.11]),
        furniture("KitchenTable", "gen:flatKitchenTable", [-3.0, 0, 2.2], 0, [1.2, 0.75, 0.8]),
        furniture("KitchenChair", "gen:chair", [-3.0, 0, 1.35], 0, [0.45, 0.9, 0.45]),
        furniture("KitchenChair2", "gen:chair", [-3.0, 0, 3.0], 180, [0.45, 0.9, 0.45]),
        furniture("KitchenChair3", "gen:chair", [-2.0, 0, 2.2], -90, [0.45, 0.9, 0.45]),
        fitting("KitchenFitting", -3.2, 0.9),
        point_light("KitchenLight", [-3.2, 2.2, 0.9], "#fff0d8", 1.7, 6.5),
    ])


def bathroom():
    return room("Bathroom", [
        furniture("Bathtub", "gen:flatBathtub", [-4.07, 0, -4.55], 0, [1.7, 0.55, 0.75]),
        furniture("Toilet", "gen:flatToilet", [-4.6, 0, -2.4], 90, [0.42, 0.8, 0.56], [0, 0, -0.03]),
        furniture("Basin", "gen:flatBasin", [-2.4, 0, -1.9], 180, [0.55, 0.85, 0.42]),
        hung("MirrorCabinet", "gen:flatMirrorCabinet", [-2.4, 1.3, -1.6 - HALF], 180, [0.6, 0.7, 0.15],
             [0, 0.35, 0.075]),
        hung("BathShelf", "gen:shelf?width=0.8", [-4.1, 1.3, -5 + HALF], 0, [0.8, 0.025, 0.22], [0, 0, 0.11]),
        fitting("BathFitting", -2.9, -3.3, "gen:flatCeilingDome"),
        point_light("BathLight", [-2.9, 2.4, -3.3], "#fff4e0", 1.3, 5, optimise=10),
    ])


def bedroom():
    return room("Bedroom", [
        furniture("Bed", "gen:bed", [3.33, 0, -2.9], -90, [1.5, 0.65, 2.1]),
        furniture("BedsideTable", "gen:flatBedsideTable", [4.17, 0, -3.95], -90, [0.45, 0.55, 0.4]),
        furniture("BedsideTable2", "gen:flatBedsideTable", [4.17, 0, -1.85], -90, [0.45, 0.55, 0.4]),
        furniture("Wardrobe", "gen:wardrobe", [3.0, 0, -1.38], 180, [1.2, 2.05, 0.6]),
        furniture("Dresser", "gen:flatDresser", [1.65, 0, -4.65], 0, [1.13, 0.83, 0.5]),
        model("BedsideRug", "gen:rug?width=1.8&depth=0.9", [1.75, 0, -2.9], 90),
        model("BedPicture", "gen:flatPicture?width=1.0&height=0.55", [4.5 - HALF, 1.55, -2.9], -90),
        model("BedroomRadiator", "gen:flatRadiator?width=0.9", [3.5, 0, -5 + HALF + 0.06], 0),
        fitting("BedroomFitting", 2.7, -3.0),
        point_light("BedroomLight", [2.7, 2.2, -3.0], "#ffc98a", 1.5, 5.5, optimise=11),
    ])


def flat():
    children = shell() + [hall(), living(), kitchen(), bathroom(), bedroom()]
    children += [
        # The bedroom door hinges by the living room end, the bathroom's by the hall's north end.
        impact_door("BedroomDoor", [0.9, 0, -1.475], 0),
        impact_door("BathroomDoor", [-0.9, 0, -2.475], 0),
        sun([50, 35, 0], "#fff0d8", 0.8),
    ]
    return interior("Flat", children)


# ---- where things stand -----------------------------------------------------------------------
# Tops: coffee table 0.42, TV stand 0.515, bedside tables 0.55, desks and kitchen table 0.75,
# hall table 0.8, sideboard and dresser 0.83, worktop 0.92, wall shelves 1.3-1.5, fridge and
# bookshelf 1.8. Bulbs hang 0.3 under the pendant fittings.

COFFEE = 0.42
TVSTAND = 0.515
BEDSIDE = 0.55
DESK = 0.75
HALLTABLE = 0.8
SIDEBOARD = 0.83
WORKTOP = 0.92
KSHELF = 1.5125
BSHELF = 1.3125
LSHELF = 1.4625
TOP = 1.8

BULB_LIVING = [1.2, H - 0.3, 2.2]
BULB_KITCHEN = [-3.2, H - 0.3, 0.9]
BULB_BEDROOM = [2.7, H - 0.3, -3.0]
BULB_HALL = [0, H - 0.3, -3.6]

START = ([0, 0, -2.6], 0)   # in the hall, facing the living room


def level0():
    wave = [
        # Two cups of tea on the coffee table, straight up the hall from the start.
        prop("cup", [[0, COFFEE, 2.85], [0, COFFEE, 3.0]]),
        prop("cup", [([0, COFFEE, 3.5], 40), ([0, COFFEE, 3.3], 200)]),
        prop("bottle", [[-4.5, WORKTOP, 1.45], [-4.5, WORKTOP, -1.25], [-2.25, KSHELF, 3.21]]),
        prop("bottle", [[-2.75, DESK, 2.45], [-1.75, KSHELF, 3.21], [3.35, SIDEBOARD, -0.7]]),
        prop("bottle", [[0.25, COFFEE, 3.05], [-1.15, TVSTAND, 4.15], [4.25, LSHELF, 2.6]]),
        prop("plate", [[-2.95, DESK, 2.25], [-4.45, WORKTOP, 1.0], [-4.5, WORKTOP, -0.4]]),
    ]
    return level_file(0, INTERIOR, "FreeTime", "打碎客厅和厨房里的瓶子、杯子和盘子!", "瓶子 杯子 盘子", [wave],
                      START, (40, 80), 100)


def level1():
    wave1 = [
        prop("bottle", [[-4.5, WORKTOP, 1.45], [-2.25, KSHELF, 3.21]]),
        prop("bottle", [[-4.5, WORKTOP, -1.25], [-2.8, DESK, 2.4]]),
        prop("bottle", [[-1.75, KSHELF, 3.21], [-3.3, DESK, 1.95]]),
        prop("bottle", [[0.2, COFFEE, 2.95], [3.4, SIDEBOARD, -0.7], [4.25, LSHELF, 3.2]]),
        prop("Vase", [[2.4, SIDEBOARD, -0.67], [3.55, TOP, 4.78], [-1.1, 0, 1.75]]),
        prop("Vase", [[4.1, DESK, 3.35], [-0.05, COFFEE, 3.4], [0.3, 0, 4.55]]),
    ]
    wave2 = [
        prop("ceilingBulb", [BULB_BEDROOM, BULB_HALL]),
        prop("ceilingBulb", [BULB_KITCHEN, BULB_LIVING]),
        prop("TV", [([1.65, SIDEBOARD, -4.62], 0), ([-1.1, TVSTAND, 3.6], 90)]),
    ]
    return level_file(1, INTERIOR, "TimeTrial", "先砸瓶子和花瓶,再打碎灯泡和电视!", "瓶子 花瓶 灯泡 电视",
                      [wave1, wave2], START, (90, 60, 30), 120)


def level2():
    wave1 = [
        prop("plate", [[-2.95, DESK, 2.25], [-4.45, WORKTOP, 1.0]]),
        prop("plate", [[-3.35, DESK, 2.05], [-4.45, WORKTOP, -0.45]]),
        prop("plate", [[-4.45, WORKTOP, -1.15], [0.1, COFFEE, 3.45]]),
        prop("cup", [[-2.6, DESK, 2.0], [-2.2, KSHELF, 3.21]]),
        prop("cup", [[-4.5, WORKTOP, 1.5], [-1.8, KSHELF, 3.21]]),
        prop("cup", [[0, COFFEE, 2.85], [-3.4, DESK, 2.45]]),
        prop("Melon", [[-2.7, DESK, 2.4], [-4.5, WORKTOP, 1.7]]),
        prop("Melon", [[-4.5, WORKTOP, -0.8], [0.25, COFFEE, 3.1]]),
    ]
    wave2 = [
        prop("Watermelon", [[2.9, SIDEBOARD, -0.67], [1.35, SIDEBOARD, -4.65]]),
        prop("smallVase", [[4.17, BEDSIDE, -3.95], [1.95, SIDEBOARD, -4.65]]),
        prop("smallVase", [[4.17, BEDSIDE, -1.85], [0.65, HALLTABLE, -4.4], [3.55, TOP, 4.78]]),
        prop("bottle", [[-4.35, BSHELF, -4.815], [-3.95, BSHELF, -4.815]]),
        prop("bottle", [[-3.8, 0.55, -4.22], [0.7, HALLTABLE, -3.95], [3.5, SIDEBOARD, -0.7]]),
    ]
    return level_file(2, INTERIOR, "FreeTime", "先打碎厨房里的盘子、杯子和甜瓜,再去找西瓜、小花瓶和瓶子!",
                      "盘子 杯子 甜瓜 西瓜 小花瓶 瓶子", [wave1, wave2], START, (60, 120), 140)


def level3():
    wave1 = [
        prop("Desk", [([4.1, DESK, 3.4], -90), ([4.1, DESK, 2.4], -90)]),
        prop("Desk", [([4.17, BEDSIDE, -1.85], -90), ([2.1, SIDEBOARD, -0.67], 0)]),
        prop("Laptop", [([4.1, DESK, 2.9], -90), ([0.1, COFFEE, 3.2], 90), ([2.75, SIDEBOARD, -0.67], 0)]),
        prop("Plant", [[-0.2, 0, 4.7], [4.15, 0, 1.9], [3.4, SIDEBOARD, -0.67]]),
        prop("Plant", [[1.9, 0, 4.7], [-1.1, TVSTAND, 4.2]]),
    ]
    wave2 = [
        prop("ceilingBulb", [BULB_BEDROOM, BULB_HALL]),
        prop("ceilingBulb", [BULB_KITCHEN, BULB_LIVING]),
        prop("LCD", [([1.65, SIDEBOARD, -4.65], 0), ([0.65, HALLTABLE, -4.2], -90)]),
        # One at the end of the kitchen worktop, one in the bathroom behind the door frame.
        enemy([-3.85, 0, -1.15], 45),
        enemy([-4.3, 0, -3.6], 70),
    ]
    return level_file(3, INTERIOR, "TimeTrial", "打碎台灯、笔记本和盆栽,小心屋里的敌人!", "台灯 笔记本 盆栽 灯泡 显示器",
                      [wave1, wave2], START, (120, 80, 40), 160)


def level4():
    wave1 = [
        prop("bottle", [[-4.5, WORKTOP, 1.45], [-2.25, KSHELF, 3.21]]),
        prop("bottle", [[-4.5, WORKTOP, -1.25], [-2.8, DESK, 2.4]]),
        prop("bottle", [[-1.75, KSHELF, 3.21], [-3.3, DESK, 1.95]]),
        prop("bottle", [[-4.45, WORKTOP, -0.45], [-4.45, TOP, 2.95]]),
        prop("cup", [[-2.6, DESK, 2.0], [-4.5, WORKTOP, 1.75]]),
        prop("cup", [[-3.4, DESK, 2.45], [-2.0, KSHELF, 3.21]]),
    ]
    wave2 = [
        prop("Vase", [[2.2, SIDEBOARD, -0.67], [3.55, TOP, 4.78]]),
        prop("Vase", [[4.1, DESK, 3.35], [0.3, 0, 4.55], [-0.05, COFFEE, 3.4]]),
        prop("TV", [([-1.1, TVSTAND, 3.6], 90)]),
        # Behind the sofa's back and by the bookshelf, well away from the kitchen.
        enemy([2.3, 0, 3.4], -90),
        enemy([2.9, 0, 4.4], -135),
    ]
    wave3 = [
        prop("Rabbit", [([1.65, SIDEBOARD, -4.65], 0), ([4.17, BEDSIDE, -3.95], -90), ([4.17, BEDSIDE, -1.85], -90)]),
        # One in the bathroom by the bath, one in the bedroom by the window; a flatmate waits in
        # the hall by the front door.
        enemy([-4.3, 0, -3.6], 70),
        enemy([3.55, 0, -4.5], -30),
        friendly([0.15, 0, -4.3], 10),
    ]
    return level_file(4, INTERIOR, "TimeTrial", "清理整个公寓:瓶子、杯子、花瓶、电视,还有兔子雕像!",
                      "瓶子 杯子 花瓶 电视 兔子", [wave1, wave2, wave3], START, (150, 100, 50), 200, head_shots=1)


def levels():
    return {f"{i:02d}.json": f() for i, f in enumerate((level0, level1, level2, level3, level4))}


if __name__ == "__main__":
    out = {os.path.join(ROOT, "assets", "resources", "Interiors", "Flat.json"): flat()}
    for name, data in levels().items():
        out[os.path.join(ROOT, "assets", "levels", name)] = data
    emit(out)
