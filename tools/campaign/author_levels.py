#!/usr/bin/env python3
"""Authors the campaign: the main levels from index 3 on, the looped levels and the six upgrade
ladders, written into content/gamedata.json through pawlish-configtool.

  tools/campaign/author_levels.py [--build build/release] [--content content]

The first three main levels are kept as they are (the tutorial is written for them).  Every
other level comes from the curve below: what a level may order grows with the salon a player
owns by then, visitors come faster and lose patience sooner as the campaign goes on, and every
fifth level is a breather.  Random choices are seeded per level, so a run writes the same file.
The document goes in with `configtool import` (other sections keep their values and order),
then the level operations run from the tool: visitors sorted by time, and second-chance
visitors at the default patience.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SERVE, COINS, LIKES, LOSE, ANNOYED, DROP, SMILES = 0, 1, 2, 3, 4, 5, 6
GROOMING1, BATH, GROOMING2 = 0, 1, 2
ITEM_1, ITEM_2, ITEM_3, FOOD = 0, 1, 2, 3
CAT1, DOG1, DOG2 = 1, 2, 3
KEPT_MAIN_LEVELS = 3
MAIN_LEVELS = 40
LOOPED_LEVELS = 10
LIKES_FROM, SMILES_FROM = 5, 19  # the game gives likes and smiles from these indices on

# When each thing first appears in an order (level index).
SERVICE_FROM = {BATH: 0, GROOMING1: 2, GROOMING2: 4}
ITEM_FROM = {ITEM_1: 1, FOOD: 3, ITEM_2: 5, ITEM_3: 6}
# Limits, one new kind at a time.
LOSE_FROM, ANNOYED_FROM, DROP_FROM = 5, 7, 8

# Upgrade ladders: per kind, for entries 1..5: (levelAvailable, coins, gems, seconds, recommendOrder).
# The second grooming table (grooming table entry 1) comes first and cheap: level 4 orders the
# second style.  Deliveries take minutes early on and hours late.
MIN, HOUR = 60.0, 3600.0
LADDERS = {
    "bathUpgradesConfig": [(2, 100, 0, 1 * MIN, 2), (5, 300, 0, 10 * MIN, 5), (11, 450, 0, 45 * MIN, 11), (20, 950, 0, 2 * HOUR, 17), (29, 1650, 10, 5 * HOUR, 25)],
    "groomingTableUpgradesConfig": [(2, 40, 0, 1 * MIN, 1), (7, 450, 0, 15 * MIN, 7), (14, 550, 0, 1 * HOUR, 13), (23, 1100, 0, 3 * HOUR, 19), (32, 1800, 10, 6 * HOUR, 27)],
    "groomingStyleUpgradesConfig": [(4, 180, 0, 5 * MIN, 3), (9, 550, 0, 20 * MIN, 9), (16, 650, 0, 1.5 * HOUR, 15), (25, 1200, 0, 3 * HOUR, 21), (34, 2000, 10, 8 * HOUR, 29)],
    "foodDispenserUpgradesConfig": [(4, 150, 0, 2 * MIN, 4), (10, 600, 0, 20 * MIN, 10), (18, 700, 0, 1.5 * HOUR, 16), (26, 1250, 0, 4 * HOUR, 22), (35, 2050, 10, 8 * HOUR, 30)],
    "petFoodUpgradesConfig": [(6, 350, 0, 10 * MIN, 6), (12, 800, 0, 45 * MIN, 12), (21, 950, 0, 2 * HOUR, 18), (28, 1450, 0, 4 * HOUR, 24), (36, 2100, 10, 8 * HOUR, 28)],
    "toysUpgradesConfig": [(3, 120, 0, 2 * MIN, 8), (8, 500, 0, 15 * MIN, 14), (15, 600, 0, 1 * HOUR, 20), (24, 1150, 0, 3 * HOUR, 23), (33, 1850, 10, 6 * HOUR, 26)],
}


# Levels whose first draws were thrown away after a playtest (tools/campaign/balance_report.py):
# their orders came in a pattern the assistant could not keep up with, such as three visitors in
# a row queueing for one station.  Value: the draw kept.
REDRAWN = {28: 2, 37: 1}
REDRAWN_LOOPED = {1: 1, 3: 1, 8: 3}


def curve(index):
    """How hard level `index` is, 0 (first authored level) .. 1 (end of the campaign)."""
    return min(1.0, max(0.0, (index - KEPT_MAIN_LEVELS) / (MAIN_LEVELS - 1 - KEPT_MAIN_LEVELS)))


def breather(index):
    return index % 5 == 4 and index >= 9


def services_open(index):
    return [s for s, frm in SERVICE_FROM.items() if index >= frm]


def items_open(index):
    return [i for i, frm in ITEM_FROM.items() if index >= frm]


def newest(index):
    """The thing first ordered at this index, if any: it shows up in most orders of that level."""
    for table in (SERVICE_FROM, ITEM_FROM):
        for thing, frm in table.items():
            if frm == index and index >= KEPT_MAIN_LEVELS:
                return (table is SERVICE_FROM, thing)
    return None


def make_order(rng, index, size, new_thing):
    """A visitor's order of `size` things: a pet with services and/or items."""
    services, items = services_open(index), items_open(index)
    order_services, order_items = [], []
    animal = 0
    if rng.random() < 0.75 or not items:
        animal = rng.choice([CAT1, DOG1, DOG2])
        count = 1 if size <= 2 or rng.random() < 0.5 else 2
        order_services = rng.sample(services, min(count, len(services)))
        # Two grooming styles on one pet would need both tables at once: keep one.
        if GROOMING1 in order_services and GROOMING2 in order_services:
            order_services.remove(GROOMING1)
    while len(order_services) + len(order_items) < size and items:
        order_items.append(rng.choice(items))
    if new_thing and rng.random() < 0.6:
        is_service, thing = new_thing
        if is_service and thing not in order_services:
            animal = animal or rng.choice([CAT1, DOG1, DOG2])
            order_services = [s for s in order_services if s not in (GROOMING1, GROOMING2)] + [thing]
        elif not is_service and thing not in order_items:
            order_items = (order_items[:-1] if len(order_items) + len(order_services) >= size else order_items) + [thing]
    if not animal and not order_items:
        order_items = [rng.choice(items)]
    return animal, sorted(order_services), order_items


