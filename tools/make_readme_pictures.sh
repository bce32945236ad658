#!/usr/bin/env bash
# Takes the README's pictures again from the built game (./build/ravenous), headless and with
# a fresh profile each: the free-roaming levels in play, Level5's closing panel and the
# character selection's pages.
#   bash tools/make_readme_pictures.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/ravenous"
out=docs/pictures
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The server cannot answer (port 1 refuses at once) and the ad consent is answered, so no
# form covers the screens.
python3 - "$scratch/settings.json" <<'PY'
import json, sys
with open("assets/settings.json") as f:
    settings = json.load(f)
settings["server_base_url"] = "https://127.0.0.1:1"
settings["ads_stand_in_consent"] = "PERSONALIZED"
with open(sys.argv[1], "w") as f:
    json.dump(settings, f)
PY
run() {  # name, then the game's arguments
    local name="$1"
    shift
    "$game" --headless --seed 1 --settings "$scratch/settings.json" --data-dir "$scratch/$name" "$@" \
        >"$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log"; exit 1; }
}

# Each level a few seconds into play: the intro confirmed, the tutorial closed, a short walk;
# as character 12, whose dash puts the ability button on the HUD.
for level in Level3 Level3-1 Level4 Level5 Level5-1; do
    sed "s|\"level.png\"|\"$scratch/$level.png\"|" tools/readme_pictures/level_play.json >"$scratch/$level.json"
    run "$level" --scene "$level" --character 12 --frames 400 --input "$scratch/$level.json"
    cp "$scratch/$level.png" "$out/$level.png"
done

# Level5's closing panel.
run outro --scene Level5_outro --frames 30 --screenshot "$out/Level5_outro.png"

# The character selection, five cells a page: the strip moves a cell a press.
frame=5
steps='{"frame": 5, "screenshot": "'"$scratch"'/page1.png"}'
for page in 2 3; do
    for _ in 1 2 3 4 5; do
        frame=$((frame + 20))
        steps+=', {"frame": '$frame', "click": "Next"}'
    done
    frame=$((frame + 60))
    steps+=', {"frame": '$frame', "screenshot": "'"$scratch"'/page'"$page"'.png"}'
done
echo "{\"steps\": [$steps, {\"frame\": $((frame + 1)), \"quit\": true}]}" >"$scratch/select.json"
run select --scene SelectCharacter --frames 2000 --input "$scratch/select.json"
cp "$scratch/page1.png" "$out/SelectCharacter.png"
cp "$scratch/page2.png" "$out/SelectCharacter-2.png"
cp "$scratch/page3.png" "$out/SelectCharacter-3.png"
echo "pictures written to $out/"
