#!/usr/bin/python3
"""scripts/apt-install with a stand-in for apt-get: it waits while another package manager holds
apt's lock, gives up after the wait, fails at once on any other error, and refuses a plan that
would remove a package. Run as root (as the
installer itself is on a fresh machine):
    /usr/bin/python3 tests/scripts/apt_install_test.py
"""

import os
import pathlib
import subprocess
import tempfile
import unittest

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
SCRIPT = REPO / "scripts" / "apt-install"
MISSING = "daphnia-tank-test-package-that-is-not-installed"
LOCKED = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"

# Fails with the given error for the first N calls (counted in a file), then succeeds, printing
# the given plan for a simulated install; every call is written to a log.
STAND_IN = """#!/bin/sh
count=$(cat "{folder}/count" 2>/dev/null || echo 0)
echo "$*" >> "{folder}/calls"
echo $((count + 1)) > "{folder}/count"
if [ "$count" -lt {failures} ]; then
  echo "{error}" >&2
  exit 100
fi
if [ "$1" = install ] && [ "$2" = -s ]; then
  printf '%s\\n' "{plan}"
fi
exit 0
"""


@unittest.skipUnless(os.geteuid() == 0, "the installer runs apt-get as root")
class AptInstallTest(unittest.TestCase):
    def install(self, packages, failures=0, error=LOCKED, wait=600, plan=f"Inst {MISSING} (1.0 Debian:12)"):
        with tempfile.TemporaryDirectory() as folder:
            stand_in = pathlib.Path(folder) / "apt-get"
            stand_in.write_text(STAND_IN.format(folder=folder, failures=failures, error=error, plan=plan))
            stand_in.chmod(0o755)
            env = dict(os.environ, DAPHNIA_APT_GET=str(stand_in), DAPHNIA_APT_WAIT_SECONDS=str(wait))
            result = subprocess.run([str(SCRIPT), *packages], env=env, capture_output=True, text=True)
            calls_file = pathlib.Path(folder) / "calls"
            calls = calls_file.read_text().splitlines() if calls_file.exists() else []
            return result, calls

    def test_waits_while_another_package_manager_holds_the_lock(self):
        result, calls = self.install([MISSING, "bash"], failures=2, wait=4)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.count("waiting for it"), 1, result.stdout)
        self.assertIn("held by process 4242", result.stdout)
        self.assertEqual(calls[-3:], ["update -qq", f"install -s -qq --no-install-recommends {MISSING}",
                                      f"install -y -qq --no-install-recommends {MISSING}"])

    def test_gives_up_when_the_lock_stays_held(self):
        result, calls = self.install([MISSING], failures=1000, wait=2)
        self.assertEqual(result.returncode, 1)
        self.assertIn("still holds apt's lock after 2 s", result.stderr)
        self.assertTrue(all(call == "update -qq" for call in calls))

    def test_other_errors_fail_at_once(self):
        result, calls = self.install([MISSING], failures=1, error="E: Unable to locate package")
        self.assertEqual(result.returncode, 1)
        self.assertIn("Unable to locate package", result.stderr)
        self.assertNotIn("waiting", result.stdout)
        self.assertEqual(calls, ["update -qq"])

    def test_refuses_a_plan_that_removes_a_package(self):
        result, calls = self.install([MISSING], plan="Remv jack1 [1.0]\nInst jackd2 (2.0 Debian:12)")
        self.assertEqual(result.returncode, 1)
        self.assertIn("would remove: jack1", result.stderr)
        self.assertFalse(any(call.startswith("install -y") for call in calls))

    def test_installed_packages_need_no_apt_get(self):
        result, calls = self.install(["bash", "coreutils"], failures=1000)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(calls, [])


if __name__ == "__main__":
    unittest.main()
