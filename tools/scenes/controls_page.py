#!/usr/bin/env python3
"""The controls page (按键设置): one row per player action with a keyboard cell and a controller
cell; choose a cell, then press the new key or button. controls_page() gives the page's UI
children for the settings panel to place in its page area (about 1120 x 540 canvas units).

Run alone, it also writes a dialog of its own that shows the page, for tests and for trying it
without the settings panel:

    Template/Menus/ControlsDialog    the page on a dimmed modal with a close button

    python3 tools/scenes/controls_page.py --write    (--check: only say whether the committed JSON is current)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from output import emit  # noqa: E402
from gameplay import GOLD, ROOT, WHITE, at, fill, image, obj, passive, rect, text  # noqa: E402
from menu_templates import back, canvas_root, modal  # noqa: E402

CELL = [0.22, 0.25, 0.32, 1]
RED = [0.9, 0.3, 0.26, 1]
CREAM = [0.96, 0.92, 0.82, 1]

# (action, label): the actions the game's bindings carry, in the order a player looks for them.
ACTIONS = [
    ("MoveForward", "前进"), ("MoveBack", "后退"), ("MoveLeft", "左移"), ("MoveRight", "右移"),
    ("Look", "视角"), ("Fire", "开火"), ("Aim", "瞄准"), ("Reload", "换弹"), ("Jump", "跳跃"),
    ("Crouch", "蹲下"), ("Sprint", "奔跑"), ("Grenade", "投掷手雷"), ("Melee", "近战"),
    ("NextWeapon", "切换武器"), ("PreviousWeapon", "上一把武器"), ("NextGrenade", "切换手雷"), ("Pause", "暂停游戏"),
]
ROWS_PER_COLUMN = 9
ROW_STEP = 48
LABEL_W, KEYS_W, PAD_W, MARK_W = 130, 200, 150, 56
COLUMN_W = LABEL_W + KEYS_W + PAD_W + MARK_W + 24


def cell(name, x, width, row_id, method, text_id, image_id):
    """A cell is a button: chosen, it waits for the next key or button."""
    return obj(name, [
        at([0, 0.5], [x, 0], [width, 40]),
        {"type": "Image", "id": image_id, "fields": {"sprite": "gen:button", "type": "Sliced", "color": CELL}},
        {"type": "Button", "fields": {"onClick": [{"target": f"@{row_id}", "component": "ControlsRow",
                                                   "method": method}]}},
    ], [passive(obj("Label", [fill(), {"type": "Text", "id": text_id, "fields": {
        "text": "", "fontSize": 20, "alignment": "MiddleCenter", "color": WHITE}}]))])


def row(index, action, label):
    column, line = divmod(index, ROWS_PER_COLUMN)
    row_id = f"controlsRow{action}"
    x = LABEL_W + 8
    children = [
        passive(text("Action", label, 22, at([0, 0.5], [0, 0], [LABEL_W, 40]), "MiddleLeft", CREAM)),
        cell("Keyboard", x, KEYS_W, row_id, "chooseKeyboard", f"{row_id}KeysText", f"{row_id}KeysCell"),
        cell("Controller", x + KEYS_W + 8, PAD_W, row_id, "chooseController", f"{row_id}PadText", f"{row_id}PadCell"),
        passive(text("Conflict", "冲突", 20, at([0, 0.5], [x + KEYS_W + PAD_W + 16, 0], [MARK_W, 40]), "MiddleLeft",
                     RED, id=f"{row_id}Conflict")) | {"active": False},
    ]
    return obj(f"Row{action}", [
        rect([0, 1], [0, 1], [0, 1], [column * (COLUMN_W + 40), -48 - line * ROW_STEP], [COLUMN_W, 40]),
        {"type": "ControlsRow", "fields": {
            "action": action, "keyboardText": f"@{row_id}KeysText", "controllerText": f"@{row_id}PadText",
            "keyboardCell": f"@{row_id}KeysCell", "controllerCell": f"@{row_id}PadCell",
            "conflictMark": f"@{row_id}Conflict"}},
    ], children, id=row_id)


def captions(column):
    x = column * (COLUMN_W + 40) + LABEL_W + 8
    return [passive(text(f"KeysCaption{column}", "键盘 / 鼠标", 20, rect([0, 1], [0, 1], [0, 1], [x, -8], [KEYS_W, 32]),
                         color=GOLD)),
            passive(text(f"PadCaption{column}", "手柄", 20,
                         rect([0, 1], [0, 1], [0, 1], [x + KEYS_W + 8, -8], [PAD_W, 32]), color=GOLD))]


def controls_page():
    """The page's UI children: the rows, their captions and 恢复默认."""
    rows = [row(i, action, label) for i, (action, label) in enumerate(ACTIONS)]
    reset = obj("ResetButton", [
        at([1, 0], [0, 4], [170, 44]),
        {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced", "color": GOLD}},
        {"type": "Button", "fields": {"onClick": [{"target": "@controlsPage", "component": "ControlsPage",
                                                   "method": "resetBindings"}]}},
    ], [passive(text("Label", "恢复默认", 24, fill(), color=[0.1, 0.1, 0.12, 1]))])
    hint = passive(text("Hint", "选中一格,再按下新的键或按钮;Esc 或手柄 B 取消。", 20,
                        rect([0, 0], [1, 0], [0, 0], [0, 12], [-220, 32]), "MiddleLeft", CREAM))
    page = obj("ControlsPage", [fill(), {"type": "ControlsPage", "fields": {}}],
               captions(0) + captions(1) + rows + [hint, reset], id="controlsPage")
    return [page]


def controls_dialog():
    """The page on a modal of its own, closed by its button or the back key."""
    close = back(obj("CloseButton", [
        at([1, 1], [-20, -18], [130, 54]),
        {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced", "color": [0.3, 0.33, 0.4, 1]}},
        {"type": "Button", "fields": {"onClick": [{"target": "@controlsDialog", "component": "Popup",
                                                   "method": "buttonClose"}]}},
    ], [passive(text("Label", "关闭", 24, fill()))]))
    area = obj("Page", [rect([0, 0], [1, 1], [0.5, 0.5], [0, -30], [-60, -140])], controls_page())
    dialog = modal("Dialog", None, "按键设置", 1200, 680, [area, close])
    return canvas_root("ControlsDialog", "controlsDialog", 320, [{"type": "Popup", "fields": {}}], [dialog])


if __name__ == "__main__":
    emit({os.path.join(ROOT, "assets", "resources", "Template", "Menus", "ControlsDialog.json"): {
        "template": controls_dialog()}})
