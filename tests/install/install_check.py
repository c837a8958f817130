#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and plays the installed game from another folder.

  install_check.py BUILD_DIR SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import frames  # noqa: E402

APP_ID = "com.pawlish.petsalon"
EXPECTED = [
    "usr/bin/pawlish",
    "usr/bin/pawlish-driver",
    "usr/share/pawlish/content/gamedata.json",
    "usr/share/pawlish/content/art/salon/background.svg",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    f"usr/share/icons/hicolor/256x256/apps/{APP_ID}.png",
]


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def main():
    build, source = Path(sys.argv[1]), Path(sys.argv[2])
    with tempfile.TemporaryDirectory(prefix="pawlish-install-") as tmp:
        tmp = Path(tmp)
        root = tmp / "root"
        env = dict(os.environ, DESTDIR=str(root))
        subprocess.run(["cmake", "--install", str(build), "--prefix", "/usr"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        missing = [p for p in EXPECTED if not (root / p).is_file()]
        if missing:
            fail(f"not installed: {missing}")
        units = source / "dist" / "systemd"
        for unit in sorted([*units.glob("*.service"), *units.glob("*.timer")]):
            if not (root / "usr/lib/systemd/user" / unit.name).is_file():
                fail(f"user unit {unit.name} not installed")
        width, height, _ = frames.pixels(root / f"usr/share/icons/hicolor/256x256/apps/{APP_ID}.png")
        if (width, height) != (256, 256):
            fail(f"the bitmap icon is {width}x{height}")

        # The store's screenshots are the README's.
        readme = (source / "README.md").read_text()
        meta = ET.parse(root / f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        for image in meta.iter("image"):
            name = image.text.rsplit("/", 1)[-1]
            if f"docs/screenshots/{name}" not in readme or not (source / "docs/screenshots" / name).is_file():
                fail(f"metainfo screenshot {name} is not one of the README's")

        # From an unrelated folder, with nothing pointing at the content: the installed binary finds its own.
        elsewhere = tmp / "elsewhere"
        elsewhere.mkdir()
        run_env = {k: v for k, v in os.environ.items()
                   if k not in ("PAWLISH_CONTENT_DIR", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        run_env.update(PAWLISH_DATA_DIR=str(tmp / "data"), SDL_AUDIODRIVER="dummy",
                       ASAN_OPTIONS="detect_leaks=0")
        shot = tmp / "frame.png"
        game = subprocess.run([str(root / "usr/bin/pawlish"), "--screenshot", str(shot), "--after", "1",
                               "--size", "320x240"], cwd=elsewhere, env=run_env, capture_output=True,
                              text=True, timeout=120)
        if game.returncode != 0:
            fail(f"installed pawlish exited {game.returncode}:\n{game.stderr}")
        content = root / "usr/share/pawlish/content"
        if f"app: content from {content}" not in game.stderr:
            fail(f"the installed game did not read {content}:\n{game.stderr}")
        colours = frames.distinct_colours(shot)
        if colours < 20:
            fail(f"the installed game's frame is blank ({colours} colours)")
        print(f"installed into {root}, ran from {elsewhere}: a frame of {colours} sampled colours")


if __name__ == "__main__":
    main()
