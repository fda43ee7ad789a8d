#!/usr/bin/env python3
"""Writes the warehouse: assets/resources/Interiors/Warehouse.json and its levels, assets/levels/15-19.json.

    python3 tools/scenes/warehouse.py --write    (--check: only say whether the committed JSON is current)

The plan, x across, z away from the dock (metres):
  hall     x -9..9,  z 0..22, 6 m to the roof deck. A raised loading dock (1.2 m) along the south
           wall under a half-open roller door; five rows of pallet racks (z 7.4..15.5) with aisles
           of 3.2 m and more; open floor east of the racks (packing bench, forklift, shelving);
           a staging area across the north end (crates, pallets, shelving, a bench).
  office   x 3.5..9, z 16..22: the site office cabin in the hall's north-east corner, 2.95 m
           high, an impact door in its south wall, windows on the hall and one to the outside.
  yard     x 9..18, z 0..13, out through an impact door in the hall's east wall: asphalt, brick
           walls, a skip, stacks; the shed (x 14..18, z 8.5..13) in its far corner behind its own
           impact door.
The player starts on the hall floor at the foot of the dock, facing the racks. Waves move from
the dock and the front of the racks, to the staging area and the office, to the yard and shed.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from interior_kit import (Door, Window, ammo_box, box_collider, ceiling, enemy, floor, friendly,  # noqa: E402
                          furniture, impact_door, interior, is_enemy, is_friendly, level_file, obj, point_light,
                          prop, room, slab, sun, wall)
from output import emit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INTERIOR = "Interiors/Warehouse"

H = 6.0            # the hall's roof deck
T = 0.2            # hall and yard wall thickness
DOCK_Y = 1.2       # top of the loading dock
CABIN_H = 2.95     # the office cabin's ceiling
SHED_H = 2.6
YARD_WALL_H = 3.0
HIGH_SILL, HIGH_TOP = 4.0, 5.2

CONCRETE, CLAD, ROOF = "gen:warehouseConcrete", "gen:warehouseCladding", "gen:warehouseRoof"
PANEL, BRICK, TIN, ASPHALT = "gen:warehouseCabinPanel", "gen:warehouseBrick", "gen:warehouseShedTin", \
    "gen:warehouseAsphalt"
LINE = "gen:warehouseFloorLine"

SODIUM, STRIP, OFFICE_WHITE, SHED_WARM = "#ffb25a", "#e8efff", "#f2f6ff", "#ffd49a"


def rotate(yaw, lx, lz):
    """A point of a model's own floor plan turned by `yaw`, as the engine turns it (yaw 90 takes +z to +x)."""
    a = math.radians(yaw)
    return lx * math.cos(a) + lz * math.sin(a), -lx * math.sin(a) + lz * math.cos(a)


def daylight(name, centre, size):
    """Bright outdoors behind an opening; it lets the sun through, or the sky would shade the yard."""
    o = slab(name, centre, size, "gen:daylight", collide=False)
    o["components"][1]["fields"]["castShadows"] = False
    return o


def collider_only(name, centre, size):
    return obj(name, [box_collider([0, 0, 0], size)], position=centre)


# ---- the building's skin -------------------------------------------------------------------

def clad_wall(name, a, b, height, openings, inward_yaw, daylight_side=None):
    """A hall wall: the kit's wall pieces, ribbed cladding on the inside of every full-height
    stretch between openings, and daylight outside each high window when `daylight_side`
    (+1/-1 along the wall's normal axis) says where outside is."""
    parts = wall(name, a, b, height, CLAD, openings, thickness=T)
    (ax, az), (bx, bz) = a, b
    along_x = abs(bz - az) < 1e-6
    sign = (1 if (bx >= ax if along_x else bz >= az) else -1)
    length = abs(bx - ax) if along_x else abs(bz - az)
    cursor, k = 0.0, 0
    inner = -daylight_side if daylight_side else None
    for o in sorted(openings, key=lambda o: o.at) + [None]:
        s1 = o.at - o.width / 2 if o else length
        if s1 - cursor > 1.05:
            mid = (cursor + s1) / 2
            off = (T / 2) * (inner if inner else 1)
            if along_x:
                pos = [ax + sign * mid, 0, az + off]
            else:
                pos = [ax + off, 0, az + sign * mid]
            parts.append(obj(f"{name}Cladding{k}", [{"type": "ModelInstance", "fields": {
                "model": f"gen:warehouseCladding?length={round(s1 - cursor - 0.02, 3)}&height={height}"}}],
                position=pos, rotation=inward_yaw))
            k += 1
        if o:
            if daylight_side and o.y0 > 0 and not getattr(o, "daylight", False) and getattr(o, "outside", True):
                mid = o.at
                w, hgt = o.width + 1.6, (o.y1 - o.y0) + 1.6
                y = (o.y0 + o.y1) / 2
                if along_x:
                    centre, size = [ax + sign * mid, y, az + daylight_side * 1.0], [w, hgt, 0.02]
                else:
                    centre, size = [ax + daylight_side * 1.0, y, az + sign * mid], [0.02, hgt, w]
                parts.append(daylight(f"{name}Sky{k}", centre, size))
            cursor = o.at + o.width / 2
    return parts


