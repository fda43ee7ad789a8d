#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json: the furnished interior, its levels and waves of props,
the HUD, the item tally and the level's dialogs. The JSON is what the game loads; this script
keeps its repetitive parts (UI boxes, prop placements) readable. Edit here, run with --write, commit both.

    python3 tools/scenes/gameplay.py --write    (--check: only say whether the committed JSON is current)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from output import emit  # noqa: E402
from player_rig import player_rig  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

WHITE = [1, 1, 1]
GOLD = "#f0b030"
DIM = [0, 0, 0, 0.6]
PANEL = [0.1, 0.12, 0.16, 0.92]
DIMTEXT = [0.8, 0.82, 0.86, 0.8]


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def at(anchor, pos, size):
    """A fixed-size box hung from one anchor point (also its pivot)."""
    return rect(anchor, anchor, anchor, pos, size)


def fill(margin=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-2 * margin, -2 * margin])


def obj(name, components, children=None, id=None, active=True, layer=None, tag=None, transform=None):
    o = {"name": name, "components": components}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if transform:
        o["transform"] = transform
    if children:
        o["children"] = children
    return o


def text(name, value, size, box, align="MiddleCenter", color=WHITE, id=None):
    return obj(name, [box, {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                                       "color": color}}], id=id)


def image(name, box, sprite=None, color=WHITE, sliced=False, children=None, id=None, active=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    return obj(name, [box, {"type": "Image", "fields": fields}], children, id=id, active=active)


def call(method, target="@ui", component="UIController", argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument:
        c["argument"] = "object"
        c["objectValue"] = argument
    return c


def button(name, label, box, calls, color=GOLD, size=26, id=None):
    return obj(name, [box, {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced", "color": color}},
                      {"type": "Button", "fields": {"onClick": calls}}],
               [text("Label", label, size, fill())], id=id)


def passive_list(objects):
    return [passive(o) for o in objects]


def passive(o):
    """Graphics that only show something: pointers pass through them to what lies behind."""
    for c in o.get("components", []):
        if c["type"] in ("Image", "Text"):
            c["fields"]["raycastTarget"] = False
    for child in o.get("children", []):
        passive(child)
    return o


def trigger(down, up, arg_down=None, arg_up=None, target="@touchControls", component="MobleInputController"):
    def bind(method, arg):
        c = {"target": target, "component": component, "method": method}
        if arg is not None:
            c["argument"] = "bool"
            c["boolValue"] = arg
        return [c]
    return {"type": "PointerTrigger", "fields": {"onDown": bind(down, arg_down), "onUp": bind(up, arg_up)}}


def touch_button(name, label, box, behaviour, id=None, active=True, color=(1, 1, 1, 0.28), size=24):
    """A round, see-through control; its label lets pointers through to it."""
    o = obj(name, [box, {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced", "color": list(color)}},
                   behaviour], [passive(text("Label", label, size, fill()))], id=id, active=active)
    return o


def controls_call(method):
    return [{"target": "@touchControls", "component": "MobleInputController", "method": method}]


def touch_layer():
    """The phone layout: joystick bottom left, action buttons bottom right, and the drag-look
    area over the right half behind them."""
    look = obj("LookArea", [rect([0.5, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                            {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
                            {"type": "UI_LookInput", "fields": {"PlayerAim": "@player#PlayerYawLook"}}], id="lookArea")
    stick = obj("Joystick", [at([0, 0], [50, 40], [240, 240]),
                             {"type": "Image", "fields": {"sprite": "gen:joystickBase", "color": [1, 1, 1, 0.55]}},
                             {"type": "OnScreenJoystick", "fields": {"thumb": "@joystickThumb", "movementRange": 80}}],
                [passive(image("Thumb", at([0.5, 0.5], [0, 0], [110, 110]), "gen:joystickKnob", [1, 1, 1, 0.8],
                               id="joystickThumb"))], id="joystick")
    right = [1, 0]
    buttons = [
        touch_button("Walk", "走", at([0, 0], [60, 300], [100, 64]), trigger("walkBtnPreseed", "walkBtnUnPressed")),
        touch_button("Run", "跑", at([0, 0], [180, 300], [100, 64]), trigger("runBtnPressed", "runBtnUnPressed")),
        touch_button("Fire", "开火", at(right, [-50, 60], [170, 170]), trigger("onFireBtnDown", "onFireBtnUp"),
                     id="fireButton", color=(1, 0.35, 0.25, 0.45), size=30),
        touch_button("Aim", "瞄准", at(right, [-240, 50], [110, 110]),
                     {"type": "Button", "fields": {"onClick": controls_call("Zooming")}}),
        touch_button("Reload", "换弹", at(right, [-240, 180], [100, 100]),
                     {"type": "Button", "fields": {"onClick": controls_call("reloadWeapon")}}),
        touch_button("Jump", "跳", at(right, [-60, 250], [110, 110]), trigger("Jump", "Jump", True, False)),
        touch_button("Crouch", "蹲", at(right, [-370, 50], [100, 100]), trigger("Crouch", "Crouch", True, False)),
        touch_button("SwitchGun", "换枪", at(right, [-370, 170], [100, 90]),
                     {"type": "Button", "fields": {"onClick": controls_call("toggleGun")}}),
        touch_button("PrimaryGun", "主武器", at(right, [-490, 50], [110, 90]),
                     {"type": "Button", "fields": {"onClick": controls_call("selectMainGun")}}, id="primaryGunBtn",
                     active=False, size=22),
        touch_button("SecondaryGun", "副武器", at(right, [-490, 50], [110, 90]),
                     {"type": "Button", "fields": {"onClick": controls_call("selectSeceondaryGun")}},
                     id="secondaryGunBtn", size=22),
        touch_button("NextGrenade", "换雷", at(right, [-490, 170], [100, 90]),
                     {"type": "Button", "fields": {"onClick": controls_call("selectNextGrenade")}}),
        touch_button("Grenade", "手雷", at(right, [-60, 380], [100, 100]),
                     trigger("throughGrenade", "throughGrenade", True, False)),
        passive(text("GrenadeCount", "3", 24, at(right, [-40, 470], [60, 30]), "MiddleRight", GOLD, id="grenadeText")),
    ]
    return obj("TouchControls", [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        {"type": "MobleInputController", "fields": {
            "input": "@player#FpInputBlock", "walker": "@joystick", "playerWeapon": "@player#WeaponSelector",
            "headShotEffect": "@headShotEffect", "primaryGunBtn": "@primaryGunBtn",
            "secondaryGunBtn": "@secondaryGunBtn", "grenadeText": "@grenadeText"}},
        {"type": "CheckClick", "fields": {"input": "@player#FpInputBlock", "fireBtnObgect": "@fireButton",
                                          "Joystick": "@joystick", "inputHandler": "@lookArea"}},
        {"type": "UICompatibility", "fields": {}},
        {"type": "TouchLayout", "fields": {}},
    ], [look, stick] + buttons, id="touchControls", tag="TouchControls")


def dialog(name, id, title, height, children, active=False):
    """A modal dialog: a dimmed backdrop that takes every pointer, and a centred panel."""
    panel = image("Panel", at([0.5, 0.5], [0, 0], [560, height]), "gen:panel", PANEL, True,
                  [text("Title", title, 38, rect([0, 1], [1, 1], [0.5, 1], [0, -18], [0, 56]), color=GOLD)] + children)
    return image(name, fill(), None, DIM, children=[panel], id=id, active=active)


def stat(name, label, id, y):
    """One HUD figure: a caption and its value, top left."""
    return obj(name, [at([0, 1], [20, y], [260, 34])], [
        text("Caption", label, 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [110, 0]), "MiddleLeft", [0.8, 0.85, 0.9]),
        text("Value", "0", 26, rect([0, 0], [1, 1], [0, 0.5], [110, 0], [-110, 0]), "MiddleLeft", WHITE, id=id),
    ])


def stars(prefix, ids, anchor, pos, size, color=GOLD):
    return [image(f"{prefix}{i}", at(anchor, [pos[0] + i * (size + 8), pos[1]], [size, size]), "gen:star", color,
                  id=ids[i] if ids else None) for i in range(3)]


def star_row(name, anchor, y, size, prefix, ids, places=None):
    """Three stars side by side, the row centred on `anchor`. With `places`, a faint star marks
    each place under the earned ones, so one star reads as one of three."""
    faint = passive_list(stars(places, None, [0, 1], [0, 0], size, [1, 1, 1, 0.16])) if places else []
    return obj(name, [at(anchor, [0, y], [3 * size + 16, size])], faint + stars(prefix, ids, [0, 1], [0, 0], size))


def hud_canvas():
    hud = [passive(o) for o in [
        stat("Wave", "波次", "hudWave", -16),
        stat("Targets", "目标", "hudEnemy", -52),
        stat("Time", "时间", "hudTime", -88),
        stat("Headshots", "爆头", "hudHeadshot", -124),
        star_row("Stars", [0.5, 1], -14, 48, "Star", ["hudStar0", "hudStar1", "hudStar2"]),
        obj("Health", [at([0, 0], [20, 20], [220, 44])], [
            text("Caption", "生命", 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [70, 0]), "MiddleLeft"),
            text("Value", "1000", 32, rect([0, 0], [1, 1], [0, 0.5], [70, 0], [-70, 0]), "MiddleLeft", id="hudHealth"),
            # The walker's own read-out: hit points as a share of its ceiling.
            text("Percent", "100", 20, rect([1, 0], [1, 1], [0, 0.5], [10, 0], [50, 0]), "MiddleRight", DIMTEXT,
                 id="hudHealthPercent"),
            text("PercentSign", "%", 20, rect([1, 0], [1, 1], [0, 0.5], [64, 0], [20, 0]), "MiddleLeft", DIMTEXT),
        ]),
        obj("Ammo", [at([1, 0], [-20, 20], [220, 44])], [
            text("Caption", "弹药", 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [70, 0]), "MiddleLeft"),
            text("Value", "0/0", 32, rect([0, 0], [1, 1], [0, 0.5], [70, 0], [-70, 0]), "MiddleLeft", id="hudAmmo"),
        ]),
        image("Crosshair", at([0.5, 0.5], [0, 0], [40, 40]), "gen:crosshair", [1, 1, 1, 0.85], id="hudCrosshair"),
        # "Wave 2": shown for a moment as each new wave begins.
        dict(text("WaveAnnouncement", "", 60, at([0.5, 0.5], [0, 220], [640, 90]), color=GOLD, id="waveAnnouncement"),
             active=False),
    ]] + [
        button("PauseButton", "", at([1, 1], [-16, -16], [64, 64]), [call("OnCLickPause")], color=[0.2, 0.24, 0.3]),
        passive(image("PauseIcon", at([1, 1], [-28, -28], [40, 40]), "gen:iconPause")),
        button("TasksButton", "任务", at([1, 1], [-92, -16], [120, 64]), [call("TasksList")], size=24),
        obj("HeadShotEffect", [at([0.5, 0.5], [0, 120], [400, 80]),
                               {"type": "Text", "fields": {"text": "爆头!", "fontSize": 54, "alignment": "MiddleCenter",
                                                           "color": "#ff4030", "raycastTarget": False}}],
            id="headShotEffect", active=False),
    ]

    row = obj("ItemRow", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 40])], [
        text("Name", "", 26, rect([0, 0], [1, 1], [0, 0.5], [16, 0], [-120, 0]), "MiddleLeft"),
        text("Count", "0", 28, rect([1, 0], [1, 1], [1, 0.5], [-16, 0], [90, 0]), "MiddleRight", GOLD),
    ], id="itemRow", active=False)
    tally = dialog("ItemsPanel", "itemsPanel", "任务清单", 520, [
        obj("Rows", [rect([0, 0], [1, 1], [0.5, 1], [0, -86], [-48, -190]),
                     {"type": "VerticalLayout", "fields": {"spacing": 6}}], id="itemRows"),
        row,
        button("CloseButton", "继续", at([0.5, 0], [0, 24], [220, 64]), [call("ItemsDialogueClose", argument="@itemsPanel")]),
    ])

    start = dialog("StartDialog", "startDialog", "关卡开始", 360, [
        text("Message", "", 28, rect([0, 0], [1, 1], [0.5, 0.5], [0, 10], [-60, -180]), id="startText"),
        button("StartButton", "开始", at([0.5, 0], [0, 28], [240, 70]), [call("OnCLickLevelStart")]),
    ])
    # The level's greeting fades in (game time still runs while it waits for the player).
    start["components"].append({"type": "SimpleFade", "fields": {"alphaSizeFrom": 0, "alphaSizeTo": 1, "time": 0.4,
                                                                  "easeType": "EaseOutQuad"}})

    slider = obj("Sensitivity", [at([0.5, 0.5], [0, 60], [400, 28]),
                                 {"type": "Image", "fields": {"sprite": "gen:panel", "type": "Sliced", "color": "#303844"}},
                                 {"type": "Slider", "fields": {
                                     "minValue": 0, "maxValue": 1, "value": 0.5, "fillRect": "@sensitivityFill",
                                     "handleRect": "@sensitivityHandle",
                                     "onValueChanged": [{"target": "@touchControls", "component": "MobleInputController",
                                                         "method": "onSensitivityValueChange", "argument": "component",
                                                         "objectValue": "@sensitivitySlider",
                                                         "componentType": "Slider"}]}}], [
        image("Fill", rect([0, 0], [0.5, 1], [0, 0.5], [0, 0], [0, 0]), "gen:panel", GOLD, True, id="sensitivityFill"),
        image("Handle", rect([0.5, 0], [0.5, 1], [0.5, 0.5], [0, 0], [28, 16]), "gen:button", WHITE, True,
              id="sensitivityHandle"),
    ], id="sensitivitySlider")
    pause = dialog("PauseDialog", "pauseDialog", "暂停", 440, [
        text("SensitivityCaption", "灵敏度", 24, at([0.5, 0.5], [0, 100], [400, 34])),
        slider,
        button("ResumeButton", "继续", at([0.5, 0.5], [0, -30], [300, 64]), [call("OnCLickUnPause")]),
        button("ReplayButton", "重玩", at([0.5, 0.5], [-80, -110], [150, 64]), [call("OnCLickReplay")]),
        button("HomeButton", "主页", at([0.5, 0.5], [80, -110], [150, 64]), [call("OnCLickHome")]),
    ])

    game_over = dialog("GameOverDialog", "gameOverDialog", "失败", 420, [
        text("Message", "", 30, at([0.5, 0.5], [0, 60], [480, 80]), id="gameOverText"),
        # The continue: a rewarded video, then the level goes on with a full clock.
        button("WatchVideoButton", "看视频继续", at([0.5, 0.5], [0, -30], [300, 64]),
               [call("OnCLickWatchVideo"), call("Watch", "@gameOverDialog", "VideoContinue")], id="watchVideoButton"),
        button("ReplayButton", "重玩", at([0.5, 0.5], [-80, -110], [150, 64]), [call("OnCLickReplay")]),
        button("HomeButton", "主页", at([0.5, 0.5], [80, -110], [150, 64]), [call("OnCLickHome")]),
    ])

    game_over["components"].append({"type": "VideoContinue", "fields": {"ui": "@ui", "button": "@watchVideoButton"}})

    def result(name, caption, id, y):
        return obj(name, [at([0.5, 0.5], [0, y], [420, 40])], [
            text("Caption", caption, 26, rect([0, 0], [0.5, 1], [0, 0.5], [0, 0], [0, 0]), "MiddleLeft"),
            text("Value", "0", 28, rect([0.5, 0], [1, 1], [1, 0.5], [0, 0], [0, 0]), "MiddleRight", GOLD, id=id),
        ])

    complete = dialog("LevelCompleteDialog", "levelCompleteDialog", "过关", 540, [
        star_row("Stars", [0.5, 0.5], 150, 64, "ResultStar", ["resultStar0", "resultStar1", "resultStar2"],
                 places="ResultStarPlace"),
        result("Cash", "奖励", "cashText", 60),
        result("Headshots", "爆头", "headshotText", 14),
        result("UsedTime", "用时", "usedTimeText", -32),
        button("ReplayButton", "重玩", at([0.5, 0.5], [-170, -150], [150, 64]), [call("OnCLickReplay")]),
        button("NextButton", "下一关", at([0.5, 0.5], [0, -150], [170, 64]), [call("OnCLickNextLevel")]),
        button("HomeButton", "主页", at([0.5, 0.5], [170, -150], [150, 64]), [call("OnCLickHome")]),
    ])

    loading = image("Loading", fill(), None, [0.02, 0.03, 0.05, 1],
                    children=[text("Label", "加载中...", 36, at([0.5, 0.5], [0, 0], [400, 60]))],
                    id="loading", active=False)
    loading["components"].append({"type": "SimpleFade", "fields": {"alphaSizeFrom": 0.5, "alphaSizeTo": 1, "time": 0.25,
                                                                    "easeType": "EaseOutQuad"}})

    ui_fields = {
        "pauseDialog": "@pauseDialog", "source": "@uiClick", "clickSound": "synth:ui_click",
        "ItemsList": "@itemsPanel", "playerHealthText": "@hudHealth", "ammoText": "@hudAmmo",
        "startLevelText": "@startText", "hudWaveText": "@hudWave", "hudHeadshotText": "@hudHeadshot",
        "hudEnemyText": "@hudEnemy", "hudTimeText": "@hudTime",
        "hudLevelStar": ["@hudStar0", "@hudStar1", "@hudStar2"],
        "gameOverMessage": "@gameOverText", "gameOverDialog": "@gameOverDialog",
        "levelCompleteDialog": "@levelCompleteDialog", "CashText": "@cashText", "headshotText": "@headshotText",
        "usedTimeText": "@usedTimeText", "playerLevelStar": ["@resultStar0", "@resultStar1", "@resultStar2"],
        "loading": "@loading", "levelsStartDialog": "@startDialog", "_levelController": "@levels",
        "headShotEffect": "@headShotEffect", "itemListParent": "@itemRows", "itemsListTemplate": "@itemRow",
        "sensitivitySlider": "@sensitivitySlider", "player": "@player#playercontroller",
        "playerWeapon": "@player#WeaponSelector", "waveAnnouncement": "@waveAnnouncement",
    }
    # Full-screen layers under everything else: the scope picture while a scoped gun aims, and
    # the red of the player's wounds.
    overlays = [passive(o) for o in [
        image("Scope", fill(), None, [1, 1, 1, 1], id="hudScope", active=False),
        obj("PainFlash", [fill(), {"type": "RawImage", "fields": {"color": [0.7, 0, 0, 0.55]}}], id="hudPain"),
    ]]
    return obj("HUD", [
        rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [0, 0]) | {"fields": {}},
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "UIController", "id": "ui", "fields": ui_fields},
        {"type": "AudioSource", "id": "uiClick", "fields": {"playOnAwake": False, "spatialBlend": 0}},
    ], overlays + [touch_layer()] + hud + [tally, start, pause, game_over, complete, loading], id="hud")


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

