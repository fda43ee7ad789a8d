#!/usr/bin/env python3
"""Writes the office: assets/resources/Interiors/Office.json and its levels, assets/levels/05-09.json.

    python3 tools/scenes/office.py --write    (--check: only say whether the committed JSON is current)

The floor plan, metres, +z away from the street:

    z 18 +---------+------------------------------+-----------+
         |         |  copier   credenzas          |  meeting  |
         |         |   pod C          pod D       |   room    |
         |         |                              |  (glass)  |
    z 11 +---------+                              +-----------+
         | kitchen |   pod A          pod B       |  server   |
         |         |  cabinets                    |   room    |
    z  6 +---------+-----------+------+-----------+-----------+
              x -7   closet |  lobby  | x 3.5    x 7        x 11.5
                     z 0..2.5 reception, sofa
    z  0               +------+-- street glass --+

The player comes in off the street into the lobby, through an impact door into the open plan;
the kitchenette opens off its west side, the server room (impact door) and the glass meeting
room off its east side. A closet by the lobby (tap door) holds spare ammo and no targets.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from interior_kit import (Door, Window, ammo_box, box_collider, ceiling, enemy, floor, friendly,  # noqa: E402
                          furniture, impact_door, interior, level_file, obj, point_light, prop, room, slab, sun,
                          tap_door, wall)
from output import emit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

H = 2.9                  # suspended ceiling
COOL = "#e6efff"         # fluorescent tubes
WALL_M, CARPET = "gen:officeWall", "gen:officeCarpet"
TEMPLATE = "Interiors/Office"


# ---- shell -----------------------------------------------------------------------------------

def outer_wall(name, a, b, openings, outside):
    """A wall to the outdoors: its windows get daylight only on the street side (`outside` is
    +1 when the outdoors lies towards +x or +z of the wall's line, -1 otherwise)."""
    parts = wall(name, a, b, H, WALL_M, openings)
    (ax, az), (bx, bz) = a, b
    along_x = abs(bz - az) < 1e-6
    sign = (1 if bx >= ax else -1) if along_x else (1 if bz >= az else -1)
    for i, o in enumerate(openings):
        if not isinstance(o, Window):
            continue
        w, h, y = o.width + 0.8, (o.y1 - o.y0) + 0.8, (o.y0 + o.y1) / 2
        if along_x:
            centre, size = [ax + sign * o.at, y, az + outside * 0.7], [w, h, 0.02]
        else:
            centre, size = [ax + outside * 0.7, y, az + sign * o.at], [0.02, h, w]
        parts.append(slab(f"{name}Day{i}", centre, size, "gen:daylight", collide=False))
    return parts


def pane(at, width, sill=0.9, top=2.1):
    return Window(at, width, sill, top, daylight=False)


def deco(name, recipe, position, yaw=0):
    """Something to look at and not to stand things on: no collider."""
    return furniture(name, recipe, position, yaw)


def solid(name, centre, size):
    """A collider with no mesh, for the parts of a piece a single box does not cover."""
    return obj(name, [box_collider([0, 0, 0], size)], position=centre)


def shell():
    out = [
        floor("LobbyFloor", -5.5, 0, 3.5, 6, "gen:officeLobbyFloor"),
        floor("OpenPlanFloor", -7, 6, 7, 18, CARPET),
        floor("KitchenFloor", -11.5, 6, -7, 11, "gen:officeVinyl"),
        floor("ServerFloor", 7, 6, 11.5, 11, "gen:officeServerFloor"),
        floor("MeetingFloor", 7, 11, 11.5, 18, CARPET),
        ceiling("LobbyCeiling", -5.5, 0, 3.5, 6, H, "gen:ceilingPlaster"),
        ceiling("OfficeCeiling", -11.5, 6, 11.5, 18, H, "gen:officeCeilingTile"),
    ]
    # The street front: a glass entrance between two windows, the closet's end solid.
    out += outer_wall("StreetWall", (-5.575, 0), (3.575, 0),
                      [pane(3.375, 1.4), pane(5.575, 2.0, 0.02, 2.4), pane(7.775, 1.4)], -1)
    out += outer_wall("LobbyEast", (3.5, 0), (3.5, 6), [pane(3.0, 1.6)], 1)
    out += wall("LobbyWest", (-3.5, 0), (-3.5, 6), H, WALL_M, [Door(1.25)])
    out += outer_wall("ClosetWest", (-5.5, 0), (-5.5, 2.575), [], -1)
    out += wall("ClosetBack", (-5.575, 2.5), (-3.425, 2.5), H, WALL_M)
    # One long wall behind the lobby: the lobby's door in, the rest the building's south face.
    out += wall("SouthWall", (-11.575, 6), (11.575, 6), H, WALL_M, [Door(13.375)])
    out += outer_wall("NorthWall", (-7.075, 18), (11.575, 18),
                      [pane(2.075, 1.8), pane(5.075, 1.8), pane(8.075, 1.8), pane(11.075, 1.8), pane(16.325, 2.4)],
                      1)
    out += wall("KitchenPass", (-7, 6), (-7, 11), H, WALL_M, [Door(2.5, 1.2)])
    out += outer_wall("OpenPlanWest", (-7, 11), (-7, 18), [pane(2.5, 1.6), pane(5.3, 1.6)], -1)
    out += outer_wall("KitchenWest", (-11.5, 6), (-11.5, 11), [pane(2.5, 1.6)], -1)
    out += outer_wall("KitchenNorth", (-11.575, 11), (-6.925, 11), [], 1)
    out += wall("ServerWest", (7, 6), (7, 11), H, WALL_M, [Door(2.5)])
    out += outer_wall("ServerEast", (11.5, 6), (11.5, 11), [], 1)
    out += wall("ServerNorth", (6.925, 11), (11.575, 11), H, WALL_M)
    out += outer_wall("MeetingEast", (11.5, 11), (11.5, 18), [pane(3.6, 2.4)], 1)
    # The meeting room's glass front, floor to ceiling, with a doorway, aluminium mullions and a
    # frosted band at eye height so nobody walks into it.
    out += wall("MeetingGlass", (7, 11.075), (7, 17.925), H, "gen:officeGlass", [Door(1.125, 1.0)])
    for i, z in enumerate((11.12, 11.7, 12.7, 14.5, 16.3, 17.88)):
        out.append(slab(f"Mullion{i}", [7, H / 2, z], [0.08, H, 0.06], "gen:aluminium", collide=False))
    out.append(slab("FrostBandA", [7, 1.4, 11.39], [0.16, 0.14, 0.62], "gen:officeFrosted", collide=False))
    out.append(slab("FrostBandB", [7, 1.4, 15.31], [0.16, 0.14, 5.22], "gen:officeFrosted", collide=False))
    out.append(slab("GlassSill", [7, 0.03, 15.31], [0.18, 0.06, 5.22], "gen:aluminium", collide=False))
    return out


# ---- furniture and the places props stand ------------------------------------------------------

SPOTS = {}   # name -> (position, yaw): every place a prop may stand in this interior


def spot(name, position, yaw=0):
    if name in SPOTS:
        raise ValueError(f"spot {name} twice")
    SPOTS[name] = ([round(v, 4) for v in position], yaw)


def turn(x, z, yaw):
    """A point in a piece's own axes turned by its yaw (degrees about y, +z ahead at 0)."""
    r = math.radians(yaw)
    return x * math.cos(r) + z * math.sin(r), -x * math.sin(r) + z * math.cos(r)


PODS = {"A": (-4.0, 9.5), "B": (4.0, 9.5), "C": (-4.0, 13.5), "D": (4.0, 13.5)}
# Where things stand on a workstation, in its own axes (the sitter is at +z).
DESK_SPOTS = {"mon": (0.1, -0.2), "lap": (-0.35, 0.17), "lamp": (0.55, -0.22), "plant": (-0.52, -0.22),
              "cup": (0.6, 0.12)}


def pods():
    out = []
    for pod, (cx, cz) in PODS.items():
        desks = [(cx - 0.7, cz - 0.4, 180), (cx + 0.7, cz - 0.4, 180), (cx - 0.7, cz + 0.4, 0), (cx + 0.7, cz + 0.4, 0)]
        for n, (dx, dz, yaw) in enumerate(desks, 1):
            out.append(furniture(f"Desk{pod}{n}", "gen:officeWorkstation", [dx, 0, dz], yaw, [1.4, 0.75, 0.75]))
            sx, sz = turn(0, 0.65, yaw)
            out.append(furniture(f"Chair{pod}{n}", "gen:officeChair", [dx + sx, 0, dz + sz], yaw + 180 + (n * 7 % 20 - 10),
                                 [0.5, 0.5, 0.5]))
            for what, (lx, lz) in DESK_SPOTS.items():
                wx, wz = turn(lx, lz, yaw)
                spot(f"{pod}{n}.{what}", [dx + wx, 0.75, dz + wz], yaw)
        out.append(solid(f"Screens{pod}", [cx, 0.61, cz], [2.8, 1.22, 0.1]))
        spot(f"bulb{pod}", [cx, H - 0.3, cz])
        out.append(deco(f"Pendant{pod}", "gen:officePendant", [cx, H, cz]))
    return out


def sign():
    """The company's name behind the desk in lit letters: a square mark, five letters, a rule."""
    out = [slab("SignMark", [-2.15, 2.1, 5.895], [0.32, 0.32, 0.03], "gen:officePanelLight", collide=False),
           slab("SignRule", [-1.15, 1.88, 5.895], [1.3, 0.025, 0.03], "gen:officePanelLight", collide=False)]
    for i, h in enumerate((0.2, 0.2, 0.26, 0.2, 0.2)):
        out.append(slab(f"SignLetter{i}", [-1.7 + i * 0.23, 2.0 + h / 2, 5.895], [0.15, h, 0.03],
                        "gen:officePanelLight", collide=False))
    return out


def lobby():
    out = [
        furniture("Reception", "gen:officeReception", [-1.3, 0, 3.8], 180, [2.4, 0.75, 0.8]),
        solid("ReceptionFront", [-1.3, 0.55, 3.55], [2.46, 1.1, 0.32]),
        furniture("ReceptionChair", "gen:officeChair", [-1.7, 0, 4.75], 170, [0.5, 0.5, 0.5]),
        furniture("LobbySofa", "gen:sofa", [3.0, 0, 2.2], -90, [2.0, 0.85, 0.9]),
        furniture("LobbyTable", "gen:coffeeTable", [1.9, 0, 2.2], 90, [1.1, 0.42, 0.6]),
        furniture("LobbyArmchair", "gen:armchair", [1.9, 0, 0.75], 15, [0.85, 0.8, 0.85]),
        furniture("LobbyCredenza", "gen:officeCredenza", [-3.15, 0, 2.75], 90, [1.8, 0.7, 0.5]),
        furniture("LobbyPlanterA", "gen:officePlanter", [3.05, 0, 0.45], 0, [0.5, 0.6, 0.5]),
        furniture("LobbyPlanterB", "gen:officePlanter", [-3.05, 0, 0.45], 40, [0.5, 0.6, 0.5]),
        slab("LobbyPlinth", [3.05, 0.5, 5.45], [0.4, 1.0, 0.4], "gen:officeStone"),
        # The street doors: a pair of glass leaves in a dark frame, locked for the day.
        slab("EntranceMullion", [0, 1.21, 0], [0.06, 2.38, 0.17], "gen:officeFrame", collide=False),
        slab("EntranceHead", [0, 2.37, 0], [2.0, 0.06, 0.17], "gen:officeFrame", collide=False),
        slab("EntranceHandleA", [-0.14, 1.05, 0.12], [0.03, 0.7, 0.03], "gen:chrome", collide=False),
        slab("EntranceHandleB", [0.14, 1.05, 0.12], [0.03, 0.7, 0.03], "gen:chrome", collide=False),
        slab("Doormat", [0, 0.006, 0.75], [1.8, 0.012, 1.1], "gen:officeChairFabric", collide=False),
        # The company's wall behind the desk, teal with a lit sign.
        slab("AccentWall", [-1.2, H / 2, 5.915], [4.4, H, 0.02], "gen:officeAccent", collide=False),
    ] + sign() + [
        deco("LobbyPanelA", "gen:officeCeilingPanel", [1.5, H, 1.8]),
        deco("LobbyPanelB", "gen:officeCeilingPanel", [1.5, H, 4.4]),
        deco("LobbyPendantA", "gen:officePendant", [-2.0, H, 3.8]),
        deco("LobbyPendantB", "gen:officePendant", [-0.6, H, 3.8]),
        point_light("LobbyLight", [0.3, 2.6, 3.0], COOL, 2.4, 9.5),
        impact_door("LobbyDoor", [2.25, 0, 6.0], 90),
    ]
    for i, x in enumerate((-2.2, -1.6, -1.0, -0.4), 1):
        spot(f"ledge{i}", [x, 1.1, 3.55], 180)
    spot("work1", [-2.0, 0.75, 3.95], 0)
    spot("work2", [-0.8, 0.75, 3.95], 0)
    for i, z in enumerate((1.85, 2.2, 2.55), 1):
        spot(f"coffee{i}", [1.9, 0.42, z], 90)
    spot("lobbyCred1", [-3.15, 0.7, 2.3], 90)
    spot("lobbyCred2", [-3.15, 0.7, 3.2], 90)
    spot("lobbyPlinth", [3.05, 1.0, 5.45], -90)
    spot("bulbL1", [-2.0, H - 0.3, 3.8])
    spot("bulbL2", [-0.6, H - 0.3, 3.8])
    # A delivery waiting on the floor.
    for i, (x, z) in enumerate(((2.95, 4.25), (2.95, 4.85), (-0.35, 5.45), (-2.95, 5.3)), 1):
        spot(f"lobbyFloor{i}", [x, 0, z], (i * 23) % 40)
    return room("Lobby", out)


def closet():
    return room("Closet", [
        floor("ClosetFloor", -5.5, 0, -3.5, 2.5, "gen:officeVinyl", y=0.001),
        furniture("ClosetCabinet", "gen:officeFilingCabinet", [-5.1, 0, 2.05], 90, [0.47, 1.02, 0.62]),
        furniture("ClosetCabinet2", "gen:officeFilingCabinet", [-5.1, 0, 1.5], 90, [0.47, 1.02, 0.62]),
        ammo_box("AmmoCloset", [-4.4, 0, 0.5], 40),
        # A tired tube in the closet, off while the player is too far to notice.
        point_light("ClosetLight", [-4.5, 2.4, 1.25], "#dfe8ff", 0.9, 3.5, flicker="failing", optimise=8),
        tap_door("ClosetDoor", [-3.5, 0, 1.7], 0),
    ])


def open_plan():
    out = pods()
    for i, x in enumerate((-6.6, -6.1, -5.6, -5.1), 1):
        out.append(furniture(f"CabinetW{i}", "gen:officeFilingCabinet", [x, 0, 6.4], 0, [0.47, 1.02, 0.62]))
        spot(f"cabW{i}", [x, 1.02, 6.4], (i * 31) % 60)
    for i, x in enumerate((3.2, 3.7, 4.2), 1):
        out.append(furniture(f"CabinetE{i}", "gen:officeFilingCabinet", [x, 0, 6.4], 0, [0.47, 1.02, 0.62]))
        spot(f"cabE{i}", [x, 1.02, 6.4], (i * 41) % 60)
    out += [
        furniture("CredenzaW", "gen:officeCredenza", [-3.5, 0, 17.65], 180, [1.8, 0.7, 0.5]),
        furniture("CredenzaE", "gen:officeCredenza", [2.5, 0, 17.65], 180, [1.8, 0.7, 0.5]),
        furniture("Copier", "gen:officeCopier", [-0.9, 0, 17.55], 180, [0.62, 1.05, 0.62]),
        furniture("PlanterNW", "gen:officePlanter", [-6.55, 0, 17.5], 0, [0.5, 0.6, 0.5]),
        furniture("PlanterNE", "gen:officePlanter", [6.5, 0, 17.5], 60, [0.5, 0.6, 0.5]),
        ammo_box("AmmoOpenPlan", [0.6, 0, 17.4]),
        point_light("OpenPlanSouth", [-0.5, 2.6, 9.5], COOL, 2.4, 11),
        point_light("OpenPlanNorth", [0.5, 2.6, 15.0], COOL, 2.4, 11),
    ]
    spot("credW1", [-4.0, 0.7, 17.65], 180)
    spot("credW2", [-3.0, 0.7, 17.65], 180)
    spot("credE1", [2.0, 0.7, 17.65], 180)
    spot("credE2", [3.0, 0.7, 17.65], 180)
    n = 0
    for z in (7.8, 11.5, 15.7):
        for x in (-4.0, -1.3, 1.3, 4.0):
            n += 1
            out.append(deco(f"Panel{n}", "gen:officeCeilingPanel", [x, H, z]))
    return room("OpenPlan", out)


def kitchen():
    out = [
        furniture("KitchenCounter", "gen:kitchenCounter", [-9.5, 0, 10.62], 180, [2.4, 0.92, 0.62]),
        furniture("KitchenFridge", "gen:fridge", [-11.1, 0, 10.6], 180, [0.62, 1.8, 0.62]),
        deco("KitchenCupboards", "gen:officeWallCupboards", [-9.5, 1.5, 10.75], 180),
        furniture("WaterCooler", "gen:officeWaterCooler", [-7.55, 0, 10.6], 180, [0.34, 1.45, 0.34]),
        furniture("CafeTable", "gen:officeCafeTable", [-9.6, 0, 7.9], 0, [0.8, 0.75, 0.8]),
        furniture("CafeChairA", "gen:chair", [-9.6, 0, 7.2], 0, [0.45, 0.9, 0.45]),
        furniture("CafeChairB", "gen:chair", [-10.35, 0, 7.95], 90, [0.45, 0.9, 0.45]),
        furniture("CafeChairC", "gen:chair", [-8.85, 0, 8.0], -90, [0.45, 0.9, 0.45]),
        furniture("KitchenShelf", "gen:shelf?width=1.2", [-9.5, 1.5, 6.075], 0, [1.2, 0.025, 0.22],
                  collider_offset=[0, -0.0125, 0.11]),
        deco("KitchenPendantA", "gen:officePendant", [-9.6, H, 7.9]),
        deco("KitchenPendantB", "gen:officePendant", [-9.5, H, 9.9]),
        deco("KitchenPanel", "gen:officeCeilingPanel", [-8.0, H, 8.5], 90),
        point_light("KitchenLight", [-9.0, 2.5, 8.7], "#eef2ff", 2.0, 7.5, optimise=14),
    ]
    for i, x in enumerate((-10.45, -10.1, -8.9, -8.55), 1):
        spot(f"counter{i}", [x, 0.92, 10.55], 180)
    for i, (x, z) in enumerate(((-9.8, 7.75), (-9.4, 7.75), (-9.6, 8.1)), 1):
        spot(f"table{i}", [x, 0.75, z], i * 50)
    for i, x in enumerate((-9.9, -9.5, -9.1), 1):
        spot(f"shelf{i}", [x, 1.5125, 6.19], 0)
    spot("bulbK1", [-9.6, H - 0.3, 7.9])
    spot("bulbK2", [-9.5, H - 0.3, 9.9])
    return room("Kitchenette", out)


def server_room():
    out = []
    for i, z in enumerate((6.5, 7.1, 7.7, 8.3, 8.9, 9.5)):
        out.append(furniture(f"RackE{i}", "gen:officeServerRack", [10.9, 0, z], -90, [0.6, 2.0, 1.0]))
    for i, x in enumerate((8.2, 8.8, 9.4)):
        out.append(furniture(f"RackS{i}", "gen:officeServerRack", [x, 0, 6.58], 0, [0.6, 2.0, 1.0]))
    out += [
        furniture("SpareRack", "gen:officeLowRack", [8.6, 0, 10.65], 180, [1.8, 0.9, 0.5]),
        deco("ServerPanelA", "gen:officeCeilingPanel", [8.8, H, 8.0], 90),
        deco("ServerPanelB", "gen:officeCeilingPanel", [8.8, H, 9.8], 90),
        # Cold and blue, and it hums.
        point_light("ServerLight", [8.8, 2.5, 8.6], "#a9c6ff", 1.7, 7, flicker="soft", optimise=14),
        impact_door("ServerDoor", [7.0, 0, 8.95], 0),
    ]
    for i, x in enumerate((8.05, 8.6, 9.15), 1):
        spot(f"rack{i}", [x, 0.9, 10.65], 180)
    for i, (x, z) in enumerate(((8.2, 9.4), (9.0, 9.7), (9.7, 8.2), (8.6, 7.9)), 1):
        spot(f"srvFloor{i}", [x, 0, z], i * 37)
    return room("ServerRoom", out)


def meeting_room():
    out = [
        furniture("MeetingTable", "gen:officeMeetingTable", [9.25, 0, 14.6], 90, [3.0, 0.75, 1.2]),
        furniture("MeetingCredenza", "gen:officeCredenza", [9.25, 0, 11.35], 0, [1.8, 0.7, 0.5]),
        deco("Whiteboard", "gen:officeWhiteboard", [11.425, 0.9, 14.6], -90),
        slab("MeetingPlinth", [11.0, 0.5, 17.45], [0.4, 1.0, 0.4], "gen:officeStone"),
        point_light("MeetingLight", [9.25, 2.55, 14.6], "#eef4ff", 2.1, 8.5, optimise=15),
    ]
    for i, z in enumerate((13.6, 14.6, 15.6)):
        out.append(furniture(f"MeetChairW{i}", "gen:officeChair", [8.3, 0, z], 90 + (i * 9 - 9), [0.5, 0.5, 0.5]))
        out.append(furniture(f"MeetChairE{i}", "gen:officeChair", [10.2, 0, z], -90 + (i * 7 - 7), [0.5, 0.5, 0.5]))
        out.append(deco(f"MeetPendant{i}", "gen:officePendant", [9.25, H, z - 0.1]))
        spot(f"bulbM{i + 1}", [9.25, H - 0.3, z - 0.1])
    out.append(furniture("MeetChairN", "gen:officeChair", [9.25, 0, 16.55], 180, [0.5, 0.5, 0.5]))
    spot("meetCred1", [8.75, 0.7, 11.35], 0)
    spot("meetCred2", [9.75, 0.7, 11.35], 0)
    for i, (x, z) in enumerate(((9.25, 13.4), (9.05, 14.4), (9.45, 15.6)), 1):
        spot(f"meetTable{i}", [x, 0.75, z], 90 * i)
    spot("meetPlinth", [11.0, 1.0, 17.45], -135)
    return room("MeetingRoom", out)


def office():
    SPOTS.clear()
    children = shell() + [lobby(), closet(), open_plan(), kitchen(), server_room(), meeting_room(),
                          sun([50, 150, 0], "#f4f8ff", 0.8)]
    return interior("Office", children)


# ---- levels ----------------------------------------------------------------------------------

START = ([0.0, 0, 1.0], 0)


def yaw_to(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])), 1)


