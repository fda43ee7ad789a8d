#!/usr/bin/env python3
"""Writes assets/scenes/Main.json: the menu scene. A furnished room seen through the menu
camera is the backdrop; in front of it the main menu, the gun selection with its weapon shop
(the gun on show turns in front of the camera), the level map with one button per level the
gameplay scene defines, and the dialogs. Edit here, run with --write, commit both.

    python3 tools/scenes/main.py --write    (--check: only say whether the committed JSON is current)

The outward-link panels carry components that live with the outward links (privacy page,
social page, leaderboard); each is put on its panel, and its buttons bound to it, once its type
is registered in game/, so run this again whenever one arrives. The advertising and purchase
managers are kept as Main.json already has them.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from output import emit  # noqa: E402
from backdrop import FURNITURE, ROOM_CENTRE  # noqa: E402
from gameplay import at, fill, image, obj, passive, rect, text  # noqa: E402
from settings_panel import settings_panel  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

WHITE = [1, 1, 1, 1]
GOLD = "#f0b030"
CREAM = "#fff4dc"
INK = [0.09, 0.09, 0.11, 1]
PANEL = [0.07, 0.08, 0.11, 0.86]
DIM = [0, 0, 0, 0.62]
STEEL = "#4f6d8f"
RED = "#c8402c"
GREEN = "#3f9a52"
TAP = "synth:ui_click"

# Primary guns by shop number (0 is never sold), then the secondary guns: name, model recipe,
# the model's offset from its turning point (its grip is at the origin, the barrel along +z),
# its scale on show, and the price (0: owned from the start).
PRIMARY = [
    None,
    ("栓动步枪", "gen:boltRifle1", [0, 0, -0.28], 1.0, 0),
    ("狙击步枪", "gen:boltRifle2", [0, 0, -0.28], 1.0, 4000),
    ("泵动霰弹枪", "gen:pumpShotgun", [0, 0, -0.22], 1.05, 8000),
    ("机枪", "gen:machineGun?belt=0", [0, 0, -0.3], 0.95, 15000),
    ("火箭筒", "gen:rocketLauncher", [0, 0, -0.25], 0.9, 25000),
]
SECONDARY = [
    ("双持手枪", "gen:pistols", [0, 0.06, -0.05], 1.25, 0),
    ("铁锹", "gen:shovel", [0, -0.35, 0], 1.0, 1500),
]
GRENADE_PRICE = 300
BLURBS = {
    "栓动步枪": "老伙计。一枪一个瓶子。", "狙击步枪": "带瞄准镜,远处的花瓶也跑不掉。",
    "泵动霰弹枪": "近距离一片狼藉。", "机枪": "弹链供弹,把整面墙的东西扫干净。",
    "火箭筒": "一发解决一整个房间。", "双持手枪": "两把手枪,随身带着。", "铁锹": "安静,结实,砸什么都行。",
}


def registered(type_name):
    """True when a component of that name is registered in the game's sources."""
    pattern = re.compile(r"SH_REFLECT\(\s*" + re.escape(type_name) + r"\s*\)")
    for folder, _, files in os.walk(os.path.join(ROOT, "game")):
        for f in files:
            if f.endswith(".cpp"):
                with open(os.path.join(folder, f), encoding="utf-8") as src:
                    if pattern.search(src.read()):
                        return True
    return False


def call(method, target="@menuCanvas", component="MainUIController", **arg):
    c = {"target": target, "component": component, "method": method}
    for kind in ("bool", "int", "float", "string"):
        if kind in arg:
            c["argument"] = kind
            c[kind + "Value"] = arg[kind]
    if "object" in arg:
        c["argument"] = "object"
        c["objectValue"] = arg["object"]
    return c


def shop(method, **arg):
    return call(method, "@gunSelection", "WeaponSelection", **arg)


def shop_tap():
    return shop("sounds")


def colors(base=1.0):
    return {"normalColor": [base, base, base, 1], "highlightedColor": [1.08, 1.08, 1.08, 1],
            "pressedColor": [0.68, 0.68, 0.68, 1], "disabledColor": [0.5, 0.5, 0.5, 0.55]}


# The ways out of a panel or dialog: the back key (Escape, a controller's B) presses them.
BACK_BUTTONS = {"BackButton", "CloseButton", "NoButton", "OkButton"}


def button(name, label, box, calls, color=GOLD, size=28, id=None, label_color=INK, sprite="gen:button",
           active=True, children=None, image_id=None):
    """A sliced button with a darker pressed state; its label lets pointers through."""
    img = {"type": "Image", "fields": {"sprite": sprite, "type": "Sliced", "color": color}}
    if image_id:
        img["id"] = image_id
    components = [box, img, {"type": "Button", "fields": {"onClick": calls, "colors": colors()}}]
    if name in BACK_BUTTONS:
        components.append({"type": "BackButton", "fields": {}})
    return obj(name, components,
               [passive(text("Label", label, size, fill(), color=label_color))] + (children or []), id=id,
               active=active)


