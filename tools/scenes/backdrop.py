"""The furnished room the consent screen and the menus show behind their panels: a living room
of its own, so the menus keep their look whatever the levels' interiors become."""

# (name, recipe, position, yaw, collider size or None), the room's floor centred at ROOM_CENTRE.
ROOM_CENTRE = [0, 0, 0.5]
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