class High(Window):
    """A high window of the hall; its daylight is drawn outside only (see clad_wall)."""

    def __init__(self, at, width=2.4, outside=True):
        super().__init__(at, width, sill=HIGH_SILL, top=HIGH_TOP, daylight=False)
        self.outside = outside


def hall_shell():
    out = [floor("HallFloor", -9.2, -0.2, 9.2, 22.2, CONCRETE),
           ceiling("HallRoof", -9.2, -0.2, 9.2, 22.2, H, ROOF)]
    # South wall: the dock door (its opening from the floor; the dock fills the bottom) and two high windows.
    out += clad_wall("WallSouth", (-9.2, -0.1), (9.2, -0.1), H + 0.2,
                     [Door(3.95, width=3.5, height=4.0), High(10.7), High(15.2)], 0, daylight_side=-1)
    out += clad_wall("WallNorth", (-9.2, 22.1), (9.2, 22.1), H + 0.2,
                     [High(3.2), High(7.7), High(12.2), High(16.2)], 180, daylight_side=1)
    out += clad_wall("WallWest", (-9.1, -0.2), (-9.1, 22.2), H + 0.2,
                     [High(3.2), High(8.2), High(13.2), High(18.2)], 90, daylight_side=-1)
    # East wall: the yard door, the office window, high windows (those over the yard see its sky).
    out += clad_wall("WallEast", (9.1, -0.2), (9.1, 22.2), H + 0.2,
                     [High(3.2, outside=False), High(7.2, outside=False), Door(10.2),
                      Window(19.7, width=1.5, daylight=False)], -90, daylight_side=1)
    # Roof trusses and the painted aisle lines.
    for i, z in enumerate((2.5, 7.0, 11.5, 16.0, 20.5)):
        out.append(furniture(f"Truss{i}", "gen:warehouseTruss?span=18", [0, H, z]))
    for i, x in enumerate((-7.65, -4.75, -2.25, 0.85, 3.35)):
        out.append(slab(f"AisleLine{i}", [x, 0.003, RACK_Z], [0.1, 0.006, 8.6], LINE, collide=False))
    out.append(slab("WalkwayLine", [-2.75, 0.003, 15.9], [12.5, 0.006, 0.1], LINE, collide=False))
    return out


def dock():
    out = [
        slab("DockPlatform", [-5.25, DOCK_Y / 2, 1.9], [7.5, DOCK_Y, 4.2], CONCRETE),
        slab("DockEdge", [-5.25, DOCK_Y + 0.003, 3.93], [7.5, 0.006, 0.12], LINE, collide=False),
        slab("DockLeveller", [-5.25, DOCK_Y + 0.004, 0.6], [2.4, 0.008, 1.2], "gen:warehouseSteel", collide=False),
    ]
    # Two flights down to the hall floor, 0.24 m a step: in front, and off the east end.
    for i, top in enumerate((0.96, 0.72, 0.48, 0.24)):
        z0 = 4.0 + i * 0.35
        out.append(slab(f"DockStepFront{i}", [-5.0, top / 2, z0 + 0.175], [4.0, top, 0.35], CONCRETE))
        x0 = -1.5 + i * 0.35
        out.append(slab(f"DockStepEast{i}", [x0 + 0.175, top / 2, 2.0], [0.35, top, 2.0], CONCRETE))
    # The roller door half up: curtain from 2.9 m to the head of the opening, daylight under it;
    # the yard beyond is a drop the player is kept from by the dock's edge barrier.
    out.append(furniture("RollerDoor", "gen:warehouseRollerDoor?width=3.5&height=1.1", [-5.25, 2.9, -0.02]))
    out.append(collider_only("DockDoorBarrier", [-5.25, 2.05, -0.1], [3.5, 1.7, 0.2]))
    out.append(daylight("DockDaylight", [-5.25, 2.2, -1.8], [6.0, 5.0, 0.02]))
    for i, x in enumerate((-6.6, -3.9)):
        out.append(slab(f"DockBumper{i}", [x, 1.0, -0.32], [0.3, 0.35, 0.25], "gen:warehouseRubber", collide=False))
    out += [
        furniture("DispatchDesk", "gen:desk", [-8.35, DOCK_Y, 2.8], 90, [1.4, 0.75, 0.7]),
        furniture("DispatchChair", "gen:chair", [-7.55, DOCK_Y, 3.0], -90, [0.45, 0.9, 0.45]),
        furniture("DockPallets", "gen:warehousePalletStack", [-8.2, DOCK_Y, 0.75], 0, [1.2, 0.86, 1.0]),
        furniture("DockCrates", "gen:warehouseCrateStack", [-2.3, DOCK_Y, 0.8], 0, [1.2, 1.2, 1.2]),
    ]
    return room("Dock", out)


