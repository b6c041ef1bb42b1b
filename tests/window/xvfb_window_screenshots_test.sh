#!/usr/bin/env bash
# F12 on the demo: a time-stamped name in the current folder, told in the title for a moment;
# a second picture in the same second gets its own name.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

start_window "$demo"
rm -f "$run_dir"/*.png
press F12 F12
two_saved() { [ "$(find "$run_dir" -maxdepth 1 -name '*.png' | wc -l)" -ge 2 ]; }
until_true 60 two_saved || fail "two F12 presses saved no two pictures in 60 s"
mapfile -t saved < <(cd "$run_dir" && ls -- *.png)
[ "${#saved[@]}" = 2 ] || fail "two F12 presses saved ${#saved[@]} pictures"
for name in "${saved[@]}"; do
  [[ $name =~ ^terminal_demo-[0-9]{8}-[0-9]{6}(-2)?\.png$ ]] || fail "picture name $name"
done
# Within one second: the plain name and the one with -2 (ls puts "-2.png" before ".png").
if [ "${saved[0]:0:29}" = "${saved[1]:0:29}" ]; then
  [ "${saved[0]}" = "${saved[1]%.png}-2.png" ] || fail "two pictures of a second: ${saved[*]}"
  latest=${saved[0]}
else
  latest=${saved[1]}
fi
title_is "terminal_demo - saved $latest"
title_is "terminal_demo"
echo "xvfb window screenshots test passed"
