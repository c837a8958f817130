#!/usr/bin/env python3
"""Plays the whole campaign with both autoplayer policies and writes docs/balance.md with a plot
of difficulty and income by level (docs/balance.svg).

  tools/campaign/balance_report.py [--build build/release] [--levels N]

Each policy starts from a fresh save and plays through the screens (the driver's campaign
command), buying the recommended upgrade whenever it can pay for it.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GOALS = {0: "serve", 1: "coins", 2: "likes", 3: "lose", 4: "annoyed", 5: "drop", 6: "smiles"}


def play(driver, policy, levels):
    script = "\n".join([json.dumps({"cmd": "reset", "prefs": {"TCandPrivacy": "accepted"}}),
                        json.dumps({"cmd": "campaign", "levels": levels, "policy": policy})]) + "\n"
    out = subprocess.run([driver], input=script, capture_output=True, text=True, check=True).stdout
    attempts, header, end = [], None, None
    for line in out.splitlines():
        record = json.loads(line)
        if "attempt" in record:
            attempts.append(record["attempt"])
        elif "campaign" in record:
            header = record["campaign"]
        elif "campaignEnd" in record:
            end = record["campaignEnd"]
    return header, attempts, end


def per_level(attempts):
    levels = {}
    for a in attempts:
        entry = levels.setdefault(a["index"], {"tries": 0, "won": None})
        entry["tries"] = a["try"]
        if a["result"] == "won":
            entry["won"] = a
    return levels


def level_text(level):
    goal = level["mainGoal"]
    limits = ", ".join(f"{GOALS[g['eventType']]} {g['targetValue']}" for g in level["additionalGoals"]) or "none"
    return f"{GOALS[goal['eventType']]} {goal['targetValue']}", limits


def margin(entry):
    won = entry["won"]
    return won["timeLeft"] / won["timeLimit"] if won else None


def svg_plot(rows, path):
    """Difficulty (skilled win margin, visitors per minute) and income by level, as plain SVG."""
    width, height, left, right, top, bottom = 900, 360, 60, 60, 30, 50
    plot_w, plot_h = width - left - right, height - top - bottom
    n = max(1, len(rows) - 1)
    x = lambda i: left + plot_w * i / n
    max_income = max([r["income"] or 0 for r in rows] + [r["price"] or 0 for r in rows] + [1])
    max_rate = max([r["rate"] for r in rows] + [1])

    def polyline(values, scale, colour, dash=""):
        points = " ".join(f"{x(i):.1f},{top + plot_h * (1 - v / scale):.1f}" for i, v in enumerate(values) if v is not None)
        extra = f' stroke-dasharray="{dash}"' if dash else ""
        return f'<polyline fill="none" stroke="{colour}" stroke-width="2.5"{extra} points="{points}"/>'

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="#fff8ef"/>',
             f'<rect x="{left}" y="{top}" width="{plot_w}" height="{plot_h}" fill="#ffffff" stroke="#d9c7b0"/>']
    for i in range(0, len(rows), 5):
        parts.append(f'<line x1="{x(i):.1f}" y1="{top}" x2="{x(i):.1f}" y2="{top + plot_h}" stroke="#efe4d6"/>')
        parts.append(f'<text x="{x(i):.1f}" y="{top + plot_h + 16}" text-anchor="middle" fill="#6b5a48">{i + 1}</text>')
    parts.append(f'<text x="{left + plot_w / 2}" y="{height - 10}" text-anchor="middle" fill="#6b5a48">level</text>')
    parts.append(polyline([r["income"] for r in rows], max_income, "#e0a030"))
    parts.append(polyline([r["price"] for r in rows], max_income, "#e0a030", "5,4"))
    parts.append(polyline([r["rate"] for r in rows], max_rate, "#c0504d"))
    parts.append(polyline([r["margin"] for r in rows], 1.0, "#4f81bd"))
    legend = [("#e0a030", "", f"coins earned (0..{max_income}, both coin lines)"), ("#e0a030", "5,4", "price of the next recommended upgrade"),
              ("#c0504d", "", f"visitors per minute (0..{max_rate:.1f})"), ("#4f81bd", "", "skilled win margin (share of time left, 0..1)")]
    for k, (colour, dash, text) in enumerate(legend):
        y = top + 14 + 16 * k
        extra = f' stroke-dasharray="{dash}"' if dash else ""
        parts.append(f'<line x1="{left + 10}" y1="{y - 4}" x2="{left + 34}" y2="{y - 4}" stroke="{colour}" stroke-width="2.5"{extra}/>')
        parts.append(f'<text x="{left + 40}" y="{y}" fill="#4a3b2c">{text}</text>')
    parts.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--levels", type=int, default=0, help="levels to play (default: main and looped lists once)")
    args = parser.parse_args()
    driver = os.path.join(args.build, "apps", "driver", "pawlish-driver")
    with open(os.path.join(ROOT, "content", "gamedata.json")) as f:
        data = json.load(f)
    main_levels = data["mainLevelsSet"]["levelsOrder"]
    looped = data["loopedLevelsSet"]["levelsOrder"]
    content = main_levels + looped
    levels = args.levels or len(content)

    runs = {policy: play(driver, policy, levels) for policy in ("skilled", "casual")}
    header = runs["skilled"][0]
    stats = {policy: per_level(run[1]) for policy, run in runs.items()}
    rows = []
    for index in range(levels):
        level = content[index % len(content)]
        skilled = stats["skilled"].get(index, {"tries": 0, "won": None})
        casual = stats["casual"].get(index, {"tries": 0, "won": None})
        won = skilled["won"]
        visitors = len(level["visitors"])
        rows.append({"index": index, "level": level, "skilled": skilled, "casual": casual,
                     "margin": margin(skilled), "rate": visitors / (level["timeLimit"] / 60.0),
                     "income": won["coinsEarned"] if won else None,
                     "price": (won["nextUpgrade"] or {}).get("coins") if won else None,
                     "next": (won["nextUpgrade"] or {}).get("upgrade", "none") if won else "-"})
    os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
    svg_plot(rows, os.path.join(ROOT, "docs", "balance.svg"))

    def summary(policy):
        _, attempts, end = runs[policy]
        won = [r for r in rows if r[policy]["won"]]
        margins = [margin(r[policy]) for r in won]
        most = max((r[policy]["tries"] for r in rows), default=0)
        return (f"| {policy} | {len(won)} of {levels} | {end['attempts']} | {most} | "
                f"{min(margins):.0%} / {sum(margins) / len(margins):.0%} / {max(margins):.0%} | "
                f"{end['playHours']:.2f} h | {end['days']} | {end['wallClockHours']:.1f} h | {end['gemsSpent']} | {end['stop']} |"
                if margins else f"| {policy} | 0 of {levels} | {end['attempts']} | {most} | - | - | - | - | - | {end['stop']} |")

    lines = ["# Campaign balance", "",
             "Written by `tools/campaign/balance_report.py`: both autoplayer policies play the main list and the "
             "looped list once from a fresh save, through the screens (the driver's `campaign` command), buying the "
             "recommended upgrade whenever they can pay for it. `skilled` is the autoplayer's full tactics; `casual` "
             "serves in arrival order, never looks ahead and waits about a second between touches.", "",
             f"A player's day: {header['sittingsPerDay']} sittings of at most {header['sittingMinutes']:.0f} minutes, "
             f"{header['breakHours']:.0f} hours apart, the first at 9:00 ({header['playHoursPerDay']:g} "
             f"hour{'' if header['playHoursPerDay'] == 1 else 's'} of play a day at most). Deliveries and lives come in during the breaks; an out-of-lives player ends the sitting.", "",
             "## Summary", "",
             "| policy | levels won | attempts | most tries on one level | win margin min / mean / max | play time | days | wall clock | gems spent | end |",
             "|---|---|---|---|---|---|---|---|---|---|",
             summary("skilled"), summary("casual"), "",
             "Win margin: the share of the level clock left when the level was won. Gems spent: on anything but "
             f"upgrades (the skilled player paid {runs['skilled'][2]['gemsOnUpgrades']} gems for top-tier upgrades from "
             "daily rewards and gifts).", "",
             "![difficulty and income by level](balance.svg)", "",
             "## Levels", "",
             "| level | list | goal | limits | visitors | time | skilled tries | skilled margin | casual tries | casual margin | coins earned (skilled) | next recommended upgrade |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        goal, limits = level_text(r["level"])
        kind = "main" if r["index"] < len(main_levels) else "looped"
        fmt = lambda e: f"{margin(e):.0%}" if e["won"] else "lost"
        price = f"{r['next']} {r['price']}" if r["price"] is not None else r["next"]
        lines.append(f"| {r['index'] + 1} | {kind} | {goal} | {limits} | {len(r['level']['visitors'])} | "
                     f"{r['level']['timeLimit']:.0f} s | {r['skilled']['tries']} | {fmt(r['skilled'])} | "
                     f"{r['casual']['tries']} | {fmt(r['casual'])} | {r['income'] if r['income'] is not None else '-'} | {price} |")
    with open(os.path.join(ROOT, "docs", "balance.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines[8:12]))


if __name__ == "__main__":
    sys.exit(main())
