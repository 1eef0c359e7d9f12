#!/usr/bin/env bash
# Synthesises every sound clip of Monster Arena with sox into data/sounds/.
#
# Each clip is built from simple oscillators and noise, mixed, normalised to
# -3 dBFS and written as mono 22050 Hz 16-bit PCM WAV. The output files are
# committed, so the game never needs sox at runtime; rerun this script after
# changing a recipe. Runs are reproducible (sox -R seeds its noise and dither
# the same way every time), so rerunning without changes rewrites identical
# files.
#
# Usage: tools/make_sounds.sh    (prints one line per file written)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/data/sounds"
mkdir -p "$OUT"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

RATE=22050
# Intermediate files are 32-bit float so that quiet layers keep their detail
# until the final normalise step.
TMPFMT=(-r "$RATE" -c 1 -b 32 -e floating-point)
OUTFMT=(-r "$RATE" -c 1 -b 16 -e signed-integer)

# gen OUT SYNTH-ARGS...  -- render a synthesised layer from nothing.
gen() {
  local out="$1"
  shift
  sox -R -V1 -n "${TMPFMT[@]}" "$WORK/$out" "$@"
}

# chord OUT DUR WAVE F1 F2 ... [-- EFFECTS...]  -- several tones at once, mixed
# down to mono (sox gives each listed tone its own channel).
chord() {
  local out="$1" dur="$2" wave="$3"
  shift 3
  local tones=() n=0
  while (($#)) && [[ "$1" != "--" ]]; do
    tones+=("$wave" "$1")
    n=$((n + 1))
    shift
  done
  (($#)) && shift
  sox -R -V1 -n -r "$RATE" -c "$n" -b 32 -e floating-point "$WORK/$out.multi.wav" \
    synth "$dur" "${tones[@]}"
  sox -R -V1 "$WORK/$out.multi.wav" "${TMPFMT[@]}" "$WORK/$out" remix - "$@"
}

# fx IN OUT EFFECTS...  -- run an effects chain over a layer.
fx() {
  local in="$1" out="$2"
  shift 2
  sox -R -V1 "$WORK/$in" "${TMPFMT[@]}" "$WORK/$out" "$@"
}

# mix OUT [-v W] IN...  -- sum layers, each weighted by W (default 1). The
# sum is divided by the number of layers so it cannot clip; the final
# normalise restores the level.
mix() {
  local out="$1"
  shift
  local files=() weights=() w=1
  while (($#)); do
    if [[ "$1" == "-v" ]]; then
      w="$2"
      shift 2
    else
      files+=("$1")
      weights+=("$w")
      w=1
      shift
    fi
  done
  local n=${#files[@]} args=() i
  for ((i = 0; i < n; i++)); do
    args+=(-v "$(awk -v w="${weights[i]}" -v n="$n" 'BEGIN { printf "%.4f", w / n }')" \
      "$WORK/${files[i]}")
  done
  sox -R -V1 -m "${args[@]}" "${TMPFMT[@]}" "$WORK/$out"
}

# concat OUT IN...  -- play layers one after another.
concat() {
  local out="$1"
  shift
  local args=()
  for f in "$@"; do args+=("$WORK/$f"); done
  sox -R -V1 "${args[@]}" "${TMPFMT[@]}" "$WORK/$out"
}

# emit NAME IN [EFFECTS...]  -- final clip: bring the mix to -6 dBFS so the
# effects (overdrive, reverb) behave the same for every clip and have
# headroom, then normalise to -3 dBFS and write 16-bit.
emit() {
  local name="$1" in="$2"
  shift 2
  sox -R -V1 "$WORK/$in" "${OUTFMT[@]}" "$OUT/$name.wav" gain -n -6 "$@" gain -n -3
  echo "wrote data/sounds/$name.wav"
}

# note OUT DUR WAVE PITCH RING [EFFECTS...]  -- one enveloped note: 5 ms
# attack, then a decay over RING seconds (RING <= DUR).
note() {
  local out="$1" dur="$2" wave="$3" pitch="$4" ring="$5"
  shift 5
  gen "$out" synth "$dur" "$wave" "$pitch" fade h 0.005 "$dur" "$ring" "$@"
}

# ---------------------------------------------------------------------------
# Music
# ---------------------------------------------------------------------------
# Pitches use sox's "%n" notation: n semitones above A4 (440 Hz).

# Main menu: calm C - Am - F - G, a ringing bell arpeggio in 6/8 over a soft
# pad and a gentle two-per-bar bass pulse. 4 bars x 1.8 s = 7.2 s.
menu_arp=(
  "3 7 10 15 10 7"   # C
  "0 3 7 12 7 3"     # Am
  "-4 0 3 8 3 0"     # F
  "-2 2 5 10 5 2"    # G
)
menu_pad=("-9 -5 -2" "-12 -9 -5" "-16 -12 -9" "-14 -10 -7")
menu_bass=(-21 -24 -28 -26)
arp_seq=() pad_seq=() bass_seq=()
for bar in 0 1 2 3; do
  i=0
  for p in ${menu_arp[$bar]}; do
    note "ma_${bar}_${i}.wav" 0.3 sine "%$p" 0.29
    arp_seq+=("ma_${bar}_${i}.wav")
    i=$((i + 1))
  done
  # shellcheck disable=SC2086  # pitches are split on purpose
  chord "mp_${bar}.wav" 1.8 sine ${menu_pad[$bar]} -- fade h 0.4 1.8 0.6
  pad_seq+=("mp_${bar}.wav")
  note "mb_${bar}.wav" 0.9 triangle "%${menu_bass[$bar]}" 0.8
  bass_seq+=("mb_${bar}.wav" "mb_${bar}.wav")
done
concat menu_arp_dry.wav "${arp_seq[@]}"
fx menu_arp_dry.wav menu_arp.wav gain -6 reverb 60 50 80 trim 0 7.2
concat menu_pad.wav "${pad_seq[@]}"
concat menu_bass.wav "${bass_seq[@]}"
mix menu.wav -v 1.0 menu_arp.wav -v 0.35 menu_pad.wav -v 0.7 menu_bass.wav
emit MainMenuClip menu.wav trim 0 7.2 fade t 0.3 7.2 0.6

# Gameplay: driving Am - F - C - G at 150 bpm, 16th-note square arpeggio,
# octave-jumping eighth bass, kick on every beat and an off-beat hat.
# 4 bars x 1.6 s = 6.4 s.
game_arp=(
  "0 7 12 7 3 7 12 7"      # Am
  "-4 3 8 3 0 3 8 3"       # F
  "3 10 15 10 7 10 15 10"  # C
  "-2 5 10 5 2 5 10 5"     # G
)
game_bass=(-24 -28 -21 -26)
arp_seq=() bass_seq=() beat_seq=() hat_seq=()
for bar in 0 1 2 3; do
  i=0
  for p in ${game_arp[$bar]}; do
    note "ga_${bar}_${i}.wav" 0.2 square "%$p" 0.12 gain -6 lowpass 2500
    arp_seq+=("ga_${bar}_${i}.wav")
    i=$((i + 1))
  done
  root=${game_bass[$bar]}
  note "gb_${bar}_lo.wav" 0.2 sawtooth "%$root" 0.16 gain -6 lowpass 700
  note "gb_${bar}_hi.wav" 0.2 sawtooth "%$((root + 12))" 0.16 gain -6 lowpass 900
  for _ in 1 2 3 4; do
    bass_seq+=("gb_${bar}_lo.wav" "gb_${bar}_hi.wav")
  done
done
# One beat (0.4 s): kick falling 160 -> 45 Hz, and a hat on the off-beat.
gen kick.wav synth 0.14 sine 160:45 fade h 0.002 0.14 0.12 pad 0 0.26
gen hat.wav synth 0.03 noise highpass 6000 fade h 0.001 0.03 0.028 pad 0.2 0.17
for _ in $(seq 16); do
  beat_seq+=(kick.wav)
  hat_seq+=(hat.wav)
done
concat game_arp_dry.wav "${arp_seq[@]}"
fx game_arp_dry.wav game_arp.wav gain -6 reverb 25 50 40 trim 0 6.4
concat game_bass.wav "${bass_seq[@]}"
concat game_kick.wav "${beat_seq[@]}"
concat game_hat.wav "${hat_seq[@]}"
mix game.wav -v 0.6 game_arp.wav -v 0.9 game_bass.wav -v 1.0 game_kick.wav \
  -v 0.25 game_hat.wav
emit GamePlayClip game.wav trim 0 6.4 fade t 0.2 6.4 0.5

# ---------------------------------------------------------------------------
# Interface
# ---------------------------------------------------------------------------

# Button press: a short bright blip that drops a little in pitch.
gen click.wav synth 0.1 sine 2000:1400 fade l 0.001 0.1 0.09
emit ButtonClick click.wav

# Back: lower, two falling steps.
note back1.wav 0.08 triangle 900 0.07
note back2.wav 0.1 triangle 600 0.09
concat back.wav back1.wav back2.wav
emit BackButtonClip back.wav

# Level won: rising C major arpeggio into a held bright chord (~2 s).
win_seq=()
for p in 3 7 10; do
  note "win_${p}.wav" 0.14 sawtooth "%$p" 0.12 gain -6 lowpass 3000
  win_seq+=("win_${p}.wav")
done
chord win_chord.wav 1.55 sawtooth %15 %7 %10 %3 -- gain -6 lowpass 3500 \
  tremolo 6 15 fade h 0.01 1.55 1.1
win_seq+=(win_chord.wav)
concat win_dry.wav "${win_seq[@]}"
emit LevelWinMusic win_dry.wav pad 0 0.3 reverb 40 50 60 trim 0 2.1 fade t 0 2.1 0.1

# Level lost: slow falling line ending on a low minor chord (~2 s).
lose_seq=()
for p in -2 -3 -4 -5; do
  note "lose_${p}.wav" 0.32 triangle "%$p" 0.3 tremolo 5 20
  lose_seq+=("lose_${p}.wav")
done
chord lose_chord.wav 0.8 triangle %-17 %-12 %-9 -- fade h 0.01 0.8 0.7
lose_seq+=(lose_chord.wav)
concat lose_dry.wav "${lose_seq[@]}"
emit LevelOverMusic lose_dry.wav pad 0 0.3 reverb 50 50 70 trim 0 2.1 fade t 0 2.1 0.15

# XP gained: sparkly rising chime, four overlapping bell notes (~0.4 s).
xp_layers=()
delay=0
for p in 19 22 26 31; do
  gen "xp_${p}.wav" synth 0.22 sine "%$p" fade h 0.004 fade l 0 0.22 0.21 pad "$delay"
  xp_layers+=("xp_${p}.wav")
  delay=$(awk -v d="$delay" 'BEGIN { printf "%.2f", d + 0.06 }')
done
mix xp.wav "${xp_layers[@]}"
emit xpgain xp.wav pad 0 0.1 echo 0.8 0.6 40 0.3 trim 0 0.42 fade t 0 0.42 0.05

# ---------------------------------------------------------------------------
# Player attacks
# ---------------------------------------------------------------------------

# Punch: a fast pitch-dropping body thump plus a short dull noise smack.
gen punch_body.wav synth 0.3 sine 150:50 fade l 0.002 0.3 0.28
gen punch_smack.wav synth 0.08 brownnoise gain -6 lowpass 1200 fade l 0.001 0.08 0.075 pad 0 0.22
mix punch.wav -v 1.0 punch_body.wav -v 0.7 punch_smack.wav
emit PlayerMeleAttack punch.wav overdrive 8

# Jump attack landing: a deep long boom with rumbling low noise.
gen jump_body.wav synth 1.1 sine 90:28 fade l 0.002 1.1 1.05
gen jump_rumble.wav synth 1.1 brownnoise gain -6 lowpass 300 lowpass 300 fade l 0.002 1.1 1.0
mix jump.wav -v 1.0 jump_body.wav -v 0.8 jump_rumble.wav
emit PlayerjumpAttack jump.wav overdrive 10 pad 0 0.3 reverb 40 50 60 trim 0 1.2 fade t 0 1.2 0.2

# Beam: a falling square zap with a rising sine under it, phased for a
# sci-fi shimmer.
gen beam_zap.wav synth 0.8 square 2200:300 gain -6 lowpass 4000
gen beam_whine.wav synth 0.8 sine 400:1600 tremolo 30 60
mix beam.wav -v 0.6 beam_zap.wav -v 0.8 beam_whine.wav
emit PlayerBeamAttack beam.wav phaser 0.8 0.74 3 0.4 2 -t fade h 0.01 0.8 0.3

# ---------------------------------------------------------------------------
# Enemy attacks
# ---------------------------------------------------------------------------

# Small enemy bite/snarl: mid-band noise burst with a fast flutter.
gen snarl.wav synth 0.3 noise gain -6 bandpass 1400 600h tremolo 35 80 fade h 0.01 0.3 0.2
emit SmallEnemyAttck snarl.wav

# Big enemy melee: deep thump followed by a fluttering low growl.
gen em_thump.wav synth 0.35 sine 110:38 fade l 0.002 0.35 0.33 pad 0 0.3
gen em_growl.wav synth 0.6 sawtooth 75:60 gain -6 lowpass 600 tremolo 28 70 \
  fade h 0.05 0.6 0.3
mix em.wav -v 1.0 em_thump.wav -v 0.7 em_growl.wav
emit EnemymeleAttckSound em.wav overdrive 12

# Wind attack: pink noise whose band sweeps up and back down. Each band is
# a slice of filtered noise with its own swell; staggering them in time makes
# the sweep.
wind_layers=()
start=0
for centre in 300 450 650 900 1250 1700 2200 1700 1250 900; do
  gen "wind_${start}.wav" synth 0.3 pinknoise bandpass "$centre" 3q \
    fade h 0.15 0.3 0.15 pad "$start"
  wind_layers+=("wind_${start}.wav")
  start=$(awk -v s="$start" 'BEGIN { printf "%.2f", s + 0.08 }')
done
mix wind.wav "${wind_layers[@]}"
emit EnemywindAttackSound wind.wav fade h 0.02 1.02 0.15

# Fire breath: a brown-noise roar with a slow swell and random crackles.
gen fire_roar.wav synth 1.2 brownnoise gain -6 lowpass 900 tremolo 7 25 fade h 0.08 1.2 0.4
gen crack.wav synth 0.006 noise highpass 2000 fade h 0 0.006 0.005
crack_seq=()
for gap in 0.09 0.05 0.13 0.03 0.11 0.07 0.02 0.12 0.06 0.09 0.04 0.14 0.05 0.08 0.1; do
  fx crack.wav "crack_${#crack_seq[@]}.wav" pad 0 "$gap"
  crack_seq+=("crack_${#crack_seq[@]}.wav")
done
concat fire_crackle.wav "${crack_seq[@]}"
fx fire_crackle.wav fire_crackle_cut.wav trim 0 1.2 fade h 0 1.2 0.4
mix fire.wav -v 1.0 fire_roar.wav -v 0.35 fire_crackle_cut.wav
emit EnemyFireAttackSound fire.wav

# ---------------------------------------------------------------------------
# Hits and deaths
# ---------------------------------------------------------------------------

# Big enemy takes a hit: low heavy impact.
gen bhit_body.wav synth 0.5 sine 95:40 fade l 0.002 0.5 0.48
gen bhit_noise.wav synth 0.15 brownnoise gain -6 lowpass 500 fade l 0.001 0.15 0.14 pad 0 0.35
mix bhit.wav -v 1.0 bhit_body.wav -v 0.8 bhit_noise.wav
emit BigEnemyHit bhit.wav overdrive 10

# Small enemy takes a hit: higher, shorter slap.
gen shit_body.wav synth 0.18 sine 420:160 fade l 0.001 0.18 0.17
gen shit_noise.wav synth 0.06 noise gain -6 bandpass 2200 1000h fade l 0.001 0.06 0.055 pad 0 0.12
mix shit.wav -v 1.0 shit_body.wav -v 0.6 shit_noise.wav
emit smallEnemyHit shit.wav

# Player takes a hit: a short voiced "uhh" (buzzy source through two vowel
# formants) over a body thud.
gen grunt_src.wav synth 0.35 sawtooth 150:105 fade h 0.01 0.35 0.25
fx grunt_src.wav grunt_f1.wav gain -6 bandpass 650 2q
fx grunt_src.wav grunt_f2.wav gain -6 bandpass 1100 3q
gen grunt_thud.wav synth 0.2 sine 120:50 fade l 0.002 0.2 0.19 pad 0 0.15
mix grunt.wav -v 3.0 grunt_f1.wav -v 1.5 grunt_f2.wav -v 0.8 grunt_thud.wav
emit PalyerHit grunt.wav overdrive 5 fade h 0.005 0.35 0.1

# Big enemy dies: long low roar that falls away (~1.5 s).
gen bdie_voice.wav synth 1.5 sawtooth 180:45 gain -6 lowpass 800 tremolo 18 60 \
  fade h 0.05 1.5 1.0
gen bdie_breath.wav synth 1.5 brownnoise gain -6 lowpass 400 fade h 0.05 1.5 1.2
mix bdie.wav -v 1.0 bdie_voice.wav -v 0.6 bdie_breath.wav
emit BigEnemyDie bdie.wav overdrive 10 gain -3 pad 0 0.3 reverb 40 50 60 trim 0 1.5 fade t 0 1.5 0.2

# Player dies: a tone sliding down, then a body falling to the ground.
gen pdie_tone.wav synth 1.15 triangle 600:140 tremolo 6 30 fade h 0.01 1.15 0.4 pad 0 0.35
gen pdie_thud.wav synth 0.35 sine 100:35 fade l 0.002 0.35 0.33 pad 1.15
gen pdie_dust.wav synth 0.3 brownnoise gain -6 lowpass 400 fade l 0.002 0.3 0.28 pad 1.15 0.05
mix pdie.wav -v 0.8 pdie_tone.wav -v 1.0 pdie_thud.wav -v 0.6 pdie_dust.wav
emit PlayerDie pdie.wav trim 0 1.5