# The rows stand 2 m clear of the dock steps, so the cross aisle in front of them is a real aisle.
RACK_Z = 11.45
RACKS = {
    # name: (centre x, centre z, yaw, bays); the yaw turns the rack's front to its aisle.
    "RackWest": (-8.35, RACK_Z, 90, 3),
    "RackMidWest": (-4.05, RACK_Z, -90, 3),
    "RackMidEast": (-2.95, RACK_Z, 90, 3),
    "RackEastWest": (1.55, RACK_Z, -90, 3),
    "RackEastEast": (2.65, RACK_Z, 90, 3),
}
RACK_LEVELS = (0.15, 1.2, 2.2, 3.3)
BAY, RACK_D, RACK_TALL = 2.7, 1.1, 4.2


def rack(name):
    cx, cz, yaw, bays = RACKS[name]
    length = bays * BAY
    kids = []
    # The floor level is full of stock: solid up to the first deck, so nobody walks in under it.
    first = RACK_LEVELS[1]
    kids.append(obj("Stock", [box_collider([0, first / 2, 0], [length, first, RACK_D])]))
    for i, top in enumerate(RACK_LEVELS[2:], start=2):
        kids.append(obj(f"Deck{i}", [box_collider([0, top - 0.025, 0], [length, 0.05, RACK_D])]))
    for i in range(bays + 1):
        x = -length / 2 + i * BAY
        kids.append(obj(f"Frame{i}", [box_collider([x, RACK_TALL / 2, 0], [0.1, RACK_TALL, RACK_D])]))
    return obj(name, [{"type": "ModelInstance", "fields": {"model": f"gen:warehouseRack?bays={bays}"}}], kids,
               position=[cx, 0, cz], rotation=yaw)


def rack_spot(name, bay, level, along=0.0):
    """Where a prop stands on a rack: bay 0 is the one nearest the dock, `level` 1..2 the deck,
    `along` metres from the bay's middle; it stands toward the front, facing the aisle."""
    cx, cz, yaw, bays = RACKS[name]
    length = bays * BAY
    middles = [-length / 2 + (b + 0.5) * BAY for b in range(bays)]
    # With the rack turned, its own -x end may be either end: count bays from the dock's side.
    middles.sort(key=lambda lx: rotate(yaw, lx, 0)[1])
    dx, dz = rotate(yaw, middles[bay] + along, 0.2)
    return ([round(cx + dx, 3), RACK_LEVELS[level], round(cz + dz, 3)], yaw)


def steel_shelf(name, position, yaw):
    """An open steel shelf: a collider per deck and per upright, so props stand on its decks
    (0.8 and 1.5 up, and on top at 2.0) and are seen between them."""
    comps = [{"type": "ModelInstance", "fields": {"model": "gen:warehouseSteelShelf"}}]
    for top in (0.1, 0.8, 1.5, 2.0):
        comps.append(box_collider([0, top - 0.01, 0], [1.5, 0.02, 0.5]))
    for x in (-0.73, 0.73):
        for z in (-0.23, 0.23):
            comps.append(box_collider([x, 1.0, z], [0.04, 2.0, 0.04]))
    return obj(name, comps, position=position, rotation=yaw)


