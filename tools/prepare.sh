# Shared by ./run, ./test and ./bench, which source it from the top of the repository.

install_missing_packages() {
    local package missing=() as_root=()
    for package in $(grep -v '^#' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure <build folder> [CMake options]
configure() {
    install_missing_packages
    [[ -f $1/build.ninja ]] || cmake -G Ninja -B "$@"
}

# The options of the sanitized builds' tests. The leak checker's scan of dynamic thread-local
# blocks faults now and then on those of Mesa's driver; without the tracking it still scans every
# stack and heap block.
sanitizer_environment() {
    export ASAN_OPTIONS=intercept_tls_get_addr=0
    export LSAN_OPTIONS=suppressions=$PWD/tests/support/leak_suppressions.txt:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1
}