def foe(x, z, look):
    return enemy([x, 0, z], yaw_to((x, z), look))


def colleague(x, z, look):
    return friendly([x, 0, z], yaw_to((x, z), look))


def props(kind, *names):
    return prop(kind, [SPOTS[n] for n in names])


def check(number, waves):
    """Fails the generator on a level whose places collide or whose enemies stand too close to
    the start or to the props of the wave before."""
    used = {}
    prev_props = []
    for w, content in enumerate(waves):
        here = []
        for o in content:
            t = o.get("template", "")
            pos = o["transform"]["position"]
            if t.endswith("/Enemy"):
                d = math.dist((pos[0], pos[2]), (START[0][0], START[0][2]))
                if d < 4:
                    raise ValueError(f"level {number} wave {w}: enemy {pos} {d:.1f} m from the start")
                for p in prev_props:
                    if math.dist((pos[0], pos[2]), (p[0], p[2])) < 4:
                        raise ValueError(f"level {number} wave {w}: enemy {pos} within 4 m of a prop at {p}")
                continue
            if t.endswith("/Friendly"):
                continue
            places = [c["fields"]["places"] for c in o.get("components", []) if c["type"] == "PropPlaces"]
            spots = [tuple(p["position"]) for p in places[0]] if places else [tuple(pos)]
            for s in spots:
                if s in used:
                    raise ValueError(f"level {number}: place {s} used twice")
                used[s] = True
                here.append(s)
        prev_props = here


