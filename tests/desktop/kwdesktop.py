"""Helpers for the tests that run the real desktop client offscreen."""
import json
import os
import pathlib
import signal
import socket
import subprocess
import tempfile
import threading
import time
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
    """kwelmora-server --dev on a free port (or the given one) with its own data folder."""

    def __init__(self, binary, data_dir, extra_args=(), port=0):
        self.binary, self.data_dir, self.extra_args = binary, data_dir, list(extra_args)
        self.proc = subprocess.Popen([binary, "--dev", "--port", str(port), "--data", str(data_dir)]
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

    def again(self):
        """A new server process on the same port and data folder (after stop() or kill())."""
        return DevServer(self.binary, self.data_dir, self.extra_args, port=self.port)

    def kill(self):
        """Ends the process at once (SIGKILL): nothing it had not committed survives."""
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.reader.join(10)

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


class LiveClient:
    """The client running in the background; its output is read as it comes, so that a test
    can act (stop the server, cut the network) when a drive step or a log line shows up."""

    def __init__(self, client, args, env=None):
        self.proc = subprocess.Popen([client, "--mute", "--strict-qml"] + args, env=offscreen_env(env),
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.lines = []
        self.changed = threading.Condition()

        def read():
            for raw in self.proc.stdout:
                with self.changed:
                    self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
                    self.changed.notify_all()
            with self.changed:
                self.changed.notify_all()

        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()

    def wait_line(self, text, timeout=90, after=0):
        """The index of the first line from `after` on that contains `text`."""
        end = time.monotonic() + timeout
        with self.changed:
            while True:
                for i in range(after, len(self.lines)):
                    if text in self.lines[i]:
                        return i
                if self.proc.poll() is not None and not self.reader.is_alive():
                    raise AssertionError(f"the client ended before {text!r}:\n" + self.log()[-6000:])
                left = end - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"no {text!r} within {timeout} s:\n" + self.log()[-6000:])
                self.changed.wait(min(left, 1))

    def finish(self, timeout=300):
        """Waits for the end of the run; returns (exit code, whole output)."""
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            code = self.proc.wait()
        self.reader.join(10)
        return code, self.log()

    def log(self):
        with self.changed:
            return "\n".join(self.lines)


class CuttableProxy:
    """A TCP proxy on a free port in front of a server port. `swallow_answers()` lets the
    client's bytes through but drops whatever the server sends back, as a network that loses
    the answers would; `forward()` passes both ways again."""

    def __init__(self, target_port):
        self.target_port = target_port
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(64)
        self.port = self.listener.getsockname()[1]
        self.swallowing = False
        self.closed = False
        self.lock = threading.Lock()
        self.live = []
        threading.Thread(target=self._accept, daemon=True).start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}"

    def swallow_answers(self):
        self.swallowing = True

    def forward(self):
        self.swallowing = False

    def cut(self):
        """Closes every connection made so far, as a network that drops them would; new
        connections go through as before."""
        with self.lock:
            live, self.live = self.live, []
        for s in live:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()

    def close(self):
        self.closed = True
        self.listener.close()

    def _accept(self):
        while not self.closed:
            try:
                downstream, _ = self.listener.accept()
            except OSError:
                return
            try:
                upstream = socket.create_connection(("127.0.0.1", self.target_port), timeout=5)
            except OSError:
                downstream.close()  # the server is down: the client sees a refused connection
                continue
            upstream.settimeout(None)
            with self.lock:
                self.live += [downstream, upstream]
            threading.Thread(target=self._pump, args=(downstream, upstream, False), daemon=True).start()
            threading.Thread(target=self._pump, args=(upstream, downstream, True), daemon=True).start()

    def _pump(self, source, sink, answers):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                if answers and self.swallowing:
                    continue
                sink.sendall(data)
        except OSError:
            pass
        for s in (source, sink):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()
