"""The settings panel, one template for both scenes that open it: the main menu (its 设置
button) and the level's pause dialog. A dimmed backdrop takes every pointer; the panel holds two
columns of rows, the data folder, and the controls page, reset and close buttons. Each row is a
SettingRow (or the quality preset) that reads the store whenever it changes and writes at once.

    settings_panel()  -> the panel's root object, hidden; open it with SettingsPanel.Open on
                         "@settingsPanel".
"""
from interior_kit import obj

WHITE = [1, 1, 1, 1]
GOLD = "#f0b030"
CREAM = "#fff4dc"
INK = [0.09, 0.09, 0.11, 1]
DIM = [0, 0, 0, 0.62]
PANEL = [0.07, 0.08, 0.11, 0.97]
ROW = [0.16, 0.19, 0.25, 0.95]
UNLIT = [0.3, 0.33, 0.4, 1]
RED = "#c8402c"

WIDTH, HEIGHT = 1180, 650
COLUMN = 540        # each column's width
LABEL = 210         # the row name's share of it
ROW_HEIGHT, ROW_STEP, FIRST_ROW = 50, 58, -88


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def at(anchor, pos, size):
    return rect(anchor, anchor, anchor, pos, size)


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def text(name, value, size, box, align="MiddleCenter", color=CREAM, id=None):
    return obj(name, [box, {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                                       "color": color, "raycastTarget": False}}], id=id)


