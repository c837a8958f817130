#!/usr/bin/env python3
"""A new player in a real window, with mouse clicks only: Play on the loading screen, the first
level's lesson followed and the level served and won, Collect on the win popup, the main screen.

  window_play.py PAWLISH_BINARY

Runs under its own Xvfb and clicks with xdotool where the game's --dump-layout says its buttons
and stations are.  Exits 77 (skipped) when Xvfb or xdotool is missing.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# Seconds for the whole run; the first level takes about 40 s of game time, which follows the
# wall clock (slower only when frames take longer than the game's hitch limit).
TIMEOUT = float(os.environ.get("PAWLISH_WINDOW_TEST_SECONDS", "120"))
WIDTH, HEIGHT = 1280, 720


class Game:
    """The game process and the latest layout line it printed."""

    def __init__(self, binary, env):
        self.proc = subprocess.Popen([binary, "--dump-layout", "--size", f"{WIDTH}x{HEIGHT}"], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.layout, self.lines, self.log = None, 0, []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._read_log, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            with self.lock:
                self.layout = json.loads(line)
                self.lines += 1

    def _read_log(self):
        for line in self.proc.stderr:
            self.log.append(line.rstrip())

    def latest(self):
        with self.lock:
            return self.layout, self.lines


def button(layout, screen, name=None):
    """The first button on `screen` (a node on the button's path), of that name if one is given."""
    for b in layout["buttons"] if layout else []:
        if f"{screen}/" in f"/{b['path']}" and (name is None or b["name"] == name):
            return b
    return None


def station(layout, tag, counter=None):
    for s in layout["stations"] if layout else []:
        if s["tag"] == tag and s.get("counter") == counter:
            return s
    return None


# The stations a lesson's spotlight can point at.  One that is working (the bath still washing)
# is watched, not tapped; the spotlight's middle must be on it, where a click reaches it.
SPOTLIT_STATIONS = {"AnimalSpot_1": "SPAWNER1", "AnimalSpot_2": "SPAWNER2", "AnimalSpot_3": "SPAWNER3",
                    "Bath": "BATH1", "GroomingTable_1": "GROOMING1", "GroomingTable_2": "GROOMING2",
                    "FoodDispencer": "FOOD", "Item_1": "ITEM_1", "Item_2": "ITEM_2", "Item_3": "ITEM_3"}


def inside(rect, x, y):
    return rect[0] <= x <= rect[0] + rect[2] and rect[1] <= y <= rect[1] + rect[3]


def empty_spot(layout):
    """A point of the window on nothing the layout lists: a tap on the screen itself."""
    rects = [b["rect"] for b in layout["buttons"]] + [s["rect"] for s in layout["stations"]]
    rects += [s["rect"] for s in layout["lesson"]["spotlights"]]
    for fx, fy in ((0.5, 0.5), (0.15, 0.5), (0.85, 0.5), (0.5, 0.15), (0.15, 0.15), (0.85, 0.85)):
        x, y = WIDTH * fx, HEIGHT * fy
        if not any(inside(r, x, y) for r in rects):
            return [x - 1, y - 1, 2, 2]
    return [WIDTH / 2 - 1, HEIGHT / 2 - 1, 2, 2]


def lesson_tap(layout):
    """What the shown lesson step asks for: ("lesson", what, rect), ("wait",), ("fail", why) or None
    (no step shows)."""
    lesson = layout.get("lesson") if layout else None
    if lesson and lesson["waiting"] and lesson["startAction"] == "None":
        return ("wait",)  # the next step is about to show
    if not lesson or not lesson["showing"] or lesson["waiting"]:
        return None
    if lesson["tapAnywhere"]:
        return ("lesson", "the screen", empty_spot(layout))
    if not lesson["spotlights"]:
        return ("wait",)
    spot = lesson["spotlights"][0]
    level = layout.get("level")
    if level:
        assistant = level["assistant"]
        if assistant["queue"] or assistant["moving"]:
            return ("wait",)
        station = level["stations"].get(SPOTLIT_STATIONS.get(spot["target"]))
        if station and station["busy"]:
            return ("wait",)
    tag, rect = SPOTLIT_STATIONS.get(spot["target"]), spot["rect"]
    x, y = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
    if tag and not any(s["tag"] == tag and inside(s["rect"], x, y) for s in layout["stations"]):
        return ("fail", f"the lesson spotlights {spot['target']} at {rect}, but the layout has no {tag} there")
    return ("lesson", spot["target"], rect)


def lesson_step(layout):
    lesson = layout.get("lesson") if layout else None
    return lesson and (lesson["block"], lesson["step"], lesson["showing"])


def next_tap(level):
    """The station a player taps next for the orders in play, or None to wait."""
    assistant = level["assistant"]
    if assistant["queue"] or assistant["moving"] or level["paused"] or not level["playing"]:
        return None
    hands = [h for h in level["hands"] if h and h.get("kind") == "ANIMAL"]
    stations = level["stations"]
    services = {t: s for t, s in stations.items() if s.get("active") and "service" in s}
    for i, counter in enumerate(level["counters"]):
        visitor = counter["visitor"]
        if not visitor or not visitor["arrived"] or visitor["leaving"]:
            continue
        order = visitor["order"]
        if order["completed"] or order["animalReceived"]:
            continue
        animal, wanted = order["animal"], set(order["services"])

        def finished(pet):
            return pet is not None and pet["animal"] == animal and wanted <= set(pet["services"])

        if any(finished(h) for h in hands):
            return ("RECEPTION", i)
        for tag, s in services.items():
            if not s["busy"] and finished(s["pet"]):
                return (tag, None)
        held = [h for h in hands if h["animal"] == animal]
        if held:
            missing = wanted - set(held[0]["services"])
            for tag, s in services.items():
                if s["service"] in missing and not s["busy"] and s["pet"] is None:
                    return (tag, None)
            continue
        if any(s["pet"] and s["pet"]["animal"] == animal for s in services.values()):
            continue  # in its bath: wait
        for tag, s in stations.items():
            if tag.startswith("SPAWNER") and s.get("active") and s.get("pet") and s["pet"]["animal"] == animal:
                return (tag, None)
    return None


def main():
    binary = sys.argv[1]
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print(f"window test skipped: {', '.join(missing)} not installed (scripts/setup installs them)")
        return 77
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="pawlish-window-") as data:
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{WIDTH}x{HEIGHT + 80}x24",
                                 "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            display = f.readline().strip()
        if not display:
            xvfb.kill()
            print("window test skipped: Xvfb could not start a display")
            return 77
        env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
        env.update(DISPLAY=f":{display}", PAWLISH_DATA_DIR=data, XDG_CACHE_HOME=os.path.join(data, "cache"),
                   SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0")
        game = Game(binary, env)
        try:
            return play(game, env, started)
        finally:
            game.proc.terminate()
            try:
                game.proc.wait(10)
            except subprocess.TimeoutExpired:
                game.proc.kill()
            xvfb.terminate()
            xvfb.wait()


def play(game, env, started):
    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20)

    def fail(message):
        layout, _ = game.latest()
        print(f"FAIL after {time.monotonic() - started:.1f} s: {message}")
        print("last layout:", json.dumps(layout)[:3000])
        print("game log tail:\n  " + "\n  ".join(game.log[-20:]))
        return 1

    found = xdotool("search", "--sync", "--onlyvisible", "--name", "^Pawlish$")
    if found.returncode != 0 or not found.stdout.split():
        return fail("no window named Pawlish")
    window = found.stdout.split()[0]

    def click(rect):
        x, y = int(rect[0] + rect[2] / 2), int(rect[1] + rect[3] / 2)
        xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        _, seen = game.latest()
        wait_for(lambda layout, lines: lines >= seen + 2, seconds=1.0)  # the game has looked again since

    def wait_for(condition, seconds=None):
        deadline = time.monotonic() + (seconds or TIMEOUT)
        while time.monotonic() < min(deadline, started + TIMEOUT):
            if game.proc.poll() is not None:
                return None
            layout, lines = game.latest()
            result = condition(layout, lines)
            if result:
                return result
            time.sleep(0.05)
        return None

    play_button = wait_for(lambda layout, _: button(layout, "LoadingScreen", "PlayButton"))
    if not play_button:
        return fail("no Play button on the loading screen")
    click(play_button["rect"])
    print(f"{time.monotonic() - started:5.1f} s  Play on the loading screen")

    def follow_lesson(step):
        layout, _ = game.latest()
        shown = lesson_step(layout)
        print(f"{time.monotonic() - started:5.1f} s  lesson {shown[0]} step {shown[1]}: tap {step[1]}")
        click(step[2])
        # The next step shows after a short delay: no second tap on the one just followed.
        wait_for(lambda layout, _: lesson_step(layout) != shown or (layout.get("level") or {}).get(
            "assistant", {}).get("moving"), seconds=2.0)

    def level_step(layout, _):
        collect = button(layout, "WinPopup", "Collect")
        if collect:
            return ("collect", collect)
        lesson = lesson_tap(layout)
        if lesson:
            return lesson if lesson[0] != "wait" else None
        level = layout.get("level") if layout else None
        if not level or not level["playing"]:
            return None
        tap = next_tap(level)
        if tap and station(layout, *tap):
            return ("tap", tap, station(layout, *tap))
        return None

    served = 0
    while True:
        step = wait_for(level_step)
        if not step:
            return fail("the level stalled")
        if step[0] == "collect":
            break
        if step[0] == "fail":
            return fail(step[1])
        if step[0] == "lesson":
            follow_lesson(step)
            served += step[1] == "Visitor"
            continue
        click(step[2]["rect"])
        tag, counter = step[1]
        if tag == "RECEPTION":
            served += 1
        print(f"{time.monotonic() - started:5.1f} s  tap {tag}{'' if counter is None else f' {counter}'}")
    print(f"{time.monotonic() - started:5.1f} s  the level is won ({served} pets handed back)")
    click(step[1]["rect"])
    print(f"{time.monotonic() - started:5.1f} s  {step[1]['path']} on the win popup")

    def main_screen_step(layout, _):
        lesson = lesson_tap(layout)
        if lesson:
            return lesson if lesson[0] != "wait" else None
        play_button = not button(layout, "WinPopup") and button(layout, "MainScreen", "Play")
        return play_button and ("main", play_button)

    while True:
        step = wait_for(main_screen_step)
        if not step:
            return fail("the main screen did not come")
        if step[0] == "main":
            break
        if step[0] == "fail":
            return fail(step[1])
        follow_lesson(step)
    print(f"{time.monotonic() - started:5.1f} s  the main screen ({step[1]['path']})")
    layout, _ = game.latest()
    taught = (layout.get("lesson") or {}).get("completed", [])
    if "FirstGuest" not in taught:
        return fail(f"the first level's lesson is not among those done ({taught})")
    print(f"{time.monotonic() - started:5.1f} s  lessons done: {', '.join(taught)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
