"""The controls page of the settings panel: the UI children shown when the player opens 按键设置."""
from interior_kit import obj


def controls_page():
    return [obj("Placeholder", [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [0, 0], "sizeDelta": [-80, -200]}},
        {"type": "Text", "fields": {"text": "按键设置", "fontSize": 30, "alignment": "MiddleCenter",
                                    "color": [1, 1, 1, 1], "raycastTarget": False}}])]
