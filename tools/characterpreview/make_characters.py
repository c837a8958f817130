#!/usr/bin/env python3
"""Writes the character skeletons, content/characters/<name>.json, from the part art and the
motion authored below.

Bones, slots and attachments come from content/art/characters/rig.json and the part files (each
part's frame in the still picture and its joint), so a skeleton always sits on its art.  The
motion is authored here: keyed poses with eases for one-shot moves, and sampled periodic curves
for loops (so every loop ends exactly where it starts).

Skeleton units are the art's pixels with y up and the origin on the ground under the figure
(the shadow's centre); the files say "scale": 0.01, so one world unit is 100 px.

  make_characters.py          rewrite the character files
  make_characters.py --check  exit 1 if any of them is out of date
"""
import json
import math
import re
import sys
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
ART = CONTENT / "art"
PARTS = ART / "characters"
OUT = CONTENT / "characters"

SVG_SIZE = re.compile(r'<svg[^>]*\bwidth="(\d+)" height="(\d+)"')
TRANSLATE = re.compile(r'<g transform="translate\((-?\d+) (-?\d+)\)">')

EASE = [0.42, 0, 0.58, 1]
EASE_IN = [0.42, 0, 1, 1]
EASE_OUT = [0, 0, 0.58, 1]
BACK = [0.34, 1.56, 0.64, 1]  # overshoots, then settles
TAU = 2 * math.pi


def svg_size(path):
    m = SVG_SIZE.search(path.read_text())
    if not m:
        sys.exit(f"{path}: no width/height")
    return int(m.group(1)), int(m.group(2))


def part_frame(character, part):
    """(x, y, w, h) of a part's frame in the still picture."""
    path = PARTS / character / f"{part}.svg"
    text = path.read_text()
    m = TRANSLATE.search(text)
    if not m:
        sys.exit(f"{path}: expected one translate(-X -Y) group")
    w, h = svg_size(path)
    return -int(m.group(1)), -int(m.group(2)), w, h