def fade(time=0.22):
    """Panels and dialogs come in with a short fade of their own group."""
    return [{"type": "CanvasGroup", "fields": {}},
            {"type": "SimpleFade", "fields": {"alphaSizeFrom": 0, "alphaSizeTo": 1, "time": time,
                                              "easeType": "EaseOutQuad"}}]


def canvas(name, order, extra, children, id=None):
    return obj(name, [rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [0, 0]) | {"fields": {}},
                      {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                                    "matchWidthOrHeight": 0.5}}] + extra, children, id=id)


def dialog(name, id, title, size, children, active=False, components=None):
    """A modal dialog: a dimmed backdrop that takes every pointer, and a centred panel."""
    panel = image("Panel", at([0.5, 0.5], [0, 0], size), "gen:panel", PANEL, True,
                  [text("Title", title, 38, rect([0, 1], [1, 1], [0.5, 1], [0, -20], [0, 56]), color=GOLD)] + children)
    o = image(name, fill(), None, DIM, children=[panel], id=id, active=active)
    o["components"] += fade(0.18) + (components or [])
    return o


def cash_line(name, id, box, size=30):
    return obj(name, [box], [
        passive(image("Icon", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [size + 6, size + 6]), "gen:iconCash")),
        passive(text("Amount", "0", size, rect([0, 0], [1, 1], [0, 0.5], [size + 14, 0], [-(size + 14), 0]),
                     "MiddleLeft", GOLD, id=id)),
    ])


# ---------------------------------------------------------------- the 3D side

def gun_model(name, recipe, offset, scale, id):
    """A gun on show: it swivels about its middle, side on to the camera, barrel right."""
    return obj(name, [{"type": "SimpleRotate", "fields": {"time": 4.5, "angle": 110, "easeType": "EaseInOutSine"}}],
               [obj("Model", [{"type": "ModelInstance", "fields": {"model": recipe}}],
                    transform={"position": offset, "scale": [scale, scale, scale]})],
               id=id, active=False, transform={"rotation": [0, 35, 0]})


def guns_on_show():
    primaries = [gun_model(f"Gun{i}", g[1], g[2], g[3], f"gun3d{i}") for i, g in enumerate(PRIMARY) if g]
    secondaries = [gun_model(f"Secondary{i}", g[1], g[2], g[3], f"secondary3d{i}") for i, g in enumerate(SECONDARY)]
    lights = [
        obj("KeyLight", [{"type": "Light", "fields": {"type": "Point", "color": "#fff0d8", "intensity": 4.0,
                                                       "range": 4}}], transform={"position": [-0.3, 0.6, -0.7]}),
        obj("FillLight", [{"type": "Light", "fields": {"type": "Point", "color": "#ffe2b8", "intensity": 2.0,
                                                        "range": 3}}], transform={"position": [0.5, -0.4, -0.6]}),
        obj("RimLight", [{"type": "Light", "fields": {"type": "Point", "color": "#9fc4ff", "intensity": 2.5,
                                                       "range": 3}}], transform={"position": [0.8, 0.5, 0.8]}),
    ]
    return obj("Guns3D", [], [
        obj("Primary", [], primaries, id="primary3d"),
        obj("Secondary", [], secondaries, id="secondary3d", active=False),
    ] + lights, id="guns3D", active=False, transform={"position": [0.42, 0.1, 1.3]})


def backdrop():
    """The flat the player is about to wreck, seen from the hallway door, with the gun on
    show hanging in front of the camera."""
    room = obj("Room", [{"type": "ModelInstance", "fields": {
        "model": "gen:room?width=10&depth=9&height=3&door=back&window=left&floor=wood"}}],
        transform={"position": ROOM_CENTRE})
    furniture = [obj(n, [{"type": "ModelInstance", "fields": {"model": recipe}}],
                     transform={"position": pos, "rotation": [0, yaw, 0]}) for n, recipe, pos, yaw, _ in FURNITURE]
    props = [("Vase", "gen:vase", [1.3, 0, 4.4], 0), ("Bottle", "gen:bottle", [-0.3, 0.42, 3.0], 0),
             ("Bottle2", "gen:bottle", [0.25, 0.42, 3.05], 0), ("Cup", "gen:cup", [0.0, 0.42, 2.85], 0),
             ("Television", "gen:television", [2.6, 0.515, 4.4], 180), ("Plant", "gen:plant", [-3.6, 0, 4.2], 0)]
    props = [obj(n, [{"type": "ModelInstance", "fields": {"model": recipe}}],
                 transform={"position": pos, "rotation": [0, yaw, 0]}) for n, recipe, pos, yaw in props]
    lights = [
        obj("Sun", [{"type": "Light", "fields": {"type": "Directional", "color": "#ffe8cc", "intensity": 0.75,
                                                 "shadows": False}}], transform={"rotation": [50, 30, 0]}),
        obj("CeilingLight", [{"type": "Light", "fields": {"type": "Point", "color": "#ffc880", "intensity": 2.0,
                                                          "range": 8}},
                             {"type": "LightFlicker", "fields": {"MinLightIntensity": 1.8, "MaxLightIntensity": 2.1,
                                                                 "AccelerateTime": 0.8}}],
            transform={"position": [0, 2.6, 2.0]}),
        obj("WindowLight", [{"type": "Light", "fields": {"type": "Point", "color": "#9cb8ff", "intensity": 1.1,
                                                         "range": 7}}], transform={"position": [-3.5, 1.8, 1.0]}),
    ]
    camera = obj("MenuCamera", [{"type": "Camera", "fields": {"fieldOfView": 55, "clearFlags": "SolidColor",
                                                              "backgroundColor": "#0c0f14"}}],
                 [guns_on_show()], tag="MainCamera", transform={"position": [0.6, 1.5, -2.3], "rotation": [6, -8, 0]})
    settings = obj("RenderSettings", [{"type": "RenderSettingsAuthoring", "fields": {
        "ambientLight": "#403c44", "fog": True, "fogColor": "#0c0f14", "fogMode": "Linear",
        "fogStartDistance": 6, "fogEndDistance": 16, "shadows": False}}])
    return [camera, settings, obj("Backdrop", [], [room] + furniture + props + lights)]