def level(number, mode, message, items, waves, times, cash, head_shots):
    check(number, waves)
    return level_file(number, TEMPLATE, mode, message, items, waves, START, times, cash, head_shots)


def levels():
    out = {}
    # 5: the machines first, then the desk lamps and plants further in.
    out["05.json"] = level(5, "FreeTime", "打碎办公室的电脑、台灯和盆栽!", "笔记本电脑 显示器 台灯 盆栽", [
        [props("Laptop", "coffee1", "coffee3"), props("Laptop", "ledge2", "ledge4"),
         props("Laptop", "A1.lap", "A2.lap", "A3.lap"), props("Laptop", "B1.lap", "B3.lap"),
         props("LCD", "work1", "work2"), props("LCD", "A4.mon", "A2.mon"), props("LCD", "B2.mon", "B4.mon")],
        [props("Desk", "C1.lamp", "C3.lamp"), props("Desk", "D2.lamp", "D4.lamp"),
         props("Desk", "C2.lamp", "D1.lamp", "D3.lamp"), props("Plant", "credW1", "credE2"),
         props("Plant", "meetCred1", "table3"),
         foe(-2.0, 16.2, (0, 12)), foe(9.8, 12.3, (7, 12.2)),
         colleague(-10.0, 9.8, (-10.0, 10.5)), colleague(-8.0, 10.0, (-7.55, 10.6))],
    ], (70, 140), 220, 0)
    # 6: the kitchenette's crockery and the lobby's cups, then lights and screens further in.
    out["06.json"] = level(6, "TimeTrial", "打碎杯子、盘子和瓶子,再砸吊灯和电视!", "杯子 盘子 瓶子 吊灯 电视", [
        [props("cup", "coffee1", "ledge1"), props("cup", "coffee3", "ledge3"), props("cup", "shelf2", "A2.cup"),
         props("plate", "coffee2", "table1"), props("plate", "counter1", "table2"),
         props("plate", "counter4", "table3"), props("bottle", "counter2", "shelf1"),
         props("bottle", "counter3", "shelf3")],
        [props("ceilingBulb", "bulbC", "bulbD"), props("ceilingBulb", "bulbM1", "bulbM3"),
         props("ceilingBulb", "bulbM2", "bulbA"), props("TV", "meetCred1", "credW1"),
         props("TV", "meetCred2", "credE2"),
         foe(5.2, 11.6, (1.8, 6.5)), foe(-4.8, 15.4, (-1, 11)), foe(10.3, 17.0, (7, 12.2)),
         colleague(-1.0, 16.85, (-0.9, 17.6))],
    ], (150, 100, 50), 240, 1)
    # 7: a delivery in the lobby, then the screens, then the drums in the server room.
    out["07.json"] = level(7, "TimeTrial", "打碎大厅的木箱和托盘,再砸显示器和铁桶!", "木箱 托盘 显示器 铁桶", [
        [props("WoodenBox", "lobbyFloor1", "lobbyFloor3"), props("WoodenBox", "lobbyFloor2", "lobbyFloor4"),
         props("Pallet", "ledge1", "coffee1"), props("Pallet", "ledge3", "coffee3")],
        [props("LCD", "A1.mon", "C1.mon"), props("LCD", "A4.mon", "C4.mon"), props("LCD", "B2.mon", "D2.mon"),
         props("LCD", "B3.mon", "D3.mon"),
         foe(-5.2, 11.6, (1.8, 6.5)), foe(5.4, 11.6, (1.8, 6.5)), foe(0.0, 16.2, (1.8, 6.5))],
        [props("MetalBarrell", "srvFloor1", "srvFloor2"), props("MetalBarrell", "srvFloor3", "srvFloor4"),
         foe(10.0, 7.55, (7, 8.5)), foe(9.9, 9.9, (7, 8.5)),
         colleague(-10.0, 9.8, (-10.0, 10.5)), colleague(11.0, 15.5, (11.4, 15.5))],
    ], (160, 110, 60), 260, 2)
    # 8: everybody's laptops, then the vases of the rooms beyond.
    out["08.json"] = level(8, "FreeTime", "打碎电脑、盆栽和花瓶,别伤到同事!", "笔记本电脑 盆栽 花瓶", [
        [props("Laptop", "coffee2", "ledge2"), props("Laptop", "A1.lap", "A3.lap"), props("Laptop", "A2.lap", "A4.lap"),
         props("Laptop", "B1.lap", "B2.lap"), props("Laptop", "B3.lap", "B4.lap"),
         props("Plant", "cabW1", "cabW3"), props("Plant", "cabE1", "cabE3"),
         foe(-2.3, 5.3, (0, 1)), foe(-5.2, 11.6, (1.8, 6.5))],
        [props("Vase", "meetPlinth", "credW2"), props("Vase", "meetCred1", "credE1"),
         props("Vase", "meetTable1", "table1"),
         foe(-4.8, 15.4, (-1, 11)), foe(10.6, 12.0, (7, 12.2)), foe(-10.2, 9.6, (-7, 8.5)),
         colleague(-1.0, 16.85, (-0.9, 17.6)), colleague(11.0, 15.5, (11.4, 15.5))],
    ], (90, 160), 280, 2)
    # 9: screens near the door, the lights all over, then the statues in the meeting room.
    out["09.json"] = level(9, "TimeTrial", "大扫除!电视、显示器、吊灯和雕像一个不留!", "电视 显示器 吊灯 雕像", [
        [props("TV", "lobbyCred1", "credW1"), props("TV", "lobbyCred2", "credE2"), props("TV", "credW2", "credE1"),
         props("LCD", "work1", "A1.mon"), props("LCD", "work2", "B4.mon"), props("LCD", "A3.mon", "B1.mon"),
         foe(-2.3, 5.3, (0, 1)), foe(5.2, 11.6, (1.8, 6.5))],
        [props("ceilingBulb", "bulbA", "bulbC"), props("ceilingBulb", "bulbB", "bulbD"),
         props("ceilingBulb", "bulbK1", "bulbK2"), props("ceilingBulb", "bulbM1"),
         foe(-10.6, 7.2, (-7, 8.5)), foe(10.6, 12.0, (7, 12.2)), foe(10.0, 7.55, (7, 8.5)),
         colleague(-9.8, 9.9, (-9.8, 10.5))],
        [props("girl", "meetPlinth", "meetCred2"), props("girl", "meetTable3", "meetCred1"),
         foe(0.0, 16.2, (1.8, 6.5)), foe(7.6, 17.4, (7, 12.2)), foe(9.9, 8.2, (7, 8.5)), foe(9.9, 9.4, (7, 8.5)),
         colleague(-8.0, 10.0, (-7.55, 10.6))],
    ], (180, 120, 60), 320, 3)
    return out


if __name__ == "__main__":
    data = {os.path.join(ROOT, "assets", "resources", "Interiors", "Office.json"): office()}
    for name, level_data in levels().items():
        data[os.path.join(ROOT, "assets", "levels", name)] = level_data
    emit(data)
