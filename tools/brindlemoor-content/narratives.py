#!/usr/bin/env python3
"""Writes the dialogues' content: the portraits of every narrative type a line uses (a common atlas
and one per location index, assets/Sprites/Narrative*.json, in the form of SpriteCatalog.json), the
overlay's bubble and name-tag sprites, and the dialogue terms in Localization/{en,es,ru}.json (other
terms are kept). The lines live in narrative_texts.py. Run from anywhere:
python3 tools/brindlemoor-content/narratives.py. The JSON it writes is committed.
A portrait is the speaker's glyph on a shape tinted by the pose, with an accent glyph in the corner."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from narrative_texts import CHEST, LINES, NAMES, OTHER  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
LANGS = ["en", "es", "ru"]
CATALOGUE = os.path.join(ROOT, "game", "locations", "NarrativeCatalogue.cpp")

GLYPHS = {
    "Anna": "\U0001F469\u200D\U0001F33E", "Mars": "\U0001F415", "Tom": "\U0001F468\u200D\U0001F527",
    "Jane": "\U0001F469\u200D\U0001F3A8", "Andres": "\U0001F9D4", "Jim": "\U0001F474", "Batty": "\U0001F469\u200D\u2695\uFE0F",
    "Chef": "\U0001F468\u200D\U0001F373", "Gilroy": "\U0001F935", "Sofia": "\U0001F467", "Josephine": "\U0001F475",
}
# Pose tints (shape colour, outline) and accents, taken in turn per speaker.
POSES = [("#f6d7a7", "#c9975a", "\u2764\uFE0F"), ("#bfe3c0", "#6fae72", "\u2728"), ("#c9dcf5", "#6f93c9", "\u2753"),
         ("#f5c6cf", "#c97a8a", "\u2757"), ("#e6d3f2", "#9a7ab8", "\U0001F3B5"), ("#fbe89a", "#c9ac3a", "\u2B50")]
SPEAKER_TINT = {"Mars": ("#bfe0f5", "#5f9cc9")}


def catalogue_rows():
    text = open(CATALOGUE, encoding="utf-8").read()
    rows = re.findall(r'\{"(\w+)", K::(\w+), T::(\w+), C::(\w+), L::(\w+), (\d+),', text)
    assert len(rows) == 137, len(rows)
    return [{"member": m, "kind": k, "type": t, "speaker": c, "key": key, "loc": int(loc)} for m, k, t, c, key, loc in rows]


def speaker_of_type(type_name, fallback):
    for name in GLYPHS:
        if name in type_name:
            return name
    if type_name.startswith("Dog"):
        return "Mars"
    if type_name.startswith("Chef") or type_name.startswith("Special_Paris"):
        return "Chef"
    return fallback


def portraits(rows):
    """Per atlas (0 = common), the portrait sprites of the types its lines use."""
    locs_of_type = {}
    speaker = {}
    for r in rows:
        locs_of_type.setdefault(r["type"], set()).add(r["loc"])
        speaker.setdefault(r["type"], speaker_of_type(r["type"], r["speaker"]))
    atlases = {}
    pose_count = {}
    for t in sorted(locs_of_type, key=lambda n: (len(locs_of_type[n]), n)):
        locs = locs_of_type[t]
        atlas = next(iter(locs)) if len(locs) == 1 and 0 not in locs else 0
        who = speaker[t]
        i = pose_count.get(who, 0)
        pose_count[who] = i + 1
        fill, outline, accent = POSES[i % len(POSES)]
        if who in SPEAKER_TINT and i == 0:
            fill, outline = SPEAKER_TINT[who]
        atlases.setdefault(atlas, {})[t] = {
            "shape": "circle", "color": fill, "colorBottom": outline, "outline": outline, "outlineWidth": 10,
            "glyph": GLYPHS[who], "glyphScale": 0.74, "badge": accent, "badgeColor": "#ffffffe6",
            "size": [440, 440]}
    return atlases


UI_SPRITES = {
    "narrative_bubble": {"shape": "rounded", "color": "#fffaf0", "radius": 56, "outline": "#c9a77a", "outlineWidth": 8,
                         "lip": 14, "lipColor": "#e3cfae", "size": [480, 240]},
    "narrative_bubble_dog": {"shape": "rounded", "color": "#f2f9ff", "radius": 56, "outline": "#7aa7c9",
                             "outlineWidth": 8, "lip": 14, "lipColor": "#c4dcef", "size": [480, 240]},
    "narrative_name_tag": {"shape": "rounded", "color": "#d9814b", "radius": 40, "lip": 8, "lipColor": "#a85a2e",
                           "size": [240, 96]},
    "narrative_name_tag_dog": {"shape": "rounded", "color": "#4b8fd9", "radius": 40, "lip": 8, "lipColor": "#2e62a8",
                               "size": [240, 96]},
    "story_row_done": {"shape": "rounded", "color": "#e4f3d8", "radius": 36, "outline": "#8fbf6a", "outlineWidth": 6,
                       "size": [300, 140]},
    "story_row_current": {"shape": "rounded", "color": "#fff0d0", "radius": 36, "outline": "#e0a84a", "outlineWidth": 6,
                          "size": [300, 140]},
    "story_row_closed": {"shape": "rounded", "color": "#e6e2dc", "radius": 36, "outline": "#b5ada3", "outlineWidth": 6,
                         "size": [300, 140]},
    "back_bubble": {"shape": "rounded", "color": "#fffdf6", "radius": 44, "outline": "#c9a77a", "outlineWidth": 6,
                    "size": [360, 200]},
}


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def atlas_path(atlas):
    return "Sprites/NarrativePortraits" if atlas == 0 else "Sprites/NarrativePortraitsLoc%d" % atlas


def terms(rows):
    out = {}
    keys = sorted({r["key"] for r in rows if r["key"] != "NONE"})
    missing = [k for k in keys if k not in LINES]
    assert not missing, "lines without a text: %s" % missing
    for k in keys:
        out["Narrative/" + k] = LINES[k]
    for style, texts in CHEST.items():
        out["Narrative/Narrative_Chest_" + style] = texts
    for who, texts in NAMES.items():
        out["Narrative_Name_" + who] = texts
    out.update(OTHER)
    for term, texts in out.items():
        assert len(texts) == 3, term
        for t in texts:
            pages = t.split("|")
            assert all(p.strip() for p in pages), term
            if not term.startswith("BackNarrative/"):
                assert all(len(p.strip()) <= 160 for p in pages), (term, [len(p) for p in pages])
    return out


def merge_terms(all_terms):
    for i, lang in enumerate(LANGS):
        path = os.path.join(ASSETS, "Localization", lang + ".json")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        doc.setdefault("terms", {}).update({k: v[i] for k, v in all_terms.items()})
        doc["terms"] = dict(sorted(doc["terms"].items()))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    rows = catalogue_rows()
    atlases = portraits(rows)
    for atlas, sprites in sorted(atlases.items()):
        write(atlas_path(atlas) + ".json", {
            "about": "Dialogue portraits (%s), in the form of SpriteCatalog.json; written by "
                     "tools/brindlemoor-content/narratives.py." % ("common" if atlas == 0 else "location index %d" % atlas),
            "sprites": dict(sorted(sprites.items()))})
    write("Sprites/NarrativeSprites.json", {
        "about": "The dialogue overlay's bubbles and name tags, in the form of SpriteCatalog.json; written by "
                 "tools/brindlemoor-content/narratives.py.",
        "sprites": dict(sorted(UI_SPRITES.items()))})
    config_path = os.path.join(ASSETS, "Configs", "SpriteDataConfigs.json")
    with open(config_path, encoding="utf-8") as f:
        config = json.load(f)
    config["locationNarrativesAtlas"] = atlas_path(0)
    config["locationNarrativesAtlases"] = {str(a): atlas_path(a) for a in sorted(atlases) if a != 0}
    with open(config_path, "w", encoding="utf-8") as f:
        json.dump(config, f, ensure_ascii=False, indent=1)
        f.write("\n")
    merge_terms(terms(rows))
    print("narratives: %d portraits in %d atlases" % (sum(len(s) for s in atlases.values()), len(atlases)))


if __name__ == "__main__":
    main()