# ---------------------------------------------------------------- the main canvas

def top_bar():
    return obj("TopBar", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 78])], [
        passive(image("Strip", fill(), None, [0.03, 0.035, 0.05, 0.78])),
        cash_line("Cash", "cashText", at([0, 0.5], [28, 0], [240, 44]), 32),
        passive(text("Title", "", 34, at([0.5, 0.5], [0, 0], [520, 60]), color=CREAM, id="canvasMessage")),
        button("StoreButton", "商店", at([1, 0.5], [-180, 0], [130, 54]), [call("OnClickStore")], size=26),
        button("FreeCashButton", "免费金币", at([1, 0.5], [-20, 0], [150, 54]), [call("FreeCash")], GREEN, 24,
               label_color=WHITE),
    ])


def main_menu():
    column = [
        ("PlayButton", "开始游戏", [call("OnClickPlay")], GOLD, INK, 36),
        ("StoreButton", "商店", [call("OnClickStore")], STEEL, WHITE, 30),
        ("FreeCashButton", "免费金币", [call("FreeCash")], GREEN, WHITE, 30),
        ("MoreGamesButton", "更多游戏", [call("OnClickMoreGames")], STEEL, WHITE, 30),
        ("RateButton", "评价我们", [call("OnRateUs"), call("OnClickRateus", "@menuCanvas", "MainMenuButton")], STEEL, WHITE,
         30),
        ("SettingsButton", "设置", [call("Open", "@settingsPanel", "SettingsPanel")], STEEL, WHITE, 30),
        ("ExitButton", "退出", [call("OnClickExit")], RED, WHITE, 30),
    ]
    buttons = []
    y = 0
    for name, label, calls, colour, ink, size in column:
        h = 74 if name == "PlayButton" else 54
        buttons.append(button(name, label, rect([0, 1], [1, 1], [0.5, 1], [0, y], [0, h]), calls, colour, size,
                              label_color=ink))
        y -= h + 10
    links = [
        ("PrivacyButton", "隐私政策", [call("OnClickPrivcyPolicy", "@menuCanvas", "MainMenuButton")]),
        ("ServiceButton", "客服", [call("OnClickKeFu")]),
        ("FacebookButton", "Facebook", [call("OnclickFacebook", "@menuCanvas", "MainMenuButton")]),
        ("LeaderboardButton", "排行榜",
         [call("Clicked", "@leaderboardButton", "ShowLeaderBoard")] if registered("ShowLeaderBoard") else []),
        ("SoundButton", "声音:开", [call("Toggle", "@soundButton", "SoundToggle")]),
    ]
    row = []
    for i, (name, label, calls) in enumerate(links):
        b = button(name, label, at([1, 0], [-20 - (len(links) - 1 - i) * 150, 104], [138, 46]), calls,
                   [0.16, 0.19, 0.25, 0.92], 20, label_color=CREAM)
        if name == "LeaderboardButton":
            b["id"] = "leaderboardButton"
            if registered("ShowLeaderBoard"):
                b["components"].append({"type": "ShowLeaderBoard", "fields": {}})
        if name == "SoundButton":
            b["id"] = "soundButton"
            b["components"].append({"type": "SoundToggle", "fields": {"label": "@soundLabel"}})
            b["children"][0]["id"] = "soundLabel"
        row.append(b)
    side = image("Side", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [470, 0]), None, [0.02, 0.025, 0.04, 0.72])
    logo = obj("Logo", [at([0, 1], [60, -90], [420, 120])], [
        text("Name", "SHATTERHOUSE", 50, rect([0, 0.45], [1, 1], [0, 1], [0, 0], [0, 0]), "MiddleLeft", GOLD),
        text("Tagline", "拿起枪,把屋子砸个稀巴烂!", 22, rect([0, 0], [1, 0.45], [0, 0], [0, 0], [0, 0]), "MiddleLeft",
             CREAM),
    ])
    menu = obj("MainMenu", [fill()] + fade(0.3), [passive(side), passive(logo),
                                                 obj("Buttons", [at([0, 1], [60, -222], [340, 460])], buttons)] + row,
               id="mainMenu")
    return menu


