"""Building blocks for the interiors and their level files.

An interior is a template under assets/resources/Interiors/: floors, walls with real door and
window openings, ceilings, furniture with colliders, doors, lights and ammo. A level file under
assets/levels/ is a template too: one root with the level's definition, the interior as its first
child, a player start, and one child root per wave holding that wave's props and characters.
Everything here is plain JSON in the scene format; the game loads the JSON, not this script.

Coordinates: metres, y up, the player looks along +z at yaw 0; yaw is degrees about y.
"""

WALL = 0.15          # wall thickness
DOOR_W, DOOR_H = 0.9, 2.05
WINDOW_SILL, WINDOW_TOP = 0.9, 2.1


def obj(name, components=(), children=None, id=None, active=True, layer=None, tag=None, position=None,
        rotation=None, transform=None):
    """A scene object; its transform from `position` and `rotation` (a yaw or Euler angles), or
    given whole as `transform`."""
    o = {"name": name, "components": list(components)}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    t = dict(transform or {})
    if position is not None:
        t["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        t["rotation"] = rotation if isinstance(rotation, list) else [0, rotation, 0]
    if t:
        o["transform"] = t
    if children:
        o["children"] = children
    return o


def box_collider(center, size, trigger=False):
    f = {"center": [round(v, 4) for v in center], "size": [round(v, 4) for v in size]}
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def box_mesh(size, bevel=0):
    q = f"gen:box?x={round(size[0], 4)}&y={round(size[1], 4)}&z={round(size[2], 4)}"
    return q + (f"&bevel={bevel}" if bevel else "")


def slab(name, centre, size, material, collide=True):
    """A box of one material: floors, ceilings, wall pieces, beams, steps."""
    comps = [{"type": "MeshFilter", "fields": {"mesh": box_mesh(size)}},
             {"type": "MeshRenderer", "fields": {"materials": [material]}}]
    if collide:
        comps.append(box_collider([0, 0, 0], size))
    return obj(name, comps, position=centre)


def floor(name, x0, z0, x1, z1, material, y=0.0, thickness=0.2):
    """A floor whose top is at `y` over the rectangle x0..x1, z0..z1."""
    return slab(name, [(x0 + x1) / 2, y - thickness / 2, (z0 + z1) / 2], [x1 - x0, thickness, z1 - z0], material)


def ceiling(name, x0, z0, x1, z1, height, material, thickness=0.2):
    return slab(name, [(x0 + x1) / 2, height + thickness / 2, (z0 + z1) / 2], [x1 - x0, thickness, z1 - z0],
                material)


class Door:
    """An opening from the floor up, `at` metres along the wall from its start to the opening's middle."""

    def __init__(self, at, width=DOOR_W, height=DOOR_H):
        self.at, self.width, self.y0, self.y1 = at, width, 0.0, height


class Window:
    """An opening with a glass pane. With `outside` (+1 or -1: the side of the wall's line the
    outdoors is on, along +z/-z for a wall running along x, +x/-x for one along z) a bright
    daylight panel stands beyond it."""

    def __init__(self, at, width=1.2, sill=WINDOW_SILL, top=WINDOW_TOP, daylight=True, outside=None):
        self.at, self.width, self.y0, self.y1 = at, width, sill, top
        self.outside = outside if daylight else None


def wall(name, a, b, height, material, openings=(), thickness=WALL):
    """A straight wall along the x or z axis from point a = (x, z) to b, its middle on the line,
    cut into solid pieces around its openings. Returns a list of objects."""
    (ax, az), (bx, bz) = a, b
    along_x = abs(bz - az) < 1e-6
    if not along_x and abs(bx - ax) > 1e-6:
        raise ValueError(f"{name}: walls run along x or z")
    length = abs(bx - ax) if along_x else abs(bz - az)
    sign = (1 if bx >= ax else -1) if along_x else (1 if bz >= az else -1)

    def piece(label, s0, s1, y0, y1, mat=material, collide=True):
        if s1 - s0 < 1e-4 or y1 - y0 < 1e-4:
            return None
        mid = (s0 + s1) / 2
        if along_x:
            centre = [ax + sign * mid, (y0 + y1) / 2, az]
            size = [s1 - s0, y1 - y0, thickness]
        else:
            centre = [ax, (y0 + y1) / 2, az + sign * mid]
            size = [thickness, y1 - y0, s1 - s0]
        return slab(f"{name}{label}", centre, size, mat, collide)

    parts = []
    cursor = 0.0
    holes = sorted(openings, key=lambda o: o.at)
    for i, o in enumerate(holes):
        s0, s1 = o.at - o.width / 2, o.at + o.width / 2
        if s0 < cursor - 1e-6 or s1 > length + 1e-6:
            raise ValueError(f"{name}: opening {i} at {o.at} does not fit the wall")
        parts.append(piece(f"Part{i}", cursor, s0, 0, height))
        parts.append(piece(f"Over{i}", s0, s1, o.y1, height))
        if o.y0 > 0:
            parts.append(piece(f"Under{i}", s0, s1, 0, o.y0))
            # The pane stops shots and walkers like the wall around it; glass is see-through.
            parts.append(piece(f"Glass{i}", s0, s1, o.y0, o.y1, "gen:glass"))
            if getattr(o, "outside", None):
                parts.append(daylight_panel(f"{name}Day{i}", along_x, ax, az, sign, (s0 + s1) / 2, o))
        cursor = s1
    parts.append(piece("End", cursor, length, 0, height))
    return [p for p in parts if p]


def daylight_panel(name, along_x, ax, az, sign, mid, o):
    """The bright outdoors seen through a window, a little beyond the glass on its outer side."""
    size_w, size_h = o.width + 1.2, (o.y1 - o.y0) + 1.2
    y = (o.y0 + o.y1) / 2
    off = 1.2 * o.outside
    if along_x:
        return slab(name, [ax + sign * mid, y, az + off], [size_w, size_h, 0.02], "gen:daylight", collide=False)
    return slab(name, [ax + off, y, az + sign * mid], [0.02, size_h, size_w], "gen:daylight", collide=False)


def furniture(name, recipe, position, yaw=0, size=None, collider_offset=None):
    """A model standing on the floor; `size` (w, h, d in its own axes) gives it a box collider
    from the floor up, so props can stand on it and walkers go round it."""
    comps = [{"type": "ModelInstance", "fields": {"model": recipe}}]
    if size:
        c = collider_offset or [0, 0, 0]
        comps.append(box_collider([c[0], size[1] / 2 + c[1], c[2]], size))
    return obj(name, comps, position=position, rotation=yaw)


def point_light(name, position, color="#ffe0b0", intensity=1.6, range=6.0, flicker=None, optimise=None):
    comps = [{"type": "Light", "fields": {"type": "Point", "color": color, "intensity": intensity, "range": range}}]
    if flicker == "soft":
        comps.append({"type": "LightFlicker", "fields": {"MinLightIntensity": intensity * 0.9,
                                                         "MaxLightIntensity": intensity * 1.05,
                                                         "AccelerateTime": 0.6}})
    elif flicker == "failing":
        comps.append({"type": "Lightflicker", "fields": {"minFlickerIntensity": intensity * 0.25,
                                                         "maxFlickerIntensity": intensity * 1.1}})
    if optimise:
        comps.append({"type": "LightOptimize", "fields": {"availableDistance": optimise}})
    return obj(name, comps, position=position)


def sun(rotation, color="#fff1dc", intensity=0.9, shadows=True):
    return obj("Sun", [{"type": "Light", "fields": {"type": "Directional", "color": color, "intensity": intensity,
                                                    "shadows": shadows}}], rotation=rotation)


def template(path, position, yaw=0, name=None):
    o = {"template": path, "transform": {"position": [round(v, 4) for v in position], "rotation": [0, yaw, 0]}}
    if name:
        o["name"] = name
    return o


def impact_door(name, position, yaw):
    """Swings open when walked into and closes by itself; its hinge is at `position`, the leaf
    along the door's -z."""
    return template("Template/Doors/ImpactDoor", position, yaw, name)


def tap_door(name, position, yaw):
    """Opens and shuts with a tap from within 2 m. Keep targets out of rooms only a tap door opens."""
    return template("Template/Doors/TapDoor", position, yaw, name)


def ammo_box(name, position, amount=30):
    return obj(name, [
        {"type": "MeshFilter", "fields": {"mesh": "gen:box?x=0.3&y=0.18&z=0.2&bevel=0.01"}},
        {"type": "MeshRenderer", "fields": {"materials": ["gen:olive"]}},
        box_collider([0, 0.21, 0], [0.8, 0.6, 0.8], trigger=True),
        {"type": "AmmoPickup", "fields": {"amount": amount, "pickupSound": "synth:weapon_ready"}},
    ], position=[position[0], position[1] + 0.09, position[2]])


def room(name, children):
    """A named group: one room's furniture and lights, so the tree reads like the floor plan."""
    return obj(name, [], children)


def interior(name, children):
    """The interior template file's content; the interior plays the track named after it."""
    music = {"type": "InteriorMusic", "fields": {"track": "synth:music_" + name.lower()}}
    return {"template": obj(name, [music], children)}


# ---- levels ----------------------------------------------------------------------------------

PROPS = {
    # item kind: template
    "bottle": "Template/Props/Bottle", "cup": "Template/Props/Cup", "plate": "Template/Props/Plate",
    "Vase": "Template/Props/Vase", "smallVase": "Template/Props/SmallVase",
    "ceilingBulb": "Template/Props/CeilingBulb", "TV": "Template/Props/Television",
    "LCD": "Template/Props/Monitor", "Laptop": "Template/Props/Laptop", "Desk": "Template/Props/DeskLamp",
    "Plant": "Template/Props/Plant", "Melon": "Template/Props/Melon", "Watermelon": "Template/Props/Watermelon",
    "Rabbit": "Template/Props/RabbitStatue", "girl": "Template/Props/GirlStatue",
    "WoodenBox": "Template/Props/WoodenBox", "Pallet": "Template/Props/WoodenTray",
    "MetalBarrell": "Template/Props/MetalBarrel", "woodenBarrel": "Template/Props/WoodenBarrel",
}


def place(position, yaw=0):
    return {"position": [round(v, 4) for v in position], "rotation": [0, yaw, 0]}


def prop(kind, places, extra_components=()):
    """One breakable prop of `kind`. `places` is a list of (position, yaw) or positions; with
    more than one, the run's seed picks where it stands. The first place is its authored pose."""
    ps = [p if isinstance(p, tuple) else (p, 0) for p in places]
    o = template(PROPS[kind], ps[0][0], ps[0][1])
    comps = list(extra_components)
    if len(ps) > 1:
        comps.append({"type": "PropPlaces", "fields": {"places": [place(p, y) for p, y in ps]}})
    if comps:
        o["components"] = comps
    return o


def enemy(position, yaw=0):
    return template("Template/Characters/Enemy", position, yaw)


def friendly(position, yaw=0):
    return template("Template/Characters/Friendly", position, yaw)


def is_enemy(o):
    return o.get("template") == "Template/Characters/Enemy"


def is_friendly(o):
    return o.get("template") == "Template/Characters/Friendly"


def level_file(number, interior_path, mode, message, items, waves, start, times, cash_per_star, head_shots=0,
               head_shot_reward=None, friendly_reward=None):
    """A level's template. `waves` is a list of lists of prop()/enemy()/friendly() entries;
    `times` is (levelsTime, timeFor3Star, timeFor2Star) for "TimeTrial" and (timeFor3Star,
    timeFor2Star) for "FreeTime"; `start` is (position, yaw)."""
    entries, children = [], [{"template": interior_path, "name": "Interior"},
                             obj("PlayerStart", id="start", position=start[0], rotation=start[1])]
    for i, content in enumerate(waves):
        enemies = sum(1 for o in content if is_enemy(o))
        friendlies = sum(1 for o in content if is_friendly(o))
        props = len(content) - enemies - friendlies
        children.append(obj(f"Wave{i}", [], content, id=f"wave{i}"))
        entry = {"waveParent": f"@wave{i}", "levelsProp": props + enemies}
        if friendlies:
            entry["levelsFriendly"] = friendlies
        entries.append(entry)
    fields = {"LevelStartMessage": message, "ItemsList": items, "levelsWave": entries,
              "cashFor1Star": cash_per_star, "playerStartPosition": "@start#Transform"}
    if head_shots:
        fields["headShotCount"] = head_shots
    if head_shot_reward is not None:
        fields["rewardFor1HeadShot"] = head_shot_reward
    if friendly_reward is not None:
        fields["rewardFor1SavedFriendly"] = friendly_reward
    if mode == "TimeTrial":
        fields.update({"levelsTime": times[0], "timeFor3Star": times[1], "timeFor2Star": times[2]})
        kind = "LevelTimeTrial"
    else:
        fields.update({"timeFor3Star": times[0], "timeFor2Star": times[1]})
        kind = "LevelFreeTime"
    root = obj(f"Level{number:02d}", [{"type": kind, "fields": fields}], children, active=False)
    return {"template": root}
