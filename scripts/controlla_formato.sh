#!/bin/sh
# Fails when a source file differs from the project's .clang-format (run by test.sh).
set -e
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