def gun_button(name, label, y, calls, image_id, colour):
    return button(name, label, rect([0, 1], [1, 1], [0.5, 1], [0, y], [0, 58]), calls, colour, 24, label_color=WHITE,
                  sprite="gen:panel", image_id=image_id)


def entry(name, id, gun, primary, blurb, price):
    """One gun's entry: its name and line, and the price and buy button until it is owned;
    primary guns also carry the play button."""
    children = [
        passive(text("Name", name, 38, rect([0, 1], [1, 1], [0, 1], [24, -14], [-48, 50]), "MiddleLeft", GOLD)),
        passive(text("Blurb", blurb, 22, rect([0, 1], [1, 1], [0, 1], [24, -66], [-48, 34]), "MiddleLeft", CREAM)),
        obj("PricePanel", [at([1, 0], [-244, 31], [200, 60])], [
            passive(image("Back", fill(), "gen:panel", [0, 0, 0, 0.45], True)),
            cash_line("Price", None, rect([0, 0], [1, 1], [0.5, 0.5], [14, 0], [-14, 0]), 30),
        ], id=f"{id}Price"),
        button("BuyButton", "购买", at([1, 0], [-24, 28], [200, 66]),
               [shop("OnClickBuy", bool=primary), shop_tap()], GREEN, 30, id=f"{id}Buy", label_color=WHITE),
    ]
    children[2]["children"][1]["children"][1]["components"][1]["fields"]["text"] = str(price)
    fields = {"isPrimary": primary, "gunID": gun, "gunPrice": price, "buyBtn": f"@{id}Buy",
              "pricePanel": f"@{id}Price"}
    if primary:
        children.append(button("PlayButton", "出发", at([1, 0], [-24, 28], [200, 66]),
                               [call("OnClickGunSelectionPlay")], GOLD, 32, id=f"{id}Play"))
        fields["playBtn"] = f"@{id}Play"
    box = rect([0.3, 0], [1, 0], [0.5, 0], [0, 110], [-40, 150])
    return obj(f"Entry{gun}", [box, {"type": "Image", "fields": {"sprite": "gen:panel", "type": "Sliced", "color": PANEL}},
                               {"type": "WeaponStatus", "fields": fields}], children, id=id, active=False)


