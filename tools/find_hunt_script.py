#!/usr/bin/env python3
"""Searches for a scripted Level1 hunt (tests/app/level1_eat.json): random joystick courses are
played headless with the default seed and the first one that eats at least --eaten creatures
within --frames frames is written (each creature eaten logs "kill" twice: once when it is
killed, once when its reward is added). Game behaviour changes move the creatures, so run this
again when the hunt test stops eating, and commit what it writes.

    python3 tools/find_hunt_script.py build/ravenous tests/app/level1_eat.json"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

DIRECTIONS = [(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, 1), (1, -1), (-1, -1), (0.7, 0.2), (-0.3, 0.9)]


def course(rng, frames):
    steps = [{"frame": 90, "click": "Confirm"}]
    frame = 200
    while frame < frames - 100:
        steps.append({"frame": frame, "joystick": list(rng.choice(DIRECTIONS))})
        frame += rng.randint(40, 160)
    return {"steps": steps}


def eaten(game, script, frames, folder):
    path = os.path.join(folder, "script.json")
    with open(path, "w") as f:
        json.dump(script, f)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    out = subprocess.run([game, "--headless", "--scene", "Level1", "--frames", str(frames), "--input", path,
                          "--data-dir", os.path.join(folder, "data")], env=env, capture_output=True, text=True)
    return sum(1 for line in out.stderr.splitlines() if line == "kill") // 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("output")
    parser.add_argument("--frames", type=int, default=3500)
    parser.add_argument("--eaten", type=int, default=4)
    parser.add_argument("--tries", type=int, default=600)
    args = parser.parse_args()
    rng = random.Random(1)
    scripts = [course(rng, args.frames) for _ in range(args.tries)]

    def trial(i):
        with tempfile.TemporaryDirectory() as folder:
            return i, eaten(args.game, scripts[i], args.frames, folder)

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        best = (-1, None)
        for i, n in pool.map(trial, range(args.tries)):
            if n > best[0]:
                best = (n, i)
                print(f"try {i}: {n} eaten", flush=True)
            if n >= args.eaten:
                break
    if best[0] < args.eaten:
        sys.exit(f"no course ate {args.eaten} creatures; the best ate {best[0]}")
    with open(args.output, "w") as f:
        f.write(json.dumps(scripts[best[1]]).replace("}, {", "},\n  {").replace('{"steps": [', '{"steps": [\n  ')
                + "\n")
    print(f"wrote {args.output}: {best[0]} eaten")


if __name__ == "__main__":
    main()
