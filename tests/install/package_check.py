#!/usr/bin/env python3
"""Builds the .deb into a temporary folder and checks what it holds and what it depends on.

  package_check.py BUILD_DIR
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# What the game opens at run time, besides the C and C++ runtimes.
WANTED = ["fonts-quicksand", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
          "libcurl4"]
FILES = ["./usr/bin/pawlish", "./usr/bin/pawlish-driver", "./usr/share/pawlish/content/gamedata.json",
         "./usr/share/applications/com.pawlish.petsalon.desktop"]


def main():
    build = Path(sys.argv[1])
    missing = [tool for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "fakeroot") if not shutil.which(tool)]
    if missing:
        print(f"package test skipped: {', '.join(missing)} not installed (scripts/setup installs them)")
        return 77
    with tempfile.TemporaryDirectory(prefix="pawlish-deb-") as tmp:
        # Uncompressed: the same contents and dependencies, made in a fraction of the time.
        subprocess.run(["cpack", "-G", "DEB", "-B", tmp, "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=none",
                        "--config", str(build / "CPackConfig.cmake")], check=True,
                       stdout=subprocess.DEVNULL)
        debs = list(Path(tmp).glob("pawlish_*.deb"))
        if len(debs) != 1:
            print(f"FAIL: cpack made {[d.name for d in debs]}")
            return 1
        field = lambda name: subprocess.run(["dpkg-deb", "--field", str(debs[0]), name], check=True,
                                            capture_output=True, text=True).stdout.strip()
        depends = [d.split()[0] for d in field("Depends").split(",")]
        absent = [p for p in WANTED if p not in depends]
        listing = subprocess.run(["dpkg-deb", "-c", str(debs[0])], check=True, capture_output=True, text=True).stdout
        entries = {line.split()[-1] for line in listing.splitlines()}
        unpacked = [f for f in FILES if f not in entries]
        if absent or unpacked:
            print(f"FAIL: Depends lacks {absent}; the package lacks {unpacked}\nDepends: {field('Depends')}")
            return 1
        print(f"{debs[0].name}: {debs[0].stat().st_size // 1024} KiB\nDepends: {field('Depends')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