def gun_selection():
    tabs = [("PrimaryTab", "主武器", "Primary", "primaryTabText"), ("SecondaryTab", "副武器", "Secondary",
                                                                     "secondaryTabText"),
            ("GrenadesTab", "手雷", "Grenades", "grenadesTabText")]
    tab_row = []
    for i, (name, label, category, label_id) in enumerate(tabs):
        b = button(name, label, at([0, 1], [24 + i * 132, -96], [124, 54]),
                   [shop("onClickGunsCatoguryButton", string=category), shop_tap()],
                   [0.14, 0.16, 0.22, 0.95], 26, label_color=WHITE)
        b["children"][0]["id"] = label_id
        tab_row.append(b)

    list_box = rect([0, 0], [0, 1], [0, 1], [24, -164], [380, -300])
    primary_buttons = [gun_button(f"GunButton{i}", g[0], -(i - 1) * 66, [shop("OnClickGunButton", int=i),
                                                                               shop_tap()], f"gunImage{i}", WHITE)
                       for i, g in enumerate(PRIMARY) if g]
    primary_entries = [entry(g[0], f"entry{i}", i, True, BLURBS[g[0]], g[4]) for i, g in enumerate(PRIMARY) if g]
    primary = obj("PrimaryGuns", [fill()], [obj("List", [list_box], primary_buttons)] + primary_entries,
                  id="primaryPanel")

    secondary_buttons = [gun_button(f"GunButton{i}", g[0], -i * 66, [shop("OnClickSecondaryGunButton", int=i),
                                                                    shop_tap()], f"secondaryImage{i}", STEEL)
                         for i, g in enumerate(SECONDARY)]
    secondary_entries = [entry(g[0], f"secondaryEntry{i}", i, False, BLURBS[g[0]], g[4])
                         for i, g in enumerate(SECONDARY)]
    secondary = obj("SecondaryGuns", [fill()], [obj("List", [list_box], secondary_buttons)] + secondary_entries,
                    id="secondaryPanel", active=False)

    grenades = obj("Grenades", [fill()], [
        image("Card", rect([0.3, 0], [1, 0], [0.5, 0], [0, 110], [-40, 150]), "gen:panel", PANEL, True, [
            passive(image("Icon", at([0, 0.5], [30, 0], [90, 90]), "gen:iconGrenade")),
            passive(text("Name", "手雷", 38, at([0, 1], [140, -14], [300, 50]), "MiddleLeft", GOLD)),
            passive(text("Owned", "库存", 24, at([0, 0], [140, 30], [80, 40]), "MiddleLeft", CREAM)),
            passive(text("Count", "3", 34, at([0, 0], [220, 30], [100, 40]), "MiddleLeft", WHITE, id="grenadeCount")),
            cash_line("Price", None, at([1, 0], [-250, 40], [140, 40]), 28),
            button("BuyButton", "买一个", at([1, 0], [-24, 28], [200, 66]), [shop("OnClickBuyGrenade"), shop_tap()],
                   GREEN, 30, label_color=WHITE),
        ]),
    ], id="grenadesPanel", active=False)
    grenades["children"][0]["children"][4]["children"][1]["components"][1]["fields"]["text"] = str(GRENADE_PRICE)

    fields = {
        "primaryCategoryText": "@primaryTabText", "primaryGunsPanel": "@primaryPanel",
        "primaryGuns3DParent": "@primary3d",
        "primaryGuns": [None] + [f"@entry{i}" for i, g in enumerate(PRIMARY) if g],
        "primaryGuns3D": [None] + [f"@gun3d{i}" for i, g in enumerate(PRIMARY) if g],
        "primaryBtnImage": [None] + [f"@gunImage{i}" for i, g in enumerate(PRIMARY) if g],
        "secondaryCategorytext": "@secondaryTabText", "secondaryGunsPanel": "@secondaryPanel",
        "secondaryGuns3DParent": "@secondary3d",
        "secondaryGuns": [f"@secondaryEntry{i}" for i in range(len(SECONDARY))],
        "secondaryGuns3D": [f"@secondary3d{i}" for i in range(len(SECONDARY))],
        "secondaryBtnImage": [f"@secondaryImage{i}" for i in range(len(SECONDARY))],
        "grenadesCategorytext": "@grenadesTabText", "grenadesPanel": "@grenadesPanel",
        "grenadeAmountText": "@grenadeCount", "grenadePrice": GRENADE_PRICE, "totalCash": "@shopCash",
        "mainCanvas": "@mainCanvas", "primaryBuyPopUp": "@primaryBuy", "secondaryBuyPopUp": "@secondaryBuy",
        "notEnoughCash": "@notEnoughCash", "clicksound": TAP, "selected": "gen:button", "nonSelected": "gen:panel",
        "selectedCategory": GOLD, "nonSelectedCategory": [0.75, 0.78, 0.84, 1],
    }
    return obj("GunSelection", [fill(), {"type": "WeaponSelection", "fields": fields},
                                {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 0}}] + fade(),
               [passive(image("Side", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [430, 0]), None,
                              [0.02, 0.025, 0.04, 0.7])),
                button("BackButton", "返回", at([1, 1], [-24, -96], [130, 54]), [call("OnClickGunSelectionBack")],
                          [0.16, 0.19, 0.25, 0.95], 24, label_color=CREAM),
                   passive(text("Balance", "余额", 24, at([1, 0], [-200, 272], [80, 40]), "MiddleRight", CREAM)),
                   cash_line("ShopCash", "shopCash", at([1, 0], [-24, 272], [170, 40]), 26),
               ] + tab_row + [primary, secondary, grenades], id="gunSelection", active=False)


def level_button(n):
    i = f"level{n}"
    stars = [passive(image(f"Star{k}", at([0, 0.5], [2 + k * 44, 0], [40, 40]), "gen:star", GOLD, id=f"{i}star{k}"))
             for k in range(3)]
    return obj(f"Level{n}", [
        at([0, 0.5], [20 + n * 214, 0], [194, 250]),
        {"type": "Image", "fields": {"sprite": "gen:panel", "type": "Sliced", "color": [0.05, 0.06, 0.09, 0.88]}},
        {"type": "Button", "fields": {"targetGraphic": f"@{i}face", "colors": colors(), "onClick": [
            call("loadLevel", f"@{i}", "LevelSelection")]}},
        {"type": "LevelSelection", "fields": {
            "levelNo": n, "levelTxt": f"@{i}caption", "levelLock": f"@{i}lock", "starPanel": f"@{i}stars",
            "star": [f"@{i}star{k}" for k in range(3)], "source": f"@{i}source", "levelTimeText": f"@{i}time"}},
        {"type": "AudioSource", "id": f"{i}source", "fields": {"clip": TAP, "playOnAwake": False, "spatialBlend": 0}},
    ], [
        passive(obj("Face", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 25], [-24, -70]),
                             {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced", "color": GOLD}}],
                    [image("Lock", at([0.5, 0.5], [0, 4], [84, 84]), "gen:lock", [0.75, 0.78, 0.84, 1],
                           id=f"{i}lock")], id=f"{i}face")),
        passive(text("Caption", "关卡", 22, rect([0, 1], [1, 1], [0.5, 1], [0, -26], [0, 30]), color=INK,
                     id=f"{i}caption") | {"children": [
                         text("Number", str(n + 1), 64, rect([0, 0], [1, 0], [0.5, 1], [0, 0], [0, 86]), color=INK)]}),
        passive(text("Time", "--:--", 24, rect([0, 0], [1, 0], [0.5, 0], [0, 70], [0, 32]), color=INK,
                     id=f"{i}time")),
        passive(obj("Stars", [at([0.5, 0], [0, 12], [132, 40])], stars, id=f"{i}stars", active=False)),
    ], id=i)


