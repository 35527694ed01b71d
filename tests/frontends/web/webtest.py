"""Helpers of the web server tests: a server on a port of its own, headless
Chromium, and a plain WebSocket session client (framing by wsproto)."""
import atexit
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
ROWS = 25


def skip(reason):
    print("SKIPPED: " + reason)
    sys.exit(SKIP)


def has_part(name):
    """Whether the program has optional part `name` (png, memorial, window,
    web): as the build says under ctest (PRUMO_PARTS); run by hand, every
    part is taken as built."""
    parts = os.environ.get("PRUMO_PARTS")
    return parts is None or name in parts.split()


class Server:
    """prumo --web on a free port; stopped (SIGTERM) by stop(), and at the
    latest when the test ends, so that a failing test leaves no server and
    no files behind."""

    def __init__(self, prumo, listen="0", extra=(), env=None):
        self.log = tempfile.NamedTemporaryFile("w+", prefix="prumo-web-log-", delete=False)
        self.log_path = self.log.name
        self.tmp = tempfile.mkdtemp(prefix="prumo-web-tmp-")
        self.proc = None
        atexit.register(self.stop)
        try:
            self._start(prumo, listen, extra, env)
        except BaseException:
            self.stop()
            raise

    def _start(self, prumo, listen, extra, env):
        e = dict(os.environ, TMPDIR=self.tmp)
        if env:
            e.update(env)
        self.proc = subprocess.Popen([prumo, "--web", listen, *extra], stdout=subprocess.DEVNULL,
                                     stderr=self.log, stdin=subprocess.DEVNULL, env=e)
        self.url = None
        deadline = time.time() + 10
        while time.time() < deadline:
            # The whole line: the address is taken only once its end is there.
            m = re.search(r"servindo em (http://\S+)\n", self.text())
            if m:
                self.url = m.group(1)
                break
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        if not self.url:
            raise RuntimeError("server did not start: " + self.text())
        m = re.match(r"http://(\[[^\]]+\]|[^:/]+):(\d+)/", self.url)
        self.port = int(m.group(2))
        t = re.search(r"[?&]t=([0-9a-zA-Z_-]+)", self.url)
        self.token = t.group(1) if t else ""
        # The address to reach it on from here.
        self.base = "http://127.0.0.1:%d/" % self.port

    def text(self):
        self.log.flush()
        with open(self.log_path) as f:
            return f.read()

    def wait_for_log(self, pattern, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if re.search(pattern, self.text()):
                return
            time.sleep(0.05)
        raise AssertionError("no log line %r in:\n%s" % (pattern, self.text()))

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        """Ends the server and removes its files; returns what its sessions
        left in their temporary folder. Once stopped, nothing more to do."""
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        left = os.listdir(self.tmp) if os.path.isdir(self.tmp) else []
        shutil.rmtree(self.tmp, ignore_errors=True)
        if os.path.exists(self.log_path):
            os.unlink(self.log_path)
        return left


def http_get(port, path, timeout=5.0, host="127.0.0.1", source=None, host_header=None):
    """(status, headers text, body bytes) of a plain GET; `source` the
    client's own address (another loopback address: 127.0.0.2, ...),
    `host_header` the Host header when not the address and port."""
    if host_header is None:
        host_header = "%s:%d" % (host, port)
    with socket.create_connection((host, port), timeout=timeout,
                                  source_address=(source, 0) if source else None) as s:
        s.sendall(("GET %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n" % (path, host_header)).encode())
        data = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    status = int(head.split(b" ")[1]) if head.startswith(b"HTTP/1.1 ") else 0
    return status, head.decode("latin-1"), body


# The end-to-end cases (tests/e2e): the shared inputs of the tests, which
# type a worked example's answers as its case file holds them.
CASES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
# The lever beam's worked example, and the lines of its answers in the order
# its dialogue asks them (from 1).
LEVER = "vigal/worked_example"
LEVER_FCK, LEVER_GRADE = 2, 3


def case_path(name, ext=".keys"):
    return os.path.join(CASES, name + ext)


def case_keys(name):
    """Case NAME's keys, as text."""
    with open(case_path(name), encoding="utf-8", newline="") as f:
        return f.read()


def case_answers(name):
    """Case NAME's keys but the last line (the blanks of its last pauses and
    the menu choice that ends the run)."""
    lines = case_keys(name).splitlines(keepends=True)
    return "".join(lines[:-1])


def with_line(keys, n, answer):
    """Key text KEYS with line N (from 1) answered ANSWER instead."""
    lines = keys.splitlines(keepends=True)
    lines[n - 1] = answer + "\n"
    return "".join(lines)


def scripted_screens(prumo, keys_path, workdir):
    """The screens of `prumo --keys`: a list of (kind, 25 rows)."""
    out = subprocess.run([prumo, "--keys", keys_path, "--printer", os.path.join(workdir, "p.txt")],
                         capture_output=True, check=False, cwd=workdir).stdout.decode()
    screens = []
    for block in out.split("=== screen ")[1:]:
        head, _, rest = block.partition("\n")
        rows = rest.split("\n")[:ROWS]
        screens.append((head.split()[1], rows))
    return screens


def tela_rows(text):
    rows = text.split("\n")
    rows += [""] * (ROWS - len(rows))
    return [r.rstrip(" ") for r in rows[:ROWS]]


# --- headless Chromium -------------------------------------------------------

def chromium_or_skip():
    try:
        from selenium import webdriver  # noqa: F401
    except ImportError:
        skip("python3-selenium is not installed")
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            break
    else:
        skip("chromium is not on PATH")
    driver = shutil.which("chromedriver")
    if not driver:
        skip("chromedriver is not on PATH")
    return path, driver


class Browser:
    def __init__(self, chromium, chromedriver, ratio=None):
        """Headless Chromium; `ratio` makes its screen one of that many device
        pixels to a CSS pixel."""
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="prumo-chromium-")
        o = webdriver.ChromeOptions()
        o.binary_location = chromium
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--window-size=1000,800", "--user-data-dir=" + self.profile):
            o.add_argument(flag)
        if ratio:
            o.add_argument("--force-device-scale-factor=%g" % ratio)
        if os.geteuid() == 0:
            o.add_argument("--no-sandbox")
        try:
            self.driver = webdriver.Chrome(service=Service(chromedriver), options=o)
        except BaseException:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def open(self, url, heading=None):
        """Loads the page and starts its session (see start)."""
        self.driver.get(url)
        self.start(heading)

    def start(self, heading=None):
        """Passes the form the page shows before a session: types `heading`
        (field name: text, for obra, cliente, responsavel, registro) into its
        fields, the others left as they are, and presses Enter in the first
        field; then waits until the session is connected."""
        from selenium.webdriver.common.keys import Keys
        self.wait(lambda: self.js("return document.body.dataset.fase") == "dados", what="the form")
        for name, text in (heading or {}).items():
            f = self.driver.find_element("id", name)
            f.clear()
            f.send_keys(text)
        self.driver.find_element("id", "obra").send_keys(Keys.ENTER)
        self.wait(lambda: self.js("return document.getElementById('estado').textContent") == "conectado",
                  what="the session")

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait(self, cond, timeout=30.0, what="condition"):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if cond():
                    return
            except Exception:  # noqa: BLE001 (page between states)
                pass
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def frames(self):
        return int(self.js("return document.body.dataset.quadros || '0'"))

    def state(self):
        return self.js("return document.body.dataset.espera")

    def status(self):
        """The status bar's text."""
        return self.js("return document.getElementById('estado').textContent")

    def pause_hint(self):
        """What the program says at a pause, as the server gave it to the page."""
        hint = self.js("return PRUMO_PAUSA")
        assert hint, "no pause hint from the server"
        return hint

    def tela(self):
        return tela_rows(self.js("return document.getElementById('tela').textContent"))

    def type(self, keys):
        """Types a key-file text: line feed Enter, blank the space bar;
        then waits until the program waits for a key again."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        body = self.driver.find_element("tag name", "body")
        seq = "".join(Keys.ENTER if ch == "\n" else ch for ch in keys)
        before = self.frames()
        ActionChains(self.driver).send_keys_to_element(body, seq).perform()
        self.wait(lambda: self.frames() > before, what="a screen after the keys")
        time.sleep(0.3)

    def lit_pixels(self):
        """The canvas bitmap as 200 texts of 640 '0'/'1'."""
        s = self.js("""
            const c = document.getElementById('grafica');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4) s += d[i] >= 128 ? '1' : '0';
            return [c.width, c.height, s];""")
        w, h, bits = s
        return w, h, [bits[y * w:(y + 1) * w] for y in range(h)]

    def set_window(self, width, height):
        """The page's window as that many CSS pixels (the page sees a resize)."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 0,
                                     "mobile": False})

    def screenshot(self):
        """What the window shows, in device pixels, as a grey PIL image."""
        import io
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("L")

    def devtools(self):
        """A DevTools connection of its own to the page (see Devtools)."""
        import json
        import urllib.request
        address = self.driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        with urllib.request.urlopen("http://%s/json/list" % address) as r:
            pages = [t for t in json.load(r) if t["type"] == "page"]
        return Devtools(pages[0]["webSocketDebuggerUrl"])

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class Devtools:
    """The browser's DevTools protocol over a WebSocket of its own, for what
    the WebDriver does not show: chromedriver answers a leave-page question
    itself, while a client of its own sees the question and answers it."""

    def __init__(self, url):
        from wsproto import WSConnection
        from wsproto.connection import ConnectionType
        from wsproto.events import Request
        m = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        self.sock = socket.create_connection((m.group(1), int(m.group(2))), timeout=10)
        self.ws = WSConnection(ConnectionType.CLIENT)
        self.sock.sendall(self.ws.send(Request(host="%s:%s" % (m.group(1), m.group(2)), target=m.group(3))))
        self.calls = 0
        self.results, self.events, self.partial, self.accepted = {}, [], "", False
        while not self.accepted:
            self._pump()

    def _pump(self):
        import json
        from wsproto.events import AcceptConnection, Ping, TextMessage
        data = self.sock.recv(1 << 20)
        if not data:
            raise ConnectionError("DevTools closed the connection")
        self.ws.receive_data(data)
        for ev in self.ws.events():
            if isinstance(ev, AcceptConnection):
                self.accepted = True
            elif isinstance(ev, Ping):
                self.sock.sendall(self.ws.send(ev.response()))
            elif isinstance(ev, TextMessage):
                self.partial += ev.data
                if ev.message_finished:
                    m, self.partial = json.loads(self.partial), ""
                    if "id" in m:
                        self.results[m["id"]] = m
                    else:
                        self.events.append(m)

    def call(self, method, **params):
        import json
        from wsproto.events import TextMessage
        self.calls += 1
        n = self.calls
        message = json.dumps({"id": n, "method": method, "params": params})
        self.sock.sendall(self.ws.send(TextMessage(data=message)))
        while n not in self.results:
            self._pump()
        answer = self.results.pop(n)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"]))
        return answer["result"]

    def event(self, method, timeout):
        """The next event of that name within the time, or None."""
        deadline = time.time() + timeout
        self.sock.settimeout(0.1)
        try:
            while True:
                for e in self.events:
                    if e["method"] == method:
                        self.events.remove(e)
                        return e["params"]
                if time.time() >= deadline:
                    return None
                try:
                    self._pump()
                except socket.timeout:
                    pass
        finally:
            self.sock.settimeout(10)

    def close(self):
        self.sock.close()