# The room: 10 wide (x), 9 deep, 3 high, its centre at z 0.5 (from -4 to 5); the colliders
# below are in the room's own space.
ROOM_CENTRE = [0, 0, 0.5]
ROOM_BOXES = [
    ("Floor", [0, -0.1, 0], [10, 0.2, 9]),
    ("Ceiling", [0, 3.1, 0], [10, 0.2, 9]),
    ("WallLeft", [-5.1, 1.5, 0], [0.2, 3, 9]),
    ("WallRight", [5.1, 1.5, 0], [0.2, 3, 9]),
    ("WallFront", [0, 1.5, 4.6], [10, 3, 0.2]),
    # The back wall around the doorway (0.9 wide, 2.05 high, centred): a walker can reach the door.
    ("WallBackLeft", [-2.725, 1.5, -4.6], [4.55, 3, 0.2]),
    ("WallBackRight", [2.725, 1.5, -4.6], [4.55, 3, 0.2]),
    ("WallBackLintel", [0, 2.525, -4.6], [0.9, 0.95, 0.2]),
]

# The hallway behind the back door: 1.4 wide, 1.6 deep, with a closet door at its end. World
# coordinates; the room's back wall has its inner face at z = -4.
HALL = [
    ("HallFloor", [0, -0.1, -4.9], [1.6, 0.2, 1.8], "gen:floorWood"),
    ("HallCeiling", [0, 2.2, -4.9], [1.6, 0.2, 1.8], "gen:ceilingPlaster"),
    ("HallLeft", [-0.8, 1.05, -4.9], [0.2, 2.3, 1.8], "gen:wallPlaster"),
    ("HallRight", [0.8, 1.05, -4.9], [0.2, 2.3, 1.8], "gen:wallPlaster"),
    ("HallEnd", [0, 1.05, -5.85], [1.6, 2.3, 0.1], "gen:wallPlaster"),
]


