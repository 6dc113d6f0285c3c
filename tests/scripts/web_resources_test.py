#!/usr/bin/python3
"""scripts/web-resources on a small Resources/ folder: what the web copy keeps, what it cuts, and
that it rewrites only what changed. Run with Debian's python3, once the script has installed
its packages (lame, fonttools, numpy) and with Debian's fonts-mplus and fonts-noto-cjk:
    /usr/bin/python3 tests/scripts/web_resources_test.py
"""

import functools
import importlib.machinery
import importlib.util
import math
import pathlib
import shutil
import struct
import subprocess
import tempfile
import unittest
import wave
import zlib

import numpy
from fontTools.ttLib import TTFont

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
SCRIPT = REPO / "scripts" / "web-resources"
MAKE_GAME_FONT = REPO / "tools" / "gamefont" / "make_game_font.py"
FONT_PATH = "fonts/rounded-x-mplus-1m-bold.ttf"
ENGLISH_FONT_PATH = "fonts/en/rounded-x-mplus-1m-bold.ttf"


@functools.lru_cache(maxsize=None)
def script_module():
    loader = importlib.machinery.SourceFileLoader("web_resources", str(SCRIPT))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def game_texts():
    """Every character the script finds in the game's texts, as it finds them."""
    return script_module().game_text()


def tone(rate, seconds=2, hz=440.0, amplitude=0.5):
    """A sine that closes on itself over the sound's length, as the music loops."""
    t = numpy.arange(int(rate * seconds)) / rate
    return amplitude * numpy.sin(2 * math.pi * hz * t)[numpy.newaxis, :]


def png(width, height):
    """An RGBA picture with soft gradients and a transparent corner, as the asset tool draws."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            alpha = 0 if x + y < 6 else 255
            rows += bytes([(x * 255) // width, (y * 255) // height, 180, alpha])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 1)) + chunk(b"IEND", b""))


def mp3(folder, seconds, kbps):
    """A tone encoded by lame, as the asset tool makes its sounds."""
    wav = folder / "tone.wav"
    with wave.open(str(wav), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(44100)
        out.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i * 0.05)))
                                 for i in range(int(44100 * seconds))))
    encoded = folder / "tone.mp3"
    subprocess.run(["lame", "--quiet", "-b", str(kbps), "-m", "m", str(wav), str(encoded)], check=True)
    return encoded.read_bytes()


def png_size(data):
    return struct.unpack(">II", data[16:24])


def is_webp(data):
    return data[:4] == b"RIFF" and data[8:12] == b"WEBP"


def picture_size(data):
    """Width and height of a PNG, or of the lossless WebP the copy may hold under a ".png" name."""
    if is_webp(data):
        bits = struct.unpack("<I", data[21:25])[0]
        return ((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1)
    return png_size(data)


def webp_rgba(data):
    """The RGBA bytes a WebP decodes to, by Debian's dwebp."""
    with tempfile.TemporaryDirectory(prefix="web-resources-test-") as folder:
        picture = pathlib.Path(folder) / "picture.webp"
        picture.write_bytes(data)
        decoded = pathlib.Path(folder) / "picture.pam"
        subprocess.run(["dwebp", "-quiet", str(picture), "-pam", "-o", str(decoded)], check=True)
        pam = decoded.read_bytes()
        return pam[pam.index(b"ENDHDR\n") + len(b"ENDHDR\n"):]


def png_rows(data):
    """The inflated pixel rows, filter bytes included."""
    at, rows = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            rows += data[at + 8:at + 8 + length]
        at += 12 + length
    return zlib.decompress(rows)


def run_script(*arguments):
    return subprocess.run([str(SCRIPT), *map(str, arguments)], capture_output=True, text=True)


class WebResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="web-resources-test-"))
        cls.source = cls.root / "Resources"
        # The game's font as the build writes it: M+ with the glyphs it lacks borrowed.
        cls.game_font = cls.root / "game-font.otf"
        subprocess.run([str(MAKE_GAME_FONT), str(cls.game_font)], check=True)
        files = {
            "Image/Scenes/Back.png": png(120, 90),
            "web/icon-192.png": png(192, 192),
            "Sounds/SE/SE_Button.mp3": mp3(cls.root, 0.2, 96),
            "Sounds/BGM/BGM_Main.mp3": mp3(cls.root, 8.0, 128),
            FONT_PATH: cls.game_font.read_bytes(),
            "notes/credits.txt": b"made by us\n",
        }
        for relative, data in files.items():
            (cls.source / relative).parent.mkdir(parents=True, exist_ok=True)
            (cls.source / relative).write_bytes(data)
        cls.files = files

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def make(self, name, *options):
        dest = self.root / name
        result = run_script(*options, self.source, dest)
        self.assertEqual(result.returncode, 0, result.stderr)
        return dest

    def test_every_file_keeps_its_path_and_the_heavy_ones_shrink(self):
        dest = self.make("web")
        written = sorted(p.relative_to(dest).as_posix() for p in dest.rglob("*") if p.is_file())
        # Every file of the source, and the English player's cut of the font beside the full one.
        self.assertEqual(written, sorted([*self.files, ENGLISH_FONT_PATH]))
        for relative in ["Image/Scenes/Back.png", "web/icon-192.png"]:
            out = (dest / relative).read_bytes()
            self.assertEqual(picture_size(out), png_size(self.files[relative]), relative)
            self.assertLess(len(out), len(self.files[relative]), relative)
        # The game's picture comes out as WebP, smaller; the page's icons stay PNG for the manifest.
        self.assertTrue(is_webp((dest / "Image/Scenes/Back.png").read_bytes()))
        self.assertTrue((dest / "web/icon-192.png").read_bytes().startswith(b"\x89PNG"))
        self.assertLess(len((dest / "Sounds/BGM/BGM_Main.mp3").read_bytes()),
                        len(self.files["Sounds/BGM/BGM_Main.mp3"]) / 2)
        # A short effect weighs little: it stays byte for byte, as does what is neither.
        for relative in ["Sounds/SE/SE_Button.mp3", "notes/credits.txt"]:
            self.assertEqual((dest / relative).read_bytes(), self.files[relative], relative)

    def test_lossless_keeps_every_pixel_and_still_shrinks(self):
        dest = self.make("web-lossless", "--lossless")
        for relative in ["Image/Scenes/Back.png", "web/icon-192.png"]:
            out = (dest / relative).read_bytes()
            if is_webp(out):
                # The source's rows have no filter (type 0): without the filter bytes they are RGBA.
                width, _ = png_size(self.files[relative])
                rows = png_rows(self.files[relative])
                rgba = b"".join(rows[at + 1:at + 1 + width * 4] for at in range(0, len(rows), width * 4 + 1))
                self.assertEqual(webp_rgba(out), rgba, relative)
            else:
                self.assertEqual(png_rows(out), png_rows(self.files[relative]), relative)
            self.assertLess(len(out), len(self.files[relative]), relative)

    def test_the_font_keeps_what_the_game_shows_with_the_same_metrics(self):
        dest = self.make("web-font")
        full = TTFont(self.game_font)
        cut = TTFont(dest / FONT_PATH)
        self.assertLess((dest / FONT_PATH).stat().st_size, self.game_font.stat().st_size / 5)
        full_map, cut_map = full.getBestCmap(), cut.getBestCmap()
        # Every character of the game's texts has its glyph: none is drawn as a box.
        self.assertEqual([c for c in game_texts() if ord(c) not in cut_map], [])
        # A kind's name, the date, the banner's mark, coins, an English word, the borrowed ※.
        for character in "ミジンコ水槽年月日！0123456789Tank※":
            self.assertIn(ord(character), cut_map, character)
            self.assertEqual(cut["hmtx"][cut_map[ord(character)]], full["hmtx"][full_map[ord(character)]],
                             character)
        for character in "鬱鰐":
            self.assertIn(ord(character), full_map)
            self.assertNotIn(ord(character), cut_map, character)
        for table, field in [("hhea", "ascent"), ("hhea", "descent"), ("hhea", "lineGap"),
                             ("head", "unitsPerEm"), ("head", "yMax"), ("OS/2", "sTypoLineGap")]:
            self.assertEqual(getattr(cut[table], field), getattr(full[table], field), field)

        # The English cut: the same letters, marks and metrics, without any Japanese script.
        english = TTFont(dest / ENGLISH_FONT_PATH)
        english_map = english.getBestCmap()
        self.assertLess((dest / ENGLISH_FONT_PATH).stat().st_size, (dest / FONT_PATH).stat().st_size / 3)
        for character in "Tank 0123456789!?.,'※":
            self.assertIn(ord(character), english_map, character)
            self.assertEqual(english["hmtx"][english_map[ord(character)]], full["hmtx"][full_map[ord(character)]],
                             character)
        for character in "ミジンコ水槽年、。！":
            self.assertNotIn(ord(character), english_map, character)
        self.assertEqual(english["hhea"].ascent, full["hhea"].ascent)

    def test_a_second_run_rewrites_only_what_changed_and_drops_what_is_gone(self):
        dest = self.make("web-again")
        picture = dest / "Image/Scenes/Back.png"
        before = {p: (p.read_bytes(), p.stat().st_mtime_ns) for p in dest.rglob("*") if p.is_file()}
        (dest / "Image/left-over.png").write_bytes(b"old")
        self.make("web-again")
        after = {p: (p.read_bytes(), p.stat().st_mtime_ns) for p in dest.rglob("*") if p.is_file()}
        self.assertEqual(after, before)

        # A picture drawn anew is written anew, from the source alone.
        changed = self.root / "changed" / "Resources"
        shutil.copytree(self.source, changed, dirs_exist_ok=True)
        (changed / "Image/Scenes/Back.png").write_bytes(png(60, 40))
        result = run_script(changed, dest)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(picture_size(picture.read_bytes()), (60, 40))
        self.assertEqual((dest / "web/icon-192.png").read_bytes(), before[dest / "web/icon-192.png"][0])

    def test_the_same_source_gives_the_same_bytes(self):
        first = self.make("web-one")
        second = self.make("web-two", "--jobs", "1", "--cache", self.root / "other-cache")
        for path in first.rglob("*"):
            if path.is_file():
                relative = path.relative_to(first)
                self.assertEqual(path.read_bytes(), (second / relative).read_bytes(), relative)

    def test_refuses_a_folder_it_did_not_write(self):
        for name, setup in [("someone-elses", lambda d: (d / "precious.txt").write_text("keep me")),
                            ("inside-source", None)]:
            dest = self.source / "copy" if setup is None else self.root / name
            if setup is not None:
                dest.mkdir()
                setup(dest)
            result = run_script(self.source, dest)
            self.assertEqual(result.returncode, 1, name)
            self.assertIn("web-resources:", result.stderr, name)
            if setup is not None:
                self.assertEqual((dest / "precious.txt").read_text(), "keep me")