def hall_floor_things():
    out = [rack(n) for n in RACKS]
    # Back-to-back rows share a solid spine, so each aisle is its own: nothing is seen, or shot,
    # through two racks at once.
    for name, x in (("SpineMid", -3.5), ("SpineEast", 2.1)):
        out.append(slab(name, [x, RACK_TALL / 2, RACK_Z], [0.03, RACK_TALL, 3 * BAY], "gen:warehouseSteel"))
    out += [
        furniture("PackingBench", "gen:warehouseWorkbench", [6.8, 0, 0.45], 0, [2.0, 0.9, 0.75]),
        steel_shelf("DockShelfA", [8.7, 0, 3.5], -90),
        steel_shelf("DockShelfB", [8.7, 0, 5.3], -90),
        furniture("Forklift", "gen:warehouseForklift", [7.6, 0, 14.3], 90, [1.15, 2.2, 2.6], [0, 0, 0.2]),
        furniture("EastCrates", "gen:warehouseCrateStack", [5.6, 0, 12.0], 0, [1.2, 1.2, 1.2]),
        furniture("EastPallets", "gen:warehousePalletStack", [7.9, 0, 7.0], 90, [1.2, 0.86, 1.0]),
        furniture("BollardA", "gen:warehouseBollard", [8.35, 0, 9.2], 0, [0.16, 1.0, 0.16]),
        furniture("BollardB", "gen:warehouseBollard", [8.35, 0, 10.8], 0, [0.16, 1.0, 0.16]),
        # The staging area across the north end.
        furniture("StagingCrates", "gen:warehouseCrateStack", [-6.0, 0, 18.0], 0, [1.2, 1.2, 1.2]),
        furniture("StagingPallets", "gen:warehousePalletStack", [-1.2, 0, 17.8], 0, [1.2, 0.86, 1.0]),
        steel_shelf("StagingShelfA", [-7.3, 0, 21.65], 180),
        steel_shelf("StagingShelfB", [-5.5, 0, 21.65], 180),
        furniture("StagingBench", "gen:warehouseWorkbench", [-2.0, 0, 21.55], 180, [2.0, 0.9, 0.75]),
        furniture("StagingPendantA", "gen:warehousePendant?drop=3", [-2.6, H, 20.6], 0, [0.3, 0.1, 0.3], [0, -3.0, 0]),
        furniture("StagingPendantB", "gen:warehousePendant?drop=3", [0.6, H, 20.6], 0, [0.3, 0.1, 0.3], [0, -3.0, 0]),
        furniture("StagingPendantC", "gen:warehousePendant?drop=3", [-6.6, H, 20.2], 0, [0.3, 0.1, 0.3], [0, -3.0, 0]),
        furniture("PackingPendant", "gen:warehousePendant?drop=3", [6.8, H, 1.6], 0, [0.3, 0.1, 0.3], [0, -3.0, 0]),
    ]
    # Strip fittings over the aisles and the dock, high bays over the staging area.
    strips = [(-6.2, 8.0), (-6.2, 13.0), (-0.7, 8.0), (-0.7, 13.0), (6.0, 4.0), (6.0, 9.5), (6.0, 13.5),
              (-5.25, 2.2), (-2.0, 5.2)]
    for i, (x, z) in enumerate(strips):
        out.append(furniture(f"StripLight{i}", "gen:warehouseStripLight?drop=1.3", [x, H, z], 90))
    for i, (x, z) in enumerate(((-6.0, 16.5), (-2.0, 16.5), (1.5, 16.5))):
        out.append(furniture(f"HighBay{i}", "gen:warehouseHighBay?drop=0.9", [x, H, z]))
    return out


def office():
    out = [slab("OfficeCarpet", [6.24, 0.005, 19.0], [5.3, 0.01, 5.8], "gen:warehouseCarpet", collide=False),
           ceiling("OfficeRoof", 3.5, 16.0, 9.0, 22.0, CABIN_H, PANEL, thickness=0.15)]
    out += wall("OfficeSouth", (3.5, 16.075), (9.0, 16.075), CABIN_H + 0.15, PANEL,
                [Door(1.5), Window(3.8, width=1.6, daylight=False)])
    out += wall("OfficeWest", (3.575, 16.15), (3.575, 22.0), CABIN_H + 0.15, PANEL,
                [Window(2.85, width=2.0, sill=1.0, daylight=False)])
    out += [
        impact_door("OfficeDoor", [5.45, 0, 16.075], 90),
        furniture("DeskNorthWest", "gen:desk", [5.0, 0, 21.3], 180, [1.4, 0.75, 0.7]),
        furniture("DeskNorthEast", "gen:desk", [7.6, 0, 21.3], 180, [1.4, 0.75, 0.7]),
        furniture("DeskEast", "gen:desk", [8.55, 0, 19.0], -90, [1.4, 0.75, 0.7]),
        furniture("ChairNorthWest", "gen:chair", [5.0, 0, 20.55], 0, [0.45, 0.9, 0.45]),
        furniture("ChairNorthEast", "gen:chair", [7.6, 0, 20.55], 20, [0.45, 0.9, 0.45]),
        furniture("ChairEast", "gen:chair", [7.8, 0, 19.1], 100, [0.45, 0.9, 0.45]),
        furniture("CctvStand", "gen:tvStand", [3.88, 0, 21.0], 90, [1.4, 0.515, 0.45]),
        furniture("RotaStand", "gen:tvStand", [3.88, 0, 17.3], 90, [1.4, 0.515, 0.45]),
        furniture("Lockers", "gen:warehouseLockers", [8.6, 0, 16.95], -90, [1.0, 1.85, 0.5]),
        furniture("OfficeFittingA", "gen:lampFitting", [5.2, CABIN_H, 18.8]),
        furniture("OfficeFittingB", "gen:lampFitting", [7.6, CABIN_H, 18.8]),
    ]
    return room("Office", out)


