# The reliability runs of ./check: sanitizers, fuzzing and the soak. Sourced by check after
# tools/setup.sh, not run.

# UndefinedBehaviorSanitizer only prints by default, and a printed report in a passing test
# goes unseen: every report ends the process. The suppressions cover only system libraries we
# cannot build with the sanitizers; each entry says why.
arena_sanitizer_env() {
  local supp="$arena_root/tools/sanitizers"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  # intercept_tls_get_addr=0: GCC 12's runtime, under glibc 2.36, takes the 16 bytes before a
  # thread-local block that a library loaded later (libLLVM, under Mesa's driver) gets from
  # malloc for glibc 2.19's block header whenever the block starts 16 bytes into a page. Those
  # bytes are the allocator's own chunk header, so the leak check's tracer scans a made-up range
  # at exit and dies, after the tests have passed: whether it does depends only on where the
  # heap's history put that block. Left alone, such blocks are heap chunks like any other,
  # reached through the thread's table of them, so the leak check still sees what they hold.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
  export ASAN_OPTIONS="$ASAN_OPTIONS:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
  export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
}

# The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the tests whose code
# crosses threads (the ad networks' initialisation thread and event executor, the audio
# callback thread, the GL driver's workers) under ThreadSanitizer.
arena_sanitize() {
  local start=$SECONDS jobs
  jobs="$(nproc)"
  arena_sanitizer_env
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer: build"
  arena_build asan
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer: the whole suite"
  ctest --preset asan -j "$jobs"
  echo "== ThreadSanitizer: build"
  arena_build tsan --target test_platform test_ads
  echo "== ThreadSanitizer: the thread-crossing tests"
  ctest --preset tsan -j "$jobs" -R 'AdsEventExecutor|AdsMobileInit|AdsManager|Mixer|RenderGl'
  echo "sanitize: passed in $((SECONDS - start)) s"
}

# The fuzz preset compiled, nothing run: the whole game under clang with warnings as errors, so
# a clang-only error (an overload hiding a virtual, say) fails here and not in the next fuzzing
# session. CI runs it; the objects share the ccache of the other builds.
arena_clang() {
  arena_install_packages "$arena_root/tools/packages-fuzz.txt"
  arena_build fuzz
}

# Each libFuzzer target for `seconds` seconds, starting from its seeds in tests/fuzz/<target>.
# The corpus it grows is kept outside the checkout (build/fuzz/corpus); an input that crashes a
# target is written to build/fuzz/crashes/ and fails the run: copy it into
# tests/fuzz/<target>/crashes/ with the mend, and test_fuzz_cases replays it from then on.
arena_fuzz() {
  local seconds="$1" target failed=0 line
  arena_clang
  arena_sanitizer_env
  export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=1"
  mkdir -p build/fuzz/crashes
  for target in level_table player_levels ads_settings world_content scenario pref_store; do
    mkdir -p "build/fuzz/corpus/$target"
    echo "== fuzz_$target for $seconds s"
    if ! build/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
      -timeout=10 -rss_limit_mb=4096 -artifact_prefix="build/fuzz/crashes/$target-" \
      "build/fuzz/corpus/$target" "tests/fuzz/$target" >"build/fuzz/$target.log" 2>&1; then
      failed=1
      grep -E "ERROR|SUMMARY|runtime error|Test unit written|No such" "build/fuzz/$target.log" |
        head -5 || true
    fi
    line="$(grep -E 'stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
      "build/fuzz/$target.log" | awk '{print $1 " " $2}' | tr '\n' ' ' || true)"
    echo "fuzz_$target: $line"
  done
  [ "$failed" -eq 0 ] || { echo "fuzz: a target crashed (inputs in build/fuzz/crashes)" >&2; return 1; }
  echo "fuzz: passed"
}

# Eight hours of --autoplay on the plain build, whose heap in use must stay within 1% of its
# size at the first hour; then an hour of --autoplay at full speed (when the binary has it) and
# 300 main-menu/gameplay cycles, under AddressSanitizer + UndefinedBehaviorSanitizer.
# tools/soak.py says what fails.
arena_soak() {
  local failed=0
  arena_build default --target monster-arena
  python3 "$arena_root/tools/soak.py" --memory "$arena_root/build/default/monster-arena" \
    "$arena_root/build/soak" || failed=1
  arena_sanitizer_env
  # The quarantine of freed blocks (256 MB by default) fills over a long run and reads as
  # growth: 16 MB of it filled between the first and the fifth minute of autoplay. A small one is
  # full within the first minute and still catches a use of a recently freed block. And the
  # allocator hands freed pages back to the system, so resident memory follows what is live.
  export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=2:allocator_release_to_os_interval_ms=500"
  arena_build asan --target monster-arena
  python3 "$arena_root/tools/soak.py" "$arena_root/build/asan/monster-arena" \
    "$arena_root/build/soak" || failed=1
  return "$failed"
}