def order_value(animal, services, items):
    """Coins the order pays at full patience at the first ladder levels (for goal targets)."""
    prices = {BATH: 10, GROOMING1: 12, GROOMING2: 16}
    pets = {CAT1: 6, DOG1: 5, DOG2: 8}
    return pets.get(animal, 0) + sum(prices[s] for s in services) + sum(5 if i == FOOD else 4 for i in items)


def visitor(rng, appear, animal, services, items, patience):
    return {"visitorType": rng.randrange(4), "appearTime": round(appear, 1), "animal": animal,
            "services": services, "items": items, "patienceDurations": patience,
            "infinitePatience": False, "waitUntilReceptionIsEmpty": False, "startWithRedPatience": False}


def goal_kind(index, rng):
    kinds = [SERVE, COINS]
    if index >= LIKES_FROM:
        kinds.append(LIKES)
    if index >= SMILES_FROM:
        kinds.append(SMILES)
    if index == LIKES_FROM:
        return LIKES  # the level that brings likes asks for them
    if index == SMILES_FROM:
        return SMILES
    return kinds[index % len(kinds)]


def limits(index, hard, rng):
    """The additional goals (limits) of a level: none early, then one kind at a time."""
    out = []
    if index >= LOSE_FROM:
        out.append({"eventType": LOSE, "targetValue": 3})
    if index >= ANNOYED_FROM and (index == ANNOYED_FROM or index % 3 == 1):
        out.append({"eventType": ANNOYED, "targetValue": 6})
    if index >= DROP_FROM and (index == DROP_FROM or index % 4 == 0):
        out.append({"eventType": DROP, "targetValue": 4 if hard < 0.5 else 3})
    return out


