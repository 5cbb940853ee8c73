"""The window's connection to its X server lost, on a real server (Xvfb): once the score
list was read, the game ends as a closed window does, the list saved and status 0. Two ways
to lose it: the server stops, or another client kills the game's connection.

  test_lost_display.py --binary GAME --data DATA"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
DEFAULT_NAME = " - Ei Yksik\x84\x84n -".encode("latin1")


def until(what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        value = what()
        if value:
            return value
        time.sleep(0.05)
    return None


class LostDisplay(unittest.TestCase):
    def start_server(self):
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                   "1024x768x24", "-nolisten", "tcp"], pass_fds=(write,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = ":" + f.readline().strip()
        self.addCleanup(server.wait)
        self.addCleanup(server.kill)
        return server, display

    def test_a_lost_connection_ends_the_game_as_a_close_does(self):
        for way in ("the server stops", "the connection is killed"):
            with self.subTest(way=way):
                folder = tempfile.mkdtemp(prefix="kh-lost-")
                self.addCleanup(shutil.rmtree, folder, True)
                server, display = self.start_server()
                env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
                scores = os.path.join(folder, "SCORES.DAT")
                game = subprocess.Popen([ARGS.binary, "--window", "--data-dir", ARGS.data,
                                         "--scores", scores], cwd=folder, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
                self.addCleanup(game.kill)

                def window():
                    r = subprocess.run(["xdotool", "search", "--name", "Kasettihuma"], env=env,
                                       capture_output=True, text=True)
                    return r.stdout.split()[0] if r.stdout.split() else None

                shown = until(window)
                self.assertTrue(shown, "no window")
                # No to both offers: the list is read before the first tall screen.
                for key in ("n", "n"):
                    subprocess.run(["xdotool", "windowfocus", "--sync", shown, "key", key],
                                   env=env, check=True)
                    time.sleep(0.3)
                time.sleep(0.5)
                if way == "the server stops":
                    server.terminate()
                else:
                    subprocess.run(["xdotool", "windowkill", shown], env=env, check=True)
                _, err = game.communicate(timeout=30)
                self.assertEqual(game.returncode, 0, err)
                self.assertIn(b"connection to the display was lost", err)
                with open(scores, "rb") as f:
                    table = f.read()
                self.assertEqual(len(table), 240)
                self.assertTrue(table.startswith(DEFAULT_NAME), table[:24])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
