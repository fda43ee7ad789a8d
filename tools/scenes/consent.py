#!/usr/bin/env python3
"""Writes assets/scenes/Consent.json, the scene the game starts in: a quiet look into the
furnished living room behind a dimmed veil, the game's title, and the privacy-consent dialog.
The dialog is the second child of the YinSi object; accepting moves on to the main menu.
The more-games download starts here too and lives on for the whole run.

    python3 tools/scenes/consent.py --write    (--check: only say whether the committed JSON is current)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from output import emit  # noqa: E402
from backdrop import FURNITURE  # noqa: E402
from gameplay import (DIM, DIMTEXT, GOLD, PANEL, ROOT, WHITE, at, button, fill, image, obj,  # noqa: E402
                      passive, rect, text)

TITLE = "碎屋"
TAGLINE = "瓶子、花瓶、电视……屋里的一切都等着你来砸！"
DIALOG_TITLE = "用户协议与隐私政策"
DIALOG_BODY = ("欢迎来到碎屋！开砸之前，请先读一读我们的《用户协议》和《隐私政策》。\n"
               "我们只在你的设备上保存游戏进度和设置；广告由合作伙伴提供，他们可能会用到设备信息。\n"
               "点击“同意”即表示你已阅读并同意以上条款，我们马上带你进屋。")

# A few things on the coffee table and the stand, so the room reads as one to smash.
ITEMS = [("Bottle", "gen:bottle", [-0.3, 0.42, 3.0]), ("Cup", "gen:cup", [0.05, 0.42, 2.9]),
         ("Vase", "gen:vase", [1.3, 0, 4.4]), ("Television", "gen:television", [2.6, 0.515, 4.4])]


def interior():
    """The living room of the first level, furniture only: nothing here breaks or collides."""
    room = obj("Room", [{"type": "ModelInstance", "fields": {
        "model": "gen:room?width=10&depth=9&height=3&door=back&window=left&floor=wood"}}],
        transform={"position": [0, 0, 0.5]})
    pieces = [obj(name, [{"type": "ModelInstance", "fields": {"model": recipe}}],
                  transform={"position": pos, "rotation": [0, yaw, 0]}) for name, recipe, pos, yaw, _ in FURNITURE]
    items = [obj(name, [{"type": "ModelInstance", "fields": {"model": recipe}}], transform={"position": pos, "rotation": [0, 180, 0]})
             for name, recipe, pos in ITEMS]
    camera = obj("Main Camera", [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.05,
                                                                "farClipPlane": 60, "clearFlags": "SolidColor",
                                                                "backgroundColor": "#0c0f14"}}],
                 tag="MainCamera", transform={"position": [0.6, 1.6, -3.4], "rotation": [9, -6, 0]})
    lights = [
        obj("Sun", [{"type": "Light", "fields": {"type": "Directional", "color": "#fff1dc", "intensity": 0.8}}],
            transform={"rotation": [55, 35, 0]}),
        obj("CeilingLight", [{"type": "Light", "fields": {"type": "Point", "color": "#ffd59a", "intensity": 2.2,
                                                          "range": 8}},
                             {"type": "LightFlicker", "fields": {"MinLightIntensity": 2.0, "MaxLightIntensity": 2.3,
                                                                 "AccelerateTime": 0.6}}],
            transform={"position": [0, 2.6, 1.5]}),
    ]
    settings = obj("Render Settings", [{"type": "RenderSettingsAuthoring", "fields": {
        "ambientLight": "#3a3d46", "fog": True, "fogColor": "#0c0f14", "fogMode": "Linear",
        "fogStartDistance": 7, "fogEndDistance": 20}}])
    return [camera, settings, obj("Interior", [], [room] + pieces + items)] + lights


def consent_call(method):
    return [{"target": "@consent", "component": "YinSi", "method": method}]


def consent_canvas():
    """Child 0 is the title over the dimmed room, child 1 the consent dialog."""
    backdrop = passive(obj("Backdrop", [fill(), {"type": "Image", "fields": {"color": DIM}}], [
        # A band of shade behind the title: darker at the top, where the title stands.
        image("TitleShade", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 220]), None, [0.02, 0.03, 0.05, 0.55]),
        text("Title", TITLE, 84, rect([0, 1], [1, 1], [0.5, 1], [0, -28], [0, 110]), color=GOLD),
        text("Tagline", TAGLINE, 28, rect([0, 1], [1, 1], [0.5, 1], [0, -140], [0, 44]), color=DIMTEXT),
    ]))
    panel = image("Panel", at([0.5, 0.5], [0, -60], [780, 460]), "gen:panel", PANEL, True, [
        text("Title", DIALOG_TITLE, 36, rect([0, 1], [1, 1], [0.5, 1], [0, -20], [0, 52]), color=GOLD),
        obj("Body", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 30], [-80, -210]),
                     {"type": "Text", "fields": {"text": DIALOG_BODY, "fontSize": 22, "alignment": "UpperLeft",
                                                 "color": WHITE, "lineSpacing": 1.25, "raycastTarget": False}}]),
        button("Refuse", "拒绝", at([0.5, 0], [-140, 30], [220, 70]), consent_call("Refuse"), color=[0.36, 0.4, 0.46]),
        button("Accept", "同意", at([0.5, 0], [140, 30], [220, 70]), consent_call("Accept")),
    ])
    dialog = obj("ConsentDialog", [fill()], [panel])
    return obj("Consent", [
        rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [0, 0]) | {"fields": {}},
        # Height decides the scale, so the dialog keeps its size from 16:9 to a 19.5:9 phone.
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 1}},
        {"type": "YinSi", "id": "consent", "fields": {}},
    ], [backdrop, dialog], id="consentScreen")


def more_games():
    return obj("MoreGame", [{"type": "SpreadsheetConnector", "fields": {}},
                            {"type": "MoreGame", "fields": {"moreGameLoadingTime": 8}}])


def scene():
    return {"objects": interior() + [consent_canvas(), more_games()]}


if __name__ == "__main__":
    emit({os.path.join(ROOT, "assets", "scenes", "Consent.json"): scene()})