def level_selection():
    # One authored button, switched off: the row copies it for every level file it finds.
    template = dict(level_button(0), name="LevelButton", active=False)
    content = obj("Content", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [254, 280]),
                              {"type": "LevelMapButtons", "fields": {"buttonTemplate": "@level0", "firstX": 20,
                                                                     "spacing": 214, "endPadding": 20}}],
                  [template], id="levelContent")
    scroll = obj("Scroll", [rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, -10], [-220, 300]),
                            {"type": "Image", "fields": {"color": [0, 0, 0, 0.35]}},
                            {"type": "ScrollRect", "fields": {"content": "@levelContent", "horizontal": True,
                                                              "vertical": False}}], [content], id="levelScroll")

    def arrow(name, label, side, kind):
        return obj(name, [at([side, 0.5], [(-1 if side else 1) * 26, -10], [70, 120]),
                          {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced",
                                                       "color": [0.16, 0.19, 0.25, 0.95]}},
                          {"type": "LevelScroll", "fields": {"scrollType": kind, "scrollObject": "@levelScroll"}}],
                   [passive(text("Label", label, 54, fill(), color=GOLD))])

    return obj("LevelSelection", [fill()] + fade(), [
        passive(image("HintStrip", at([0.5, 1], [0, -104], [420, 48]), "gen:panel", [0.03, 0.035, 0.05, 0.8], True,
                      [text("Hint", "选一关,开砸!", 26, fill(), color=CREAM)])),
        scroll, arrow("LeftArrow", "<", 0, "Left"), arrow("RightArrow", ">", 1, "Right"),
        button("BackButton", "返回", at([1, 1], [-24, -96], [130, 54]), [call("OnClickBack")],
               [0.16, 0.19, 0.25, 0.95], 26, label_color=CREAM),
    ], id="levelsSelection", active=False)


def main_canvas():
    return canvas("Canvas", 0, [
        {"type": "CanvasGroup", "id": "mainCanvas", "fields": {}},
        {"type": "MainUIController", "fields": {
            "levelsSelection": "@levelsSelection", "store": "@store", "mainMenu": "@mainMenu",
            "gunSelection": "@gunSelection", "guns3D": "@guns3D", "FreeCashDialoge": "@freeCash",
            "videoNotAvailble": "@videoNotAvailable", "loading": "@loading", "totalCash": "@cashText",
            "tapSound": TAP, "source": "@tapSource", "quitDialog": "@quitDialog", "mainCanvas": "@mainCanvas",
            "canvasMessage": "@canvasMessage", "rateUsDialog": "@rateUsDialog", "moreGamesDialog": "@moreGames"}},
        {"type": "MainMenuButton", "fields": {
            "popupMoreGame": "@moreGames", "popupPrivcyPolicy": "@privacyPanel", "popupFacebook": "@facebookPanel",
            "popupFreeCash": "@freeCash", "popupExit": "@quitDialog"}},
        {"type": "AudioSource", "id": "tapSource", "fields": {"playOnAwake": False, "spatialBlend": 0}},
    ], [main_menu(), gun_selection(), level_selection(), top_bar()], id="menuCanvas")


# ---------------------------------------------------------------- dialogs

def yes_no(yes_label, yes_calls, no_label, no_calls, y=26):
    return [button("YesButton", yes_label, at([0.5, 0], [-110, y], [190, 64]), yes_calls, GOLD, 28),
            button("NoButton", no_label, at([0.5, 0], [110, y], [190, 64]), no_calls, [0.3, 0.33, 0.4, 1], 28,
                   label_color=WHITE)]


def message(value, y=10, id=None, size=26):
    return passive(text("Message", value, size, rect([0, 0], [1, 1], [0.5, 0.5], [0, y], [-70, -190]), color=CREAM,
                        id=id))