class MusicFidelityTest(unittest.TestCase):
    """The signal to noise of a decoded copy against the decoded source, and the ladder it rules."""

    def test_signal_to_noise_lines_the_copy_up_and_counts_what_it_lost(self):
        noise = numpy.random.default_rng(27)
        source = tone(44100)
        power = 0.5 ** 2 / 2

        def noisy(samples, db):
            return samples + noise.normal(0.0, math.sqrt(power / 10 ** (db / 10)), samples.shape)

        two_tones = numpy.concatenate([tone(44100), tone(44100, hz=660.0, amplitude=0.3)])
        # (what, source, its rate, copy, its rate, signal to noise in dB, lag found)
        cases = [
            ("noise at 30 dB", source, 44100, noisy(source, 30), 44100, 30.0, 0),
            ("the same, 300 samples late", source, 44100, numpy.roll(noisy(source, 30), -300, axis=1),
             44100, 30.0, 300),
            ("at 32 kHz, with noise at 40 dB", source, 44100, noisy(tone(32000), 40), 32000, 40.0, 0),
            # A mono copy of a stereo source loses its sides: half the energy of two unlike tones.
            ("mono mean of two unlike channels", two_tones, 44100, two_tones.mean(axis=0, keepdims=True),
             44100, 10 * math.log10(2), 0),
        ]
        for what, a, a_rate, b, b_rate, db, lag in cases:
            measured = script_module().compare_sounds(a, a_rate, b, b_rate)
            self.assertAlmostEqual(measured["snr_db"], db, delta=0.5, msg=what)
            self.assertEqual(measured["lag"], lag, what)

        # A copy one sample short would not close the loop on time.
        refused = script_module().compare_sounds(source, 44100, source[:, 1:], 44100)
        self.assertIn("not the source's", refused["refused"])
        # Two unlike channels are stereo; two all but equal ones play as mono.
        self.assertFalse(script_module().plays_as_mono(two_tones))
        self.assertTrue(script_module().plays_as_mono(numpy.concatenate([source, noisy(source, 70)])))

    def test_the_music_keeps_the_smallest_copy_above_the_floor_or_else_the_source(self):
        wr = script_module()
        with tempfile.TemporaryDirectory(prefix="web-resources-test-") as folder:
            work = pathlib.Path(folder)
            music = mp3(work, 6.0, 128)
            (work / "source.mp3").write_bytes(music)
            copy, report = wr.quieter_mp3(music, work)
            self.assertLess(len(copy), len(music))
            chosen = report["chosen"]
            self.assertGreaterEqual(chosen["snr_db"], wr.MUSIC_SNR_FLOOR_DB)
            # Every rung tried before it fell below the floor, and what it keeps is what it measured.
            self.assertIs(report["rungs"][-1], chosen)
            self.assertTrue(all(r.get("snr_db", 0) < wr.MUSIC_SNR_FLOOR_DB for r in report["rungs"][:-1]))
            self.assertEqual(len(copy), chosen["bytes"])
            source_pcm, source_rate = wr.decoded_mp3(music, work, "check-source")
            copy_pcm, copy_rate = wr.decoded_mp3(copy, work, "check-copy")
            self.assertEqual(copy_pcm.shape[1] * source_rate, source_pcm.shape[1] * copy_rate)
            self.assertAlmostEqual(wr.compare_sounds(source_pcm, source_rate, copy_pcm, copy_rate)["snr_db"],
                                   chosen["snr_db"], places=1)

            # A floor no copy reaches: every rung is refused and the source's bytes stay.
            kept, refused = wr.quieter_mp3(music, work, floor_db=200.0)
            self.assertEqual(kept, music)
            self.assertIsNone(refused["chosen"])
            self.assertGreater(len(refused["rungs"]), 1)


if __name__ == "__main__":
    unittest.main()
