"""Tests that cannot run here (a tool the set-up left out) say why and end with SKIPPED, which
ctest reports as skipped rather than passed (kh_may_skip in tests/CMakeLists.txt)."""

import shutil
import sys
import unittest

SKIPPED = 77


def missing(*tools):
    """The reason to skip when any of the tools is not on PATH, else None."""
    gone = [t for t in tools if shutil.which(t) is None]
    if not gone:
        return None
    return f"{', '.join(gone)} missing (scripts/install-deps.sh installs it): skipped"


def skip_unless_found(*tools):
    """Ends the process with SKIPPED, saying why, when any of the tools is missing."""
    reason = missing(*tools)
    if reason:
        print(reason)
        sys.exit(SKIPPED)


def run_unittest(argv):
    """unittest.main, but SKIPPED when every case it ran was skipped."""
    result = unittest.main(argv=argv, exit=False).result
    if result.testsRun and len(result.skipped) == result.testsRun:
        for _, reason in result.skipped:
            print(reason)
        sys.exit(SKIPPED)
    sys.exit(0 if result.wasSuccessful() else 1)