def rotate(v, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def r2(v):
    v = round(v, 2)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


class Skeleton:
    """Bones placed in skeleton space (world position and direction); written parent-relative."""

    def __init__(self, name, ground):
        self.name = name
        self.ground = ground
        self.bones = {}  # name -> (parent, position, direction, length)
        self.order = []
        self.slots = []  # (slot, bone, setup attachment)
        self.attachments = {}  # slot -> {name: attachment}

    def at(self, picture_point):
        return (picture_point[0] - self.ground[0], self.ground[1] - picture_point[1])

    def bone(self, name, parent, picture_point, direction=0, length=0):
        position = self.at(picture_point) if picture_point is not None else self.bones[parent][1]
        self.bones[name] = (parent, position, direction, length)
        self.order.append(name)

    def slot(self, slot, bone, setup=None):
        self.slots.append((slot, bone, setup))
        self.attachments.setdefault(slot, {})

    def attach(self, slot, name, picture, frame, pivot):
        """`frame` (x, y, w, h) in the still picture; `pivot` a point of the picture to pin."""
        bone = next(b for s, b, _ in self.slots if s == slot)
        _, position, direction, _ = self.bones[bone]
        at = self.at(pivot)
        offset = rotate((at[0] - position[0], at[1] - position[1]), -direction)
        self.attachments[slot][name] = {
            "picture": picture, "x": r2(offset[0]), "y": r2(offset[1]), "rotation": r2(-direction),
            "width": frame[2], "height": frame[3], "pivotX": r2(pivot[0] - frame[0]), "pivotY": r2(pivot[1] - frame[1])}

    def to_json(self, animations, mixes, default_mix):
        bones = []
        for name in self.order:
            parent, position, direction, length = self.bones[name]
            entry = {"name": name}
            if parent:
                _, pp, pd, _ = self.bones[parent]
                local = rotate((position[0] - pp[0], position[1] - pp[1]), -pd)
                entry.update({"parent": parent, "x": r2(local[0]), "y": r2(local[1])})
                if direction - pd:
                    entry["rotation"] = r2(direction - pd)
            if length:
                entry["length"] = r2(length)
            bones.append(entry)
        slots = []
        for slot, bone, setup in self.slots:
            entry = {"name": slot, "bone": bone}
            if setup:
                entry["attachment"] = setup
            slots.append(entry)
        return {"name": self.name, "scale": 0.01, "defaultMix": default_mix,
                "mixes": [{"from": a, "to": b, "duration": d} for a, b, d in mixes],
                "bones": bones, "slots": slots, "skins": {"default": self.attachments},
                "animations": {a.name: a.to_json() for a in animations}}


class Anim:
    """One animation.  Keys are (time, value(s)[, curve]); curves default to linear."""

    def __init__(self, name, duration):
        self.name, self.duration = name, duration
        self.bones, self.slots, self.events = {}, {}, []

    def _keys(self, bone, prop, keys):
        self.bones.setdefault(bone, {})[prop] = keys
        return self

    @staticmethod
    def _key(t, values, curve=None):
        key = {"time": round(t, 3)}
        key.update({k: r2(v) for k, v in values.items()})
        if curve:
            key["curve"] = curve
        return key

    def rot(self, bone, keys):
        return self._keys(bone, "rotate", [self._key(k[0], {"angle": k[1]}, *k[2:]) for k in keys])

    def move(self, bone, keys):
        return self._keys(bone, "translate", [self._key(k[0], {"x": k[1], "y": k[2]}, *k[3:]) for k in keys])

    def size(self, bone, keys):
        return self._keys(bone, "scale", [self._key(k[0], {"x": k[1], "y": k[2]}, *k[3:]) for k in keys])

    # Periodic tracks, sampled `n` times over the whole animation (f(duration) should equal f(0)).
    def _sample(self, f, n):
        return [(self.duration * i / n, f(self.duration * i / n)) for i in range(n + 1)]

    def rot_f(self, bone, f, n=24):
        return self.rot(bone, self._sample(f, n))

    def move_f(self, bone, fx, fy, n=24):
        return self.move(bone, [(t, v[0], v[1]) for t, v in self._sample(lambda t: (fx(t), fy(t)), n)])

    def size_f(self, bone, fx, fy, n=24):
        return self.size(bone, [(t, v[0], v[1]) for t, v in self._sample(lambda t: (fx(t), fy(t)), n)])

    def show(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [{"time": round(t, 3), "name": n} for t, n in keys]
        return self

    def event(self, t, name):
        self.events.append({"time": round(t, 3), "name": name})
        return self

    def blink(self, t, closed="eyes_closed", opened="eyes_open", length=0.12):
        keys = self.slots.get("eyes", {}).get("attachment", [])
        keys += [{"time": round(t, 3), "name": closed}, {"time": round(t + length, 3), "name": opened}]
        keys.sort(key=lambda k: k["time"])
        self.slots.setdefault("eyes", {})["attachment"] = keys
        return self

    def to_json(self):
        out = {"duration": self.duration}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


def wave(period, amplitude, phase=0.0, offset=0.0):
    return lambda t: offset + amplitude * math.sin(TAU * t / period - phase)


def bounce(period, amplitude, phase=0.0, offset=0.0):
    """|sin|: sharp at the bottom (a foot lands), round at the top."""
    return lambda t: offset + amplitude * abs(math.sin(math.pi * t / period - phase))


def const(v):
    return lambda t: v


# ---------------------------------------------------------------------------------------------
# Humans: visitors and the assistant.

def human_rig(name):
    rigs = json.loads((PARTS / "rig.json").read_text())
    rig = rigs[name]
    pivots = {p["part"]: tuple(p["pivot"]) for p in rig["parts"] + rig.get("alternates", [])}
    anchors = {k: (v[0], v[1]) for k, v in rig.get("anchors", {}).items()}
    sk = Skeleton(name, pivots["shadow"])
    folder = PARTS / name
    leg_length = rig["size"][1] - pivots["leg_left"][1]
    arm = part_frame(name, "arm_left")
    arm_length = arm[1] + arm[3] - pivots["arm_left"][1]
    head = part_frame(name, "head")

    sk.bone("root", None, pivots["shadow"])
    sk.bone("shadow", "root", pivots["shadow"])
    sk.bone("base", "root", pivots["shadow"])
    sk.bone("leg_left", "base", pivots["leg_left"], -90, leg_length)
    sk.bone("leg_right", "base", pivots["leg_right"], -90, leg_length)
    sk.bone("hips", "base", pivots["body"])
    sk.bone("arm_left", "hips", pivots["arm_left"], -90, arm_length)
    sk.bone("arm_right", "hips", pivots["arm_right"], -90, arm_length)
    sk.bone("head", "hips", pivots["head"], 90, pivots["head"][1] - head[1])
    if "pet" in anchors:
        sk.bone("pet", "hips", anchors["pet"])
    for side in ("left", "right"):
        if f"{side} hand" in anchors:
            sk.bone(f"hand_{side}", f"arm_{side}", anchors[f"{side} hand"])

    def add(slot, bone, part, setup=True):
        if slot not in sk.attachments:
            sk.slot(slot, bone, part if setup else None)
        frame = part_frame(name, part)
        pivot = pivots.get(part) or pivots[next(n for n in pivots if n.startswith(slot + "_"))]
        sk.attach(slot, part, f"art/characters/{name}/{part}.svg", frame, pivot)

    for entry in rig["parts"]:
        part = entry["part"]
        if part == "shadow":
            add("shadow", "shadow", part)
        elif part == "hair_back":
            add("hair_back", "head", part)
        elif part == "body":
            add("body", "hips", part)
        elif part.startswith(("eyes_", "mouth_")):
            slot = part.split("_")[0]
            add(slot, "head", part)
            for other in sorted(folder.glob(f"{slot}_*.svg")):
                if other.stem != part:
                    add(slot, "head", other.stem)
        else:
            add(part, part, part)
    return sk


class Gait:
    """A walk or run: `period` seconds per two steps; amplitudes in px and degrees."""

    def __init__(self, period, bob, lean, legs, lift, arms, head=1.5, sway=2.0):
        self.period, self.bob, self.lean, self.legs, self.lift = period, bob, lean, legs, lift
        self.arms, self.head, self.sway = arms, head, sway


def gait(anim, g, leg_length, held_left=None, held_right=None):
    """Contact (left foot forward) at t = 0; the hips drop on each contact and rise as the legs
    pass; arms swing against the legs a little late; the head trails the body."""
    T = g.period
    ph = lambda t: TAU * t / T
    anim.move_f("hips", wave(T, 1.0), bounce(T / 2, g.bob, offset=-g.bob * 0.3))
    anim.rot_f("hips", lambda t: g.lean + g.sway * math.sin(ph(t)))
    for side, sign in (("left", 1), ("right", -1)):
        angle = lambda t, s=sign: s * g.legs * math.cos(ph(t))
        # The swinging leg lifts as it passes; every leg drops by what its swing raised the foot.
        lift = lambda t, s=sign: g.lift * max(0.0, -s * math.sin(ph(t)))
        drop = lambda t, s=sign: -leg_length * (1 - math.cos(math.radians(angle(t, s))))
        anim.rot_f(f"leg_{side}", angle, 32)
        anim.move_f(f"leg_{side}", const(0), lambda t, s=sign: lift(t, s) + drop(t, s), 32)
    for side, sign, held in (("left", -1, held_left), ("right", 1, held_right)):
        if held is None:
            anim.rot_f(f"arm_{side}", lambda t, s=sign: s * g.arms * math.cos(ph(t) - 0.45))
        else:
            anim.rot_f(f"arm_{side}", lambda t, h=held: h + 1.5 * math.sin(2 * ph(t) - 0.6), 16)
    anim.rot_f("head", lambda t: -g.head * math.sin(ph(t) - 0.7) - g.lean * 0.4)
    anim.move_f("head", const(0), lambda t: 1.2 * math.cos(2 * ph(t) - 1.0), 16)
    anim.size_f("shadow", bounce(T / 2, -0.05, offset=1.0), const(1), 16)
    for k in range(int(round(anim.duration / T * 2))):
        anim.event(k * T / 2, "footstep")
    return anim


def breathing(anim, period, depth=0.015, arms=1.2, held_left=None, held_right=None):
    anim.size_f("hips", const(1), lambda t: 1 + depth * (1 - math.cos(TAU * t / period)) / 2, 16)
    for side, sign, held in (("left", -1, held_left), ("right", 1, held_right)):
        base = 0 if held is None else held
        anim.rot_f(f"arm_{side}", lambda t, s=sign, b=base: b + s * arms * (1 - math.cos(TAU * t / period - 0.5)) / 2, 16)
    return anim


def idle(name, duration, shift, blink_at, held_left=None, held_right=None):
    """Standing: slow weight shift side to side, breathing twice per loop, the head trailing."""
    a = Anim(name, duration)
    a.move_f("hips", wave(duration, shift), const(0), 16)
    a.rot_f("hips", wave(duration, shift * 0.8), 16)
    a.rot_f("head", wave(duration, -shift, 0.7), 16)
    breathing(a, duration / 2, held_left=held_left, held_right=held_right)
    a.blink(blink_at)
    return a


def idle_glance(name, duration, tilt):
    """Looks one way, then the other, blinking as the head turns; taps a foot while waiting."""
    a = Anim(name, duration)
    d = duration
    a.rot("head", [(0, 0, EASE), (0.12 * d, tilt, EASE), (0.42 * d, tilt, EASE), (0.55 * d, -tilt, EASE),
                   (0.85 * d, -tilt, EASE), (d, 0)])
    a.move("hips", [(0, 0, 0, EASE), (0.15 * d, -2, 0, EASE), (0.5 * d, -2, 0, EASE), (0.65 * d, 2, 0, EASE),
                    (0.9 * d, 2, 0, EASE), (d, 0, 0)])
    a.rot("hips", [(0, 0, EASE), (0.15 * d, 1.5, EASE), (0.5 * d, 1.5, EASE), (0.65 * d, -1.5, EASE),
                   (0.9 * d, -1.5, EASE), (d, 0)])
    taps = [0.2 * d, 0.28 * d, 0.36 * d]
    leg = [(0, 0)]
    lift = [(0, 0, 0)]
    for t in taps:
        leg += [(t - 0.04, 0, EASE_OUT), (t, 7, EASE_IN), (t + 0.05, 0)]
        lift += [(t - 0.04, 0, 0, EASE_OUT), (t, 0, 4, EASE_IN), (t + 0.05, 0, 0)]
    a.rot("leg_right", leg + [(d, 0)])
    a.move("leg_right", lift + [(d, 0, 0)])
    for t in taps:
        a.event(t + 0.05, "tap")
    breathing(a, d / 2)
    a.blink(0.49 * d)
    return a


def hop_for_joy(name, height, duration, happy_eyes="eyes_closed"):
    """Anticipation squat, jump with both arms up, squash on landing, a wave, settle."""
    a = Anim(name, duration)
    up, top, land, settle = 0.16, 0.38, 0.58, 0.72
    a.move("base", [(0, 0, 0), (up, 0, 0, EASE_OUT), (top, 0, height, EASE_IN), (land, 0, 0), (duration, 0, 0)])
    a.move("hips", [(0, 0, 0, EASE), (up, 0, -6, EASE_OUT), (up + 0.08, 0, 2, EASE), (land, 0, 0, EASE_OUT),
                    (land + 0.08, 0, -5, BACK), (settle + 0.1, 0, 0), (duration, 0, 0)])
    a.size("hips", [(0, 1, 1, EASE), (up, 1.03, 0.94, EASE_OUT), (up + 0.1, 0.98, 1.04, EASE), (land, 1, 1, EASE_OUT),
                    (land + 0.08, 1.03, 0.95, BACK), (settle + 0.1, 1, 1), (duration, 1, 1)])
    for side, sign in (("left", -1), ("right", 1)):
        a.rot(f"arm_{side}", [(0, 0, EASE), (up, -sign * 10, EASE_OUT), (top, sign * 150, EASE),
                              (land + 0.1, sign * 135, EASE), (settle + 0.15, sign * 155, EASE),
                              (duration - 0.3, sign * 140, EASE), (duration, 0)])
        a.rot(f"leg_{side}", [(0, 0), (up, 0, EASE_OUT), (top, sign * 8, EASE_IN), (land, 0), (duration, 0)])
    a.rot("head", [(0, 0, EASE), (up, -3, EASE_OUT), (top, 4, EASE), (land + 0.1, -2, EASE), (settle + 0.2, 3, EASE),
                   (duration, 0)])
    a.size("shadow", [(0, 1, 1), (up, 1.05, 1, EASE_OUT), (top, 0.7, 0.8, EASE_IN), (land, 1.05, 1, EASE),
                      (settle, 1, 1), (duration, 1, 1)])
    a.show("mouth", [(0, "mouth_happy")])
    a.show("eyes", [(0, "eyes_open"), (up, happy_eyes), (duration - 0.25, "eyes_open")])
    a.event(up, "jump").event(land, "land")
    return a


# ---------------------------------------------------------------------------------------------
# Visitors.

VISITORS = {
    # Each walks and waits in a manner of their own: period of two steps, bounce, lean, swing.
    "barry": dict(walk=Gait(1.0, 4.0, -2.0, 14, 10, 18, head=1.6, sway=2.5), shift=1.2, tilt=5, jump=20),
    "lizy": dict(walk=Gait(0.8, 6.0, -3.0, 15, 12, 22, head=2.4, sway=2.0), shift=1.8, tilt=8, jump=30),
    "nolan": dict(walk=Gait(0.76, 4.5, -5.0, 16, 11, 24, head=1.4, sway=1.5), shift=1.0, tilt=4, jump=24),
    "stacy": dict(walk=Gait(0.86, 7.0, -2.5, 15, 13, 20, head=2.8, sway=3.0), shift=2.2, tilt=9, jump=34),
}


def visitor(name, p):
    sk = human_rig(name)
    legs = sk.bones["leg_left"][3]
    walk = p["walk"]
    anims = [
        idle("Idle", 3.2, p["shift"], 2.3),
        idle_glance("Idle_Nar", 3.6, p["tilt"]),
        gait(Anim("Walk", 2 * walk.period), walk, legs),
        walk_with_pet(Anim("WalkWithPet", 2 * walk.period * 1.1), walk, legs),
        hop_for_joy("Elated", p["jump"], 1.4),
        pissed_off(1.5),
        angry_idle(1.6),
        happy_idle("HappyIdle", 2.4, p["shift"] * 1.6),
        happy_bounce("HappyIdle01", 1.2),
    ]
    mixes = [("Idle", "Walk", 0.2), ("Walk", "Idle", 0.2), ("Idle_Nar", "Walk", 0.2), ("Walk", "Idle_Nar", 0.2),
             ("WalkWithPet", "Idle", 0.25), ("Elated", "Walk", 0.25), ("PissedOff", "Walk", 0.25),
             ("Elated", "WalkWithPet", 0.25)]
    return sk.to_json(anims, mixes, 0.12)


def walk_with_pet(anim, g, leg_length):
    """Arms hold the pet in front; steps a little slower and flatter, the body leaning back."""
    carried = Gait(g.period * 1.1, g.bob * 0.7, abs(g.lean) * 0.3, g.legs * 0.8, g.lift * 0.8, 0, g.head, g.sway)
    return gait(anim, carried, leg_length, held_left=30, held_right=-30)


def pissed_off(duration):
    """Winds up, stomps, shakes with anger, huffs."""
    a = Anim("PissedOff", duration)
    stomp = 0.3
    a.show("eyes", [(0, "eyes_angry")])
    a.show("mouth", [(0, "mouth_angry")])
    a.rot("hips", [(0, 0, EASE_OUT), (0.15, 4, EASE_IN), (stomp, -3)] +
          [(stomp + 0.075 * (i + 1), 2.5 if i % 2 == 0 else -2.5) for i in range(8)] +
          [(stomp + 0.7, 0, EASE), (duration, 0)])
    a.move("hips", [(0, 0, 0, EASE_OUT), (0.15, 0, 2, EASE_IN), (stomp, 0, -4, BACK), (stomp + 0.15, 0, 0),
                    (duration, 0, 0)])
    a.size("hips", [(0, 1, 1), (stomp + 0.7, 1, 1, EASE), (stomp + 0.9, 1.02, 1.04, EASE), (duration, 1, 1)])
    a.rot("leg_right", [(0, 0, EASE_OUT), (0.15, 12, EASE_IN), (stomp, 0), (duration, 0)])
    a.move("leg_right", [(0, 0, 0, EASE_OUT), (0.15, 0, 10, EASE_IN), (stomp, 0, 0), (duration, 0, 0)])
    for side, sign in (("left", -1), ("right", 1)):
        a.rot(f"arm_{side}", [(0, 0, EASE_OUT), (0.15, sign * 25, EASE_IN), (stomp, sign * 12)] +
              [(stomp + 0.075 * (i + 1), sign * (12 + (3 if i % 2 else -3))) for i in range(8)] +
              [(duration - 0.2, sign * 6, EASE), (duration, 0)])
    a.rot("head", [(0, 0, EASE_OUT), (0.15, 4, EASE_IN), (stomp, -4)] +
          [(stomp + 0.075 * (i + 1) + 0.03, 6 if i % 2 else -6) for i in range(8)] +
          [(stomp + 0.8, 0, EASE), (duration, 0)])
    a.size("shadow", [(0, 1, 1), (stomp, 1.08, 1, EASE_OUT), (stomp + 0.15, 1, 1), (duration, 1, 1)])
    a.event(stomp, "stomp")
    return a


def angry_idle(duration):
    """Arms tense, a foot tapping, a grumbling shake of the head."""
    a = Anim("AngryIdle", duration)
    a.show("eyes", [(0, "eyes_angry")])
    a.show("mouth", [(0, "mouth_angry")])
    leg, lift = [(0, 0)], [(0, 0, 0)]
    for t in (0.2, 0.6, 1.0, 1.4):
        leg += [(t - 0.06, 0, EASE_OUT), (t, -6, EASE_IN), (t + 0.06, 0)]
        lift += [(t - 0.06, 0, 0, EASE_OUT), (t, 0, 4, EASE_IN), (t + 0.06, 0, 0)]
        a.event(t + 0.06, "tap")
    a.rot("leg_left", leg + [(duration, 0)])
    a.move("leg_left", lift + [(duration, 0, 0)])
    a.rot_f("head", wave(duration / 2, 1.8), 16)
    a.rot_f("hips", wave(duration, 1.0, 1.0), 12)
    for side, sign in (("left", -1), ("right", 1)):
        a.rot_f(f"arm_{side}", lambda t, s=sign: -s * (10 + 1.5 * math.sin(TAU * t / (duration / 4))), 16)
    return a


def happy_idle(name, duration, shift):
    a = idle(name, duration, shift, 1.7)
    a.show("mouth", [(0, "mouth_happy")])
    a.rot_f("head", wave(duration / 2, 3.5, 0.7), 16)
    return a


def happy_bounce(name, duration):
    """Bouncing on the toes, arms flapping a little."""
    a = Anim(name, duration)
    a.show("mouth", [(0, "mouth_happy")])
    a.move_f("hips", const(0), bounce(duration / 2, 4, 0.2), 16)
    a.move_f("base", const(0), bounce(duration / 2, 2), 16)
    a.size_f("hips", const(1), lambda t: 1 + 0.02 * math.cos(TAU * t / (duration / 2)), 16)
    for side, sign in (("left", -1), ("right", 1)):
        a.rot_f(f"arm_{side}", lambda t, s=sign: s * (8 + 6 * abs(math.sin(TAU * t / duration - 0.5))), 16)
    a.rot_f("head", wave(duration, 3, 0.6), 16)
    a.size_f("shadow", bounce(duration / 2, -0.06, offset=1.0), const(1), 16)
    a.blink(0.55)
    return a


# ---------------------------------------------------------------------------------------------
# The assistant.

HELD = 8  # degrees a busy arm is turned out, holding what it carries still


def assistant():
    sk = human_rig("assistant")
    legs = sk.bones["leg_left"][3]
    walk = Gait(0.8, 5.0, -3.0, 15, 11, 22, head=1.8)
    run = Gait(0.5, 8.0, -8.0, 22, 18, 32, head=2.8, sway=1.5)
    anims = [
        idle("Idle", 3.0, 1.5, 2.2),
        narrator("Idle_Nar", 2.4),
        gait(Anim("Walk", 2 * walk.period), walk, legs),
        gait(Anim("Run", 2 * run.period), run, legs),
        gait(Anim("LeftHandRun", 2 * run.period), run, legs, held_left=-HELD),
        gait(Anim("RightHandRun", 2 * run.period), run, legs, held_right=HELD),
        gait(Anim("BothHandRun", 2 * run.period), run, legs, held_left=-HELD, held_right=HELD),
        idle("LeftHandIdle", 3.0, 1.2, 2.2, held_left=-HELD),
        idle("RightHandIdle", 3.0, 1.2, 2.2, held_right=HELD),
        idle("BothHandIdle", 3.0, 1.0, 2.2, held_left=-HELD, held_right=HELD),
        hop_for_joy("Succeed", 36, 1.8),
        slump("Lose", 1.8),
        shrug("Lose_01", 1.8),
    ]
    runs = ["Run", "LeftHandRun", "RightHandRun", "BothHandRun"]
    idles = ["Idle", "Idle_Nar", "LeftHandIdle", "RightHandIdle", "BothHandIdle"]
    mixes = [(i, r, 0.1) for i in idles for r in runs] + [(r, i, 0.15) for r in runs for i in idles]
    mixes += [(a, b, 0.12) for a in runs for b in runs if a != b]
    return sk.to_json(anims, mixes, 0.12)


def narrator(name, duration):
    """Explaining: one hand gestures, the head nods, the mouth moves."""
    a = Anim(name, duration)
    d = duration
    breathing(a, d / 2, arms=0.8)  # the gesturing arm's keys replace its breathing below
    a.rot("arm_right", [(0, 0, EASE), (0.2 * d, 55, BACK), (0.35 * d, 45, EASE), (0.5 * d, 58, EASE),
                        (0.65 * d, 46, EASE), (0.82 * d, 0, EASE), (d, 0)])
    a.rot("head", [(0, 0, EASE), (0.2 * d, -3, EASE), (0.35 * d, 2, EASE), (0.5 * d, -3, EASE), (0.65 * d, 2, EASE),
                   (0.85 * d, 0, EASE), (d, 0)])
    a.move("head", [(0, 0, 0, EASE), (0.3 * d, 0, -1.5, EASE), (0.45 * d, 0, 0.5, EASE), (0.6 * d, 0, -1.5, EASE),
                    (0.8 * d, 0, 0, EASE), (d, 0, 0)])
    a.show("mouth", [(0.15 * d, "mouth_happy"), (0.25 * d, "mouth_neutral"), (0.33 * d, "mouth_happy"),
                     (0.42 * d, "mouth_neutral"), (0.52 * d, "mouth_happy"), (0.6 * d, "mouth_neutral"),
                     (0.68 * d, "mouth_happy"), (0.76 * d, "mouth_neutral")])
    a.rot_f("hips", wave(d, 1.0), 12)
    a.blink(0.9 * d)
    return a


def slump(name, duration):
    """Deflates: a sigh in, then the head and shoulders drop and stay down."""
    a = Anim(name, duration)
    a.show("eyes", [(0, "eyes_sad")])
    a.show("mouth", [(0, "mouth_sad")])
    a.size("hips", [(0, 1, 1, EASE), (0.35, 1.01, 1.04, EASE), (0.8, 1.02, 0.95, EASE_OUT), (duration, 1.02, 0.96)])
    a.move("hips", [(0, 0, 0, EASE), (0.35, 0, 1, EASE), (0.8, 0, -4, EASE_OUT), (duration, 0, -4)])
    a.rot("hips", [(0, 0), (0.35, 0, EASE), (0.8, 2, EASE), (duration, 2)])
    a.rot("head", [(0, 0, EASE), (0.35, 3, EASE), (0.8, -9, BACK), (duration, -8)])
    a.move("head", [(0, 0, 0, EASE), (0.35, 0, 1, EASE), (0.8, 0, -6, EASE_OUT), (duration, 0, -6)])
    for side, sign in (("left", -1), ("right", 1)):
        a.rot(f"arm_{side}", [(0, 0, EASE), (0.35, sign * 4, EASE), (0.8, -sign * 3, BACK), (duration, -sign * 3)])
    a.event(0.8, "sigh")
    return a


def shrug(name, duration):
    """'Oh no': arms fling out, shoulders up, the head shakes, everything sinks back."""
    a = Anim(name, duration)
    a.show("eyes", [(0, "eyes_sad"), (1.0, "eyes_closed"), (1.14, "eyes_sad")])
    a.show("mouth", [(0, "mouth_sad")])
    for side, sign in (("left", -1), ("right", 1)):
        a.rot(f"arm_{side}", [(0, 0, EASE_OUT), (0.12, -sign * 6, EASE_IN), (0.3, sign * 40, BACK),
                              (1.1, sign * 34, EASE), (1.5, 0, EASE), (duration, 0)])
    a.move("hips", [(0, 0, 0, EASE_OUT), (0.12, 0, -3, EASE_IN), (0.3, 0, 3, EASE), (1.1, 0, 2, EASE),
                    (1.5, 0, -2, EASE), (duration, 0, -1)])
    a.rot("head", [(0, 0, EASE), (0.3, 0, EASE)] + [(0.3 + 0.16 * (i + 1), 7 if i % 2 == 0 else -7, EASE)
                                                    for i in range(5)] + [(1.3, 0, EASE), (1.6, -5, EASE), (duration, -5)])
    a.event(0.3, "shrug")
    return a


# ---------------------------------------------------------------------------------------------
# Pets, seated: breathe, blink, wag, look around, hop; hats, scarves and bath foam on top.

PETS = {
    # Cats swish slowly; dogs wag fast.  Ears: cats flick them, dogs' floppy ones trail.
    "cat1": dict(wags=1, wag=10, tail_dir=60, ear_dir=90, ear_flick=10, floppy=0),
    "dog1": dict(wags=4, wag=16, tail_dir=50, ear_dir=-90, ear_flick=0, floppy=5),
    "dog2": dict(wags=3, wag=18, tail_dir=40, ear_dir=-90, ear_flick=0, floppy=4),
}
GROOMING_STYLES = 6


def pet_rig(name, p):
    rig = json.loads((PARTS / "rig.json").read_text())[name]
    pivots = {e["part"]: tuple(e["pivot"]) for e in rig["parts"] + rig.get("alternates", [])}
    anchors = {k: (v[0], v[1]) for k, v in rig["anchors"].items()}
    sk = Skeleton(name, pivots["shadow"])
    tail = part_frame(name, "tail")
    sk.bone("root", None, pivots["shadow"])
    sk.bone("shadow", "root", pivots["shadow"])
    sk.bone("base", "root", pivots["shadow"])
    sk.bone("body", "base", pivots["body"])
    sk.bone("tail", "body", pivots["tail"], p["tail_dir"], max(tail[2], tail[3]))
    sk.bone("head", "body", pivots["head"], 90)
    for side in ("left", "right"):
        sk.bone(f"ear_{side}", "head", pivots[f"ear_{side}"], p["ear_dir"])

    def add(slot, bone, part, setup=True):
        if slot not in sk.attachments:
            sk.slot(slot, bone, part if setup else None)
        sk.attach(slot, part, f"art/characters/{name}/{part}.svg", part_frame(name, part), pivots[part])

    for entry in rig["parts"]:
        part = entry["part"]
        if part == "eyes_open":
            add("eyes", "head", part)
            add("eyes", "head", "eyes_closed")
        else:
            add(part, part if part in sk.bones else "body", part)

    def extra(slot, bone, attachment, picture, anchor, pivot_of):
        w, h = svg_size(ART / picture)
        pivot = pivot_of(w, h)
        frame = (anchor[0] - pivot[0], anchor[1] - pivot[1], w, h)
        if slot not in sk.attachments:
            sk.slot(slot, bone)
        sk.attach(slot, attachment, f"art/{picture}", frame, anchor)

    bottom_centre = lambda w, h: (w / 2, h)
    centre = lambda w, h: (w / 2, h / 2)
    extra("scarf shadow", "body", "scarf shadow", "pets/scarf_shadow.svg", anchors["scarf"], centre)
    for n in range(1, GROOMING_STYLES + 1):
        extra("scarf", "body", f"scarf{n}", f"pets/scarf{n}.svg", anchors["scarf"], centre)
    for n in range(1, GROOMING_STYLES + 1):
        extra("hat", "head", f"hat{n}", f"pets/hat{n}.svg", anchors["hat"], bottom_centre)
    extra("bubbles", "body", "bubbles", "pets/bubbles.svg", anchors["bubbles"], bottom_centre)
    return sk


def pet_ears(a, p, duration, flicks=(), tilt=None):
    for side, sign in (("left", 1), ("right", -1)):
        if p["floppy"] and tilt:
            # Floppy ears trail the head's tilt.
            a.rot_f(f"ear_{side}", lambda t: -p["floppy"] * tilt(t - 0.12) / 6, 24)
        elif p["floppy"]:
            a.rot_f(f"ear_{side}", wave(duration, p["floppy"] * 0.5, 1.2), 12)
        else:
            keys = [(0, 0)]
            for t in flicks:
                keys += [(t, 0, EASE_OUT), (t + 0.06, sign * p["ear_flick"], EASE), (t + 0.22, 0)]
            a.rot(f"ear_{side}", keys + [(duration, 0)])


def pet(name, p):
    sk = pet_rig(name, p)
    anims = [pet_idle(p, 2.4), pet_look_around(p, 2.2), pet_hop(p, 2.0)]
    mixes = [("idle 1", "idle 2", 0.2), ("idle 2", "idle 1", 0.2), ("idle 1", "idle 3", 0.1),
             ("idle 3", "idle 1", 0.2)]
    return sk.to_json(anims, mixes, 0.15)


def pet_idle(p, duration):
    """Breathing, a lazy wag, a blink, an ear twitch."""
    a = Anim("idle 1", duration)
    a.size_f("body", lambda t: 1 + 0.008 * (1 - math.cos(TAU * t / (duration / 2))),
             lambda t: 1 + 0.025 * (1 - math.cos(TAU * t / (duration / 2))) / 2, 16)
    a.rot_f("tail", wave(duration / p["wags"], p["wag"]), 12 * p["wags"])
    tilt = wave(duration, 2.0, 0.6)
    a.rot_f("head", tilt, 12)
    a.move_f("head", const(0), lambda t: 0.6 * (1 - math.cos(TAU * t / (duration / 2) - 0.4)) / 2, 12)
    pet_ears(a, p, duration, flicks=[1.9], tilt=tilt)
    a.blink(1.5)
    return a


def pet_look_around(p, duration):
    """Head turns one way, then the other, ears perking; the tail picks up; blinks between."""
    a = Anim("idle 2", duration)
    keys = [(0, 0, EASE), (0.25, -9, BACK), (0.85, -8, EASE), (1.15, 9, BACK), (1.7, 8, EASE), (2.0, 0, EASE),
            (duration, 0)]
    a.rot("head", keys)

    def tilt(t):  # the same turn as a function, for the ears to trail
        t = max(0.0, min(duration, t))
        for (t0, v0, *_), (t1, v1, *_) in zip(keys, keys[1:]):
            if t <= t1:
                u = (t - t0) / (t1 - t0) if t1 > t0 else 1
                return v0 + (v1 - v0) * (3 * u * u - 2 * u * u * u)
        return 0.0

    a.move("head", [(0, 0, 0, EASE), (0.25, 0, 1.5, EASE), (1.0, 0, 0, EASE), (1.15, 0, 1.5, EASE), (1.9, 0, 0),
                    (duration, 0, 0)])
    envelope = lambda t: math.sin(math.pi * t / duration) ** 0.5
    a.rot_f("tail", lambda t: envelope(t) * p["wag"] * 1.4 * math.sin(TAU * t / (duration / (2 * p["wags"] + 2))), 48)
    pet_ears(a, p, duration, flicks=[0.2, 1.1], tilt=tilt)
    a.blink(0.98)
    return a


def pet_hop(p, duration):
    """A happy hop: squash down, spring up with eyes shut, land with a squash, wiggle, wag."""
    a = Anim("idle 3", duration)
    down, up, top, land, settle = 0.22, 0.3, 0.48, 0.66, 0.82
    a.move("base", [(0, 0, 0), (up, 0, 0, EASE_OUT), (top, 0, 14, EASE_IN), (land, 0, 0), (duration, 0, 0)])
    a.size("body", [(0, 1, 1, EASE), (down, 1.06, 0.9, EASE_OUT), (up + 0.06, 0.97, 1.06, EASE), (land, 1, 1, EASE_OUT),
                    (land + 0.06, 1.05, 0.93, BACK), (settle + 0.1, 1, 1), (duration, 1, 1)])
    wiggle = [(settle + 0.1 + 0.1 * i, 4 if i % 2 == 0 else -4, EASE) for i in range(6)]
    a.rot("body", [(0, 0), (settle + 0.1, 0, EASE)] + wiggle + [(settle + 0.8, 0, EASE), (duration, 0)])
    a.rot("head", [(0, 0, EASE), (down, -3, EASE), (top, 4, EASE), (land + 0.06, -3, EASE)] +
          [(t + 0.05, -v * 0.6, EASE) for t, v, _ in wiggle] + [(settle + 0.9, 0, EASE), (duration, 0)])
    a.rot_f("tail", lambda t: p["wag"] * 1.6 * math.sin(TAU * t / (duration / (2 * p["wags"] + 4))) *
            math.sin(math.pi * t / duration), 56)
    a.size("shadow", [(0, 1, 1), (down, 1.04, 1, EASE_OUT), (top, 0.75, 0.8, EASE_IN), (land, 1.05, 1, EASE),
                      (settle, 1, 1), (duration, 1, 1)])
    pet_ears(a, p, duration, flicks=[top, land + 0.1])
    a.show("eyes", [(down, "eyes_closed"), (settle + 0.3, "eyes_open")])
    a.event(up, "hop").event(land, "land")
    return a


def dump(value, indent=0):
    """JSON with every flat object or list (a key, an attachment, a bone) on one line."""
    flat = lambda v: not isinstance(v, (dict, list)) or (isinstance(v, list) and all(
        not isinstance(x, (dict, list)) for x in v))
    if not isinstance(value, (dict, list)) or (all(flat(v) for v in (value.values() if isinstance(value, dict)
                                                                      else value))):
        return json.dumps(value, separators=(", ", ": "))
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return "[\n" + ",\n".join(inner + dump(v, indent + 1) for v in value) + "\n" + pad + "]"


def main():
    check = sys.argv[1:] == ["--check"]
    files = {f"{name}.json": visitor(name, p) for name, p in VISITORS.items()}
    files["assistant.json"] = assistant()
    files.update({f"{name}.json": pet(name, p) for name, p in PETS.items()})
    stale = []
    for file, doc in files.items():
        text = dump(doc) + "\n"
        path = OUT / file
        if not path.exists() or path.read_text() != text:
            stale.append(path)
            if not check:
                path.write_text(text)
                print(f"wrote {path.relative_to(CONTENT.parent)}")
    if check:
        for path in stale:
            print(f"out of date: {path.relative_to(CONTENT.parent)} (run tools/characterpreview/make_characters.py)")
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