def yard():
    out = [floor("YardGround", 9.2, -1.0, 19.0, 14.0, ASPHALT)]
    out += wall("YardSouth", (9.2, -0.1), (18.2, -0.1), YARD_WALL_H, BRICK, thickness=T)
    out += wall("YardEast", (18.1, 0.0), (18.1, 13.0), YARD_WALL_H, BRICK, thickness=T)
    out += wall("YardNorth", (9.2, 13.1), (18.2, 13.1), YARD_WALL_H, BRICK, thickness=T)
    # The open sky: bright panels round and over the yard, so walls and roof edges meet daylight.
    # They start east of the hall's wall, or they would show inside the hall.
    sky = [("SkyTop", [14.0, 12.0, 6.5], [12.0, 0.02, 17.0]), ("SkyEast", [19.6, 7.0, 6.5], [0.02, 10.0, 17.0]),
           ("SkyNorth", [14.45, 7.0, 14.6], [10.3, 10.0, 0.02]), ("SkySouth", [14.45, 7.0, -1.6], [10.3, 10.0, 0.02]),
           ("SkyOverHall", [9.25, 9.1, 6.5], [0.02, 5.8, 17.0])]
    out += [daylight(n, c, s) for n, c, s in sky]
    out += [
        furniture("Skip", "gen:warehouseSkip", [11.6, 0, 1.3], 0, [2.0, 1.2, 1.3]),
        furniture("YardCrates", "gen:warehouseCrateStack", [12.2, 0, 6.6], 15, [1.2, 1.2, 1.2]),
        furniture("YardPallets", "gen:warehousePalletStack", [17.2, 0, 5.0], 90, [1.2, 0.86, 1.0]),
        furniture("YardBollard", "gen:warehouseBollard", [10.0, 0, 9.2], 0, [0.16, 1.0, 0.16]),
    ]
    # The shed in the far corner: tin walls on the yard sides, the yard walls behind.
    shed = [floor("ShedFloor", 14.0, 8.5, 18.0, 13.0, CONCRETE, y=0.01, thickness=0.05),
            ceiling("ShedRoof", 14.0, 8.5, 18.0, 13.0, SHED_H, TIN, thickness=0.12)]
    shed += wall("ShedWest", (14.075, 8.5), (14.075, 13.0), SHED_H, TIN, [Door(2.0)])
    shed += wall("ShedSouth", (14.0, 8.575), (18.0, 8.575), SHED_H, TIN, [Window(2.0, width=1.2, daylight=False)])
    shed += [
        impact_door("ShedDoor", [14.075, 0, 10.95], 0),
        furniture("ShedBench", "gen:warehouseWorkbench", [16.4, 0, 12.6], 180, [2.0, 0.9, 0.75]),
        steel_shelf("ShedShelf", [17.7, 0, 10.2], -90),
        furniture("ShedFitting", "gen:lampFitting", [15.8, SHED_H, 10.8]),
    ]
    out.append(room("Shed", shed))
    return room("Yard", out)


def lights():
    return [
        sun([55, -110, 0]),
        point_light("DockLight", [-4.5, 4.2, 3.0], STRIP, 1.8, 10),
        point_light("AisleLight", [-3.0, 4.4, 10.5], SODIUM, 2.0, 12),
        point_light("EastFloorLight", [5.5, 4.4, 6.0], STRIP, 1.8, 11),
        point_light("StagingLight", [-2.5, 4.6, 18.5], SODIUM, 2.0, 11, flicker="soft"),
        point_light("OfficeLight", [6.3, 2.55, 19.0], OFFICE_WHITE, 1.9, 7),
        point_light("YardFill", [13.0, 3.5, 5.0], "#dde8ff", 1.1, 11),
        # A tired bulb in the shed, off while the player is too far to see it.
        point_light("ShedLight", [15.8, 2.2, 10.8], SHED_WARM, 1.3, 5, flicker="failing", optimise=16),
    ]


def warehouse():
    children = hall_shell() + [dock(), room("Racks", hall_floor_things()), office(), yard()]
    children += [ammo_box("AmmoDock", [3.8, 0, 1.0]), ammo_box("AmmoStaging", [-8.2, 0, 16.0]),
                 ammo_box("AmmoYard", [10.0, 0, 12.3])]
    children += lights()
    return interior("Warehouse", children)


# ---- where things stand --------------------------------------------------------------------

START = ([2.0, 0, 4.6], 0)

