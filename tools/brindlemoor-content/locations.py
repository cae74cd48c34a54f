#!/usr/bin/env python3
"""Writes the eight locations' scene data (assets/LocationUpgrades/LocationUpgradesN.json, the form in
docs/LOCATION_FORMAT.md) and the sprites they and the location screens draw with
(assets/Sprites/LocationSprites.json). Run from anywhere: python3 tools/brindlemoor-content/locations.py
The JSON it writes is committed; run it again after changing the tables here.

Every location is drawn from shapes and emoji: a backdrop, the surroundings (slot Environment) as the
ground with its props, and four vignettes (slots First to Fourth), each a plot of ground with its
building or thing. Every slot shows a new look at every state: worn at Empty (grey, cracked, weeds),
cleaned up at First, repaired at Second, decorated at Third, complete at Fourth. Rubble and weeds
stand at Empty and clear away with the first step."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# Design pixels of the 1080 x 1920 screen, from the centre, y up. The bars cover the top 300 and the
# bottom 300 pixels; what the player restores stands between.
HALF_W, HALF_H = 540, 960
GROUND_Y = 120  # where the sky meets the ground

# Tints of a look by state: worn things are dull and dark, restored ones in full colour.
WORN_TINT = "#6b6b6bff"
CLEANED_TINT = "#b4b4b4ff"
PATCH_WORN = "#8a8172"
PATCH_CLEANED = "#a89a7e"

SPARKLE = "\u2728"
COBWEB = "\U0001F578\uFE0F"
ROCK = "\U0001FAA8"
LEAVES = "\U0001F342"
WEEDS = "\U0001F33F"
FLOWERS = ["\U0001F338", "\U0001F33C", "\U0001F337"]

# Per location: sky (top, bottom), ground worn and restored, the sun, the surroundings' props per
# state, and the four vignettes: (position, size, five main glyphs, the repair tool at First,
# decorations at Third, more at Fourth). A vignette may instead be drawn by a function.
LOCATIONS = {
    1: {
        "name": "Old Farmhouse",
        "sky": ("#7cc6ee", "#e3f4fb"), "ground": ("#8c8372", "#93c35c"), "sun": "\u2600\uFE0F",
        "env": {"worn": [LEAVES, WEEDS], 1: ["\U0001F33E"], 2: ["\U0001F33E", "\U0001F414"],
                3: ["\U0001F33E", "\U0001F414", "\U0001F411"], 4: ["\U0001F33E", "\U0001F414", "\U0001F411", "\U0001F404"]},
        "slots": [
            ((-200, 360), 430, ["\U0001F3DA\uFE0F", "\U0001F3DA\uFE0F", "\U0001F3E0", "\U0001F3E0", "\U0001F3E1"],
             "\U0001FA9C", ["\U0001FAB4", "\U0001FAB4"], ["\U0001FAB4", "\U0001F3EE"]),
            ((270, 470), 280, ["\U0001FAD6", "\U0001FAD6", "\U0001F373", "\U0001F373", "\U0001F373"],
             "\U0001F9F9", ["\U0001F956"], ["\U0001F956", "\U0001F967"]),
            ((260, -120), 380, ["\U0001F6D6", "\U0001F6D6", "\U0001F6D6", "\U0001F6D6", "\U0001F6D6"],
             "\U0001F9F0", ["\U0001F434"], ["\U0001F434", "\U0001F33E"]),
            ((-250, -260), 320, [WEEDS, "\U0001F331", "\U0001F955", "\U0001F955", "\U0001F955"],
             "\U0001FAA3", ["\U0001F96C"], ["\U0001F96C", "\U0001F345"]),
        ],
        "extra": {"slot": 4, "depends": [("First", "Fourth")], "glyph": "\U0001F33B", "pos": (-40, -520), "size": 150},
    },
    2: {
        "name": "Riverside Mill",
        "sky": ("#8ccdf0", "#eaf7fd"), "ground": ("#86806f", "#7fb86a"), "sun": "\u26C5",
        "river": ("#6d7a70", "#4aa3d8"),
        "env": {"worn": [LEAVES, ROCK], 1: ["\U0001F33E"], 2: ["\U0001F33E", "\U0001FAB7"],
                3: ["\U0001F33E", "\U0001FAB7", "\U0001F986"], 4: ["\U0001F33E", "\U0001FAB7", "\U0001F986", "\U0001F41F"]},
        "slots": [
            ((-250, 420), 340, ["\U0001F6DE", "\U0001F6DE", "\U0001F6DE", "\U0001F6DE", "\U0001F6DE"],
             "\U0001F527", ["\U0001F4A7"], ["\U0001F4A7", "\U0001F4A7"]),
            ((250, 440), 300, [ROCK, ROCK, "\u2699\uFE0F", "\u2699\uFE0F", "\u2699\uFE0F"],
             "\U0001F9F9", ["\U0001F33E"], ["\U0001F33E", "\U0001F35E"]),
            ((-260, -280), 360, ["\U0001F3DA\uFE0F", "\U0001F6D6", "\U0001F3E0", "\U0001F3E0", "\U0001F3E0"],
             "\U0001FA9C", ["\U0001F33E"], ["\U0001F33E", "\U0001F9FA"]),
            ((270, -300), 340, ["\U0001FAB5", "\U0001FAB5", "\U0001F309", "\U0001F309", "\U0001F309"],
             "\U0001F528", ["\U0001F3EE"], ["\U0001F3EE", "\U0001F338"]),
        ],
        "extra": {"slot": 2, "depends": [("Second", "Fourth")], "glyph": "\U0001F35E", "pos": (420, 280), "size": 120},
    },
    3: {
        "name": "Orchard Hill",
        "sky": ("#ffcf96", "#fff1dc"), "ground": ("#8e8573", "#a3c45a"), "sun": "\U0001F324\uFE0F",
        "hills": True,
        "env": {"worn": [LEAVES, WEEDS], 1: ["\U0001F33F"], 2: ["\U0001F33F", "\U0001F33C"],
                3: ["\U0001F33C", "\U0001F98B", "\U0001F33F"], 4: ["\U0001F33C", "\U0001F98B", "\U0001F407", "\U0001F337"]},
        "slots": [
            ((-240, 400), 380, ["\U0001FAB5", "\U0001F331", "\U0001F333", "\U0001F333", "\U0001F333"],
             "\U0001FAA3", ["\U0001F34E", "\U0001F34E"], ["\U0001F34E", "\U0001F34F", "\U0001F34E"]),
            ((260, 430), 300, ["\U0001FAA3", "\U0001F6E2\uFE0F", "\U0001F6E2\uFE0F", "\U0001F6E2\uFE0F", "\U0001F6E2\uFE0F"],
             "\U0001F9F9", ["\U0001F34E"], ["\U0001F34E", "\U0001F9C3"]),
            ((250, -180), 320, ["\U0001FAB5", "\U0001F4E6", "\U0001F36F", "\U0001F36F", "\U0001F36F"],
             "\U0001F9F0", ["\U0001F41D"], ["\U0001F41D", "\U0001F33C"]),
            ((-250, -300), 330, [LEAVES, "\U0001F331", "\U0001F9FA", "\U0001F9FA", "\U0001F9FA"],
             "\U0001F9F9", ["\U0001F96A"], ["\U0001F96A", "\u2602\uFE0F"]),
        ],
        "extra": {"slot": 1, "depends": [("First", "Fourth"), ("Fourth", "Fourth")], "glyph": "\U0001F34F",
                  "pos": (-420, 160), "size": 110},
    },
    4: {
        "name": "Village Square",
        "sky": ("#92c3ee", "#e1effb"), "ground": ("#8d8778", "#cbb995"), "sun": "\u2600\uFE0F",
        "paving": True,
        "env": {"worn": [LEAVES, ROCK], 1: ["\U0001FAA3"], 2: ["\U0001F6B2"], 3: ["\U0001F6B2", "\U0001F415"],
                4: ["\U0001F6B2", "\U0001F415", "\U0001F388"]},
        "slots": [
            ((0, 380), 320, [ROCK, "\U0001FAA3", "\u26F2", "\u26F2", "\u26F2"],
             "\U0001F527", ["\U0001F54A\uFE0F"], ["\U0001F54A\uFE0F", "\U0001F338"]),
            ((-300, 520), 300, ["\U0001F3DA\uFE0F", "\U0001F3D7\uFE0F", "\U0001F3DB\uFE0F", "\U0001F3DB\uFE0F", "\U0001F3DB\uFE0F"],
             "\U0001FA9C", ["\U0001F6A9"], ["\U0001F6A9", "\U0001F389"]),
            ((-260, -250), 340, ["\U0001F4E6", "\U0001FAB5", "\U0001F3AA", "\U0001F3AA", "\U0001F3AA"],
             "\U0001F9F9", ["\U0001F34E"], ["\U0001F34E", "\U0001F9C0"]),
            ((300, 560), 300, ["\U0001F9F1", "\U0001F3D7\uFE0F", "\U0001F570\uFE0F", "\U0001F570\uFE0F", "\U0001F570\uFE0F"],
             "\U0001F528", ["\U0001F514"], ["\U0001F514", "\U0001F6A9"]),
        ],
        "extra": {"slot": 1, "depends": [("First", "Fourth")], "glyph": "\U0001F3A0", "pos": (280, -230), "size": 250},
    },
    5: {
        "name": "Bakery Lane",
        "sky": ("#f5bd98", "#fde8d7"), "ground": ("#8a8274", "#bca68a"), "sun": "\U0001F305",
        "paving": True,
        "env": {"worn": [LEAVES, ROCK], 1: ["\U0001F9F9"], 2: ["\U0001F3EE"], 3: ["\U0001F3EE", "\U0001F408"],
                4: ["\U0001F3EE", "\U0001F408", "\U0001F3EE", "\U0001F490"]},
        "slots": [
            ((-250, 420), 330, ["\U0001F9F1", "\U0001F9F1", "\U0001F525", "\U0001F525", "\U0001F525"],
             "\U0001FAA3", ["\U0001F956"], ["\U0001F956", "\U0001F950"]),
            ((250, 420), 320, ["\U0001F4E6", "\U0001FA91", "\U0001F3EA", "\U0001F3EA", "\U0001F3EA"],
             "\U0001F9F9", ["\U0001F9C1"], ["\U0001F9C1", "\U0001F382"]),
            ((260, -220), 300, [COBWEB, "\U0001FA9C", "\U0001F33E", "\U0001F33E", "\U0001F33E"],
             "\U0001F9F9", ["\U0001F9FA"], ["\U0001F9FA", "\U0001F963"]),
            ((-250, -280), 320, ["\U0001FA91", "\U0001FA91", "\u2615", "\u2615", "\u2615"],
             "\U0001F9FD", ["\U0001F370"], ["\U0001F370", "\U0001F337"]),
        ],
        "extra": {"slot": 4, "depends": [("Second", "Fourth")], "glyph": "\U0001F968", "pos": (-430, -120), "size": 120},
    },
    6: {
        "name": "Harbour Market",
        "sky": ("#84c1e8", "#e0f1fa"), "ground": ("#87806f", "#b9a68a"), "sun": "\u2600\uFE0F",
        "sea": ("#5f7672", "#3f95cf"),
        "env": {"worn": [ROCK, LEAVES], 1: ["\u2693"], 2: ["\u2693", "\U0001F6A3"], 3: ["\u26F5", "\U0001F6A3"],
                4: ["\u26F5", "\U0001F6A3", "\U0001F6A2", "\U0001F426"]},
        "slots": [
            ((-250, 300), 320, ["\U0001F4E6", "\U0001FAB5", "\U0001F41F", "\U0001F41F", "\U0001F41F"],
             "\U0001F9F9", ["\U0001F990"], ["\U0001F990", "\U0001F99E"]),
            ((250, 330), 320, ["\U0001F3DA\uFE0F", "\U0001F6D6", "\U0001F3E0", "\U0001F3E0", "\U0001F3E0"],
             "\U0001FA9C", ["\U0001F336\uFE0F"], ["\U0001F336\uFE0F", "\U0001F9C4"]),
            ((-280, -160), 340, ["\U0001FAA8", "\U0001F3D7\uFE0F", "\U0001F3D7\uFE0F", "\U0001F3D7\uFE0F", "\U0001F3D7\uFE0F"],
             "\U0001F527", ["\U0001F4E6"], ["\U0001F4E6", "\u2693"]),
            ((280, -170), 320, ["\U0001FAA1", "\U0001FAA1", "\u26F5", "\u26F5", "\u26F5"],
             "\U0001F9F5", ["\U0001F9F6"], ["\U0001F9F6", "\U0001F38F"]),
        ],
        "extra": {"slot": 3, "depends": [("Third", "Fourth")], "glyph": "\U0001F6A2", "pos": (0, -470), "size": 200},
    },
    7: {
        "name": "Windy Meadow",
        "sky": ("#a9dcf6", "#eefafe"), "ground": ("#8b8473", "#8fd06a"), "sun": "\U0001F324\uFE0F",
        "hills": True,
        "env": {"worn": [LEAVES, WEEDS], 1: ["\U0001FAB5"], 2: ["\U0001FAB5", "\U0001F33C"],
                3: ["\U0001F33C", "\U0001F404", "\U0001F33C"], 4: ["\U0001F33C", "\U0001F404", "\U0001F98B", "\U0001F33B"]},
        "slots": [
            "windmill",
            ((260, 430), 320, ["\U0001F3DA\uFE0F", "\U0001F6D6", "\U0001F6D6", "\U0001F6D6", "\U0001F6D6"],
             "\U0001FA9C", ["\U0001F411"], ["\U0001F411", "\U0001F411"]),
            ((-260, -270), 320, [LEAVES, "\U0001F331", "\U0001F337", "\U0001F337", "\U0001F337"],
             "\U0001FAA3", ["\U0001F33B"], ["\U0001F33B", "\U0001F339"]),
            "pond",
        ],
        "extra": {"slot": 2, "depends": [("First", "Fourth")], "glyph": "\U0001FA81", "pos": (60, 650), "size": 140},
    },
    8: {
        "name": "Lighthouse Point",
        "sky": ("#f3a078", "#fde0c4"), "ground": ("#857d70", "#a39478"), "sun": "\U0001F307",
        "sea": ("#5a6a70", "#3d7fb8"),
        "env": {"worn": [ROCK, LEAVES], 1: ["\U0001FAB5"], 2: ["\U0001FAB5", "\U0001F33C"],
                3: ["\U0001F33C", "\U0001F426", "\U0001FAB5"], 4: ["\U0001F33C", "\U0001F426", "\U0001F42C", "\U0001F33B"]},
        "slots": [
            "lighthouse",
            ((280, 300), 320, ["\U0001F3DA\uFE0F", "\U0001F6D6", "\U0001F3E0", "\U0001F3E0", "\U0001F3E1"],
             "\U0001FA9C", ["\U0001FAB4"], ["\U0001FAB4", "\U0001F3EE"]),
            ((260, -240), 320, ["\U0001FAB5", "\U0001F6D6", "\U0001F6F6", "\U0001F6F6", "\U0001F6F6"],
             "\U0001F528", ["\u2693"], ["\u2693", "\U0001F6A3"]),
            "mast",
        ],
        "extra": {"slot": 2, "depends": [("First", "Fourth")], "glyph": "\U0001F6F3\uFE0F", "pos": (430, -560), "size": 150},
    },
}

SLOT_NAMES = ["Environment", "First", "Second", "Third", "Fourth"]
UPGRADE_ANIMS = ["NoAnim", "UpgradeTo1", "UpgradeTo2", "UpgradeTo3", "DeployObject"]

SPRITES = {}
LANGS = ("en", "es", "ru")

# The location screens' texts.
TERMS = {
    "LOCATION_SCREEN_FIELD": ("Field", "Campo", "Поле"),
    "LOCATION_SCREEN_UPGRADES": ("Upgrades", "Mejoras", "Улучшения"),
    "LOCATION_SCREEN_FINISHED": ("Restored!", "¡Restaurado!", "Готово!"),
    "LOCATION_EVENTS_LOCKED": ("Events in {[0]} quests", "Eventos en {[0]} misiones", "События через {[0]} заданий"),
    "LOCATION_END_ALL_TITLE": ("All places restored!", "¡Todo restaurado!", "Всё восстановлено!"),
    "LOCATION_END_ALL_TEXT": ("Thank you for bringing every place back to life. New places are on their way.",
                              "Gracias por devolver la vida a cada lugar. Pronto llegarán lugares nuevos.",
                              "Спасибо, что вернули жизнь каждому месту. Скоро появятся новые."),
    "LOCATION_END_ALL_RATE": ("Rate us", "Valóranos", "Оцените нас"),
    "LOCATION_END_TITLE": ("Location restored!", "¡Lugar restaurado!", "Место восстановлено!"),
    "LOCATION_END_NEXT": ("Next up:", "A continuación:", "Дальше:"),
    "LOCATION_END_BUTTON": ("Let's go", "¡Vamos!", "Вперёд"),
}

# The end popup's picture of each location: its sky behind its sign.
END_GLYPHS = {1: "\U0001F3E1", 2: "\U0001F6DE", 3: "\U0001F333", 4: "\u26F2", 5: "\U0001F956", 6: "\u2693",
              7: "\U0001F337", 8: "\U0001F305"}


def glyph(g, x, y, size, order=0, color=None, rot=0):
    p = {"glyph": g, "pos": [round(x), round(y)], "size": [round(size), round(size)], "order": order}
    if color:
        p["color"] = color
    if rot:
        p["rotation"] = rot
    return p


def shape(kind, x, y, w, h, color, order=0, radius=0, rot=0):
    p = {"shape": kind, "pos": [round(x), round(y)], "size": [round(w), round(h)], "color": color, "order": order}
    if radius:
        p["radius"] = radius
    if rot:
        p["rotation"] = rot
    return p


def sprite_part(name, x, y, w, h, order=0, color=None, rot=0):
    p = {"sprite": name, "pos": [round(x), round(y)], "size": [round(w), round(h)], "order": order}
    if color:
        p["color"] = color
    if rot:
        p["rotation"] = rot
    return p


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def ground_colour(loc, state):
    worn, restored = LOCATIONS[loc]["ground"]
    return mix(worn, restored, [0, 0.35, 0.7, 0.88, 1][state])


def cracks(x, y, size, order):
    """Dark splits across a worn plot."""
    return [shape("Rect", x - size * 0.18, y + size * 0.02, size * 0.3, 6, "#3e3a34cc", order, 0, 28),
            shape("Rect", x + size * 0.1, y - size * 0.03, size * 0.22, 6, "#3e3a34cc", order, 0, -35),
            shape("Rect", x + size * 0.26, y + size * 0.05, size * 0.14, 5, "#3e3a34aa", order, 0, 60)]


def plot(x, y, size, state, order):
    """The patch of ground a vignette stands on, and its soft shadow."""
    colour = [PATCH_WORN, PATCH_CLEANED, "#9ccf6e", "#8fd36a", "#7fd35e"][state]
    parts = [sprite_part("loc_shadow", x, y - size * 0.42, size * 1.15, size * 0.34, order - 2),
             shape("Circle", x, y - size * 0.38, size * 1.05, size * 0.3, colour, order - 1)]
    if state == 0:
        parts += cracks(x, y - size * 0.38, size, order)
    return parts


def vignette_looks(x, y, size, glyphs, tool, decor3, decor4, order=0):
    looks = []
    for state in range(5):
        parts = plot(x, y, size, state, order)
        tint = WORN_TINT if state == 0 else CLEANED_TINT if state == 1 else None
        parts.append(glyph(glyphs[state], x, y, size, order + 1, tint))
        if state == 0:
            parts.append(glyph(COBWEB, x + size * 0.3, y + size * 0.3, size * 0.32, order + 2, "#9a9a9aff"))
            parts.append(glyph(WEEDS, x - size * 0.42, y - size * 0.35, size * 0.3, order + 2, "#8f9a7aff"))
        elif state == 1:
            parts.append(glyph(tool, x + size * 0.45, y - size * 0.12, size * 0.42, order + 2))
        if state >= 3:
            for i, g in enumerate(decor3 if state == 3 else decor4):
                dx = [-0.46, 0.46, 0.0][i % 3]
                dy = [-0.3, -0.3, 0.42][i % 3]
                parts.append(glyph(g, x + dx * size, y + dy * size, size * 0.3, order + 2))
        if state == 4:
            for i in range(3):
                parts.append(glyph(FLOWERS[i], x + (i - 1) * size * 0.32, y - size * 0.5, size * 0.2, order + 3))
            parts.insert(0, sprite_part("loc_glow", x, y, size * 1.35, size * 1.35, order - 3))
        looks.append({"states": [state], "anim": UPGRADE_ANIMS[state], "interactive": state >= 2, "parts": parts})
    return looks


def rubble(name, slot, x, y, size, order=5):
    return {"name": name, "slot": slot, "kind": "repair", "pos": [round(x), round(y - size * 0.4)],
            "onStates": [0], "animState": 1, "anim": "Repair",
            "parts": [glyph(ROCK, -size * 0.28, 0, size * 0.26, order, "#9a9a9aff"),
                      glyph(LEAVES, size * 0.12, -size * 0.02, size * 0.22, order),
                      glyph(ROCK, size * 0.36, 0.02 * size, size * 0.18, order, "#8a8a8aff")]}


def tap(size, x):
    return {"size": [round(size * 0.9), round(size * 0.9)], "point": [0, round(size * 0.45)],
            "side": "TOP_LEFT" if x > 0 else "TOP_RIGHT"}


def vignette(name, slot, spec):
    (x, y), size, glyphs, tool, decor3, decor4 = spec
    looks = vignette_looks(0, 0, size, glyphs, tool, decor3, decor4)
    return [{"name": name, "slot": slot, "pos": [x, y], "tap": tap(size, x), "looks": looks},
            rubble(name + "Rubble", slot, x, y, size)]


# Vignettes drawn from shapes where no emoji fits.

def windmill_looks():
    looks = []
    for state in range(5):
        parts = plot(0, 0, 360, state, 0)
        body = ["#77736b", "#a08a6e", "#d9c7a5", "#efe0c0", "#fff1d6"][state]
        roof = ["#5f5a52", "#8a5a44", "#b5533c", "#c4553a", "#d45a3c"][state]
        parts += [shape("Rounded", 0, -20, 150, 300, body, 1, 30),
                  shape("Rounded", 0, 140, 170, 70, roof, 2, 30)]
        blades = [0, 2, 4, 4, 4][state]
        colour = ["#8c8c8c", "#c9b48a", "#f4ead2", "#ffffff", "#ffffff"][state]
        for i in range(blades):
            angle = 45 + i * (360 / max(blades, 1))
            r = math.radians(angle)
            parts.append(shape("Rect", 95 * math.cos(r), 130 + 95 * math.sin(r), 190, 34, colour, 3, 0, angle))
        parts.append(shape("Circle", 0, 130, 36, 36, "#5b4a3a", 4))
        if state == 0:
            parts += cracks(0, 40, 150, 2)
            parts.append(glyph(COBWEB, 50, 60, 90, 5, "#9a9a9aff"))
        if state == 1:
            parts.append(glyph("\U0001FA9C", 120, -60, 150, 5))
        if state >= 2:
            parts.append(shape("Rounded", 0, -120, 56, 80, "#6b4a32", 3, 20))
        if state >= 3:
            parts.append(glyph("\U0001F33E", -110, -130, 100, 5))
            parts.append(glyph("\U0001F6A9", 0, 205, 80, 5))
        if state == 4:
            parts.insert(0, sprite_part("loc_glow", 0, 0, 480, 480, -3))
            for i in range(3):
                parts.append(glyph(FLOWERS[i], (i - 1) * 110, -185, 70, 6))
        looks.append({"states": [state], "anim": UPGRADE_ANIMS[state], "interactive": state >= 2, "parts": parts})
    return looks


def pond_looks():
    looks = []
    for state in range(5):
        parts = [sprite_part("loc_shadow", 0, -10, 380, 120, -2)]
        water = ["#6f6a5c", "#7d8e8a", "#5fb0df", "#4fa7de", "#49a2dc"][state]
        parts.append(shape("Circle", 0, 0, 360, 150, water, -1))
        parts.append(shape("Circle", -40, 20, 200, 50, "#ffffff33", 0))
        if state == 0:
            parts += cracks(0, 0, 300, 1)
            parts.append(glyph(WEEDS, -150, 30, 90, 2, "#8f9a7aff"))
        if state == 1:
            parts.append(glyph("\U0001FAA3", 170, 40, 110, 2))
        if state >= 2:
            parts.append(glyph("\U0001FAB7", 90, 10, 80, 2))
        if state >= 3:
            parts.append(glyph("\U0001F986", -70, 20, 110, 3))
        if state == 4:
            parts.append(glyph("\U0001F438", 140, -30, 80, 3))
            parts.append(glyph("\U0001F33E", -190, 50, 90, 3))
            parts.insert(0, sprite_part("loc_glow", 0, 0, 460, 300, -3))
        looks.append({"states": [state], "anim": UPGRADE_ANIMS[state], "interactive": state >= 2, "parts": parts})
    return looks


def lighthouse_looks():
    looks = []
    for state in range(5):
        parts = plot(0, -40, 380, state, 0)
        white = ["#7d7a74", "#b8b2a6", "#f3efe6", "#fbf8f1", "#ffffff"][state]
        red = ["#5d5651", "#8d5a50", "#d4493f", "#e04b3f", "#e8493c"][state]
        parts += [shape("Rounded", 0, -10, 150, 360, white, 1, 24)]
        for i in range(3):
            parts.append(shape("Rect", 0, -130 + i * 110, 150, 40, red, 2))
        parts.append(shape("Rounded", 0, 205, 120, 70, ["#5a5a5a", "#8a8a8a", "#ffe27a", "#ffe27a", "#fff0a0"][state], 3, 16))
        parts.append(shape("Rounded", 0, 255, 150, 34, red, 3, 14))
        if state == 0:
            parts += cracks(0, 40, 150, 4)
            parts.append(glyph(COBWEB, 45, 150, 90, 5, "#9a9a9aff"))
        if state == 1:
            parts.append(glyph("\U0001FA9C", 120, -80, 160, 5))
        if state >= 3:
            parts.insert(0, sprite_part("loc_glow", 0, 205, 320, 320, -3))
        if state == 4:
            parts.insert(0, sprite_part("loc_beam", 260, 215, 420, 90, -4, None, 8))
            parts.insert(0, sprite_part("loc_beam", -260, 215, 420, 90, -4, None, -8))
            parts.append(glyph("\U0001F426", -130, 300, 80, 5))
        looks.append({"states": [state], "anim": UPGRADE_ANIMS[state], "interactive": state >= 2, "parts": parts})
    return looks


def mast_looks():
    looks = []
    for state in range(5):
        parts = plot(0, -40, 300, state, 0)
        pole = ["#6e6a62", "#9a8468", "#b08a5e", "#b88f60", "#c0955f"][state]
        height = [200, 300, 380, 380, 380][state]
        tilt = [14, 6, 0, 0, 0][state]
        parts.append(shape("Rounded", 0, -150 + height / 2, 26, height, pole, 1, 12, tilt))
        if state == 0:
            parts.append(glyph(COBWEB, 30, -40, 90, 3, "#9a9a9aff"))
            parts.append(glyph(WEEDS, -90, -130, 80, 3, "#8f9a7aff"))
        if state == 1:
            parts.append(glyph("\U0001F528", 90, -90, 110, 3))
        if state >= 2:
            parts.append(shape("Rect", 0, 160, 160, 14, pole, 2))
            parts.append(glyph("\U0001F6A9", 50, 250, 100, 3))
        if state >= 3:
            parts.append(glyph("\U0001F38F", -60, 150, 100, 3))
        if state == 4:
            parts.append(glyph("\U0001F3C1", 60, 150, 90, 3))
            parts.insert(0, sprite_part("loc_glow", 0, 80, 420, 420, -3))
            for i in range(3):
                parts.append(glyph(FLOWERS[i], (i - 1) * 80, -180, 60, 4))
        looks.append({"states": [state], "anim": UPGRADE_ANIMS[state], "interactive": state >= 2, "parts": parts})
    return looks


DRAWN = {
    "windmill": ((-240, 400), 360, windmill_looks),
    "pond": ((250, -260), 360, pond_looks),
    "lighthouse": ((-250, 380), 420, lighthouse_looks),
    "mast": ((-270, -250), 320, mast_looks),
}


def drawn_vignette(name, slot, kind):
    (x, y), size, make = DRAWN[kind]
    return [{"name": name, "slot": slot, "pos": [x, y], "tap": tap(size, x), "looks": make()},
            rubble(name + "Rubble", slot, x, y, size)]


def backdrop(loc):
    c = LOCATIONS[loc]
    parts = [sprite_part("loc%d_sky" % loc, 0, (GROUND_Y + HALF_H) / 2 + 100, 1400, HALF_H - GROUND_Y + 400, -100),
             glyph(c["sun"], 330, 720, 190, -99),
             glyph("\u2601\uFE0F", -330, 760, 150, -99, "#ffffffdd"),
             glyph("\u2601\uFE0F", 80, 840, 110, -99, "#ffffffcc")]
    if c.get("hills"):
        parts += [shape("Circle", -330, GROUND_Y - 40, 900, 420, mix(c["ground"][1], "#3d6b35", 0.25), -96),
                  shape("Circle", 360, GROUND_Y - 70, 1000, 380, mix(c["ground"][1], "#3d6b35", 0.15), -96)]
    return parts


def environment_looks(loc):
    c = LOCATIONS[loc]
    env = c["env"]
    looks = []
    for state in range(5):
        g = ground_colour(loc, state)
        parts = [shape("Rect", 0, (GROUND_Y - HALF_H) / 2 - 200, 1400, HALF_H + GROUND_Y + 400, g, -90)]
        # The path that leads into the scene.
        path = ["#7a7163", "#9c8e75", "#d8c69f", "#e2d2ab", "#ecdcb5"][state]
        parts.append(shape("Rounded", 0, -700, 260, 700, path, -89, 120))
        if "river" in c:
            water = mix(c["river"][0], c["river"][1], [0, 0.3, 0.8, 0.95, 1][state])
            parts.append(shape("Rect", 0, 60, 1400, 160, water, -88, 0, -6))
            parts.append(shape("Rect", 0, 60, 1400, 24, "#ffffff44", -87, 0, -6))
        if "sea" in c:
            water = mix(c["sea"][0], c["sea"][1], [0, 0.3, 0.8, 0.95, 1][state])
            parts.append(shape("Rect", 0, GROUND_Y + 40, 1400, 140, water, -88))
        if c.get("paving"):
            stone = ["#7d776c", "#9d9384", "#d7c9ad", "#dfd2b8", "#e6dac2"][state]
            for row in range(3):
                for col in range(6):
                    parts.append(shape("Rounded", -450 + col * 180 + (row % 2) * 90, -40 - row * 90, 150, 60, stone, -86, 18))
        if state == 0:
            parts += cracks(-120, -620, 500, -85)
            for i, g0 in enumerate(env["worn"] * 2):
                parts.append(glyph(g0, [-420, 400, -120, 200][i], [-560, -420, -660, -600][i], 90, -84, "#8f8f8fff"))
        else:
            props = env[state]
            spots = [(-420, -560), (420, -600), (-120, -640), (200, -520)]
            for i, g0 in enumerate(props):
                x, y = spots[i % len(spots)]
                parts.append(glyph(g0, x, y, 120 if state >= 3 else 100, -84))
        if state == 1:
            parts.append(glyph("\U0001F9F9", 470, -470, 100, -84))
        if state >= 3:
            for i in range(4):
                parts.append(glyph(FLOWERS[i % 3], -500 + i * 330, GROUND_Y - 40, 70, -85))
        looks.append({"states": [state], "anim": UPGRADE_ANIMS[state], "parts": parts})
    return looks


def location(loc):
    c = LOCATIONS[loc]
    objects = [{"name": "Surroundings", "slot": "Environment", "pos": [0, 0], "z": 1, "looks": environment_looks(loc)},
               rubble("SurroundingsRubble", "Environment", 380, -560, 300)]
    names = {1: "Main", 2: "Second", 3: "Third", 4: "Fourth"}
    for slot in range(1, 5):
        spec = c["slots"][slot - 1]
        name = names[slot] + "Vignette"
        if isinstance(spec, str):
            objects += drawn_vignette(name, SLOT_NAMES[slot], spec)
        else:
            objects += vignette(name, SLOT_NAMES[slot], spec)
    # Something that shows up only once another slot is complete: a reward for finishing it.
    extra = c["extra"]
    x, y = extra["pos"]
    objects.append({"name": "Reward", "slot": SLOT_NAMES[extra["slot"]], "pos": [x, y],
                    "dependsOn": [{"slot": s, "state": st} for s, st in extra["depends"]],
                    "looks": [{"states": [3, 4], "anim": "DeployObject",
                               "parts": [sprite_part("loc_shadow", 0, -extra["size"] * 0.4, extra["size"], extra["size"] * 0.3, 9),
                                         glyph(extra["glyph"], 0, 0, extra["size"], 10)]}]})
    return {"about": "The scene of location %d, %s; written by tools/brindlemoor-content/locations.py "
                     "(the form in docs/LOCATION_FORMAT.md)." % (loc, c["name"]),
            "location": loc, "backdrop": backdrop(loc), "objects": objects}


def sprites():
    for loc, c in LOCATIONS.items():
        SPRITES["loc%d_sky" % loc] = {"shape": "rect", "color": c["sky"][0], "colorBottom": c["sky"][1]}
    for loc, c in LOCATIONS.items():
        SPRITES["loc_end_%d" % loc] = {"shape": "rounded", "color": c["sky"][0], "colorBottom": c["ground"][1],
                                       "radius": 60, "outline": "#ffffffcc", "outlineWidth": 10,
                                       "glyph": END_GLYPHS[loc], "glyphScale": 0.62, "size": [700, 560]}
    SPRITES.update({
        # The location screen.
        "loc_bottom_bar": {"shape": "rounded", "color": "#fbf3e4e6", "radius": 60, "outline": "#d9c3a0",
                           "outlineWidth": 6, "lip": 10, "lipColor": "#c7ab82", "size": [1040, 210]},
        "loc_flower_strip": {"glyph": "\U0001F338", "glyphScale": 0.8, "size": [90, 80]},
        "loc_icon_field": {"glyph": "\U0001F9E9"},
        "loc_icon_upgrade": {"glyph": "\U0001F528"},
        "loc_icon_finished": {"glyph": "\u2B50"},
        "loc_icon_story": {"glyph": "\U0001F4D6"},
        "loc_icon_events": {"glyph": "\U0001F4C5"},
        "loc_icon_starter": {"glyph": "\U0001F381"},
        "quest_star": {"glyph": "\u2B50"},
        "quest_star_off": {"glyph": "\u2606", "glyphColor": "#b9a98c", "bold": False},
        "loc_shadow": {"shape": "circle", "color": "#00000030"},
        "loc_glow": {"shape": "circle", "color": "#fff6b040"},
        "loc_beam": {"shape": "rounded", "color": "#fff3a0a0", "colorBottom": "#fff3a020", "radius": 40},
        # The move between the field and the location: under the field, a band of sky and clouds.
        "between_mid": {"shape": "rect", "color": "#6fb7de", "colorBottom": "#cfeaf7"},
        "between_top": {"shape": "rect", "color": "#00000055", "colorBottom": "#00000000"},
        "between_bottom": {"glyph": "\u2601\uFE0F", "glyphScale": 1, "size": [200, 120]},
    })


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def merge_terms():
    for i, lang in enumerate(LANGS):
        path = os.path.join(ASSETS, "Localization", lang + ".json")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        doc.setdefault("terms", {}).update({k: v[i] for k, v in TERMS.items()})
        doc["terms"] = dict(sorted(doc["terms"].items()))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    merge_terms()
    for loc in LOCATIONS:
        write("LocationUpgrades/LocationUpgrades%d.json" % loc, location(loc))
    sprites()
    write("Sprites/LocationSprites.json", {
        "about": "Sprites of the location scenes and the move between field and location, in the form of "
                 "SpriteCatalog.json; written by tools/brindlemoor-content/locations.py.",
        "sprites": dict(sorted(SPRITES.items()))})
    print("locations: %d written" % len(LOCATIONS))


if __name__ == "__main__":
    main()