def store_dialog():
    bundles = [("cp_1", "2000"), ("cp_2", "5000"), ("cp_3", "15000")]
    cards = []
    for i, (sku, amount) in enumerate(bundles):
        cards.append(button(f"Bundle{i + 1}", "", at([0.5, 0.5], [-230 + i * 230, 20], [200, 170]),
                            [call("OnClickBundle", string=sku)], STEEL, 20, children=[
                                passive(image("Icon", at([0.5, 1], [0, -16], [64, 64]), "gen:iconCash")),
                                passive(text("Amount", amount, 36, at([0.5, 0], [0, 50], [190, 44]), color=GOLD)),
                                passive(text("Unit", "金币", 22, at([0.5, 0], [0, 18], [190, 30]), color=WHITE))]))
    cards.append(button("SuperPack", "超值礼包 100000 金币", at([0.5, 0], [0, 100], [660, 60]),
                        [call("InAppPurchase", "@store", "Store", string="sp_1"), call("close", "@store", "Store")],
                        GOLD, 26))
    cards.append(button("CloseButton", "关闭", at([0.5, 0], [0, 26], [200, 60]), [call("OnClickStoreBack")],
                        [0.3, 0.33, 0.4, 1], 26, label_color=WHITE))
    return dialog("Store", "store", "商店", [760, 480], cards, components=[{"type": "Store", "fields": {}}])


def free_cash_dialog():
    views = [
        obj("Offer", [fill()], [message("看一段视频,免费领取 250 金币!")] +
            yes_no("看视频", [call("btnViewAdd", "@freeCash", "FreeCash"), call("OnRateUs")], "不了",
                   [call("FreeCashNo")]), id="freeCashOffer"),
        obj("NotAvailable", [fill()], [message("暂时没有可看的视频,请稍后再试。"),
                                       button("OkButton", "确定", at([0.5, 0], [0, 26], [200, 64]),
                                              [call("btnClosePopup", "@freeCash", "FreeCash"), call("OnRateUs")],
                                              GOLD, 28)], id="freeCashNone", active=False),
        obj("Reward", [fill()], [passive(text("Line", "获得金币", 28, at([0.5, 0.5], [0, 40], [400, 40]), color=CREAM)),
                                 passive(text("Cash", "0", 44, at([0.5, 0.5], [0, -10], [400, 56]), color=GOLD,
                                              id="freeCashAmount")),
                                 button("OkButton", "太好了", at([0.5, 0], [0, 26], [200, 64]),
                                        [call("OnGetReward")], GOLD, 28)], id="freeCashReward", active=False),
    ]
    return dialog("FreeCash", "freeCash", "免费金币", [560, 340], views, components=[{"type": "FreeCash", "fields": {
        "reward": 250, "popupGetReward": "@freeCashReward", "popupRewardNotAvailble": "@freeCashNone",
        "popupViewAddsConfirmation": "@freeCashOffer", "cash": "@freeCashAmount"}}])


def quit_dialog():
    promos = [("PromoKitchen", "下一作:厨房大作战", "https://shatterhouse.example/games/kitchen"),
              ("PromoGarage", "车库拆迁队,马上来", "https://shatterhouse.example/games/garage")]
    entries = [button(name, label, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                      [call("OpenLink", "@quitPromos", "QuitGame_Manager", string=url)], STEEL, 22,
                      label_color=WHITE, id=name.lower(), active=False) for name, label, url in promos]
    promo = obj("Promos", [at([0.5, 0.5], [0, -20], [420, 56]),
                           {"type": "QuitGame_Manager", "id": "quitGames",
                            "fields": {"Games": [f"@{name.lower()}" for name, _, _ in promos]}}], entries,
                id="quitPromos")
    lines = ["真的不再砸一会儿了吗?", "花瓶们松了一口气……", "确定要离开吗?"]
    return dialog("QuitDialog", "quitDialog", "退出游戏", [560, 360],
                  [message(lines[0], 60, "quitLine"), promo] + yes_no("退出", [call("OnClickYes")], "再玩会",
                                                                      [call("OnClickNo")]),
                  components=[{"type": "popupExit", "fields": {"descritions": lines, "showRandomDescriptions": True,
                                                               "descriptionText": "@quitLine"}}])


def rate_us_dialog():
    return dialog("RateUsDialog", "rateUsDialog", "喜欢这个游戏吗?", [560, 320], [
        message("给我们打个分吧,这对我们很重要!"),
        passive(obj("Stars", [at([0.5, 0.5], [-96, 40], [192, 48])],
                    [image(f"Star{k}", at([0, 0.5], [k * 40, 0], [36, 36]), "gen:star", GOLD) for k in range(5)])),
    ] + yes_no("去评分", [call("OnRateUs"), call("Rate", "@rateUsObject", "DesktopRateUs")], "以后再说",
               [call("OnRateUs"), call("Later", "@rateUsObject", "DesktopRateUs")]))