def image(name, box, sprite=None, color=WHITE, children=None, id=None, active=True, sliced=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
        if sliced:
            fields["type"] = "Sliced"
    return obj(name, [box, {"type": "Image", "fields": fields}], children, id=id, active=active)


def call(method, component, target="@settingsPanel", **arg):
    c = {"target": target, "component": component, "method": method}
    if "int" in arg:
        c["argument"] = "int"
        c["intValue"] = arg["int"]
    return c


# The ways out (close, back from the controls page, no to the reset): the back key (Escape, a
# controller's B) presses the frontmost one, so it backs out one step at a time.
WAYS_OUT = {"CloseButton", "BackButton", "NoButton"}


def button(name, label, box, calls, color=ROW, size=24, ink=CREAM, label_id=None, image_id=None):
    img = {"type": "Image", "fields": {"sprite": "gen:button", "type": "Sliced", "color": color}}
    if image_id:
        img["id"] = image_id
    components = [box, img, {"type": "Button", "fields": {"onClick": calls}}]
    if name in WAYS_OUT:
        components.append({"type": "BackButton", "fields": {}})
    return obj(name, components, [text("Label", label, size, fill(), color=ink, id=label_id)])


def row_box(column, index):
    return at([0, 1], [40 + column * (COLUMN + 20), FIRST_ROW - index * ROW_STEP], [COLUMN, ROW_HEIGHT])


def caption(label):
    return text("Caption", label, 22, rect([0, 0], [0, 1], [0, 0.5], [0, 0], [LABEL, 0]), "MiddleLeft")


def slider_row(name, label, key, fallback, column, index, low=0.0, high=1.0):
    i = "settings" + name
    slider = obj("Slider", [rect([0, 0.5], [0, 0.5], [0, 0.5], [LABEL, 0], [COLUMN - LABEL - 80, 26]),
                            {"type": "Image", "fields": {"sprite": "gen:panel", "type": "Sliced", "color": "#303844"}},
                            {"type": "Slider", "fields": {
                                "minValue": low, "maxValue": high, "value": fallback, "fillRect": f"@{i}Fill",
                                "handleRect": f"@{i}Handle", "onValueChanged": [
                                    {"target": f"@{i}", "component": "SettingRow", "method": "SliderMoved"}]}}], [
        image("Fill", rect([0, 0], [0.5, 1], [0, 0.5], [0, 0], [0, 0]), "gen:panel", GOLD, id=f"{i}Fill"),
        image("Handle", rect([0.5, 0], [0.5, 1], [0.5, 0.5], [0, 0], [26, 16]), "gen:button", WHITE, id=f"{i}Handle"),
    ], id=f"{i}Slider")
    return obj(name, [row_box(column, index), {"type": "SettingRow", "fields": {
        "key": key, "type": "Float", "fallback": str(fallback), "slider": f"@{i}Slider#Slider",
        "valueText": f"@{i}Value"}}], [
        caption(label), slider,
        text("Value", "", 22, rect([1, 0], [1, 1], [1, 0.5], [0, 0], [70, 0]), "MiddleRight", WHITE, id=f"{i}Value"),
    ], id=i)


def choice_row(name, label, key, kind, values, labels, fallback, column, index, window_only=False,
               window_sizes=False):
    """A row whose button shows the stored choice and steps to the next on each tap."""
    i = "settings" + name
    fields = {"key": key, "type": kind, "values": values, "labels": labels, "fallback": fallback,
              "valueText": f"@{i}Value"}
    if window_only:
        fields["windowOnly"] = True
    if window_sizes:
        fields["windowSizes"] = True
    choice = button("Choice", "", rect([0, 0], [1, 1], [0, 0.5], [LABEL, 0], [-LABEL, 0]),
                    [call("Next", "SettingRow", f"@{i}")], label_id=f"{i}Value")
    return obj(name, [row_box(column, index), {"type": "SettingRow", "fields": fields}], [caption(label), choice],
               id=i)


def switch_row(name, label, key, kind, on, off, fallback, column, index, window_only=False):
    return choice_row(name, label, key, kind, [on, off], ["开", "关"], fallback, column, index, window_only)


def quality_row(column, index):
    presets = ["低", "中", "高"]
    width = (COLUMN - LABEL - 2 * 8) // 3
    buttons = [button(f"Preset{k}", p, at([0, 0.5], [LABEL + k * (width + 8), 0], [width, ROW_HEIGHT]),
                      [call("Apply", "QualityPreset", "@settingsQuality", int=k)], UNLIT, image_id=f"settingsPreset{k}")
               for k, p in enumerate(presets)]
    return obj("Quality", [row_box(column, index), {"type": "QualityPreset", "fields": {
        "buttons": [f"@settingsPreset{k}" for k in range(3)]}}], [caption("画面质量")] + buttons,
        id="settingsQuality")


def main_page():
    left = [
        slider_row("Sensitivity", "灵敏度", "Sensitivity", 0.5, 0, 0),
        slider_row("MasterVolume", "主音量", "MasterVolume", 1.0, 0, 1),
        slider_row("EffectsVolume", "音效音量", "EffectsVolume", 1.0, 0, 2),
        slider_row("MusicVolume", "音乐音量", "MusicVolume", 1.0, 0, 3),
        switch_row("Sounds", "声音", "Sounds", "String", "True", "False", "True", 0, 4),
        choice_row("Language", "语言", "Language", "String", ["zh", "en"], ["中文", "English"], "zh", 0, 5),
        choice_row("TouchLayout", "触屏布局", "TouchLayout", "String", ["Auto", "On", "Off"], ["自动", "开", "关"],
                   "Auto", 0, 6),
    ]
    right = [
        quality_row(1, 0),
        slider_row("RenderScale", "渲染比例", "RenderScale", 1.0, 1, 1, 0.5, 1.0),
        switch_row("Shadows", "阴影", "Shadows", "Int", "1", "0", "1", 1, 2),
        switch_row("Particles", "粒子", "Particles", "Int", "1", "0", "1", 1, 3),
        switch_row("Fullscreen", "全屏", "Fullscreen", "Int", "1", "0", "0", 1, 4, window_only=True),
        choice_row("Resolution", "分辨率", "Resolution", "String", [], [], "", 1, 5, window_sizes=True),
    ]
    folder = obj("DataFolder", [at([0, 0], [40, 98], [WIDTH - 80, 44]),
                                {"type": "DataFolderText", "fields": {"label": "@settingsDataPath"}}], [
        caption("数据文件夹"),
        text("Path", "", 20, rect([0, 0], [1, 1], [0, 0.5], [LABEL, 0], [-LABEL, 0]), "MiddleLeft", WHITE,
             id="settingsDataPath"),
    ], id="settingsDataFolder")
    folder["children"][1]["components"][1]["fields"]["wrap"] = False
    actions = [
        button("ControlsButton", "按键设置", at([0, 0], [40, 24], [240, 60]), [call("OpenControls", "SettingsPanel")],
               size=26),
        button("ResetButton", "重置进度", at([0.5, 0], [0, 24], [240, 60]), [call("Ask", "ResetProgress")], RED, 26,
               WHITE),
        button("CloseButton", "关闭", at([1, 0], [-40, 24], [240, 60]), [call("Close", "SettingsPanel")], GOLD, 26,
               INK),
    ]
    return obj("Main", [fill()], left + right + [folder] + actions, id="settingsMain")


def controls():
    # Imported here: the page borrows the level scene's helpers, and that scene imports this file.
    from controls_page import controls_page
    # The page fills the panel under its title, down to the bottom edge (its own 恢复默认 sits at
    # its bottom right); the way back sits beside the title, where the page leaves room.
    back = button("BackButton", "返回", at([1, 1], [-20, -16], [150, 54]), [call("CloseControls", "SettingsPanel")],
                  GOLD, 26, INK)
    area = obj("Page", [rect([0, 0], [1, 1], [0.5, 0.5], [0, -24], [-24, -96])], controls_page())
    return obj("Controls", [fill()], [area, back], id="settingsControls", active=False)


def reset_confirmation():
    backing = image("Backing", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-12, -12]), None, [0.09, 0.1, 0.13, 1])
    backing["components"][1]["fields"]["raycastTarget"] = False
    panel = image("Panel", at([0.5, 0.5], [0, 0], [620, 340]), "gen:panel", [0.1, 0.12, 0.16, 0.98], [
        backing,
        text("Title", "重置进度", 38, rect([0, 1], [1, 1], [0.5, 1], [0, -20], [0, 56]), color=GOLD),
        text("Message", "所有进度和设置都会删除，游戏将像第一次打开那样从头开始。确定吗？", 26,
             rect([0, 0], [1, 1], [0.5, 0.5], [0, 10], [-80, -190])),
        button("NoButton", "取消", at([0.5, 0], [-130, 30], [200, 64]), [call("No", "ResetProgress")], UNLIT, 28,
               WHITE),
        button("YesButton", "重置", at([0.5, 0], [130, 30], [200, 64]), [call("Yes", "ResetProgress")], RED, 28,
               WHITE),
    ])
    return image("ResetConfirm", fill(), None, DIM, [panel], id="settingsResetConfirm", active=False)


def settings_panel():
    # The panel's sprite lets a little through; over the pause dialog's buttons that reads as
    # clutter, so a solid backing sits inside its rounded edge.
    backing = image("Backing", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-12, -12]), None, [0.06, 0.07, 0.09, 1])
    backing["components"][1]["fields"]["raycastTarget"] = False
    panel = image("Panel", at([0.5, 0.5], [0, 0], [WIDTH, HEIGHT]), "gen:panel", PANEL, [
        backing,
        text("Title", "设置", 38, rect([0, 1], [1, 1], [0.5, 1], [0, -16], [0, 56]), color=GOLD),
        main_page(), controls(),
    ])
    root = image("SettingsPanel", fill(), None, DIM, [panel, reset_confirmation()], id="settingsPanel",
                 active=False)
    root["components"] += [
        {"type": "SettingsPanel", "fields": {"mainPage": "@settingsMain", "controlsPage": "@settingsControls"}},
        {"type": "ResetProgress", "fields": {"confirmDialog": "@settingsResetConfirm"}},
    ]
    return root