# --- a WebSocket session without a browser ----------------------------------

class WsSession:
    """One session over a plain socket: keys out, frames in."""

    def __init__(self, port, path="/sessao", host="127.0.0.1", timeout=60.0, source=None, host_header=None):
        from wsproto import WSConnection
        from wsproto.connection import ConnectionType
        from wsproto.events import Request
        self.sock = socket.create_connection((host, port), timeout=timeout,
                                             source_address=(source, 0) if source else None)
        self.ws = WSConnection(ConnectionType.CLIENT)
        self.sock.sendall(self.ws.send(Request(host=host_header or "%s:%d" % (host, port), target=path)))
        self.pending = []
        self.partial = b""
        self.closed = False
        self.accepted = False
        while not self.accepted and not self.closed:
            self._pump()
        self.last_screen = None
        self.screens_at_pause = []
        self.end = None
        self.id = None
        self.downloads = []
        self.memorial = None  # what the server last said of the memorial (M)

    def _pump(self):
        from wsproto.events import (AcceptConnection, BytesMessage, CloseConnection, Ping,
                                    RejectConnection, RejectData)
        data = self.sock.recv(65536)
        if not data:
            self.closed = True
            self.ws.receive_data(None)
        else:
            self.ws.receive_data(data)
        for ev in self.ws.events():
            if isinstance(ev, AcceptConnection):
                self.accepted = True
            elif isinstance(ev, (RejectConnection, RejectData)):
                self.closed = True
            elif isinstance(ev, BytesMessage):
                self.partial += bytes(ev.data)
                if ev.message_finished:
                    self.pending.append(self.partial)
                    self.partial = b""
            elif isinstance(ev, Ping):
                self.sock.sendall(self.ws.send(ev.response()))
            elif isinstance(ev, CloseConnection):
                try:
                    self.sock.sendall(self.ws.send(ev.response()))
                except Exception:  # noqa: BLE001
                    pass
                self.closed = True

    def send_keys(self, data):
        from wsproto.events import Message
        self.sock.sendall(self.ws.send(Message(data=bytes(data))))

    def next_message(self):
        while not self.pending:
            if self.closed:
                return None
            self._pump()
        return self.pending.pop(0)

    def handle(self, m):
        kind = chr(m[0])
        if kind == "S":
            self.id = m[1:].decode()
        elif kind == "T":
            self.last_screen = m
        elif kind == "L":
            self.downloads = [n for n in m[1:].decode().split("\n") if n]
        elif kind == "F":
            self.end = m[1:].decode()
        elif kind == "M":
            self.memorial = m[1:].decode()

    def wait_for(self, waiting):
        """Reads messages until a screen waiting for `waiting` (0 input,
        1 pause, 2 nothing) or the end; returns that screen."""
        while True:
            m = self.next_message()
            if m is None:
                return None
            self.handle(m)
            if chr(m[0]) == "T" and m[2] == waiting:
                return m
            if chr(m[0]) == "F":
                return None

    def wait_end(self):
        """Reads messages until the server says how the session ended."""
        while self.end is None:
            m = self.next_message()
            if m is None:
                break
            self.handle(m)
        return self.end

    def run_to_end(self, keys):
        """Sends the keys of a key file (in messages within the size limit)
        and collects the screens at the pauses and at the end."""
        screens = []
        for at in range(0, len(keys), 512):
            self.send_keys(keys[at:at + 512])
        while self.end is None:
            m = self.next_message()
            if m is None:
                break
            self.handle(m)
            if chr(m[0]) == "T" and m[2] in (1, 2):
                screens.append(screen_rows(m))
        return screens

    def close(self):
        from wsproto.events import CloseConnection
        try:
            self.sock.sendall(self.ws.send(CloseConnection(code=1000)))
        except Exception:  # noqa: BLE001
            pass
        self.sock.close()


def screen_rows(frame):
    n = frame[2006] | frame[2007] << 8
    return tela_rows(frame[2008:2008 + n].decode())


def hold_half_open(port, count, address="127.0.0.1"):
    """`count` connections to the server that each send the start of a
    request and never its end (a slow client holding its place); the sockets
    the server took, left open for the caller to close."""
    held = []
    for _ in range(count):
        try:
            s = socket.create_connection((address, port), timeout=5)
            s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Half: ")
            held.append(s)
        except OSError:
            pass  # refused or reset: the server is full for this address
    return held
