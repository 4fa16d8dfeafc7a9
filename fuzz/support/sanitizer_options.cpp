// Linked into every fuzz target. The build's UBSan checks report and carry
// on, and libFuzzer counts only a crash as a finding, so undefined behaviour
// would scroll past in a long run; halting on the first report makes it a
// finding with its input saved, as for ASan. UBSAN_OPTIONS still overrides.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
