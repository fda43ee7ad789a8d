#!/usr/bin/env python3
"""Writes the villa: assets/resources/Interiors/Villa.json and its levels, assets/levels/10-14.json.

    python3 tools/scenes/villa.py --write    (--check: only say whether the committed JSON is current)

The villa, seen from above (x east, z north, metres):

        x -13       -6                 6          13
    z 13            +------------------+----------+
            +---+   |     gallery      D  study   |
            |st.|   |                  |          |
    z 8 +---+-t-+---+-------[ ]--------+----D-----+
        |  garage   D      lounge     [ ] dining  |
        |  (car)    |  (fireplace W)   |  (table) |
    z 0 +-----------+---[front door]---+----------+

The player comes in at the front door into the lounge (3.4 m ceiling). The garage is through an
impact door to the west, the dining room through an arch to the east, the gallery through an
arch to the north; the study joins the gallery and the dining room, both through impact doors,
so the rooms make a ring. A storeroom behind the garage has a tap door (t) and never holds a
target. Every room has its own walls (two of them make a party wall), so each room keeps its own
colour on its own side.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from interior_kit import (PROPS, Door, Window, ammo_box, ceiling, enemy, floor, friendly,  # noqa: E402
                          furniture, impact_door, interior, level_file, obj, point_light, prop, room, slab, sun,
                          tap_door, wall)
from output import emit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
T = 0.12  # one room's wall; two side by side make the 0.24 party wall


def mat(name):
    return "gen:" + name


# ---- rooms -----------------------------------------------------------------------------------

class Room:
    """A rectangle with its own four walls inside it. `openings` per side ("S", "N", "W", "E")
    as (kind, centre along the side in world metres, width, y0, y1); `outside` names the sides
    that face the garden, whose windows show daylight."""

    def __init__(self, name, x0, z0, x1, z1, height, wall_mat, floor_mat, outside=""):
        self.name, self.x0, self.z0, self.x1, self.z1, self.h = name, x0, z0, x1, z1, height
        self.wall_mat, self.floor_mat, self.outside = wall_mat, floor_mat, outside
        self.openings = {"S": [], "N": [], "W": [], "E": []}

    def door(self, side, at, width=0.9, height=2.05):
        self.openings[side].append(("door", at, width, 0.0, height))
        return self

    def window(self, side, at, width=1.2, sill=0.9, top=2.4):
        self.openings[side].append(("window", at, width, sill, top))
        return self

    def contains(self, x, z, margin=0.0):
        return self.x0 + T + margin <= x <= self.x1 - T - margin and self.z0 + T + margin <= z <= self.z1 - T - margin

    def side_line(self, side):
        """(start point, end point, where along-side coordinate 0 is in world terms)."""
        x0, z0, x1, z1 = self.x0, self.z0, self.x1, self.z1
        if side == "S":
            return (x0, z0 + T / 2), (x1, z0 + T / 2), x0
        if side == "N":
            return (x0, z1 - T / 2), (x1, z1 - T / 2), x0
        if side == "W":
            return (x0 + T / 2, z0 + T), (x0 + T / 2, z1 - T), z0 + T
        return (x1 - T / 2, z0 + T), (x1 - T / 2, z1 - T), z0 + T

    def shell(self):
        n = self.name
        parts = [floor(n + "Floor", self.x0, self.z0, self.x1, self.z1, mat(self.floor_mat)),
                 ceiling(n + "Ceiling", self.x0, self.z0, self.x1, self.z1, self.h, mat("villaCeiling"))]
        for side in "SNWE":
            a, b, start = self.side_line(side)
            holes = []
            for kind, at, width, y0, y1 in self.openings[side]:
                if kind == "door":
                    d = Door(at - start, width, y1)
                else:
                    d = Window(at - start, width, y0, y1, daylight=False)
                holes.append(d)
            parts += wall(f"{n}Wall{side}", a, b, self.h, mat(self.wall_mat), holes, thickness=T)
            if side in self.outside:
                for i, (kind, at, width, y0, y1) in enumerate(self.openings[side]):
                    if kind == "window":
                        parts.append(self.daylight(f"{n}Day{side}{i}", side, at, width, y0, y1))
        return parts

    def daylight(self, name, side, at, width, y0, y1):
        # The garden's bright light a little beyond the glass, big enough to fill the pane from
        # anywhere in the room; it casts no shadow, so the sun still comes in through the window.
        size_w, size_h, y = width + 4.0, (y1 - y0) + 4.0, (y0 + y1) / 2
        if side in "SN":
            z = self.z0 - 0.6 if side == "S" else self.z1 + 0.6
            centre, size = [at, y, z], [size_w, size_h, 0.02]
        else:
            x = self.x0 - 0.6 if side == "W" else self.x1 + 0.6
            centre, size = [x, y, at], [0.02, size_h, size_w]
        return obj(name, [{"type": "MeshFilter", "fields": {"mesh": f"gen:box?x={size[0]}&y={size[1]}&z={size[2]}"}},
                          {"type": "MeshRenderer", "fields": {"materials": ["gen:daylight"], "castShadows": False}}],
                   position=centre)

    def band(self, label, y0, y1, depth, material):
        """A strip along the inside of every wall (skirting, wainscot, cornice), broken at
        openings it would cross. Only seen, never walked into."""
        out = []
        for side in "SNWE":
            if side in "SN":
                s0, s1 = self.x0 + T, self.x1 - T
                face = self.z0 + T + depth / 2 if side == "S" else self.z1 - T - depth / 2
            else:
                s0, s1 = self.z0 + T, self.z1 - T
                face = self.x0 + T + depth / 2 if side == "W" else self.x1 - T - depth / 2
            cuts = sorted((at - w / 2, at + w / 2) for _, at, w, oy0, oy1 in self.openings[side]
                          if oy0 < y1 and oy1 > y0)
            pieces, cursor = [], s0
            for c0, c1 in cuts:
                pieces.append((cursor, c0))
                cursor = c1
            pieces.append((cursor, s1))
            for i, (p0, p1) in enumerate(pieces):
                if p1 - p0 < 0.02:
                    continue
                mid, length = (p0 + p1) / 2, p1 - p0
                if side in "SN":
                    centre, size = [mid, (y0 + y1) / 2, face], [length, y1 - y0, depth]
                else:
                    centre, size = [face, (y0 + y1) / 2, mid], [depth, y1 - y0, length]
                out.append(slab(f"{self.name}{label}{side}{i}", centre, size, mat(material), collide=False))
        return out


LOUNGE = Room("Lounge", -6, 0, 6, 8, 3.4, "villaLoungeWall", "villaMarbleFloor", outside="S")
GARAGE = Room("Garage", -13, 0, -6, 8, 3.0, "villaConcrete", "villaConcreteFloor", outside="SWN")
DINING = Room("Dining", 6, 0, 13, 8, 3.2, "villaDiningWall", "villaParquet", outside="SE")
GALLERY = Room("Gallery", -6, 8, 6, 13, 3.4, "villaGalleryWall", "villaGreyMarble", outside="NW")
STUDY = Room("Study", 6, 8, 13, 13, 3.2, "villaStudyWall", "villaParquet", outside="NE")
# A storeroom behind the garage, shut by a tap door: nothing a level needs is ever in it.
STORE = Room("Store", -10.8, 8, -8.4, 10.2, 2.6, "villaConcrete", "villaConcreteFloor", outside="NWE")
ROOMS = [LOUNGE, GARAGE, DINING, GALLERY, STUDY, STORE]

# Doorways: each shared opening is cut in both rooms' walls. Doors are a metre wide, the leaf
# (0.85) hung in the middle of the opening, so a body passes with room on both sides.
DOOR = 1.0
LEAF = 0.85
LOUNGE.door("W", 2.0, DOOR).door("E", 4.5, 1.2, 2.4).door("N", 0, 1.2, 2.6)
LOUNGE.window("S", -3.6, 1.6, 0.7, 2.7).window("S", 3.6, 1.6, 0.7, 2.7)
GARAGE.door("E", 2.0, DOOR).door("N", -9.4, DOOR).window("W", 2.0, 1.2, 1.5, 2.2).window("N", -11.8, 1.2, 2.05, 2.6)
STORE.door("S", -9.4, DOOR).window("N", -9.4, 0.8, 1.4, 2.0)
DINING.door("W", 4.5, 1.2, 2.4).door("N", 11.8, DOOR)
DINING.window("S", 9.5, 1.6, 0.9, 2.6).window("E", 2.3, 1.2, 0.9, 2.6).window("E", 5.7, 1.2, 0.9, 2.6)
GALLERY.door("S", 0, 1.2, 2.6).door("E", 10.4, DOOR)
GALLERY.window("N", -3.0, 1.6, 2.3, 3.1).window("N", 3.0, 1.6, 2.3, 3.1).window("W", 10.5, 1.2, 0.9, 2.6)
STUDY.door("W", 10.4, DOOR).door("S", 11.8, DOOR).window("E", 10.8, 1.4, 0.9, 2.4).window("N", 11.8, 1.2, 0.9, 2.4)

# ---- furniture -------------------------------------------------------------------------------
# (name, recipe, position, yaw, collider w x h x d in its own axes or None, collider offset)
FURNITURE = []
HANGING = []  # on walls and ceilings: no collider, nothing stands on them


def put(name, recipe, position, yaw=0, size=None, offset=None):
    FURNITURE.append((name, recipe, position, yaw, size, offset))


def hang(name, recipe, position, yaw=0):
    HANGING.append((name, recipe, position, yaw))


def frame(name, position, yaw, w, h, seed):
    hang(name, f"gen:villaFrame?width={w}&height={h}&seed={seed}", position, yaw)


# Lounge: an entrance with hall tables by the front door, seats round the fire, a TV corner.
put("ConsoleW", "gen:villaConsole", [-1.9, 0, 0.31], 0, [1.2, 0.82, 0.38])
put("ConsoleE", "gen:villaConsole", [1.9, 0, 0.31], 0, [1.2, 0.82, 0.38])
hang("FrontDoor", "gen:villaFrontDoor", [0, 0, 0.12], 0)
frame("MirrorW", [-1.9, 1.65, 0.12], 0, 0.9, 0.7, 1)
frame("MirrorE", [1.9, 1.65, 0.12], 0, 0.9, 0.7, 2)
put("Fireplace", "gen:villaFireplace", [-5.72, 0, 5.5], 90, [2.0, 1.25, 0.4], [0, 0, 0.02])
frame("OverMantel", [-5.88, 2.25, 5.5], 90, 1.2, 0.95, 3)
put("LoungeRug", "gen:rug?width=3.2&depth=2.6", [-4.0, 0.005, 5.5], 90)
put("SofaFire", "gen:villaSofa", [-2.9, 0, 5.5], -90, [2.2, 0.85, 0.9])
put("CoffeeTable", "gen:coffeeTable", [-4.2, 0, 5.5], 90, [1.1, 0.42, 0.6])
put("ClubChairN", "gen:villaLeatherArmchair", [-4.2, 0, 7.0], 180, [0.9, 0.8, 0.9])
put("ClubChairS", "gen:villaLeatherArmchair", [-4.2, 0, 3.8], 0, [0.9, 0.8, 0.9])
put("WineTable", "gen:villaSideTable", [-2.9, 0, 3.95], 0, [0.6, 0.6, 0.6])
put("LoungeSideboard", "gen:villaSideboard?width=1.8", [-2.4, 0, 7.63], 180, [1.8, 0.88, 0.5])
put("ArchPlinthW", "gen:villaPlinth?height=1.1", [-1.1, 0, 7.6], 0, [0.5, 1.1, 0.5])
put("ArchPlinthE", "gen:villaPlinth?height=1.1", [1.1, 0, 7.6], 0, [0.5, 1.1, 0.5])
put("TvStandLounge", "gen:tvStand", [3.6, 0, 7.65], 180, [1.4, 0.515, 0.45])
put("SofaTv", "gen:villaSofa?width=2", [3.4, 0, 4.6], 0, [2.0, 0.85, 0.9])
put("LampNW", "gen:villaFloorLamp", [-5.5, 0, 7.5], 0, [0.35, 1.6, 0.35])
put("LampNE", "gen:villaFloorLamp", [5.5, 0, 7.5], 0, [0.35, 1.6, 0.35])
put("LampSE", "gen:villaFloorLamp", [5.5, 0, 0.55], 0, [0.35, 1.6, 0.35])
hang("Chandelier", "gen:villaChandelier", [0, 3.4, 4.0])
frame("TvWallPicture", [5.88, 1.7, 6.6], -90, 1.0, 0.75, 4)

# Garage: the car nose to the up-and-over door, a bench and racks.
put("Car", "gen:villaCar", [-9.6, 0, 3.4], 180, [1.9, 1.42, 4.5])
hang("GarageDoor", "gen:villaGarageDoor", [-9.6, 0, 0.12], 0)
put("Workbench", "gen:villaWorkbench", [-12.53, 0, 5.0], 90, [2.0, 0.9, 0.7])
put("RackW", "gen:villaToolRack?seed=1", [-11.8, 0, 7.63], 180, [1.6, 1.9, 0.5])
put("RackE", "gen:villaToolRack?seed=2", [-7.4, 0, 7.63], 180, [1.6, 1.9, 0.5])
hang("TubeCar", "gen:villaTubeLight", [-9.6, 3.0, 3.4])
put("StoreShelfW", "gen:villaToolRack?seed=3", [-10.43, 0, 9.1], 90, [1.6, 1.9, 0.5])
put("StoreBox", "gen:woodenBox", [-9.0, 0, 9.75], 0, [0.43, 0.42, 0.43])
put("StoreBarrel", "gen:woodenBarrel", [-9.7, 0, 9.75], 0, [0.56, 0.76, 0.56])
hang("TubeBench", "gen:villaTubeLight", [-12.0, 3.0, 5.0])

# Dining room: the long table under the chandelier, a sideboard between the east windows.
put("DiningTable", "gen:villaDiningTable", [9.5, 0, 4.0], 90, [2.8, 0.76, 1.1])
for i, z in enumerate((3.0, 4.0, 5.0)):
    put(f"ChairW{i}", "gen:villaDiningChair", [8.58, 0, z], 90, [0.48, 1.16, 0.48])
    put(f"ChairE{i}", "gen:villaDiningChair", [10.42, 0, z], -90, [0.48, 1.16, 0.48])
put("ChairHeadS", "gen:villaDiningChair", [9.5, 0, 2.1], 0, [0.48, 1.16, 0.48])
put("ChairHeadN", "gen:villaDiningChair", [9.5, 0, 5.9], 180, [0.48, 1.16, 0.48])
put("DiningSideboard", "gen:villaSideboard?width=2.2", [12.63, 0, 4.0], -90, [2.2, 0.88, 0.5])
put("Buffet", "gen:villaSideboard?width=1.6", [8.3, 0, 7.63], 180, [1.6, 0.88, 0.5])
hang("DiningChandelier", "gen:villaChandelier", [9.5, 3.2, 4.0])
frame("DiningPictureE", [12.88, 1.8, 4.0], -90, 1.4, 0.9, 5)
frame("DiningPictureW1", [6.12, 1.7, 1.8], 90, 1.0, 0.8, 6)
frame("DiningPictureW2", [6.12, 1.7, 6.6], 90, 1.0, 0.8, 7)
frame("DiningPictureN", [10.3, 1.7, 7.88], 180, 0.8, 1.0, 8)

# Gallery: plinths along both long walls, two hanging screens across the middle, a bench.
GALLERY_PLINTHS = [(-4.8, 12.45, 1.0), (-3.0, 12.45, 1.1), (-1.0, 12.45, 1.0), (1.0, 12.45, 1.1), (3.0, 12.45, 1.0),
                   (4.8, 12.45, 1.1), (-4.8, 8.6, 1.1), (-2.9, 8.6, 1.0), (2.9, 8.6, 1.0), (4.8, 8.6, 1.1)]
for i, (x, z, h) in enumerate(GALLERY_PLINTHS):
    put(f"Plinth{i}", f"gen:villaPlinth?height={h}", [x, 0, z], 0, [0.5, h, 0.5])
put("GalleryBench", "gen:villaBench", [0, 0, 10.5], 0, [1.6, 0.45, 0.45])
SCREENS = [(-3.0, 10.5), (3.0, 10.5)]  # free-standing walls, 2 m long along x, 2.2 high
for i, (x, z) in enumerate(SCREENS):
    frame(f"ScreenPictureN{i}", [x, 1.45, z + 0.075], 0, 1.3, 0.95, 10 + i)
    frame(f"ScreenPictureS{i}", [x, 1.45, z - 0.075], 180, 1.3, 0.95, 12 + i)
for i, x in enumerate((-4.0, -2.0, 0.0, 2.0, 4.0)):
    frame(f"GalleryPictureN{i}", [x, 1.85, 12.88], 180, 1.0 if i % 2 else 0.8, 0.7, 20 + i)
for i, x in enumerate((-4.2, 4.2)):
    frame(f"GalleryPictureS{i}", [x, 1.7, 8.12], 0, 1.4, 1.0, 30 + i)
frame("GalleryPictureE", [5.88, 1.7, 12.0], -90, 0.9, 1.1, 32)
for i, (x, z, yaw) in enumerate([(-3.0, 11.3, -90), (3.0, 11.3, -90), (-3.0, 9.7, 90), (3.0, 9.7, 90)]):
    hang(f"SpotTrack{i}", "gen:villaSpotTrack", [x, 3.4, z], yaw)

# Study: a library wall, the partners' desk at the window, club chairs and the TV.
for i, x in enumerate((7.0, 8.3, 9.6)):
    put(f"Bookcase{i}", f"gen:villaBookcase?seed={i}", [x, 0, 12.69], 180, [1.2, 2.4, 0.38])
put("StudyDesk", "gen:villaStudyDesk", [11.2, 0, 10.6], 90, [1.8, 0.76, 0.85])
put("DeskChair", "gen:chair", [12.1, 0, 10.6], -90, [0.45, 0.9, 0.45])
# The TV and its two chairs keep to the south-west corner, so the way from the gallery door to the
# dining-room door stays a metre and more wide.
put("TvStandStudy", "gen:tvStand", [6.345, 0, 8.9], 90, [1.4, 0.515, 0.45])
put("StudyChairW", "gen:villaLeatherArmchair", [7.95, 0, 9.2], -90, [0.9, 0.8, 0.9])
put("StudyChairE", "gen:villaLeatherArmchair", [9.3, 0, 9.0], -90, [0.9, 0.8, 0.9])
put("StudySideTable", "gen:villaSideTable", [7.95, 0, 8.45], 0, [0.6, 0.6, 0.6])
put("StudyRug", "gen:rug?width=3&depth=2.2", [8.3, 0.005, 10.6], 0)
put("StudyLamp", "gen:villaFloorLamp", [10.65, 0, 12.5], 0, [0.35, 1.6, 0.35])
hang("StudyFitting", "gen:lampFitting", [9.0, 3.2, 11.0])
frame("StudyPictureW", [6.12, 1.7, 12.0], 90, 0.8, 0.6, 40)
frame("StudyPictureE", [12.88, 1.7, 12.3], -90, 0.6, 0.8, 41)

# Ceiling roses where a bare bulb can hang: in the gallery and in the study. The bulb's own
# canopy hangs just under the rose's boss.
BULB_DROP = 0.05
ROSES = [(-5.1, 10.5, 3.4), (-1.2, 10.5, 3.4), (1.2, 10.5, 3.4), (5.1, 10.5, 3.4),
         (7.5, 11.4, 3.2), (11.2, 9.2, 3.2), (11.2, 12.0, 3.2)]
for i, (x, z, h) in enumerate(ROSES):
    hang(f"Rose{i}", "gen:villaRose", [x, h, z])


def villa():
    children = []
    for r in ROOMS:
        parts = r.shell()
        if r is STORE:
            children.append(room(r.name + "Shell", parts))
            continue
        parts += r.band("Skirting", 0, 0.12, 0.015, "villaWainscot" if r is not GARAGE else "villaConcreteFloor")
        if r is not GARAGE:
            parts += r.band("Cornice", r.h - 0.12, r.h, 0.05, "villaCeiling")
        if r is DINING or r is STUDY:
            parts += r.band("Wainscot", 0.12, 0.9, 0.012, "villaWainscot")
        children.append(room(r.name + "Shell", parts))
    screens = []
    for i, (x, z) in enumerate(SCREENS):
        screens.append(slab(f"Screen{i}", [x, 1.1, z], [2.0, 2.2, 0.15], mat("villaGalleryWall")))
    children.append(room("GalleryScreens", screens))
    pieces = [furniture(n, r, p, y, s, o) for n, r, p, y, s, o in FURNITURE]
    pieces += [furniture(n, r, p, y) for n, r, p, y in HANGING]
    children.append(room("Furniture", pieces))
    children += [
        impact_door("GarageDoorway", [-6.0, 0, 2.0 + LEAF / 2], 0),
        impact_door("StudyFromGallery", [6.0, 0, 10.4 + LEAF / 2], 0),
        impact_door("StudyFromDining", [11.8 + LEAF / 2, 0, 8.0], 90),
        tap_door("StoreDoor", [-9.4 + LEAF / 2, 0, 8.0], 90),
        ammo_box("AmmoLounge", [5.4, 0, 2.6]),
        ammo_box("AmmoGarage", [-7.0, 0, 4.2]),
        ammo_box("AmmoStudy", [10.3, 0, 8.45]),
    ]
    children.append(room("Lights", [
        sun([50, 150, 0], "#fff0d8", 0.8),
        point_light("LoungeChandelier", [0, 2.5, 4.0], "#ffd9a0", 2.2, 9.5, flicker="soft"),
        point_light("LoungeLampNW", [-5.5, 1.5, 7.4], "#ffc880", 0.9, 4.5),
        point_light("LoungeLampNE", [5.4, 1.5, 7.4], "#ffc880", 0.9, 4.5),
        point_light("Fire", [-5.2, 0.5, 5.5], "#ff8a3a", 0.8, 3.5, flicker="soft"),
        point_light("GarageTubes", [-9.6, 2.7, 3.8], "#e4eeff", 1.8, 8.5, optimise=16),
        point_light("DiningChandelier", [9.5, 2.3, 4.0], "#ffd39a", 2.0, 8, flicker="soft", optimise=18),
        point_light("GalleryW", [-3.0, 3.0, 10.5], "#fff4e4", 1.6, 6.5, optimise=18),
        point_light("GalleryE", [3.0, 3.0, 10.5], "#fff4e4", 1.6, 6.5, optimise=18),
        spot_light("GallerySpotN", [0, 3.3, 10.0], [35, 0, 0], "#fff0d8", 2.0, 7, 110),
        point_light("StudyFitting", [9.0, 2.4, 11.0], "#ffcf8a", 1.7, 7, optimise=18),
        point_light("StudyLamp", [10.6, 1.5, 12.4], "#ffc070", 0.8, 4, optimise=14),
        point_light("StoreBulb", [-9.6, 2.3, 9.1], "#ffd8a0", 0.9, 3.5, flicker="failing", optimise=10),
    ]))
    return interior("Villa", children)


def spot_light(name, position, rotation, color, intensity, range_, angle):
    return obj(name, [{"type": "Light", "fields": {"type": "Spot", "color": color, "intensity": intensity,
                                                   "range": range_, "spotAngle": angle}},
                      {"type": "LightOptimize", "fields": {"availableDistance": 18}}],
               position=position, rotation=rotation)


# ---- where things stand ----------------------------------------------------------------------

def spots(y, yaw, points):
    return [((x, y, z), yaw) for x, z in points]


PLINTH_TOPS = {i: (x, h, z) for i, (x, z, h) in enumerate(GALLERY_PLINTHS)}


def plinths(indices):
    out = []
    for i in indices:
        x, h, z = PLINTH_TOPS[i]
        out.append(((x, h, z), 180 if z > 10.5 else 0))
    return out


SPOTS = {
    # Lounge
    "L.mantel.end": spots(1.25, 90, [(-5.64, 4.7), (-5.64, 6.3)]),
    "L.mantel.mid": spots(1.25, 90, [(-5.64, 5.2), (-5.64, 5.8)]),
    "L.console": spots(0.82, 0, [(-2.25, 0.32), (-1.55, 0.32), (1.55, 0.32), (2.25, 0.32)]),
    "L.sideboard": spots(0.88, 180, [(-3.0, 7.6), (-2.4, 7.6), (-1.8, 7.6)]),
    "L.coffee": spots(0.42, 90, [(-4.2, 5.15), (-4.2, 5.85)]),
    "L.winetable": spots(0.6, 0, [(-2.9, 3.95)]),
    "L.plinth": spots(1.1, 180, [(-1.1, 7.6), (1.1, 7.6)]),
    "L.tv": spots(0.515, 180, [(3.25, 7.65), (3.95, 7.65)]),
    "L.floor": spots(0, 0, [(-5.4, 0.6), (5.45, 1.35), (5.45, 3.55), (-5.4, 2.9)]),
    # Dining room
    "D.plate": spots(0.76, 0, [(9.18, 3.0), (9.82, 3.0), (9.18, 4.0), (9.82, 4.0), (9.18, 5.0), (9.82, 5.0),
                               (9.5, 2.8), (9.5, 5.2)]),
    "D.cup": spots(0.76, 0, [(9.2, 3.33), (9.8, 3.33), (9.2, 4.33), (9.8, 4.33), (9.2, 4.67), (9.8, 4.67),
                             (9.5, 3.5), (9.5, 4.5)]),
    "D.mid": spots(0.76, 0, [(9.5, 3.5), (9.5, 4.0), (9.5, 4.5)]),
    "D.sideboard": spots(0.88, -90, [(12.62, 3.2), (12.62, 3.73), (12.62, 4.27), (12.62, 4.8)]),
    "D.sideboard.tv": spots(0.88, -90, [(12.6, 3.45), (12.6, 4.55)]),
    "D.buffet": spots(0.88, 180, [(7.8, 7.6), (8.3, 7.6), (8.8, 7.6)]),
    "D.floor": spots(0, 0, [(6.5, 0.5), (12.5, 0.5), (12.5, 7.5), (6.5, 7.5)]),
    # Gallery
    "G.plinthN": plinths([0, 1, 2, 3, 4, 5]),
    "G.plinthS": plinths([6, 7, 8, 9]),
    "G.floor": spots(0, 0, [(-5.5, 9.6), (-5.5, 11.4), (5.45, 9.2)]),
    "G.rose": [((x, h - BULB_DROP, z), 0) for x, z, h in ROSES[:4]],
    # Study
    "S.desk.back": spots(0.76, 90, [(10.98, 10.2), (10.98, 11.0)]),
    "S.desk.front": spots(0.76, 90, [(11.35, 9.95), (11.35, 11.25)]),
    "S.desk.corner": spots(0.76, 90, [(10.95, 9.85), (10.95, 11.4)]),
    "S.sidetable": spots(0.6, 0, [(7.95, 8.45)]),
    "S.tv": spots(0.515, 90, [(6.36, 8.55), (6.36, 9.25)]),
    "S.floor": spots(0, 0, [(8.55, 8.45), (12.45, 12.45), (6.5, 12.0)]),
    "S.rose": [((x, h - BULB_DROP, z), 0) for x, z, h in ROSES[4:]],
    # Garage
    "R.floor": spots(0, 0, [(-12.35, 1.0), (-11.5, 3.2), (-12.45, 6.7), (-10.2, 7.0), (-8.0, 6.9), (-7.0, 5.6),
                            (-7.2, 0.75), (-11.6, 0.75)]),
}

# Enemies' cover and friendlies' stands, by room. Enemies face `face`, the way in.
COVER = {
    "L": [(-1.8, 6.2), (4.8, 6.8), (3.4, 5.7), (-5.2, 3.4), (-4.9, 1.8)],
    "D": [(7.4, 6.3), (11.6, 1.2), (11.6, 6.7), (7.2, 1.5), (11.5, 3.0)],
    "G": [(-3.0, 11.35), (3.0, 11.35), (-3.0, 9.65), (3.0, 9.65), (-5.35, 11.6), (1.9, 11.6), (-1.9, 9.4), (5.3, 11.7),
          (-1.9, 11.6)],
    "S": [(12.2, 9.5), (7.4, 12.0), (10.0, 12.0), (10.3, 9.0), (12.3, 12.0), (11.2, 12.3)],
    "R": [(-7.5, 6.4), (-11.4, 6.1), (-11.7, 2.2), (-8.0, 1.0)],
}


def toward(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])))


class Places:
    """Hands out spots so no two props of a level can land on the same one."""

    def __init__(self):
        self.used = set()

    def take(self, pools, n):
        out, pools = [], list(pools)
        while len(out) < n:
            progress = False
            for p in pools:
                free = [s for s in SPOTS[p] if s[0] not in self.used]
                if free and len(out) < n:
                    out.append(free[0])
                    self.used.add(free[0][0])
                    progress = True
            if not progress:
                break
        if not out:
            raise ValueError(f"no free spot left in {pools}")
        return out


def props(places, kind, count, pools, each=2):
    return [prop(kind, places.take(pools, each)) for _ in range(count)]


def enemies(room_key, picks, face):
    return [enemy([COVER[room_key][i][0], 0, COVER[room_key][i][1]], toward(COVER[room_key][i], face))
            for i in picks]


def friendlies(stands):
    return [friendly([x, 0, z], yaw) for x, z, yaw in stands]


ENTRANCE = ([0, 0, 1.2], 0)


def levels():
    out = {}

    p = Places()
    out["10.json"] = level_file(10, "Interiors/Villa", "FreeTime", "别墅的客厅里摆满了花瓶,一个都别留!",
                                "花瓶 小型花瓶 兔子雕像 女孩雕像", [
        props(p, "Vase", 3, ["L.mantel.end", "L.sideboard", "L.floor"])
        + props(p, "smallVase", 3, ["L.console", "L.coffee", "L.mantel.mid", "L.winetable"]),
        props(p, "Rabbit", 2, ["G.plinthN", "G.plinthS"]) + props(p, "girl", 2, ["G.plinthN", "G.plinthS"])
        + enemies("G", [4, 5], (0, 8.2)) + friendlies([(5.3, 11.6, 225)]),
    ], ENTRANCE, (80, 150), 340, head_shots=1)

    p = Places()
    out["11.json"] = level_file(11, "Interiors/Villa", "TimeTrial", "餐厅的盘子和杯子,一个不留!",
                                "盘子 杯子 电视 植物", [
        props(p, "plate", 4, ["D.plate"]) + props(p, "cup", 4, ["D.cup", "D.buffet"]),
        props(p, "TV", 1, ["S.tv"]) + props(p, "TV", 1, ["L.tv"]) + props(p, "Plant", 2, ["S.floor", "G.floor"])
        + enemies("S", [1, 2], (6.2, 10.5)) + enemies("G", [1], (0, 8.2))
        + friendlies([(12.2, 11.7, 270), (3.9, 11.8, 0)]),
    ], ([2.0, 0, 1.6], 60), (180, 120, 70), 360, head_shots=2)

    p = Places()
    out["12.json"] = level_file(12, "Interiors/Villa", "TimeTrial", "先去车库砸桶,再回屋里收拾!",
                                "木桶 金属桶 花瓶 台灯 西瓜 瓜", [
        props(p, "woodenBarrel", 2, ["R.floor"]) + props(p, "MetalBarrell", 2, ["R.floor"]),
        props(p, "Vase", 3, ["G.plinthN", "G.plinthS", "S.floor"])
        + props(p, "Desk", 2, ["S.desk.corner", "S.sidetable"])
        + enemies("G", [0, 1, 2], (0, 8.2)) + enemies("S", [2], (6.2, 10.5)),
        props(p, "Watermelon", 2, ["D.mid", "D.sideboard"]) + props(p, "Melon", 2, ["D.plate", "D.buffet"])
        + enemies("D", [1, 3, 4], (6.2, 4.5)) + friendlies([(6.8, 6.0, 135), (12.45, 6.8, 225)]),
    ], ([-3.0, 0, 1.8], -90), (200, 130, 70), 380, head_shots=3)

    p = Places()
    out["13.json"] = level_file(13, "Interiors/Villa", "FreeTime", "小花瓶和雕像先砸,再把灯泡和显示器打碎!",
                                "小型花瓶 女孩雕像 灯 液晶显示器", [
        props(p, "smallVase", 4, ["L.mantel.mid", "L.console", "L.coffee", "L.sideboard", "L.winetable"])
        + props(p, "girl", 2, ["L.plinth", "L.mantel.end"])
        + enemies("L", [0, 1, 2], (0, 1.2)),
        props(p, "ceilingBulb", 2, ["G.rose"]) + props(p, "ceilingBulb", 1, ["S.rose"])
        + props(p, "LCD", 2, ["S.desk.back"], each=1)
        + enemies("G", [4, 5], (0, 8.2)) + enemies("S", [0, 2], (6.2, 10.5))
        + friendlies([(5.3, 11.6, 225), (7.1, 12.05, 135)]),
    ], ENTRANCE, (100, 180), 400, head_shots=3)

    p = Places()
    out["14.json"] = level_file(14, "Interiors/Villa", "TimeTrial", "电视、电脑、雕像、花瓶——整栋别墅都交给你了!",
                                "电视 笔记本 兔子雕像 女孩雕像 花瓶", [
        props(p, "TV", 2, ["L.tv"], each=1) + props(p, "TV", 1, ["L.sideboard"], each=1)
        + props(p, "Laptop", 2, ["L.console", "L.coffee", "L.winetable"])
        + enemies("L", [3, 4], (0, 1.2)) + enemies("L", [2], (0, 1.2)),
        props(p, "Rabbit", 2, ["G.plinthN", "G.plinthS"]) + props(p, "girl", 2, ["G.plinthN", "G.plinthS"])
        + enemies("G", [4, 5, 7, 8], (0, 8.2)) + friendlies([(-5.45, 10.5, 90), (6.7, 11.8, 135)]),
        props(p, "Vase", 4, ["D.sideboard", "D.buffet", "D.floor", "S.floor"])
        + enemies("D", [1, 3, 4], (6.2, 4.5)) + enemies("S", [4, 5], (6.2, 10.5))
        + friendlies([(6.8, 6.0, 135)]),
    ], ENTRANCE, (220, 150, 80), 450, head_shots=4)
    return out


# ---- checks the generator makes before it writes ---------------------------------------------

PROP_RADIUS = {"Vase": 0.13, "smallVase": 0.07, "Rabbit": 0.12, "girl": 0.11, "plate": 0.13, "cup": 0.06,
               "TV": 0.32, "Plant": 0.18, "woodenBarrel": 0.29, "MetalBarrell": 0.3, "Desk": 0.15,
               "Watermelon": 0.19, "Melon": 0.09, "ceilingBulb": 0.05, "LCD": 0.28, "Laptop": 0.18}
KIND_OF = {v: k for k, v in PROPS.items()}


def footprints():
    out = []
    for name, recipe, (x, y, z), yaw, size, offset in FURNITURE:
        if not size:
            continue
        w, h, d = size
        ox, oz = (offset[0], offset[2]) if offset else (0, 0)
        a = math.radians(yaw)
        cx, cz = x + ox * math.cos(a) + oz * math.sin(a), z - ox * math.sin(a) + oz * math.cos(a)
        if yaw % 180:
            w, d = d, w
        out.append((name, cx - w / 2, cz - d / 2, cx + w / 2, cz + d / 2, y + h))
    for i, (x, z) in enumerate(SCREENS):
        out.append((f"Screen{i}", x - 1.0, z - 0.075, x + 1.0, z + 0.075, 2.2))
    return out


def room_of(x, z, margin=0.0):
    return next((r for r in ROOMS if r.contains(x, z, margin)), None)


def places_of(o):
    for c in o.get("components", []):
        if c["type"] == "PropPlaces":
            return [pl["position"] for pl in c["fields"]["places"]]
    return [o["transform"]["position"]]


def check(levels_out):
    problems = []
    boxes = footprints()
    for key, pool in SPOTS.items():
        for (x, y, z), _ in pool:
            r = room_of(x, z)
            if not r:
                problems.append(f"{key} {x},{z}: in no room")
                continue
            if key.endswith("rose"):
                if abs(y - (r.h - BULB_DROP)) > 1e-6:
                    problems.append(f"{key} {x},{z}: a bulb hangs from its rose at {r.h - BULB_DROP}, not {y}")
                continue
            under = [b for b in boxes if b[1] <= x <= b[3] and b[2] <= z <= b[4]]
            if y == 0 and under:
                problems.append(f"{key} {x},{z}: on the floor inside {under[0][0]}")
            if y > 0 and not any(abs(b[5] - y) < 0.011 for b in under):
                problems.append(f"{key} {x},{z}: nothing there has its top at {y} ({[b[0] for b in under]})")
    for name, lvl in levels_out.items():
        root = lvl["template"]
        start = root["children"][1]["transform"]["position"]
        waves = [c["children"] for c in root["children"][2:]]
        previous = []
        for wi, content in enumerate(waves):
            here = []
            for o in content:
                kind = KIND_OF.get(o["template"])
                if not kind:
                    continue
                for pos in places_of(o):
                    here.append((kind, pos))
                    if kind != "ceilingBulb" and pos[1] > 2.2:
                        problems.append(f"{name} wave {wi}: {kind} at {pos} is too high")
            for o in content:
                if o["template"].startswith("Template/Characters/"):
                    x, _, z = o["transform"]["position"]
                    who = o["template"].rsplit("/", 1)[1]
                    if not room_of(x, z, 0.3):
                        problems.append(f"{name} wave {wi}: {who} at {x},{z} is not well inside a room")
                    for b in boxes:
                        if b[1] - 0.3 < x < b[3] + 0.3 and b[2] - 0.3 < z < b[4] + 0.3:
                            problems.append(f"{name} wave {wi}: {who} at {x},{z} stands in {b[0]}")
                    for kind, pos in here:
                        if math.hypot(pos[0] - x, pos[2] - z) < 0.35 + PROP_RADIUS[kind] and pos[1] < 1.8:
                            problems.append(f"{name} wave {wi}: {who} at {x},{z} stands on the {kind} at {pos}")
                    if who == "Enemy":
                        if math.hypot(x - start[0], z - start[2]) < 4:
                            problems.append(f"{name} wave {wi}: enemy at {x},{z} is within 4 m of the start")
                        for what, pos in previous:
                            if math.hypot(pos[0] - x, pos[2] - z) < 4:
                                problems.append(f"{name} wave {wi}: enemy at {x},{z} is within 4 m of wave "
                                                f"{wi - 1}'s {what} at {pos}")
            # The player may end a wave by anything it held: its props' places and its people.
            previous = here + [(o["template"].rsplit("/", 1)[1], o["transform"]["position"]) for o in content
                               if o["template"].startswith("Template/Characters/")]
        # No two props of a level may meet whichever places the seed picks.
        allp = []
        for wi, content in enumerate(waves):
            for oi, o in enumerate(content):
                kind = KIND_OF.get(o["template"])
                if not kind:
                    continue
                for pos in places_of(o):
                    allp.append(((wi, oi), kind, pos))
        for i in range(len(allp)):
            for j in range(i + 1, len(allp)):
                (a, ka, pa), (b, kb, pb) = allp[i], allp[j]
                if a != b and abs(pa[1] - pb[1]) < 0.3 and \
                        math.hypot(pa[0] - pb[0], pa[2] - pb[2]) < PROP_RADIUS[ka] + PROP_RADIUS[kb]:
                    problems.append(f"{name}: the {ka} at {pa} and the {kb} at {pb} can meet")
    return problems


if __name__ == "__main__":
    made = levels()
    trouble = check(made)
    if trouble:
        print("\n".join(trouble), file=sys.stderr)
        sys.exit(1)
    out = {os.path.join(ROOT, "assets", "resources", "Interiors", "Villa.json"): villa()}
    for name, data in made.items():
        out[os.path.join(ROOT, "assets", "levels", name)] = data
    emit(out)