def box_collider(center, size):
    return {"type": "BoxCollider", "fields": {"center": center, "size": size}}


def environment():
    room = obj("Room", [{"type": "ModelInstance", "fields": {
        "model": "gen:room?width=10&depth=9&height=3&door=back&window=left&floor=wood"}}],
        [obj(n, [box_collider([0, 0, 0], size)], transform={"position": pos}) for n, pos, size in ROOM_BOXES],
        transform={"position": ROOM_CENTRE})
    children = [room]
    for name, recipe, pos, yaw, size in FURNITURE:
        comps = [{"type": "ModelInstance", "fields": {"model": recipe}}]
        if size:
            comps.append(box_collider([0, size[1] / 2, 0], size))
        children.append(obj(name, comps, transform={"position": pos, "rotation": [0, yaw, 0]}))
    for name, pos, size, material in HALL:
        children.append(obj(name, [
            {"type": "MeshFilter", "fields": {"mesh": f"gen:box?x={size[0]}&y={size[1]}&z={size[2]}"}},
            {"type": "MeshRenderer", "fields": {"materials": [material]}}, box_collider([0, 0, 0], size)],
            transform={"position": pos}))
    # The doors: the back doorway swings open when walked into and closes by itself; the
    # closet at the end of the hallway opens and shuts with a tap. Each leaf hangs from its
    # hinge along the door's -z.
    # A box of rounds for whatever gun is in hand, in the hallway and by the armchair.
    for name, pos in (("AmmoBoxHall", [0.3, 0, -5.4]), ("AmmoBoxRoom", [-3.2, 0, 3.2])):
        children.append(obj(name, [
            {"type": "MeshFilter", "fields": {"mesh": "gen:box?x=0.3&y=0.18&z=0.2&bevel=0.01"}},
            {"type": "MeshRenderer", "fields": {"materials": ["gen:olive"]}},
            {"type": "BoxCollider", "fields": {"center": [0, 0.3, 0], "size": [0.8, 0.6, 0.8], "isTrigger": True}},
            {"type": "AmmoPickup", "fields": {"amount": 30, "pickupSound": "synth:weapon_ready"}},
        ], transform={"position": [pos[0], 0.09, pos[2]]}))
    children.append(prop("Template/Doors/ImpactDoor", [0.45, 0, -4.06], 90, name="BackDoor"))
    children.append(prop("Template/Doors/TapDoor", [0.45, 0, -5.78], 90, name="ClosetDoor"))
    lights = [
        obj("Sun", [{"type": "Light", "fields": {"type": "Directional", "color": "#fff1dc", "intensity": 0.9,
                                                 "shadows": True}}], transform={"rotation": [55, 35, 0]}),
        obj("CeilingLight", [{"type": "Light", "fields": {"type": "Point", "color": "#ffd59a", "intensity": 2.2,
                                                          "range": 8}},
                             {"type": "LightFlicker", "fields": {"MinLightIntensity": 2.0, "MaxLightIntensity": 2.3,
                                                                 "AccelerateTime": 0.6}}],
            transform={"position": [0, 2.6, 1.5]}),
        obj("FillLight", [{"type": "Light", "fields": {"type": "Point", "color": "#c8d8ff", "intensity": 1.0,
                                                       "range": 7}}], transform={"position": [-3, 1.8, -2]}),
        # A failing bulb in the hallway: it flickers, and it is switched off while the player
        # is too far away to see it.
        obj("HallLight", [{"type": "Light", "fields": {"type": "Point", "color": "#ffd8a0", "intensity": 1.2,
                                                       "range": 3.5}},
                          {"type": "Lightflicker", "fields": {"minFlickerIntensity": 0.3, "maxFlickerIntensity": 1.4}},
                          {"type": "LightOptimize", "fields": {"availableDistance": 9}}],
            transform={"position": [0, 1.9, -4.9]}),
    ]
    return obj("Environment", [], children + lights, id="environment", active=False)


