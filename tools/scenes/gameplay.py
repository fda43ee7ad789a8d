#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json: the player, the level builder and controller, the HUD,
the item tally and the level's dialogs. The interiors and levels are files of their own
(tools/scenes/flat.py and its neighbours). The JSON is what the game loads; this script
keeps its repetitive parts (UI boxes, prop placements) readable. Edit here, run with --write, commit both.

    python3 tools/scenes/gameplay.py --write    (--check: only say whether the committed JSON is current)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from interior_kit import obj  # noqa: E402
from output import emit  # noqa: E402
from player_rig import player_rig  # noqa: E402
from settings_panel import settings_panel  # noqa: E402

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
    ], [look, stick] + buttons, id="touchControls", tag="TouchControls")


def dialog(name, id, title, height, children, active=False):
    """A modal dialog: a dimmed backdrop that takes every pointer, and a centred panel."""
    panel = image("Panel", at([0.5, 0.5], [0, 0], [560, height]), "gen:panel", PANEL, True,
                  [text("Title", title, 38, rect([0, 1], [1, 1], [0.5, 1], [0, -18], [0, 56]), color=GOLD)] + children)
    return image(name, fill(), None, DIM, children=[panel], id=id, active=active)


def stat(name, label, id, y):
    """One HUD figure: a caption and its value, top left. The caption's room takes the English
    "Headshots" with a space's gap before the figure."""
    return obj(name, [at([0, 1], [20, y], [260, 34])], [
        text("Caption", label, 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [120, 0]), "MiddleLeft", [0.8, 0.85, 0.9]),
        text("Value", "0", 26, rect([0, 0], [1, 1], [0, 0.5], [120, 0], [-120, 0]), "MiddleLeft", WHITE, id=id),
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
            text("Caption", "生命", 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [76, 0]), "MiddleLeft"),
            text("Value", "1000", 32, rect([0, 0], [1, 1], [0, 0.5], [76, 0], [-76, 0]), "MiddleLeft", id="hudHealth"),
            # The walker's own read-out: hit points as a share of its ceiling.
            text("Percent", "100", 20, rect([1, 0], [1, 1], [0, 0.5], [10, 0], [50, 0]), "MiddleRight", DIMTEXT,
                 id="hudHealthPercent"),
            text("PercentSign", "%", 20, rect([1, 0], [1, 1], [0, 0.5], [64, 0], [20, 0]), "MiddleLeft", DIMTEXT),
        ]),
        obj("Ammo", [at([1, 0], [-20, 20], [220, 44])], [
            text("Caption", "弹药", 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [76, 0]), "MiddleLeft"),
            text("Value", "0/0", 32, rect([0, 0], [1, 1], [0, 0.5], [76, 0], [-76, 0]), "MiddleLeft", id="hudAmmo"),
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
    # The level's greeting fades in (game time still runs while it waits for the player). The
    # panel fades, not the backdrop, so the room stays in sight behind its dimming.
    start["children"][0]["components"].append({"type": "SimpleFade", "fields": {
        "alphaSizeFrom": 0, "alphaSizeTo": 1, "time": 0.4, "easeType": "EaseOutQuad"}})

    slider = obj("Sensitivity", [at([0.5, 0.5], [0, 90], [400, 28]),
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
    pause = dialog("PauseDialog", "pauseDialog", "暂停", 500, [
        text("SensitivityCaption", "灵敏度", 24, at([0.5, 0.5], [0, 130], [400, 34])),
        slider,
        button("ResumeButton", "继续", at([0.5, 0.5], [0, 0], [300, 64]), [call("OnCLickUnPause")]),
        button("ReplayButton", "重玩", at([0.5, 0.5], [-80, -80], [150, 64]), [call("OnCLickReplay")]),
        button("HomeButton", "主页", at([0.5, 0.5], [80, -80], [150, 64]), [call("OnCLickHome")]),
        # The settings open over the pause dialog; closing them comes back here, still paused.
        button("SettingsButton", "设置", at([0.5, 0.5], [0, -160], [300, 64]),
               [call("Open", "@settingsPanel", "SettingsPanel")]),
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
        {"type": "TouchLayout", "fields": {"controls": "@touchControls"}},
    ], overlays + [touch_layer()] + hud + [tally, start, pause, settings_panel(), game_over, complete, loading],
        id="hud")


def scene():
    player = player_rig([0, 0, -2.6], {"health": "@hudHealthPercent", "pain": "@hudPain",
                                       "crosshair": "@hudCrosshair", "scope": "@hudScope#Image"})
    # The builder reads the level being played from its file (its interior, waves and props)
    # and hands it to the controller; it comes first so it is done before the controller's setup.
    controller = obj("LevelsController", [{"type": "LevelBuilder", "fields": {
        "controller": "@levels#LevelsController", "player": "@player"}}, {"type": "LevelsController", "fields": {
        "_UIController": "@ui",
        "player": "@player#WeaponSelector",
        "gunsScope": [None, None, "gen:scope", None, None, None]}}], id="levels")
    # The music of the level's interior, made in the background and quieter while paused.
    music = obj("Music", [{"type": "MusicPlayer", "fields": {"followInterior": True, "duckWhileShown": "@pauseDialog"}}])
    return {"objects": [player, controller, hud_canvas(), music]}


if __name__ == "__main__":
    emit({os.path.join(ROOT, "assets", "scenes", "Gameplay.json"): scene()})
