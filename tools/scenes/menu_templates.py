#!/usr/bin/env python3
"""Writes the menu templates under assets/resources/Template/Menus/ that the main menu scene
instantiates by resource path, each a root with a canvas of its own:

    Template/Menus/LoadingGamePanel    the panel shown once per run as the menu comes up
    Template/Menus/UpdatePrompt        the update prompt; it outlives scene loads
    Template/Menus/MoreGamesPanel      "more games": asks before opening our store page
    Template/Menus/PrivacyPolicyPanel  asks before opening the privacy page
    Template/Menus/FacebookPanel       asks before opening our social page

    python3 tools/scenes/menu_templates.py --write    (--check: only say whether the committed JSON is current)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from output import emit  # noqa: E402
from gameplay import DIM, DIMTEXT, GOLD, PANEL, ROOT, WHITE, at, button, fill, image, obj, rect, text  # noqa: E402

GREY = [0.36, 0.4, 0.46]
# Where the loading-game panel's "more games" button leads: our developer page in the store.
OUR_STORE_PAGE = "https://play.google.com/store/apps/developer?id=Heliad+Games"


def canvas_root(name, id, sorting, components, children, active=True):
    return obj(name, [
        rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [0, 0]) | {"fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": sorting, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 1}},
    ] + components, children, id=id, active=active)


def calls(target, component, method, string=None):
    c = {"target": target, "component": component, "method": method}
    if string is not None:
        c["argument"] = "string"
        c["stringValue"] = string
    return [c]


def body(value, size=24, y=10, height=-190):
    return obj("Body", [rect([0, 0], [1, 1], [0.5, 0.5], [0, y], [-70, height]),
                        {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                                    "color": WHITE, "lineSpacing": 1.2, "raycastTarget": False}}])


def modal(name, id, title, width, height, children, active=True):
    """A dimmed backdrop that takes every pointer, and a centred panel with its title."""
    panel = image("Panel", at([0.5, 0.5], [0, 0], [width, height]), "gen:panel", PANEL, True,
                  [text("Title", title, 38, rect([0, 1], [1, 1], [0.5, 1], [0, -18], [0, 56]), color=GOLD)] + children)
    return image(name, fill(), None, DIM, children=[panel], id=id, active=active)


def loading_game_panel():
    c = lambda method, url=None: calls("@loadingGame", "LoadingGame_Manager", method, url)  # noqa: E731
    dialog = modal("Dialog", None, "碎屋", 720, 420, [
        body("屋子已经收拾好，瓶子、杯子和花瓶都摆上了桌。\n想找更多好玩的游戏？去我们的商店页看看！", 26),
        button("MoreGamesButton", "更多游戏", at([0.5, 0], [-150, 32], [240, 72]), c("OpenLink", OUR_STORE_PAGE),
               color=GREY),
        button("PlayButton", "开始游戏", at([0.5, 0], [150, 32], [240, 72]), c("btnPlayClick")),
    ])
    return canvas_root("LoadingGamePanel", "loadingGame", 300, [{"type": "LoadingGame_Manager", "fields": {}}],
                       [dialog])


def back(button_object):
    """The back key (Escape, a controller's B) presses this button while it can be reached."""
    button_object["components"].append({"type": "BackButton", "fields": {}})
    return button_object


def update_prompt():
    c = lambda method: calls("@updatePrompt", "UpDateGame", method)  # noqa: E731
    popup = modal("UpgradePopUp", "upgradePopUp", "发现新版本", 640, 380, [
        body("新版本已经上架：更多房间，更多能砸的东西！\n现在就去更新吗？", 26),
        back(button("CancelButton", "以后再说", at([0.5, 0], [-140, 30], [220, 70]), c("btnCancel"), color=GREY)),
        button("UpdateButton", "更新", at([0.5, 0], [140, 30], [220, 70]), c("btnUpdate")),
    ], active=False)
    return canvas_root("UpdatePrompt", "updatePrompt", 400,
                       [{"type": "UpDateGame", "fields": {"upgradePopUp": "@upgradePopUp"}}], [popup])


def confirmation(name, id, component, title, descriptions, yes):
    c = lambda method: calls("@" + id, component, method)  # noqa: E731
    description = obj("Description", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 10], [-70, -190]),
                                       {"type": "Text", "fields": {"text": descriptions[0], "fontSize": 26,
                                                                   "alignment": "MiddleCenter", "color": WHITE,
                                                                   "lineSpacing": 1.2, "raycastTarget": False}}],
                      id=id + "Text")
    dialog = modal("Dialog", None, title, 620, 360, [
        description,
        back(button("NoButton", "取消", at([0.5, 0], [-130, 30], [200, 68]), c("btnNo"), color=GREY)),
        button("YesButton", yes, at([0.5, 0], [130, 30], [200, 68]), c("btnYes")),
    ])
    return canvas_root(name, id, 350, [{"type": component, "fields": {
        "descritions": descriptions, "showRandomDescriptions": True, "descriptionText": "@" + id + "Text#Text"}}],
        [dialog])


def templates():
    return {
        "LoadingGamePanel": loading_game_panel(),
        "UpdatePrompt": update_prompt(),
        "MoreGamesPanel": confirmation("MoreGamesPanel", "moreGames", "_MoreGames", "更多游戏", [
            "砸够了这间屋子？我们还有更多好玩的游戏，去商店看看吧！",
            "想换个地方撒撒气？商店里还有我们的其他游戏。",
            "更多好玩的游戏都在我们的商店页，去逛逛？",
        ], "去看看"),
        "PrivacyPolicyPanel": confirmation("PrivacyPolicyPanel", "privacyPolicy", "PrivacyPolicy", "隐私政策", [
            "想了解我们如何保存你的进度和设置？打开隐私政策看看吧。",
            "你的数据怎么用、存在哪里，隐私政策里都写清楚了。",
        ], "打开"),
        "FacebookPanel": confirmation("FacebookPanel", "facebookPanel", "facebook", "关注我们", [
            "关注我们的主页，新关卡和活动第一时间知道！",
            "来主页和其他玩家聊聊你砸得最痛快的一关吧！",
        ], "去关注"),
    }


if __name__ == "__main__":
    folder = os.path.join(ROOT, "assets", "resources", "Template", "Menus")
    emit({os.path.join(folder, name + ".json"): {"template": template} for name, template in templates().items()})