def prop(template, position, rotation=0, name=None):
    o = {"template": template, "transform": {"position": position, "rotation": [0, rotation, 0]}}
    if name:
        o["name"] = name
    return o


def wave(level, index):
    props = WAVES[level][index]
    people = CHARACTERS.get((level, index), [])
    enemies = sum(1 for t, _, _ in people if t.endswith("Enemy"))
    friendlies = len(people) - enemies
    o = obj(f"Wave{index}", [], [prop(*p) for p in props] + [prop(*c) for c in people], id=f"level{level}wave{index}")
    entry = {"waveParent": f"@level{level}wave{index}", "levelsProp": len(props) + enemies}
    if friendlies:
        entry["levelsFriendly"] = friendlies
    return o, entry


def levels():
    """Each level is a root with its definition; each wave a child root with its props and
    characters. An enemy counts as one of the wave's targets."""
    waves0 = [wave(0, 0), wave(0, 1)]
    waves1 = [wave(1, 0), wave(1, 1)]
    level0 = obj("Level0", [{"type": "LevelTimeTrial", "fields": {
        "LevelStartMessage": "打碎客厅里的瓶子、杯子和花瓶!", "ItemsList": "瓶子 杯子 花瓶",
        "levelsWave": [e for _, e in waves0],
        "cashFor1Star": 100, "levelsTime": 150, "timeFor3Star": 70, "timeFor2Star": 40}}],
        [o for o, _ in waves0], id="level0")
    level1 = obj("Level1", [{"type": "LevelFreeTime", "fields": {
        "LevelStartMessage": "砸掉所有的灯和电器!", "ItemsList": "灯 台灯 电视",
        "levelsWave": [e for _, e in waves1],
        "cashFor1Star": 150, "timeFor3Star": 45, "timeFor2Star": 90}}],
        [o for o, _ in waves1], id="level1")
    return [level0, level1]


