# Shared by the Windows scripts (sourced, not run).

# Prints a step's heading; step_done then says how long it took.
step_started=0
step() {
    step_started=$(date +%s)
    echo "== $*"
}
step_done() {
    echo "   done in $(( $(date +%s) - step_started )) s"
}

# Sets `archs` from the arguments: x64 and/or x86, both when none are given.
parse_architectures() {
    archs=("$@")
    if (( ${#archs[@]} == 0 )); then
        archs=(x64 x86)
    fi
    for arch in "${archs[@]}"; do
        [[ $arch == x64 || $arch == x86 ]] || { echo "unknown architecture: $arch" >&2; exit 2; }
    done
}
