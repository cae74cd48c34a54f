#!/usr/bin/env python3
"""Writes the shipped game content: balances, configuration tables, content sprites and the
localisation terms of the content. Run from anywhere: python3 tools/brindlemoor-content/generate.py
The JSON it writes is committed; run it again after changing the tables here or in chains.py."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chains import CHAINS, CURRENCIES, EVENT_CHAINS, EVENT_GENERATORS, GENERATORS, LOCATIONS, SLOTS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
LANGS = ("en", "es", "ru")
TERMS = {lang: {} for lang in LANGS}
SPRITES = {}


def term(key, en, es, ru):
    for lang, text in zip(LANGS, (en, es, ru)):
        TERMS[lang][key] = text


def lerp_colour(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def sprite(name, glyph, colour, badge=None):
    entry = {"shape": "rounded", "color": colour, "radius": 22, "lip": 5,
             "lipColor": lerp_colour(colour, "#000000", 0.25), "glyph": glyph, "size": [140, 140]}
    if badge is not None:
        entry["badge"] = str(badge)
    SPRITES[name] = entry


def chain_terms(type_, title, levels):
    term(type_ + "_title", *title)
    term(type_ + "_desc", "Merge two equal items to get the next one.",
         "Combina dos objetos iguales para obtener el siguiente.",
         "Объедините два одинаковых предмета, чтобы получить следующий.")
    for i, (oid, _glyph, en, es, ru, *_rest) in enumerate(levels):
        term("Objects/" + oid + "_name", en, es, ru)
        if i + 1 < len(levels):
            n = levels[i + 1]
            term("Objects/" + oid + "_desc", "Merge two to get: " + n[2] + ".", "Combina dos para obtener: " + n[3] + ".",
                 "Объедините два и получите: " + n[4] + ".")
        else:
            term("Objects/" + oid + "_desc", "The finest item of its chain.", "El mejor objeto de su cadena.",
                 "Лучший предмет своей цепочки.")


def chain_sprites(levels, c0, c1):
    for i, lv in enumerate(levels):
        t = i / max(1, len(levels) - 1)
        sprite(lv[0], lv[1], lerp_colour(c0, c1, t), i + 1)


def plain_rows(type_, levels, sale=True):
    rows = []
    for i, lv in enumerate(levels):
        level = i + 1
        row = {"id": lv[0], "type": type_, "chain_level": level, "coin_price": level * level,
               "gem_price": 2 + level * 2}
        if sale and 2 <= level <= 4:
            row["sales_coin"] = 15 * level * level
        if sale and 5 <= level <= 6:
            row["sales_gem"] = 3 * level
        rows.append(row)
    return rows


def gen_row(row, outputs, cap, recovery, recharge, energy=1, auto=False, refill=0.0, maxcap=0, destroy=False,
            feed=None):
    row.update({"is_gen": True, "gen_objects": ",".join(o for o, _ in outputs),
                "probability": ",".join(str(w) for _, w in outputs), "cap_size": cap, "recovery_time": recovery,
                "recharge_gems": recharge, "energy_gen": 0 if auto else energy, "active_drop": True})
    row.pop("sales_coin", None)
    row.pop("sales_gem", None)
    if auto:
        row["autogen"] = True
    if refill:
        row["recovery_1_time"] = refill
    if maxcap:
        row["maxcap_size"] = maxcap
    if destroy:
        row["gen_power"] = True
    if feed:
        groups, counts, weights = feed
        row["feed_objs"] = ";".join(",".join(g) for g in groups)
        row["feed_count"] = ";".join(",".join(str(c) for c in cs) for cs in counts)
        row["feed_prob"] = ",".join(str(w) for w in weights)
    return row


# Outputs of each generator chain by generator level (levels below the first generator are parts).
GEN_OUTPUTS = {
    "toolbox": [[("wt01_screwdriver", 7), ("st01_blade", 3)],
                [("wt01_screwdriver", 6), ("st01_blade", 3), ("wt02_spatula", 1)],
                [("wt01_screwdriver", 5), ("st01_blade", 3), ("wt02_spatula", 2), ("st02_cutter", 1)]],
    "greenhouse": [[("plant01", 6), ("flower01", 4)],
                   [("plant01", 5), ("flower01", 4), ("plant02", 1)],
                   [("plant01", 4), ("flower01", 4), ("plant02", 2), ("flower02", 1)]],
    "paintstand": [[("paint01", 6), ("glass01", 4)],
                   [("paint01", 5), ("glass01", 4), ("paint02", 1)],
                   [("paint01", 4), ("glass01", 4), ("paint02", 2), ("glass02", 1)]],
    "workshop": [[("furniture01", 5), ("textile01", 3), ("light01", 2)],
                 [("furniture01", 4), ("textile01", 3), ("light01", 2), ("furniture02", 1)],
                 [("furniture01", 4), ("textile01", 3), ("light01", 3), ("furniture02", 2)]],
    "plumberbag": [[("pipe01", 6), ("decor01", 4)],
                   [("pipe01", 5), ("decor01", 4), ("pipe02", 1)],
                   [("pipe01", 4), ("decor01", 4), ("pipe02", 2), ("decor02", 1)]],
    "stove": [[("food01", 8), ("stove01", 1)],
              [("food01", 7), ("food02", 2), ("stove01", 1)],
              [("food01", 6), ("food02", 3), ("food03", 1)]],
}


def generator_chain_rows(type_, levels):
    rows = plain_rows(type_, levels, sale=False)
    if type_ == "fountain":
        # Automatic fountains: the small one dries up, the bigger ones refill by themselves.
        gen_row(rows[2], [("coins01", 3), ("energy01", 2)], 4, 0, 0, auto=True, maxcap=12, destroy=True)
        gen_row(rows[3], [("coins01", 3), ("energy01", 2), ("exp01", 1)], 4, 0, 0, auto=True, refill=6, maxcap=6)
        gen_row(rows[4], [("coins01", 2), ("coins02", 1), ("energy01", 2), ("exp01", 1)], 6, 0, 0, auto=True,
                refill=4, maxcap=8)
        gen_row(rows[5], [("coins02", 2), ("energy02", 1), ("exp02", 1), ("gem01", 1)], 8, 0, 0, auto=True,
                refill=3, maxcap=10)
        return rows
    for g, outputs in enumerate(GEN_OUTPUTS[type_]):
        row = rows[3 + g]
        feed = None
        if type_ == "workshop" and g >= 1:
            # The joinery and the factory ask to be fed with timber or stone before they work again.
            feed = ([["wood04"], ["stone04", "plant03"]], [[2], [1, 1]], [1, 1]) if g == 1 else \
                   ([["wood05"], ["brick03", "glass03"]], [[1], [1, 1]], [2, 1])
        gen_row(row, outputs, 12 + 4 * g, 60 - 15 * g, 12 + 4 * g, feed=feed)
    return rows


def pallet_rows(levels):
    rows = plain_rows("pallet", levels, sale=False)
    outs = [[("wood01", 7), ("stone01", 2), ("brick01", 1)],
            [("wood01", 6), ("stone01", 3), ("brick01", 2)],
            [("wood01", 5), ("stone01", 3), ("brick01", 2), ("wood02", 1)],
            [("wood01", 4), ("stone01", 3), ("brick01", 3), ("wood02", 1), ("stone02", 1)]]
    for g, outputs in enumerate(outs):
        gen_row(rows[3 + g], outputs, 10 + 4 * g, 90 - 15 * g, 10 + 5 * g, refill=30 - 5 * g if g else 0,
                maxcap=10 + 4 * g if g else 0)
    return rows


def currency_rows(type_, klass, levels):
    rows = []
    for i, (oid, _glyph, _en, _es, _ru, count) in enumerate(levels):
        rows.append({"id": oid, "type": type_, "chain_level": i + 1, "obj_class": klass, "count": count,
                     "coin_price": 0, "gem_price": 1 + i})
    return rows


SPECIAL = [
    # (id, type, level, class, glyph, colour, names, extra)
    ("chest_basic01", "chest_basic", 1, "chest", "🎁", "#f7e2c2", ("Small chest", "Cofre pequeño", "Маленький сундук"),
     {"is_gen": True, "gen_power": True, "cap_size": 3, "gen_objects": "coins01,coins02,energy01,gem01,toolbox01",
      "probability": "4,2,2,1,1"}),
    ("chest_basic02", "chest_basic", 2, "chest", "🎁", "#f1cf98", ("Chest", "Cofre", "Сундук"),
     {"is_gen": True, "gen_power": True, "cap_size": 5, "recovery_time": 30,
      "gen_objects": "coins02,coins03,energy02,gem01,greenhouse01,paintstand01", "probability": "4,2,2,2,1,1"}),
    ("chest_basic03", "chest_basic", 3, "chest", "🎁", "#e9b86a", ("Big chest", "Cofre grande", "Большой сундук"),
     {"is_gen": True, "gen_power": True, "cap_size": 8, "recovery_time": 120,
      "gen_objects": "coins03,coins04,energy02,gem02,workshop01,plumberbag01,stove01,fountain01",
      "probability": "4,2,3,2,1,1,1,1"}),
    ("wood_box", "woodbox", 1, "box", "📦", "#ead2b0", ("Wooden box", "Caja de madera", "Деревянная коробка"),
     {"is_gen": True, "gen_power": True, "cap_size": 3, "gen_objects": "wood01,wood02", "probability": "2,1"}),
    ("wood_box2", "woodbox", 2, "box", "📦", "#d9b584", ("Big wooden box", "Caja de madera grande",
                                                       "Большая деревянная коробка"),
     {"is_gen": True, "gen_power": True, "cap_size": 5, "gen_objects": "wood02,wood03,stone02,brick02",
      "probability": "3,1,2,2"}),
    ("coin_box", "coinbox", 1, "box", "🗳️", "#fbe7a6", ("Coin box", "Caja de monedas", "Коробка монет"),
     {"is_gen": True, "gen_power": True, "cap_size": 4, "gen_objects": "coins02,coins03", "probability": "3,1"}),
    ("energy_box", "energybox", 1, "box", "🗳️", "#cdefc0", ("Energy box", "Caja de energía", "Коробка энергии"),
     {"is_gen": True, "gen_power": True, "cap_size": 3, "gen_objects": "energy01,energy02", "probability": "3,1"}),
    ("booster_accel01", "booster_accel", 1, "booster_accel", "⏩", "#d9ecff",
     ("Speed-up", "Acelerador", "Ускоритель"), {"recovery_time": 30}),
    ("booster_accel02", "booster_accel", 2, "booster_accel", "⏩", "#b5d7fb",
     ("Strong speed-up", "Acelerador fuerte", "Сильный ускоритель"), {"recovery_time": 60}),
    ("booster_accel03", "booster_accel", 3, "booster_accel", "🚀", "#8cc0f5",
     ("Rocket speed-up", "Acelerador cohete", "Ракетный ускоритель"), {"recovery_time": 120}),
]
SPECIAL_TITLES = {
    "chest_basic": ("Chests", "Cofres", "Сундуки"),
    "woodbox": ("Wooden boxes", "Cajas de madera", "Деревянные коробки"),
    "coinbox": ("Coin boxes", "Cajas de monedas", "Коробки монет"),
    "energybox": ("Energy boxes", "Cajas de energía", "Коробки энергии"),
    "booster_accel": ("Speed-ups", "Aceleradores", "Ускорители"),
}


def special_rows():
    rows = []
    for oid, type_, level, klass, glyph, colour, names, extra in SPECIAL:
        row = {"id": oid, "type": type_, "chain_level": level, "obj_class": klass, "coin_price": 0,
               "gem_price": 5 * level}
        row.update(extra)
        if row.get("is_gen"):
            row["active_drop"] = True
        rows.append(row)
        sprite(oid, glyph, colour, level)
        term("Objects/" + oid + "_name", *names)
        term("Objects/" + oid + "_desc", "Tap to open it.", "Tócalo para abrirlo.", "Нажмите, чтобы открыть.")
    for type_, title in SPECIAL_TITLES.items():
        term(type_ + "_title", *title)
        term(type_ + "_desc", "Open it to get what is inside.", "Ábrelo para obtener su contenido.",
             "Откройте, чтобы получить содержимое.")
    return rows


def all_default_objects():
    rows = []
    chain_max = {}
    for type_, title, c0, c1, levels in CHAINS:
        chain_terms(type_, title, levels)
        chain_sprites(levels, c0, c1)
        rows += pallet_rows(levels) if type_ == "pallet" else plain_rows(type_, levels)
        chain_max[type_] = len(levels)
    for type_, title, c0, c1, levels in GENERATORS:
        chain_terms(type_, title, levels)
        chain_sprites(levels, c0, c1)
        rows += generator_chain_rows(type_, levels)
    rows += currencies()
    rows += special_rows()
    return rows, chain_max


def currencies():
    rows = []
    for type_, klass, title, c0, c1, levels in CURRENCIES:
        chain_terms(type_, title, levels)
        chain_sprites(levels, c0, c1)
        rows += currency_rows(type_, klass, levels)
    return rows


LOCATION_CHAINS = [
    ["worktools", "cutters", "wood", "stone"],
    ["wood", "stone", "brick", "plant"],
    ["food", "brick", "paint", "glass"],
    ["plant", "flower", "food", "textile"],
    ["pipe", "glass", "furniture", "light"],
    ["stone", "light", "decor", "paint"],
    ["food", "textile", "decor", "flower"],
    ["furniture", "decor", "glass", "light", "textile"],
]


def chain_item(chains, type_, level):
    for t, _title, _c0, _c1, levels in chains:
        if t == type_:
            return levels[level - 1][0]
    raise KeyError(type_)


def quest_rewards(g):
    exp = "exp01" if g < 20 else "exp02" if g < 60 else "exp03" if g < 120 else "exp04"
    coins = "coins01" if g < 10 else "coins02" if g < 50 else "coins03" if g < 110 else "coins04"
    rewards = [exp, coins]
    extra = None
    if g % 10 == 9:
        extra = "chest_basic02" if g < 80 else "chest_basic03"
    elif g % 5 == 4:
        extra = "gem01" if g < 80 else "gem02"
    elif g % 7 == 6:
        parts = ["greenhouse01", "paintstand01", "workshop01", "plumberbag01", "stove01", "fountain01", "toolbox01"]
        extra = parts[(g // 7) % len(parts)]
    if extra:
        rewards.append(extra)
    return rewards


def main_quests(chain_max):
    quests = []
    prev = ""
    for loc in range(1, 9):
        loc_chains = LOCATION_CHAINS[loc - 1]
        term("location_%d_name" % loc, *LOCATIONS[loc - 1])
        for slot in range(5):
            term("location_%d_slot_%d" % (loc, slot), *SLOTS[slot])
            sprite("up_%d_%d" % (loc, slot), ["🌳", "🏠", "🧱", "🛋️", "🎀"][slot],
                   lerp_colour("#e9f1fb", "#f9e3c8", (loc - 1) / 7))
        for k in range(20):
            state, slot = divmod(k, 5)
            g = (loc - 1) * 20 + k
            qid = "q%d_%d_%d" % (loc, slot, state)
            if g == 0:
                objects = ["wt03_trowel"]
            elif g == 1:
                # The second tutorial quest: the field offers no generator until it is done.
                objects = ["st02_cutter"]
            elif g == 2:
                objects = ["wood03"]
            else:
                n = 1 if g < 8 else 2 if g < 40 or k < 10 else 3
                objects = []
                for j in range(n):
                    type_ = loc_chains[(k + j * 2 + slot) % len(loc_chains)]
                    top = chain_max[type_] - 1
                    level = 2 + int(g / 159 * (top - 2)) + (j + slot) % 2
                    objects.append(chain_item(CHAINS, type_, max(2, min(top, level))))
            rewards = ["wood_box", "exp02"] if g == 2 else quest_rewards(g)
            q = {"id": qid, "loc_id": loc, "upgrade_object_id": slot, "upgrade_object_lvl": state}
            if prev:
                q["condition1"] = prev
            for j, o in enumerate(objects):
                q["get_object%d" % (j + 1)] = o
            for j, r in enumerate(rewards):
                q["reward%d" % (j + 1)] = r
            quests.append(q)
            term("quest_" + qid, "%s: %s, step %d" % (LOCATIONS[loc - 1][0], SLOTS[slot][0], state + 1),
                 "%s: %s, paso %d" % (LOCATIONS[loc - 1][1], SLOTS[slot][1], state + 1),
                 "%s: %s, этап %d" % (LOCATIONS[loc - 1][2], SLOTS[slot][2], state + 1))
            prev = qid
    return quests


SIDE_QUESTS = [
    # (id, after main quest, after side quest, objects, rewards, icon chain, en, es, ru)
    ("sq_fence", "q1_3_0", "", ["wood04"], ["coins02", "exp01"], "wood",
     "Mend the garden fence", "Arregla la valla del jardín", "Почините садовый забор"),
    ("sq_bench", "", "sq_fence", ["wood05", "wt04_hammer"], ["coins02", "gem01"], "wood",
     "Build a bench by the door", "Construye un banco junto a la puerta", "Сделайте скамейку у двери"),
    ("sq_path", "q1_1_1", "", ["stone03"], ["coins02", "exp01"], "stone",
     "Lay a stone path", "Coloca un camino de piedra", "Выложите каменную дорожку"),
    ("sq_flowerbed", "q1_4_1", "", ["plant03", "flower02"], ["coins02", "exp02"], "flower",
     "Plant a flower bed", "Planta un parterre", "Разбейте клумбу"),
    ("sq_shed", "", "sq_bench", ["wood06", "st04_axe"], ["chest_basic02"], "wood",
     "Tidy the old shed", "Ordena el viejo cobertizo", "Приберите старый сарай"),
    ("sq_millwheel", "q2_2_0", "", ["wood05", "stone04"], ["coins03", "exp02"], "stone",
     "Repair the mill wheel", "Repara la rueda del molino", "Почините мельничное колесо"),
    ("sq_chimney", "q2_0_2", "", ["brick04"], ["coins03", "gem01"], "brick",
     "Rebuild the chimney", "Reconstruye la chimenea", "Переложите дымоход"),
    ("sq_riverbank", "", "sq_millwheel", ["plant05", "stone05"], ["coins03", "exp02"], "plant",
     "Green the riverbank", "Reverdece la orilla", "Озеленте берег реки"),
    ("sq_oven", "q3_1_0", "", ["brick05", "food04"], ["coins03", "exp02"], "food",
     "Fire up the bread oven", "Enciende el horno de pan", "Растопите хлебную печь"),
    ("sq_shopsign", "q3_3_1", "", ["paint05"], ["coins03", "gem01"], "paint",
     "Paint the shop sign", "Pinta el letrero de la tienda", "Покрасьте вывеску"),
    ("sq_display", "", "sq_shopsign", ["glass04", "food05"], ["chest_basic02"], "glass",
     "Fill the shop window", "Llena el escaparate", "Оформите витрину"),
    ("sq_orchard", "q4_0_1", "", ["plant07", "flower04"], ["coins03", "exp03"], "plant",
     "Prune the orchard", "Poda el huerto", "Обрежьте сад"),
    ("sq_picnic", "", "sq_orchard", ["food06", "textile04"], ["coins03", "gem02"], "food",
     "Lay out a picnic", "Prepara un pícnic", "Устройте пикник"),
    ("sq_jetty", "q5_2_0", "", ["wood07", "pipe04"], ["coins03", "exp03"], "pipe",
     "Fix the jetty", "Arregla el embarcadero", "Почините причал"),
    ("sq_lighthouse", "", "sq_jetty", ["light05", "glass05"], ["chest_basic03"], "light",
     "Light the beacon", "Enciende la baliza", "Зажгите маяк"),
    ("sq_bellrope", "q6_1_1", "", ["textile05", "decor04"], ["coins04", "exp03"], "decor",
     "Hang a new bell rope", "Cuelga una cuerda nueva para la campana", "Повесьте новую верёвку колокола"),
    ("sq_candles", "q6_4_0", "sq_bellrope", ["light04", "decor05"], ["coins04", "gem02"], "light",
     "Set candles in the chapel", "Pon velas en la capilla", "Расставьте свечи в часовне"),
    ("sq_stalls", "q7_0_0", "", ["wood06", "textile05"], ["coins04", "exp03"], "textile",
     "Raise the market stalls", "Monta los puestos del mercado", "Поставьте торговые ряды"),
    ("sq_fairfood", "", "sq_stalls", ["food07", "flower06"], ["coins04", "exp04"], "food",
     "Cook for the fair", "Cocina para la feria", "Приготовьте угощение к ярмарке"),
    ("sq_banner", "q7_3_2", "sq_fairfood", ["textile06", "decor06"], ["chest_basic03"], "decor",
     "Sew the fair banner", "Cose el estandarte de la feria", "Сшейте ярмарочный флаг"),
    ("sq_library", "q8_2_0", "", ["furniture10", "light06"], ["coins04", "exp04"], "furniture",
     "Restore the library", "Restaura la biblioteca", "Восстановите библиотеку"),
    ("sq_ballroom", "", "sq_library", ["furniture11", "decor08", "glass06"], ["coins05", "gem03"], "decor",
     "Prepare the ballroom", "Prepara el salón de baile", "Подготовьте бальный зал"),
    ("sq_gardenparty", "q8_4_3", "sq_ballroom", ["plant09", "flower07", "food08"], ["coins05", "gem04"], "flower",
     "Host a garden party", "Celebra una fiesta en el jardín", "Устройте праздник в саду"),
    ("sq_workshop", "q2_3_3", "", ["wt06_pliers", "st05_saw"], ["coins03", "exp03"], "worktools",
     "Set up a proper workshop", "Monta un buen taller", "Оборудуйте мастерскую"),
]


def side_quests(rows):
    out = []
    for sid, main, side, objects, rewards, icon_chain, en, es, ru in rows:
        q = {"id": sid, "side_quest_loc": "sidequest_" + sid, "icon_path": "side_" + icon_chain}
        c = [x for x in (side, main) if x]
        if c:
            q["condition1"] = c[0]
        if len(c) > 1:
            q["condition2"] = c[1]
        for j, o in enumerate(objects):
            q["get_object%d" % (j + 1)] = o
        for j, r in enumerate(rewards):
            q["reward%d" % (j + 1)] = r
        out.append(q)
        term("sidequest_" + sid, en, es, ru)
    return out


def side_icons(chains):
    for type_, _title, _c0, c1, levels in chains:
        sprite("side_" + type_, levels[-1][1], c1)


def levels_table():
    rows = [{"level": 1, "exp": 0}]
    for n in range(2, 51):
        # The first three quests give 9 experience: the tutorial's first level-up comes right after them.
        exp = 8 if n == 2 else int(20 + 12 * (n - 2) + 1.8 * (n - 2) ** 2)
        coins = "coins02" if n < 10 else "coins03" if n < 25 else "coins04"
        rewards = [coins, "energy01" if n < 20 else "energy02"]
        if n == 2:
            rewards = ["chest_basic01", "gem01"]
        elif n % 5 == 0:
            rewards.append("chest_basic02" if n < 30 else "chest_basic03")
        elif n % 3 == 0:
            rewards.append("gem01" if n < 30 else "gem02")
        row = {"level": n, "exp": exp}
        for j, r in enumerate(rewards):
            row["reward%d" % (j + 1)] = r
        rows.append(row)
    return rows


def initial_field():
    cells = [
        # (object, x, y, inactive, notavailable)
        ("toolbox04", 3, 4, False, False),
        ("wt01_screwdriver", 2, 4, False, False), ("wt01_screwdriver", 4, 4, False, False),
        ("wood01", 2, 5, False, False), ("wood01", 4, 5, False, False),
        ("stone01", 3, 5, False, False), ("stone01", 3, 3, False, False), ("wt01_screwdriver", 5, 6, False, False),
        ("glass01", 0, 4, False, False), ("glass01", 0, 5, False, False), ("plant01", 6, 3, False, False),
        ("plant01", 6, 4, False, False),
        ("palletwithmaterials01", 1, 4, True, False), ("palletwithmaterials01", 5, 4, False, True),
        ("palletwithmaterials02", 1, 5, True, False), ("palletwithmaterials03", 5, 5, True, False),
        ("palletwithmaterials03", 3, 6, True, False),
        ("wood02", 1, 3, True, False), ("stone02", 5, 3, True, False), ("brick01", 2, 6, True, False),
        ("plant01", 4, 6, True, False), ("paint01", 2, 3, True, False), ("glass01", 4, 3, True, False),
        ("wood03", 0, 2, False, True), ("stone03", 1, 2, False, True), ("brick02", 2, 2, False, True),
        ("plant02", 3, 2, False, True), ("paint02", 4, 2, False, True), ("glass02", 5, 2, False, True),
        ("flower01", 6, 2, False, True), ("wood02", 0, 7, False, True), ("food01", 1, 7, False, True),
        ("textile01", 2, 7, False, True), ("light01", 3, 7, False, True), ("pipe01", 4, 7, False, True),
        ("decor01", 5, 7, False, True), ("furniture01", 6, 7, False, True),
        ("wood04", 0, 0, False, True), ("stone04", 3, 0, False, True), ("brick03", 6, 0, False, True),
        ("plant03", 0, 8, False, True), ("flower02", 3, 8, False, True), ("food02", 6, 8, False, True),
        ("chest_basic01", 6, 5, True, False),
    ]
    return [{"id": "f%02d" % i, "object": o, "x": x, "y": y, "inactive": ina, "notavailable": na}
            for i, (o, x, y, ina, na) in enumerate(cells)]


def default_balance():
    objects, chain_max = all_default_objects()
    side_icons(CHAINS)
    return {
        "Objects": {"DEFAULT": {"Objects": objects}},
        "Quests": {"DEFAULT": {"Quests": main_quests(chain_max)}},
        "SideQuests": {"DEFAULT": {"SideQuests": side_quests(SIDE_QUESTS)}},
        "InitFieldObjects": {"DEFAULT": {"InitFieldObjects": initial_field()}},
        "Levels": {"DEFAULT": {"Levels": levels_table()}},
        "GenQueues": [
            # The tutorial's first taps: a screwdriver, then two blades to merge, then screwdrivers.
            {"type": "toolbox", "all": "wt01_screwdriver,st01_blade,st01_blade,wt01_screwdriver,wt01_screwdriver,"
                                       "st01_blade,wt01_screwdriver,wt01_screwdriver"},
            {"type": "pallet", "all": "wood01,wood01,wood01,wood01,stone01,wood01"},
            {"type": "greenhouse", "all": "plant01,plant01,flower01,flower01"},
        ],
    }, objects


EVENT_SIDE = [
    ("ev_sq_jam", "", ["ev_fruit03"], ["coins02", "exp01"], "ev_fruit", "Make cherry jam", "Haz mermelada de cereza",
     "Сварите вишнёвое варенье"),
    ("ev_sq_bread", "", ["ev_bakery02"], ["coins02", "exp01"], "ev_bakery", "Bake the first loaves",
     "Hornea los primeros panes", "Испеките первые буханки"),
    ("ev_sq_stall", "ev_sq_jam", ["ev_fruit04", "ev_bakery03"], ["coins02", "gem01"], "ev_fruit",
     "Open the fruit stall", "Abre el puesto de fruta", "Откройте фруктовый прилавок"),
    ("ev_sq_pies", "ev_sq_bread", ["ev_bakery04", "ev_fruit04"], ["coins03", "exp02"], "ev_bakery", "Bake fruit pies",
     "Hornea tartas de fruta", "Испеките фруктовые пироги"),
    ("ev_sq_juice", "ev_sq_stall", ["ev_fruit05", "ev_fruit05"], ["coins03", "energy02"], "ev_fruit",
     "Press fresh juice", "Exprime zumo fresco", "Выжмите свежий сок"),
    ("ev_sq_doughnuts", "ev_sq_pies", ["ev_bakery05"], ["coins03", "exp02"], "ev_bakery", "Fry doughnuts",
     "Fríe dónuts", "Пожарьте пончики"),
    ("ev_sq_tasting", "ev_sq_juice,ev_sq_doughnuts", ["ev_fruit06", "ev_bakery05"], ["coins03", "gem01"], "ev_fruit",
     "Hold a tasting", "Organiza una degustación", "Проведите дегустацию"),
    ("ev_sq_melons", "ev_sq_tasting", ["ev_fruit07"], ["coins04", "exp03"], "ev_fruit", "Grow prize melons",
     "Cultiva sandías de concurso", "Вырастите призовые арбузы"),
    ("ev_sq_cake", "ev_sq_tasting", ["ev_bakery06", "ev_fruit06"], ["coins04", "exp03"], "ev_bakery",
     "Decorate the fair cake", "Decora la tarta de la feria", "Украсьте ярмарочный торт"),
    ("ev_sq_baskets", "ev_sq_melons", ["ev_fruit08", "ev_bakery06"], ["coins04", "gem02"], "ev_fruit",
     "Pack gift baskets", "Prepara cestas de regalo", "Соберите подарочные корзины"),
    ("ev_sq_festive", "ev_sq_cake", ["ev_bakery07"], ["coins05", "exp04"], "ev_bakery", "Bake the festive cake",
     "Hornea la tarta de fiesta", "Испеките праздничный торт"),
    ("ev_sq_closing", "ev_sq_baskets,ev_sq_festive", ["ev_fruit08", "ev_bakery07"], ["coins05", "gem03"], "ev_fruit",
     "Close the harvest fair", "Clausura la feria de la cosecha", "Закройте ярмарку урожая"),
]


def event_balance():
    rows = []
    for type_, title, c0, c1, levels in EVENT_CHAINS:
        chain_terms(type_, title, levels)
        chain_sprites(levels, c0, c1)
        rows += plain_rows(type_, levels)
    basket, foodhouse = EVENT_GENERATORS
    for type_, title, c0, c1, levels in EVENT_GENERATORS:
        chain_terms(type_, title, levels)
        chain_sprites(levels, c0, c1)
    b = plain_rows(basket[0], basket[4], sale=False)
    gen_row(b[3], [("ev_fruit01", 6), ("ev_bakery01", 4)], 12, 45, 10)
    gen_row(b[4], [("ev_fruit01", 5), ("ev_bakery01", 4), ("ev_fruit02", 1)], 16, 35, 14)
    gen_row(b[5], [("ev_fruit01", 4), ("ev_bakery01", 4), ("ev_fruit02", 2), ("ev_bakery02", 1)], 20, 25, 18,
            refill=10, maxcap=10)
    f = plain_rows(foodhouse[0], foodhouse[4], sale=False)
    # Food houses are fed before they cook; the first one asks for apples only.
    gen_row(f[0], [("ev_bakery01", 3), ("ev_bakery02", 1)], 6, 30, 8, feed=([["ev_fruit03"]], [[3]], [1]))
    gen_row(f[1], [("ev_bakery02", 3), ("ev_bakery03", 1)], 8, 30, 10,
            feed=([["ev_fruit03"], ["ev_fruit04", "ev_bakery02"]], [[3], [1, 1]], [1, 1]))
    gen_row(f[2], [("ev_bakery03", 3), ("ev_bakery04", 1)], 10, 25, 12,
            feed=([["ev_fruit04"], ["ev_fruit05"]], [[2], [1]], [2, 1]))
    gen_row(f[3], [("ev_bakery03", 2), ("ev_bakery04", 2), ("ev_fruit05", 1)], 12, 20, 14, auto=True, refill=8,
            maxcap=12)
    rows += b + f + currencies()
    side_icons(EVENT_CHAINS)
    side = []
    for sid, after, objects, rewards, icon, en, es, ru in EVENT_SIDE:
        q = {"id": sid, "side_quest_loc": "sidequest_" + sid, "icon_path": "side_" + icon}
        for j, c in enumerate([x for x in after.split(",") if x]):
            q["condition%d" % (j + 1)] = c
        for j, o in enumerate(objects):
            q["get_object%d" % (j + 1)] = o
        for j, r in enumerate(rewards):
            q["reward%d" % (j + 1)] = r
        side.append(q)
        term("sidequest_" + sid, en, es, ru)
    field = [("ac_foodhouse01", 3, 4, False, False), ("ev_basket04", 3, 6, False, False),
             ("ev_fruit01", 2, 5, False, False), ("ev_fruit01", 4, 5, False, False),
             ("ev_fruit02", 2, 4, False, False), ("ev_fruit02", 4, 4, True, False),
             ("ev_bakery01", 2, 6, False, False), ("ev_bakery01", 4, 6, True, False),
             ("ev_fruit03", 1, 3, False, True), ("ev_bakery02", 5, 3, False, True),
             ("ev_basket01", 3, 2, False, True), ("ev_fruit04", 0, 8, False, True), ("ev_bakery03", 6, 8, False, True)]
    return {
        "Objects": {"vorazadever": {"Objects": rows}},
        "Quests": {"vorazadever": {"Quests": []}},
        "SideQuests": {"vorazadever": {"SideQuests": side}},
        "InitFieldObjects": {"vorazadever": {"InitFieldObjects": [
            {"id": "e%02d" % i, "object": o, "x": x, "y": y, "inactive": ina, "notavailable": na}
            for i, (o, x, y, ina, na) in enumerate(field)]}},
        "GenQueues": [{"type": "ev_basket", "all": "ev_fruit01,ev_fruit01,ev_fruit01,ev_bakery01"}],
    }


def game_config():
    library = [
        (1, "Workshop", "Taller", "Мастерская", ["worktools", "cutters", "toolbox"], ["coins03", "gem01", "gem01"]),
        (2, "Materials", "Materiales", "Материалы", ["wood", "stone", "brick", "glass"],
         ["coins03", "coins03", "gem01", "gem02"]),
        (3, "Colour and light", "Color y luz", "Цвет и свет", ["paint", "textile", "light"],
         ["gem01", "coins04", "gem02"]),
        (4, "Garden and kitchen", "Jardín y cocina", "Сад и кухня", ["plant", "flower", "food"],
         ["coins04", "gem02", "gem02"]),
        (5, "Home comforts", "Comodidades del hogar", "Домашний уют", ["furniture", "pipe", "decor"],
         ["gem03", "coins04", "gem03"]),
    ]
    album = []
    for tid, en, es, ru, chains, rewards in library:
        key = "album_theme_%d" % tid
        term(key, en, es, ru)
        sprite("album_%d" % tid, ["🧰", "🪵", "🎨", "🌻", "🛋️"][tid - 1], "#f4ead8")
        album.append({"id": tid, "chains": ",".join(chains), "loc_string": key, "icon_path": "album_%d" % tid,
                      "rewards": ",".join(rewards)})
    offers = [
        (1, "offer_coins_gems", "currecy", "iap3usd", "", "coins04,gem03", "3,2",
         ("Treasure pack", "Paquete del tesoro", "Набор сокровищ")),
        (2, "offer_toolbox", "gen", "iap5usd", "q1_3_0", "toolbox05,energy02", "1,2",
         ("Toolbox pack", "Paquete de herramientas", "Набор с инструментами")),
        (3, "offer_builders", "objects", "iap5usd", "", "wood04,stone04,brick03", "2,2,2",
         ("Builder's pack", "Paquete del constructor", "Набор строителя")),
        (4, "offer_greenhouse", "gen", "iap10usd", "q2_0_1", "greenhouse05,energy02", "1,2",
         ("Greenhouse pack", "Paquete del invernadero", "Набор с теплицей")),
        (5, "offer_kitchen", "objects", "iap10usd", "", "food04,furniture03,light03", "2,1,1",
         ("Kitchen pack", "Paquete de cocina", "Кухонный набор")),
    ]
    shop = []
    for oid, offer_id, kind, iap, quest, items, counts, names in offers:
        key = "shop_" + offer_id
        term(key, *names)
        row = {"id": oid, "offer_id": offer_id, "loc_string": key, "offer_type": kind, "iap_type": iap,
               "items": items, "items_count": counts}
        if quest:
            row["questID"] = quest
        shop.append(row)
    prices = [{"cellNumber": n, "coinPrice": 25 * (n - 4) * (n - 3)} for n in range(5, 21)]
    return {
        "DefaultConfigAsset": "Balances/default",
        "ConfigKeys": ["default", "vorazadever"],
        "ConfigValues": ["Balances/default", "Balances/vorazadever"],
        "BackpackCellPrice": prices,
        "Library": album,
        "ShopOffers": shop,
    }


def game_events():
    term("LIVEOPS_Start_game_vorazadever", "The harvest fair begins!", "¡Empieza la feria de la cosecha!",
         "Ярмарка урожая начинается!")
    term("LIVEOPS_EventTitle_vorazadever", "Harvest fair", "Feria de la cosecha", "Ярмарка урожая")
    term("LIVEOPS_EventDescription_harvest_fair", "Cook and bake for the fair and collect the rewards.",
         "Cocina y hornea para la feria y consigue las recompensas.",
         "Готовьте и пеките для ярмарки и соберите награды.")
    sprite("event_vorazadever", "🎪", "#fde2c4")
    return {"Events": [{"GameMode": "VoraZadever", "EventName": "vorazadever", "EventDescription": "harvest_fair",
                        "EventSprite": "event_vorazadever", "ActivateGradeCount": 12, "DurationH": 48,
                        "StartEventConfigKey": "anna_cooking_start_grades"}],
            "LastEventMode": "Default"}


# Each calendar day's chest look and what it adds to its coins.
DAILY7_DAYS = [
    ("SILVER", {}),
    ("GREEN", {"ENERGY": 10}),
    ("BLUE", {"GEM": 2}),
    ("PINK", {"ENERGY": 20}),
    ("GOLD", {"GEM": 5}),
    ("MAGICAL", {"ENERGY": 30, "GEM": 5}),
    ("WINNER", {"GEM": 15, "ENERGY": 50}),
]


def daily7_config():
    return {"Rewards": ["r_daily7_%d" % day for day in range(1, len(DAILY7_DAYS) + 1)]}


def goals_terms():
    # Task names: {[COUNT]} is the target.
    term("Tasks/make_n_grades", "Raise {[COUNT]} upgrades", "Haz {[COUNT]} mejoras", "Сделай {[COUNT]} улучшений")
    term("Tasks/spend_n_coins", "Spend {[COUNT]} coins", "Gasta {[COUNT]} monedas", "Потрать {[COUNT]} монет")
    term("Tasks/buy_coins", "Buy coins {[COUNT]} times", "Compra monedas {[COUNT]} veces",
         "Купи монеты {[COUNT]} раз")
    term("Tasks/buy_n_coins", "Buy {[COUNT]} coins", "Compra {[COUNT]} monedas", "Купи {[COUNT]} монет")
    term("Tasks/ads_rewarded_show", "Watch {[COUNT]} videos", "Mira {[COUNT]} vídeos", "Посмотри {[COUNT]} видео")
    term("Tasks/open_game_in_n_days", "Play on {[COUNT]} days", "Juega {[COUNT]} días", "Играй {[COUNT]} дней")
    term("Tasks/finish_n_locations", "Finish {[COUNT]} locations", "Termina {[COUNT]} lugares",
         "Заверши {[COUNT]} локаций")
    term("Tasks/complete_n_all_daily", "Finish every daily task {[COUNT]} times",
         "Completa todas las tareas diarias {[COUNT]} veces", "Выполни все ежедневные задания {[COUNT]} раз")
    term("Tasks/finish_n_levels", "Finish {[COUNT]} levels", "Termina {[COUNT]} niveles", "Пройди {[COUNT]} уровней")
    term("Tasks/n_levels_no_mistake", "Finish {[COUNT]} levels without a mistake",
         "Termina {[COUNT]} niveles sin errores", "Пройди {[COUNT]} уровней без ошибок")
    term("Tasks/spin_n_wheels", "Spin the wheel {[COUNT]} times", "Gira la rueda {[COUNT]} veces",
         "Крути колесо {[COUNT]} раз")
    term("Tasks/location_complete_1001", "Finish the first location", "Termina el primer lugar",
         "Заверши первую локацию")
    term("Tasks/location_complete_1002", "Finish the second location", "Termina el segundo lugar",
         "Заверши вторую локацию")
    term("Tasks/leaderboard_score", "Earn {[COUNT]} leaderboard points", "Gana {[COUNT]} puntos de clasificación",
         "Набери {[COUNT]} очков рейтинга")
    term("Tasks/collect_n_letters", "Collect {[COUNT]} letters {[LETTER]}", "Reúne {[COUNT]} letras {[LETTER]}",
         "Собери {[COUNT]} букв {[LETTER]}")
    # The goals popup.
    term("Goals_Title", "Goals", "Objetivos", "Цели")
    term("Goals_DailyTitle", "Daily tasks", "Tareas diarias", "Ежедневные задания")
    term("Goals_AchievementsTitle", "Achievements", "Logros", "Достижения")
    term("Goals_LeaderboardTitle", "Leaderboard", "Clasificación", "Рейтинг")
    term("Goals_FriendsTitle", "Friends", "Amigos", "Друзья")
    term("Goals_DailyEndsIn", "New tasks in", "Tareas nuevas en", "Новые задания через")
    term("Goals_Claim", "Claim", "Recoger", "Забрать")
    term("Goals_Collected", "Collected", "Recogido", "Получено")
    # The chest popup.
    term("ChestOpen_Title", "Your reward", "Tu recompensa", "Твоя награда")
    term("ChestOpen_TakeWithAds", "Watch a video to double it!", "¡Mira un vídeo para duplicarla!",
         "Посмотри видео, чтобы удвоить!")
    term("ChestOpen_TakeWithoutAds", "Take your reward", "Recoge tu recompensa", "Забери свою награду")
    term("ChestOpen_Claim", "Claim", "Recoger", "Забрать")
    term("ChestOpen_Double", "x2", "x2", "x2")
    # The chest calendar: {0} is the day's number.
    term("Daily7_Title", "Daily chests", "Cofres diarios", "Ежедневные сундуки")
    term("Daily7_DayN", "Day {0}", "Día {0}", "День {0}")
    term("Daily7_DayToday", "Today", "Hoy", "Сегодня")
    term("Daily7_DayTomorrow", "Tomorrow", "Mañana", "Завтра")
    term("Daily7_LastDayToday", "The big chest: today!", "El gran cofre: ¡hoy!", "Большой сундук: сегодня!")
    term("Daily7_LastDayTomorrow", "The big chest: tomorrow", "El gran cofre: mañana", "Большой сундук: завтра")
    term("Daily7_LastDayDescription", "Day {0}: the big chest", "Día {0}: el gran cofre", "День {0}: большой сундук")
    term("Daily7_Open", "Open", "Abrir", "Открыть")
    term("Daily7_ComeBack", "Next chest in", "Próximo cofre en", "Следующий сундук через")


def balance_configs():
    tasks = []

    def task(uid, kind, family, group, count, reward, condition=None):
        row = {"uid": uid, "id": kind, "type": family, "group_id": group, "count": str(count), "reward_id": reward,
               "active": True}
        if condition:
            row["condition_id"] = condition
        tasks.append(row)

    task("d_grades_10", "make_n_grades", "daily", "d_grades", 10, "r_daily_small")
    task("d_grades_25", "make_n_grades", "daily", "d_grades", 25, "r_daily_mid")
    task("d_spend_100", "spend_n_coins", "daily", "d_spend", 100, "r_daily_small")
    task("d_spend_300", "spend_n_coins", "daily", "d_spend", 300, "r_daily_mid")
    task("d_ads_2", "ads_rewarded_show", "daily", "d_ads", 2, "r_daily_small")
    task("d_buy_1", "buy_coins", "daily", "d_buy", 1, "r_daily_mid")
    task("d_open_1", "open_game_in_n_days", "daily", "d_open", 1, "r_daily_small")
    task("d_grades_ru", "make_n_grades", "daily", "d_grades", 15, "r_daily_mid", "c_lang_ru")
    for i, n in enumerate([50, 200, 500, 1000, 2500]):
        task("a_grades_%d" % (i + 1), "make_n_grades", "achievement", "a_grades", n, "r_ach_%d" % min(i + 1, 4))
    for i, n in enumerate([500, 2000, 10000]):
        task("a_spend_%d" % (i + 1), "spend_n_coins", "achievement", "a_spend", n, "r_ach_%d" % (i + 1))
    for i, n in enumerate([1, 3, 5, 8]):
        task("a_locations_%d" % (i + 1), "finish_n_locations", "achievement", "a_locations", n,
             "r_ach_%d" % (i + 1))
    for i, n in enumerate([3, 10, 30]):
        task("a_daily_%d" % (i + 1), "complete_n_all_daily", "achievement", "a_daily", n, "r_ach_%d" % (i + 1))
    for i, n in enumerate([3, 7, 30]):
        task("a_days_%d" % (i + 1), "open_game_in_n_days", "achievement", "a_days", n, "r_ach_%d" % (i + 1))
    for i, n in enumerate([5, 25, 100]):
        task("a_ads_%d" % (i + 1), "ads_rewarded_show", "achievement", "a_ads", n, "r_ach_%d" % (i + 1))
    rewards = [
        {"uid": "rw_ds_1", "id": "r_daily_small", "active": True, "style": "SILVER", "COINS": 50},
        {"uid": "rw_ds_2", "id": "r_daily_small", "active": True, "style": "GREEN", "ENERGY": 20},
        {"uid": "rw_dm_1", "id": "r_daily_mid", "active": True, "style": "GOLD", "COINS": 120, "GEM": 2},
        {"uid": "rw_dm_2", "id": "r_daily_mid", "active": True, "style": "BLUE", "ENERGY": 40, "COINS": 60},
        {"uid": "rw_a1", "id": "r_ach_1", "active": True, "style": "SILVER", "COINS": 100, "GEM": 2},
        {"uid": "rw_a2", "id": "r_ach_2", "active": True, "style": "GOLD", "COINS": 250, "GEM": 5},
        {"uid": "rw_a3", "id": "r_ach_3", "active": True, "style": "MAGICAL", "COINS": 500, "GEM": 10},
        {"uid": "rw_a4", "id": "r_ach_4", "active": True, "style": "WINNER", "COINS": 1000, "GEM": 25},
    ]
    # The seven days of the chest calendar (Configs/Daily7Config names their reward ids).
    for day, (style, extra) in enumerate(DAILY7_DAYS, start=1):
        bundle = {"uid": "rw_d7_%d" % day, "id": "r_daily7_%d" % day, "active": True, "style": style,
                  "COINS": 50 * day}
        bundle.update(extra)
        rewards.append(bundle)
    # The leaderboard's places (Configs/LeaderboardConfig names their reward ids).
    rewards += [
        {"uid": "rw_lb_1", "id": "r_leaderboard_1", "active": True, "style": "WINNER", "COINS": 1500, "GEM": 50},
        {"uid": "rw_lb_3", "id": "r_leaderboard_3", "active": True, "style": "GOLD", "COINS": 800, "GEM": 25},
        {"uid": "rw_lb_10", "id": "r_leaderboard_10", "active": True, "style": "SILVER", "COINS": 400, "GEM": 10},
        {"uid": "rw_lb_100", "id": "r_leaderboard_100", "active": True, "style": "GREEN", "COINS": 150,
         "ENERGY": 20},
    ]
    conditions = [{"uid": "c_lang_ru", "id": "language_russian", "field": "LANGUAGE", "relation": "EQUALS",
                   "value": "Russian"}]
    return {"Tasks": tasks, "Rewards": rewards, "Conditions": conditions}


def tween_variables():
    return {
        "PassiveDelay": 2, "PassiveHintScaleValue": 1.1, "PassiveHintDuration": 0.6, "PassiveHintElastic": 1,
        "PassiveHintVibrato": 10, "PassiveHintRepeateDelayDefault": 2,
        # Hints come quickly at first and then less and less often.
        "PassiveHintRepeatesDelays": [3, 5, 8, 12],
        "PassiveHintRepeatesDelaysCount": [5, 15, 40, -1],
        "MergeToBigValue": 1.18, "MergeToBigTime": 0.25, "MergeToBigEase": "OutSine", "MergeToNormalTime": 0.2,
        "MergeToNormalEase": "InOutSine", "ClickScaleValue": 1.18, "ClickDuration": 0.6, "ClickElastic": 1,
        "ClickVibrato": 10, "RewardFlyXTime": 0.5, "RewardFlyYTime": 0.6, "RewardFlyInQueueDelay": 0.2,
        "RewardFlyInQueueXTime": 0.5, "RewardFlyInQueueYTime": 0.5, "GenerateFlyXTime": 0.35,
        "GenerateFlyYTime": 0.35, "BubbleIdleScaleTime": 0.6, "GameEventAppearInterval": 1,
    }


def write_json(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def merge_terms():
    for lang in LANGS:
        path = os.path.join(ASSETS, "Localization", lang + ".json")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        doc.setdefault("terms", {}).update(TERMS[lang])
        doc["terms"] = dict(sorted(doc["terms"].items()))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    default, objects = default_balance()
    event = event_balance()
    write_json("Balances/default.json", default)
    write_json("Balances/vorazadever.json", event)
    write_json("Configs/GameConfig.json", game_config())
    write_json("Configs/GameEventsConfig.json", game_events())
    write_json("Configs/BalanceConfigs.json", balance_configs())
    write_json("Configs/Daily7Config.json", daily7_config())
    goals_terms()
    write_json("Configs/TweenVariablesConfig.json", tween_variables())
    write_json("Sprites/ContentSprites.json", {
        "about": "Sprites of the game content (objects, chains, quest and slot icons, album themes), in the form "
                 "of SpriteCatalog.json.",
        "sprites": dict(sorted(SPRITES.items()))})
    merge_terms()
    chains = {o["type"] for o in objects}
    gens = sum(1 for o in objects if o.get("is_gen") and o.get("obj_class") not in ("box", "chest"))
    print("default: %d objects, %d chains, %d generator rows, %d quests, %d side quests, %d levels" % (
        len(objects), len(chains), gens, len(default["Quests"]["DEFAULT"]["Quests"]),
        len(default["SideQuests"]["DEFAULT"]["SideQuests"]), len(default["Levels"]["DEFAULT"]["Levels"])))
    print("vorazadever: %d objects, %d side quests" % (len(event["Objects"]["vorazadever"]["Objects"]),
                                                      len(event["SideQuests"]["vorazadever"]["SideQuests"])))


if __name__ == "__main__":
    main()