def author_level(index, hard, seed):
    rng = random.Random(seed)
    new_thing = newest(index)
    # A breather, or the level that brings something new: more patience, fewer and calmer visitors.
    easy = breather(index) or new_thing is not None
    count = round(6 + 7 * hard) - (2 if easy else 0)
    gap = 13.5 - 3.5 * hard + (3.0 if easy else 0.0)
    kind = goal_kind(index, rng)
    # Likes and smiles come only at full patience: those levels give a longer green.
    green = 28.0 - 8.0 * hard + (6.0 if easy else 0.0) + (4.0 if kind in (LIKES, SMILES) else 0.0)
    patience = [round(green), round(green / 2), round(green / 3)]
    big_orders = 0.0 if new_thing else hard * (0.6 if easy else 1.0)
    visitors, appear, value, things = [], 0.0, 0, 0
    for n in range(count):
        size = 1 + (rng.random() < 0.2 + 0.4 * big_orders) + (rng.random() < big_orders * 0.3)
        animal, services, items = make_order(rng, index, size, new_thing)
        v = visitor(rng, appear, animal, services, items, list(patience))
        visitors.append(v)
        value += order_value(animal, services, items)
        things += len(services) + len(items) + (1 if animal else 0)
        appear += gap * (0.75 + 0.5 * rng.random())
    last = visitors[-1]["appearTime"]
    time_limit = min(240.0, round((last + 70 + 35 * big_orders + (15 if easy else 0)) / 5) * 5.0)
    slack = 0.75 if not easy else 0.65
    target = {SERVE: max(3, round(count * (0.85 if not easy else 0.75))),
              COINS: round(value * 0.7 * slack / 5) * 5,
              LIKES: max(2, round(things * 0.2 * slack)),
              SMILES: max(2, round(count * 0.2))}[kind]
    second = []
    for n in range(3):
        animal, services, items = make_order(rng, index, 1, None)
        second.append(visitor(rng, n * 6.0, animal, services, items, list(patience)))
    return {"mainGoal": {"eventType": kind, "targetValue": target}, "additionalGoals": limits(index, hard, rng),
            "timeLimit": time_limit, "sectionsOccupiedFromStart": 0 if index < 6 else 1 if index < 14 else 2,
            "visitors": visitors, "secondChanceTime": 60.0, "secondChanceVisitors": second,
            "spawner1Interaction": False, "spawner1View": True, "spawner2Interaction": False, "spawner2View": True,
            "spawner3Interaction": False, "spawner3View": True}


def ladder(existing, steps):
    out = [dict(existing[0])]
    for n, (level, coins, gems, seconds, order) in enumerate(steps, start=1):
        entry = dict(existing[n])
        entry.update(levelAvailable=level, softCurrency=coins, hardCurrency=gems, time=seconds, recommendOrder=order)
        out.append(entry)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    args = parser.parse_args()
    tool = os.path.join(args.build, "tools", "configtool", "pawlish-configtool")
    with open(os.path.join(args.content, "gamedata.json")) as f:
        authored = json.load(f)
    main_levels = authored["mainLevelsSet"]["levelsOrder"][:KEPT_MAIN_LEVELS]
    for index in range(KEPT_MAIN_LEVELS, MAIN_LEVELS):
        main_levels.append(author_level(index, curve(index), seed=1000 + index + 100 * REDRAWN.get(index, 0)))
    # Looped levels: as hard as the last main levels, each with its own goal and limits.
    looped = [author_level(30 + n, 0.72 + 0.01 * n, seed=5000 + n + 100 * REDRAWN_LOOPED.get(n, 0)) for n in range(LOOPED_LEVELS)]
    document = {"mainLevelsSet": {"levelsOrder": main_levels}, "loopedLevelsSet": {"levelsOrder": looped}}
    for key, steps in LADDERS.items():
        document[key] = ladder(authored[key], steps)
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(document, f)
        path = f.name
    try:
        for command in ([tool, "import", path, "--content", args.content],
                        [tool, "levels", "sort-visitors", "default-patience-second-chance", "--content", args.content]):
            subprocess.run(command, check=True)
    finally:
        os.unlink(path)
    print(f"{len(main_levels)} main and {len(looped)} looped levels written")


if __name__ == "__main__":
    sys.exit(main())