SPOTS = {
    # The loading dock's deck and what stands on it.
    "dockDeck": [([-6.8, DOCK_Y, 3.4], 0), ([-4.2, DOCK_Y, 3.5], 20), ([-2.6, DOCK_Y, 2.6], 0),
                 ([-6.2, DOCK_Y, 1.0], 45), ([-4.5, DOCK_Y, 1.7], 0), ([-3.4, DOCK_Y, 3.3], 70)],
    "dockPallets": [([-8.2, DOCK_Y + 0.86, 0.75], 10)],
    "dispatchDesk": [([-8.35, DOCK_Y + 0.75, 2.4], 90), ([-8.35, DOCK_Y + 0.75, 3.25], 90)],
    # The open floor east of the racks.
    "packingBench": [([6.0, 0.9, 0.5], 0), ([6.6, 0.9, 0.5], 0), ([7.2, 0.9, 0.45], 0)],
    "dockShelves": [([8.65, y, z], -90) for y in (0.8, 1.5) for z in (3.0, 3.55, 4.1, 4.85, 5.4, 5.95)],
    "eastFloor": [([1.2, 0, 1.5], 0), ([2.6, 0, 3.2], 30), ([4.2, 0, 3.4], 0), ([7.6, 0, 2.6], 0),
                  ([4.3, 0, 10.6], 0), ([7.5, 0, 12.4], 0), ([4.4, 0, 7.6], 0), ([4.3, 0, 14.2], 0)],
    "eastPallets": [([7.9, 0.86, 7.0], 90)],
    "eastCrates": [([5.35, 1.2, 11.8], 0), ([5.85, 1.2, 12.2], 30)],
    # The staging area at the north end.
    "stagingFloor": [([-7.8, 0, 15.8], 0), ([-4.0, 0, 16.0], 0), ([-1.8, 0, 15.6], 0), ([1.8, 0, 15.9], 0),
                     ([-8.0, 0, 19.5], 0), ([-3.6, 0, 19.3], 0), ([0.8, 0, 19.6], 0), ([2.6, 0, 18.5], 0)],
    "stagingCrates": [([-6.25, 1.2, 17.8], 0), ([-5.75, 1.2, 18.25], 20)],
    "stagingPallets": [([-1.2, 0.86, 17.8], 0)],
    "stagingShelves": [([x, y, 21.6], 180) for y in (0.8, 1.5) for x in (-7.7, -6.9, -5.9, -5.1)],
    "stagingBench": [([-2.3, 0.9, 21.5], 180), ([-1.6, 0.9, 21.5], 180), ([-1.0, 0.9, 21.5], 180)],
    "stagingPendants": [([-2.6, H - 3.0, 20.6], 0), ([0.6, H - 3.0, 20.6], 0), ([-6.6, H - 3.0, 20.2], 0)],
    "packingPendant": [([6.8, H - 3.0, 1.6], 0)],
    # The office cabin.
    "officeDesks": [([4.6, 0.75, 21.3], 180), ([5.4, 0.75, 21.3], 180), ([7.2, 0.75, 21.3], 180),
                    ([8.0, 0.75, 21.3], 180), ([8.55, 0.75, 18.6], -90), ([8.55, 0.75, 19.4], -90)],
    "officeStands": [([3.88, 0.515, 21.0], 90), ([3.88, 0.515, 17.3], 90)],
    "officeFloor": [([4.1, 0, 19.2], 0), ([8.6, 0, 21.6], 0), ([6.3, 0, 21.6], 0), ([4.2, 0, 16.4], 0)],
    "officeBulbs": [([5.2, CABIN_H - 0.3, 18.8], 0), ([7.6, CABIN_H - 0.3, 18.8], 0)],
    # The yard and the shed.
    "yardFloor": [([10.5, 0, 4.5], 0), ([13.0, 0, 3.5], 0), ([15.5, 0, 5.5], 0), ([11.0, 0, 11.5], 0),
                  ([12.5, 0, 12.3], 0), ([15.0, 0, 2.0], 0), ([17.3, 0, 7.2], 0), ([14.5, 0, 7.5], 0),
                  ([10.4, 0, 8.0], 0), ([16.6, 0, 1.2], 0)],
    "yardPallets": [([17.2, 0.86, 5.0], 90)],
    "shedFloor": [([15.0, 0.01, 9.3], 0), ([17.5, 0.01, 11.6], 0), ([15.2, 0.01, 12.2], 0)],
    "shedBench": [([16.0, 0.9, 12.6], 180), ([16.7, 0.9, 12.6], 180), ([17.2, 0.9, 12.6], 180)],
    "shedShelf": [([17.65, 0.8, 9.8], -90), ([17.65, 0.8, 10.6], -90), ([17.65, 1.5, 10.2], -90)],
    "shedBulb": [([15.8, SHED_H - 0.3, 10.8], 0)],
}
# Per rack three rows of spots, two to a bay: "0" and "1" share the first deck, "2" the second.
for _name in RACKS:
    for _row, (_level, _along) in enumerate(((1, (-0.95, 0.3)), (1, (-0.35, 0.95)), (2, (-0.7, 0.7)))):
        SPOTS[f"{_name}{_row}"] = [rack_spot(_name, bay, _level, a) for bay in range(3) for a in _along]