def link_panel(name, id, title, lines, component):
    """A confirmation before a page outside the game opens. Until the panel's own component
    is there, both buttons only close it."""
    close = [call("buttonClose", f"@{id}", "Popup")]
    comps = [{"type": "Popup", "fields": {}}]
    yes, no = close, close
    if registered(component):
        comps.append({"type": component, "fields": {
            "descritions": lines, "showRandomDescriptions": True, "descriptionText": f"@{id}Line"}})
        yes, no = [call("btnYes", f"@{id}", component)], [call("btnNo", f"@{id}", component)]
    return dialog(name, id, title, [560, 320], [message(lines[0], 10, f"{id}Line")] + yes_no("打开", yes, "取消", no),
                  components=comps)


def shop_popups():
    primary = dialog("PrimaryBuy", "primaryBuy", "购买武器", [560, 300], [message("花金币买下这把枪?")] +
                     yes_no("买下", [shop("OnClickYes", bool=True), shop_tap()], "算了",
                            [shop("OnClickNo", bool=True), shop_tap()]))
    secondary = dialog("SecondaryBuy", "secondaryBuy", "购买副武器", [560, 300], [message("花金币买下它?")] +
                       yes_no("买下", [shop("OnClickYes", bool=False), shop_tap()], "算了",
                              [shop("OnClickNo", bool=False), shop_tap()]))
    short = dialog("NotEnoughCash", "notEnoughCash", "金币不足", [560, 300], [message("金币不够了。去商店看看?")] +
                   yes_no("去商店", [shop("OnClickNotEnoughStore")], "知道了", [shop("OnClickNotEnoughCashOK"),
                                                                             shop_tap()]))
    return [primary, secondary, short]


def loading_screen():
    bar = obj("Bar", [at([0.5, 0.5], [0, -40], [640, 30])], [
        image("Track", fill(), "gen:panel", [0.12, 0.13, 0.17, 1], True),
        obj("Fill", [fill(4), {"type": "Image", "fields": {"sprite": "gen:panel", "color": GOLD, "type": "Filled",
                                                           "fillMethod": "Horizontal", "fillAmount": 0}}],
            id="loadingFill"),
    ])
    o = image("Loading", fill(), None, [0.03, 0.035, 0.05, 1], children=[
        passive(text("Title", "加载中", 44, at([0.5, 0.5], [0, 40], [500, 60]), color=GOLD)),
        bar,
        passive(text("Percent", "0 %", 28, at([0.5, 0.5], [0, -90], [300, 40]), color=CREAM, id="loadingPercent")),
        passive(text("Tip", "小提示:爆头能拿额外的金币。", 22, at([0.5, 0], [0, 40], [800, 34]),
                     color=[0.75, 0.78, 0.84, 1])),
    ], id="loading", active=False)
    o["components"].append({"type": "Loading", "fields": {"loadingBar": "@loadingFill#Image",
                                                          "LoadingCounter": "@loadingPercent"}})
    return o


def dialog_canvas():
    return canvas("DialogCanvas", 10, [], [
        store_dialog(), free_cash_dialog(),
        dialog("VideoNotAvailable", "videoNotAvailable", "没有视频", [520, 280],
               [message("暂时没有可看的视频。"), button("OkButton", "确定", at([0.5, 0], [0, 26], [200, 64]),
                                                 [call("Ok"), call("OnRateUs")], GOLD, 28)]),
        quit_dialog(), rate_us_dialog(),
        {"template": "Template/Menus/MoreGamesPanel", "id": "moreGames", "active": False},
        link_panel("PrivacyPanel", "privacyPanel", "隐私政策", ["打开隐私政策页面?", "想看看我们如何保护你的数据?"],
                   "PrivacyPolicy"),
        link_panel("FacebookPanel", "facebookPanel", "关注我们", ["在 Facebook 上关注我们?", "新关卡消息第一时间知道!"],
                   "facebook"),
    ] + shop_popups() + [settings_panel(), loading_screen()])


def scene():
    with open(os.path.join(ROOT, "assets", "scenes", "Main.json"), encoding="utf-8") as f:
        managers = [o for o in json.load(f)["objects"] if o.get("name") in ("AddsManager", "InAppManager")]
    assert len(managers) == 2, "Main.json lost its advertising or purchase manager"
    rate_us = obj("RateUs", [{"type": "DesktopRateUs", "fields": {"dialog": "@rateUsDialog"}}], id="rateUsObject")
    return {"objects": [obj("Main", [])] + managers + backdrop() + [
        rate_us, main_canvas(), dialog_canvas(),
        # The menus' music, gone quiet by the time the loading screen has made way for a level.
        obj("Music", [{"type": "MusicPlayer", "fields": {"track": "synth:music_menu", "silenceWhileShown": "@loading"}}]),
        {"template": "Template/Menus/LoadingGamePanel"},
        {"template": "Template/Menus/UpdatePrompt"},
    ]}


if __name__ == "__main__":
    emit({os.path.join(ROOT, "assets", "scenes", "Main.json"): scene()})