# Characters per (level, wave): (template, position, yaw). The second wave of the first level
# brings two enemies and a friendly who must be spared. The enemies come in at the back corners,
# facing the room: over 4 m from the start and from the first wave's props, where the player
# stands when they appear.
CHARACTERS = {
    (0, 1): [("Template/Characters/Enemy", [4.2, 0, -3.2], 315), ("Template/Characters/Enemy", [-4.2, 0, -3.3], 45),
             ("Template/Characters/Friendly", [-1.2, 0, 0.4], 30)],
}


# Props per level and wave: (template, position, yaw). They stand on the furniture above:
# the coffee table's top is at 0.42, the kitchen counter's at 0.92, the desk's at 0.75 and the
# TV stand's at 0.515.
WAVES = [
    [
        [("Template/Props/Bottle", [-0.3, 0.42, 3.0]), ("Template/Props/Bottle", [0.3, 0.42, 3.05]),
         ("Template/Props/Cup", [0.0, 0.42, 2.85]), ("Template/Props/Vase", [1.3, 0, 4.4])],
        [("Template/Props/Plate", [-4.5, 0.92, 0.2]), ("Template/Props/Cup", [-4.5, 0.92, 0.8]),
         ("Template/Props/Bottle", [-4.5, 0.92, 1.4]), ("Template/Props/SmallVase", [4.5, 0.75, 0.15])],
    ],
    [
        [("Template/Props/CeilingBulb", [0, 2.7, 1.5]), ("Template/Props/DeskLamp", [4.5, 0.75, -0.9], -90),
         ("Template/Props/Television", [2.6, 0.515, 4.4], 180)],
        [("Template/Props/Monitor", [4.5, 0.75, -0.3], -90), ("Template/Props/Laptop", [0.0, 0.42, 3.1], 180),
         ("Template/Props/MetalBarrel", [3.5, 0, 1.5])],
    ],
]


def scene():
    player = player_rig([0, 0, -2.6], {"health": "@hudHealthPercent", "pain": "@hudPain",
                                       "crosshair": "@hudCrosshair", "scope": "@hudScope#Image"})
    controller = obj("LevelsController", [{"type": "LevelsController", "fields": {
        "levels": ["@level0", "@level1"], "_UIController": "@ui", "ennviroment": "@environment",
        "player": "@player#WeaponSelector",
        "gunsScope": [None, None, "gen:scope", None, None, None]}}], id="levels")
    return {"objects": [player, environment(), obj("Levels", [], levels()), controller, hud_canvas()]}


if __name__ == "__main__":
    emit({os.path.join(ROOT, "assets", "scenes", "Gameplay.json"): scene()})