class Spots:
    """A level's spots: every place handed out once, so no two props of a level share one."""

    def __init__(self):
        self.free = {k: list(v) for k, v in SPOTS.items()}

    def take(self, *groups):
        """One spot from each named group (a group may be "name@i" for its i-th spot)."""
        out = []
        for g in groups:
            name, _, index = g.partition("@")
            pool = self.free[name]
            if not pool:
                raise ValueError(f"no spot left in {name}")
            out.append(pool.pop(int(index) if index else 0))
        return out


def props(spots, kind, n, *groups, extra=None):
    """`n` props of `kind`, each with one place from every group in `groups`."""
    made = []
    for _ in range(n):
        p = prop(kind, spots.take(*groups))
        if extra:
            p.update(extra)
        made.append(p)
    return made


# The last wave of level 17: barrels that blow by themselves 8 s after the wave starts.
TIMED = {"overrides": {"#MetalBarrel": {"AutoDestroy": True, "AutoDestTime": 8}}}


def e(*ps):
    return [enemy(p, yaw) for p, yaw in ps]


def f(*ps):
    return [friendly(p, yaw) for p, yaw in ps]


def levels():
    out = {}

    s = Spots()
    out["15.json"] = level_file(15, INTERIOR, "FreeTime", "砸烂码头上的木箱和托盘,再炸掉仓库里的木桶和铁桶!",
                                "木箱 托盘 铁桶 木桶", [
        props(s, "WoodenBox", 2, "dockDeck", "RackMidEast0") +
        props(s, "WoodenBox", 2, "eastFloor", "RackEastWest0") +
        props(s, "Pallet", 1, "dockPallets", "dockDeck") +
        props(s, "Pallet", 2, "RackMidEast1", "packingBench"),
        props(s, "MetalBarrell", 3, "stagingFloor", "RackWest0@-1") +
        props(s, "woodenBarrel", 3, "stagingFloor", "eastFloor@-1") +
        e(([-6.0, 0, 19.4], 180), ([-1.2, 0, 19.0], 180), ([5.0, 0, 13.6], 200)),
    ], START, (90, 170), 480, head_shots=1)

    s = Spots()
    out["16.json"] = level_file(16, INTERIOR, "TimeTrial", "打碎发货台上的瓶子,再去院子里清理铁桶!",
                                "瓶子 木箱 铁桶", [
        props(s, "bottle", 2, "dispatchDesk", "dockShelves") +
        props(s, "bottle", 3, "packingBench", "dockShelves") +
        props(s, "bottle", 1, "dockShelves", "dockShelves") +
        props(s, "WoodenBox", 2, "dockDeck", "RackEastEast0") +
        e(([-5.0, DOCK_Y, 1.2], 160), ([5.0, 0, 1.5], 300)),
        props(s, "MetalBarrell", 3, "yardFloor", "yardFloor") +
        props(s, "MetalBarrell", 1, "shedFloor", "yardFloor") +
        e(([12.8, 0, 7.9], 250), ([13.0, 0, 2.4], 300), ([15.6, 0, 11.6], 250), ([16.9, 0, 3.8], 270)) +
        f(([7.4, 0, 1.4], 180), ([8.2, 0, 12.0], 250)),
    ], START, (200, 140, 70), 500, head_shots=3)

    s = Spots()
    out["17.json"] = level_file(17, INTERIOR, "TimeTrial",
                                "砸掉货架上的托盘和电视,打灭办公室的灯泡和显示器,院子里的铁桶会自己爆炸!",
                                "托盘 电视 灯泡 显示器 铁桶", [
        props(s, "Pallet", 2, "RackMidEast1", "RackEastWest1") +
        props(s, "Pallet", 2, "RackMidWest1", "RackWest1") +
        props(s, "TV", 1, "dispatchDesk", "RackEastEast1") +
        props(s, "TV", 1, "packingBench", "RackEastEast1") +
        e(([-6.0, 0, 7.0], 30), ([7.9, 0, 8.3], 220), ([0.0, 0, 13.8], 180)),
        props(s, "ceilingBulb", 2, "officeBulbs", "stagingPendants") +
        props(s, "ceilingBulb", 1, "stagingPendants", "packingPendant") +
        props(s, "LCD", 3, "officeDesks", "officeDesks") +
        e(([6.3, 0, 20.1], 180), ([4.2, 0, 20.0], 160), ([-6.0, 0, 19.4], 160), ([2.5, 0, 20.9], 200)) +
        f(([7.0, 0, 19.7], 150)),
        props(s, "MetalBarrell", 2, "yardFloor", "yardFloor", extra=TIMED) +
        e(([12.8, 0, 7.9], 250), ([13.0, 0, 2.4], 300), ([15.6, 0, 11.6], 250), ([16.9, 0, 3.8], 270),
          ([10.4, 0, 12.0], 200)) +
        f(([-1.6, 0, 20.8], 180), ([13.3, 0, 11.4], 240)),
    ], START, (220, 150, 80), 550, head_shots=4)

    s = Spots()
    out["18.json"] = level_file(18, INTERIOR, "FreeTime", "打爆所有的木桶和木箱,再去办公室和货场收拾铁桶和盆栽!",
                                "木桶 木箱 铁桶 盆栽", [
        props(s, "woodenBarrel", 2, "dockDeck", "RackWest0") +
        props(s, "woodenBarrel", 3, "eastFloor", "RackMidWest0") +
        props(s, "WoodenBox", 3, "RackMidEast2", "RackEastWest1") +
        e(([-5.0, DOCK_Y, 1.2], 160), ([5.0, 0, 1.5], 300), ([-6.0, 0, 7.0], 30), ([7.9, 0, 8.3], 220)),
        props(s, "MetalBarrell", 4, "stagingFloor", "stagingFloor") +
        props(s, "Plant", 2, "officeFloor", "officeDesks") +
        e(([6.3, 0, 20.1], 180), ([4.2, 0, 20.0], 160), ([-6.0, 0, 19.4], 160), ([-1.2, 0, 19.0], 180),
          ([-8.2, 0, 17.2], 120)) +
        f(([7.0, 0, 19.7], 150), ([4.0, 0, 15.4], 0)),
    ], START, (110, 200), 600, head_shots=4)

    s = Spots()
    out["19.json"] = level_file(19, INTERIOR, "TimeTrial", "仓库大扫除:木箱、托盘、电视、显示器和所有的桶,一个不留!",
                                "木箱 托盘 电视 显示器 铁桶 木桶", [
        props(s, "WoodenBox", 2, "dockDeck", "RackMidEast0") +
        props(s, "WoodenBox", 2, "eastCrates", "RackEastWest0") +
        props(s, "Pallet", 1, "dockPallets", "eastPallets") +
        props(s, "Pallet", 1, "packingBench", "RackMidEast1") +
        e(([-5.0, DOCK_Y, 1.2], 160), ([5.0, 0, 1.5], 300), ([-6.0, 0, 7.0], 30), ([7.9, 0, 8.3], 220)),
        props(s, "TV", 2, "officeStands", "RackEastEast1@-1") +
        props(s, "TV", 1, "RackMidWest1@-1", "RackWest1@-1") +
        props(s, "LCD", 3, "officeDesks", "officeDesks") +
        e(([6.3, 0, 20.1], 180), ([4.2, 0, 20.0], 160), ([-6.0, 0, 19.4], 160), ([-1.2, 0, 19.0], 180),
          ([2.5, 0, 20.9], 200)) +
        f(([7.0, 0, 19.7], 150), ([-1.6, 0, 20.8], 180)),
        props(s, "MetalBarrell", 2, "yardFloor", "yardFloor") +
        props(s, "MetalBarrell", 1, "shedFloor", "yardFloor") +
        props(s, "woodenBarrel", 2, "yardFloor", "yardFloor") +
        props(s, "woodenBarrel", 1, "shedFloor", "yardPallets") +
        e(([12.8, 0, 7.9], 250), ([13.0, 0, 2.4], 300), ([15.6, 0, 11.6], 250), ([16.9, 0, 3.8], 270),
          ([10.4, 0, 12.0], 200), ([16.0, 0, 9.4], 300)) +
        f(([13.3, 0, 11.4], 240), ([8.2, 0, 12.0], 250)),
    ], START, (240, 160, 90), 700, head_shots=5)
    for level in out.values():
        check_spacing(level)
    return out


def check_spacing(level):
    """Enemies stand at least 4 m from the player start and from the places of the wave before."""
    root = level["template"]
    waves = [c for c in root["children"] if c.get("name", "").startswith("Wave")]
    start = START[0]
    before = []
    for w in waves:
        kids = w["children"]
        for o in kids:
            if not is_enemy(o):
                continue
            p = o["transform"]["position"]
            for q in [start] + before:
                if math.dist([p[0], p[2]], [q[0], q[2]]) < 4.0:
                    raise ValueError(f"{root['name']}: enemy at {p} is within 4 m of {q}")
        before = []
        for o in kids:
            if is_enemy(o) or is_friendly(o):
                continue
            places = [c for c in o.get("components", []) if c["type"] == "PropPlaces"]
            ps = [pl["position"] for pl in places[0]["fields"]["places"]] if places else [o["transform"]["position"]]
            before += ps


if __name__ == "__main__":
    out = {os.path.join(ROOT, "assets", "resources", "Interiors", "Warehouse.json"): warehouse()}
    for name, data in levels().items():
        out[os.path.join(ROOT, "assets", "levels", name)] = data
    emit(out)
