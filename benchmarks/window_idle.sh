#!/usr/bin/env bash
# The window host on a still screen (the first-run guide over the title, nothing touched) on a
# virtual display: the share of a core it uses once the screen has settled (goal under 5 %), and its
# resident size, split into the GL driver's libraries (Mesa's software GL under Xvfb: its DRI
# driver, LLVM, libGL) and the rest, the host's own; then the same through SDL's software
# renderer, which loads no GL at all.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/src/host/fetelune
[ -x "$exe" ] || { echo "window idle: $exe is not built"; exit 1; }
command -v Xvfb >/dev/null || { echo "window idle: Xvfb is missing (scripts/deps installs it)"; exit 1; }

settle=${SETTLE_SECONDS:-6} span=${SPAN_SECONDS:-10}
work="$(mktemp -d)"
display=""
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The first free display number.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1024x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
kb() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status"; }
# Resident kilobytes of the GL driver's mappings.
glkb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {gl = ($6 ~ /(_dri\.so|libGL|libLLVM|libglapi|libgallium|libdrm)/)}
       gl && $1 == "Rss:" {sum += $2} END {print sum + 0}' "/proc/$1/smaps"
}

run() {  # SDL render driver -> "cpu_percent rss_kb gl_kb"
  rm -rf "$work/storage"
  DISPLAY="$display" SDL_RENDER_DRIVER="$1" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
    "$exe" --storage "$work/storage" --server http://127.0.0.1:9 >/dev/null 2>&1 &
  app=$!
  sleep "$settle"
  local t0 t1 hz
  hz=$(getconf CLK_TCK)
  t0=$(ticks "$app")
  sleep "$span"
  t1=$(ticks "$app")
  echo "$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$span" 'BEGIN {printf "%.1f", 100 * d / hz / s}') $(kb "$app" VmRSS) $(glkb "$app")"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

read -r gl_cpu gl_rss gl_driver < <(run opengl)
read -r sw_cpu sw_rss _ < <(run software)
mb() { awk -v k="$1" 'BEGIN {printf "%.0f", k / 1024}'; }
echo "window idle on a still screen, OpenGL renderer: cpu $gl_cpu % of a core goal < 5 %; rss $(mb "$gl_rss") MB:" \
  "the GL driver's $(mb "$gl_driver") MB, the host's own $(mb $((gl_rss - gl_driver))) MB"
echo "window idle on a still screen, software renderer: cpu $sw_cpu % of a core goal < 5 %; rss $(mb "$sw_rss") MB"
