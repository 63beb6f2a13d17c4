// The one source of the target that makes the logic tests' precompiled header.
