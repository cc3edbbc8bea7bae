# Sourced by the fault sweeps with the build directory: exits 77 (skipped) when
# the build cannot be swept. A sanitizer build is skipped: its runtimes make
# calls of their own, and their failures are not the game's.
if grep -q '^TRUV_SANITIZE:BOOL=ON$' "$1/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: a sanitizer build"
  exit 77
fi
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here (no ptrace permission, or not installed)"
  exit 77
fi
