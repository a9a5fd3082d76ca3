"""Helpers for the tests that run the real desktop client offscreen."""
import json
import os
import pathlib
import signal
import subprocess
import tempfile
import threading
import zlib


def offscreen_env(extra=None):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen"
    env["QT_QUICK_BACKEND"] = "software"
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="kw-xdg-"))
    env.pop("KWELMORA_FORCE_OFFLINE", None)
    env.update(extra or {})
    return env


def store_language(data_dir, lang):
    """Makes the data folder's settings store hold the language ("english" or "hindi"), as
    for a player who chose it before."""
    import sqlite3
    pathlib.Path(data_dir).mkdir(parents=True, exist_ok=True)
    db = sqlite3.connect(pathlib.Path(data_dir) / "settings.sqlite")
    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT NOT NULL,"
               " kind TEXT NOT NULL CHECK (kind IN ('text', 'int')),"
               " value NOT NULL, PRIMARY KEY (key, kind))")
    db.execute("INSERT OR REPLACE INTO settings VALUES ('language', 'text', ?)", (lang,))
    db.commit()
    db.close()


def run_client(client, args, timeout=120, env=None):
    """Runs the client to its end; returns (exit code, stderr text)."""
    proc = subprocess.run([client, "--mute", "--strict-qml"] + args, env=offscreen_env(env),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return proc.returncode, proc.stdout.decode("utf-8", "replace")


def png_colours(path):
    """The number of distinct RGB(A) pixel values of a PNG (a blank picture has one)."""
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, bpp = 8, b"", 0, 0, 4
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            bpp = {2: 3, 6: 4}.get(body[9], 4)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    colours, prev = set(), bytearray(stride)
    for y in range(height):
        row = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        ftype, line = row[0], bytearray(row[1:])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        if y % 8 == 0:
            for x in range(0, stride, bpp * 4):
                colours.add(bytes(line[x:x + bpp]))
        prev = line
    return len(colours)


class DevServer:
    """kwelmora-server --dev on a free port with its own data folder."""

    def __init__(self, binary, data_dir, extra_args=()):
        self.proc = subprocess.Popen([binary, "--dev", "--port", "0", "--data", str(data_dir)]
                                     + list(extra_args),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.port = None
        ready = threading.Event()
        self.lines = []

        def read():
            for raw in self.proc.stderr:
                line = raw.decode("utf-8", "replace").strip()
                self.lines.append(line)
                try:
                    entry = json.loads(line)
                except ValueError:
                    continue
                if entry.get("msg") == "listening" and "port" in entry:
                    self.port = int(entry["port"])
                    ready.set()
            ready.set()

        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()
        if not ready.wait(60) or self.port is None:
            self.stop()
            raise RuntimeError("kwelmora-server did not start:\n" + "\n".join(self.lines))

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}"

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.reader.join(10)
        if self.proc.stderr and not self.reader.is_alive():
            self.proc.stderr.close()
