#!/usr/bin/env python3
"""The program in headless Chromium through prumo --web.

usage: browser_test.py PRUMO CASE, CASE one of
  worked   the lever-beam worked example typed in the page: #tela holds the
           scripted run's screen at every pause, and the canvas the --png
           picture of the graphics screen, pixel for pixel
  four     four browsers at once, each with its own data and result
  memory   a balcony beam of 16 000 000 nodes is refused for lack of memory
           and the question asked again; the server and another session go on
  keys     typed and pasted keys reach the program as its key record shows
  touch    the on-screen keyboard's text box: text and deletions typed exactly,
           downloads named by date, module and structure, no sideways scroll
           at 390 pixels
  checks   PRUMO is prumo-checks-probe (tests/program), a fixed session that
           gives independent checks: the panel under the picture shows the
           ATENCAO rows from the report until the next module starts, and
           the status bar says what to press at the pause
With PRUMO_WEB_SHOT=FILE.png the checks case saves a screenshot of the page
at the report's pause there (the scale case: at 1920x1080).
  scale    the canvas in windows of 390 to 1920 pixels and 1 to 3 device pixels
           to a CSS pixel: as large as the room, centred on whole device
           pixels; at a whole scale every pixel as the screen has it, between
           whole scales the next one reduced (sharp), below one every lit
           pixel still seen (PRUMO_WEB_SHOT=FILE.png: the 1920x1080 shot)
  leave    a reload asks first while a session runs and something was typed,
           and staying keeps the session; otherwise it asks nothing
  form     the form before the session, by keyboard in a phone's width: the
           fields typed, kept over a reload, Enter starts the session, the
           worked lever beam typed, the memorial downloaded has the header's
           texts on every page; a control character is said in one line and
           nothing typed is lost; a new session finds the form as it was
  fatal    a lever beam that cannot be computed: the Error line and its
           explanation at a pause, then the menu, and the worked example in
           the same session as the scripted run shows it
"""
import math
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = webtest.CASES


def png_rows(prumo, keys_path, workdir):
    """The --png pictures of a scripted run, each as 200 texts of 640 '0'/'1':
    screen row y is the picture rows that show it (y * 480 // 200 onwards),
    which must all agree."""
    from PIL import Image
    d = os.path.join(workdir, "png")
    webtest.subprocess.run([prumo, "--keys", keys_path, "--png", d, "--printer",
                            os.path.join(workdir, "p.txt")], capture_output=True, check=False)
    pics = []
    k = 1
    while os.path.exists(os.path.join(d, "prumo-%d.png" % k)):
        img = Image.open(os.path.join(d, "prumo-%d.png" % k)).convert("L")
        assert img.size == (640, 480), img.size
        px = img.load()
        rows = ["".join("1" if px[x, y] >= 128 else "0" for x in range(640)) for y in range(480)]
        screen = []
        for y in range(200):
            shown = {rows[py] for py in range(480) if py * 200 // 480 == y}
            assert len(shown) == 1, "picture rows of screen row %d differ" % y
            screen.append(shown.pop())
        pics.append(screen)
        k += 1
    return pics


def pause_chunks(keys):
    """Cuts a key text into the keys typed before each pause and the blank
    that answers it: every blank that follows a line feed or another such
    blank is a pause's blank (as in the e2e key files)."""
    chunks, cur, after_enter = [], "", False
    for ch in keys:
        if ch == " " and after_enter:
            chunks.append(cur)
            cur = " "
            continue
        cur += ch
        after_enter = ch == "\n"
    chunks.append(cur)
    return chunks


def case_worked(prumo, chromium, driver):
    keys_path = os.path.join(E2E, "vigal", "worked_example.keys")
    keys = open(keys_path).read()
    work_dir = tempfile.TemporaryDirectory()
    work = work_dir.name
    screens = webtest.scripted_screens(prumo, keys_path, work)
    pictures = png_rows(prumo, keys_path, work)
    assert len(screens) >= 2 and pictures, "the scripted run shows no graphics screen"
    scripted_out = webtest.subprocess.run([prumo, "--keys", keys_path, "--printer", os.path.join(work, "p.txt")],
                                          capture_output=True, cwd=work).stdout
    last_png = open(os.path.join(work, "png", "prumo-%d.png" % len(pictures)), "rb").read()
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    try:
        browser.open(server.base)
        chunks = pause_chunks(keys)
        graphics_seen = 0
        for k, chunk in enumerate(chunks):
            browser.type(chunk)
            kind, rows = screens[k]
            if k < len(chunks) - 1:
                browser.wait(lambda: browser.state() == "pausa", what="pause %d" % (k + 1))
                assert browser.status() == browser.pause_hint(), browser.status()
            else:
                browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"),
                             what="the end")
            browser.wait(lambda: browser.tela() == rows, timeout=5, what="screen %d in #tela" % (k + 1))
            if kind == "graphics":
                w, h, lit = browser.lit_pixels()
                assert (w, h) == (640, 200), (w, h)
                want = pictures[graphics_seen]
                bad = [y for y in range(200) if lit[y] != want[y]]
                assert not bad, "canvas differs from prumo-%d.png on screen rows %s" % (graphics_seen + 1, bad[:10])
                graphics_seen += 1
        assert graphics_seen == len(pictures), (graphics_seen, len(pictures))
        # The printer file of the session can be downloaded from the page.
        links = browser.js("return [...document.querySelectorAll('#arquivos a')].map(a => [a.textContent, a.href])")
        links = dict(links)
        offered = {"prumo-transcricao.txt", "prumo-teclas.txt", "prumo-desenho.png"}
        if webtest.has_part("memorial"):
            offered |= {"prumo-memorial.pdf", "prumo-desenho.svg"}
        assert set(links) == offered, links
        # The downloads: the transcript is the scripted run's screens, the
        # drawing its last picture.
        import urllib.request
        with urllib.request.urlopen(links["prumo-transcricao.txt"]) as r:
            assert r.read() == scripted_out
        with urllib.request.urlopen(links["prumo-desenho.png"]) as r:
            assert r.headers["Content-Type"] == "image/png"
            assert r.read() == last_png
        # The key record replays to the same screens; the memorial and the
        # drawing as SVG are the session's own.
        with urllib.request.urlopen(links["prumo-teclas.txt"]) as r:
            record = r.read()
        replay = subprocess.run([prumo, "--keys", "/dev/stdin"], input=record, capture_output=True,
                                cwd=work_dir.name)
        assert replay.returncode == 0 and replay.stdout == scripted_out, replay.returncode
        if webtest.has_part("memorial"):
            with urllib.request.urlopen(links["prumo-memorial.pdf"]) as r:
                assert r.headers["Content-Type"] == "application/pdf"
                assert r.read().startswith(b"%PDF-")
            with urllib.request.urlopen(links["prumo-desenho.svg"]) as r:
                assert r.headers["Content-Type"] == "image/svg+xml"
                assert b"<svg" in r.read()
        assert "fim normal" in browser.js("return document.getElementById('motivo').textContent")
        # A new session starts from the menu.
        browser.js("document.getElementById('nova').click()")
        browser.start()
        browser.wait(lambda: browser.tela()[0].startswith("PRUMO"), what="the menu of a new session")
        assert len(os.listdir(server.tmp)) == 1, os.listdir(server.tmp)
        # Closing the tab ends its session and removes its folder.
        browser.quit()
        browser = None
        server.wait_for_log(r"sessao 2 terminada, 127\.0\.0\.1, modulo -, navegador fechado")
        assert os.listdir(server.tmp) == []
        assert "sessao 1 terminada, 127.0.0.1, modulo vigal, fim normal" in server.text(), server.text()
    finally:
        if browser:
            browser.quit()
        left = server.stop()
        work_dir.cleanup()
    assert left == [], "session folders left behind: %s" % left
    print("worked example: %d screens, %d pictures equal" % (len(screens), graphics_seen))


def case_four(prumo, chromium, driver):
    # Four lever beams with different column loads, each typed in its own
    # browser at the same time; each must show its own scripted result.
    base = open(os.path.join(E2E, "vigal", "worked_example.keys")).read()
    variants = [base.replace("\n60\n", "\n%d\n" % load, 1) for load in (60, 45, 80, 70)]
    assert all(v != base for v in variants[1:])
    expected = []
    with tempfile.TemporaryDirectory() as work:
        for i, v in enumerate(variants):
            p = os.path.join(work, "k%d.keys" % i)
            open(p, "w").write(v)
            expected.append(webtest.scripted_screens(prumo, p, work))
    assert expected[0] != expected[1]
    server = webtest.Server(prumo)
    browsers = [webtest.Browser(chromium, driver) for _ in variants]
    errors = []

    def run(b, keys, screens):
        try:
            b.open(server.base)
            for k, chunk in enumerate(pause_chunks(keys)):
                b.type(chunk)
                b.wait(lambda: b.tela() == screens[k][1], what="screen %d" % (k + 1))
        except Exception as e:  # noqa: BLE001
            errors.append(repr(e))

    try:
        threads = [threading.Thread(target=run, args=(b, v, e)) for b, v, e in zip(browsers, variants, expected)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(300)
    finally:
        for b in browsers:
            b.quit()
        left = server.stop()
    assert not errors, errors
    assert left == [], left
    print("four browsers: each its own result")


def case_memory(prumo, chromium, driver):
    if os.environ.get("PRUMO_NO_MEMORY_LIMIT"):
        webtest.skip("this build's sessions have no address-space limit (AddressSanitizer)")
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    other = None
    try:
        # Another session, left at the menu, must not notice.
        other = webtest.WsSession(server.port)
        assert other.wait_for(0) is not None
        browser.open(server.base)
        # Balcony beam: the printer question, the name, then the node count.
        browser.type("2\n")
        browser.type("n\n")
        browser.type("VB-L\n")
        assert any("nos" in r for r in browser.tela()), browser.tela()
        browser.type("16000000\n")
        browser.wait(lambda: any("falta memoria para tantos nos" in r for r in browser.tela()),
                     timeout=60, what="the memory refusal")
        rows = browser.tela()
        refusal = max(i for i, r in enumerate(rows) if "falta memoria" in r)
        assert any("numero de nos" in r for r in rows[refusal + 1:]), rows
        assert browser.state() == "entrada"
        # The session goes on: a small beam's count is taken, and the rest of
        # the data, pasted, gives the recorded beam's result.
        browser.type("3\n")
        assert not any("falta memoria" in r for r in browser.tela()[-3:])
        keys = open(os.path.join(E2E, "vibal", "l_beam.keys")).read()
        with tempfile.TemporaryDirectory() as work:
            want = webtest.scripted_screens(prumo, os.path.join(E2E, "vibal", "l_beam.keys"), work)[0][1]
        rest = keys[keys.index("3\n0,0") + 2:keys.index("   7")]
        browser.js("""const dt = new DataTransfer(); dt.setData('text/plain', arguments[0]);
                      document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: dt}));""", rest)
        browser.wait(lambda: browser.state() == "pausa" and browser.tela() == want, what="the pasted beam's result")
        assert server.alive()
        # The other session still answers.
        other.send_keys(b"7\n")
        assert other.wait_end() == "fim normal", other.end
        status, _, _ = webtest.http_get(server.port, "/")
        assert status == 200
    finally:
        if other:
            other.close()
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("memory refusal in a session; server and other session went on")


def case_keys(prumo, chromium, driver):
    # The page sends its keys as text and the program reads them as its key
    # record shows: characters of code page 437 typed, the others ignored,
    # the Left arrow as Backspace, Esc; a pasted text without its tab, its
    # CR LF one Enter.
    from selenium.webdriver.common.keys import Keys
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    try:
        browser.open(server.base)
        browser.type("9" + Keys.ARROW_LEFT + "\u00e9\u00e3\u03c6")
        browser.wait(lambda: browser.tela()[13] == "? \u00e9\u03c6", what="the typed answer")
        browser.type(Keys.ESCAPE)
        browser.wait(lambda: browser.tela()[13] == "?", what="the answer cleared")
        # A letter where the menu asks a number: read as 0, told beside the
        # status, outside the screen, until the next answer.
        aviso = lambda: browser.js("const a = document.getElementById('aviso'); return a.hidden ? null : a.textContent")  # noqa: E731
        assert aviso() is None, aviso()
        browser.type("a")  # echoed first: the menu drawn again after it is a screen that differs
        browser.type("\n")
        browser.wait(lambda: aviso() == "a foi lido como 0: a nao e numero; use algarismos e ponto, como 4.5",
                     what="the warning on the answer a")
        browser.js("""const dt = new DataTransfer(); dt.setData('text/plain', arguments[0]);
                      document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: dt}));""",
                   "\t8\r\n7\r\n")
        browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"), what="the end")
        assert "fim normal" in browser.js("return document.getElementById('motivo').textContent")
        links = dict(browser.js("return [...document.querySelectorAll('#arquivos a')].map(a => [a.textContent, a.href])"))
        import urllib.request
        with urllib.request.urlopen(links["prumo-teclas.txt"]) as r:
            record = r.read()
        assert record == b"9\x08\x82\xed\x1ba\n8\n7\n", record
        assert aviso() is None, "the warning gone after the next answer: %r" % aviso()
    finally:
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("keys of the page: as the key record shows them")


def case_checks(probe, chromium, driver):
    rows = ["ATENCAO pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20",
            "  para atender: lado da sapata de divisa >= 1.85 m",
            "ATENCAO armadura de estribos da viga (cm2/m) = 32.3, limite >= 61.0"]
    server = webtest.Server(probe)
    browser = webtest.Browser(chromium, driver)
    shown = lambda: browser.js("return !document.getElementById('verificacoes').hidden")  # noqa: E731
    attention = lambda: browser.js("return document.getElementById('atencao').textContent")  # noqa: E731
    try:
        browser.open(server.base)
        assert not shown(), "the panel before any check"
        browser.type("1\n")
        browser.wait(lambda: browser.state() == "pausa", what="the report's pause")
        browser.wait(shown, timeout=5, what="the checks panel")
        assert attention() == "\n".join(rows), attention()
        kinds = browser.js("return [...document.querySelectorAll('#atencao span')].map((s) => s.className)")
        assert kinds == ["nao-atendida", "para-atender", "nao-atendida"], kinds
        note = browser.js("return document.querySelector('#verificacoes p').textContent")
        # Where they all are: the memorial the page offers, or where this
        # build has none, the key record it offers to run again with them.
        where = "prumo-memorial.pdf" if webtest.has_part("memorial") else "--verificacoes"
        assert where in note and "todas as verificacoes" in note, note
        assert browser.status() == browser.pause_hint(), browser.status()
        # The panel is outside the picture: under the canvas, not over it.
        canvas = browser.js("return document.getElementById('vista').getBoundingClientRect().bottom")
        panel = browser.js("return document.getElementById('verificacoes').getBoundingClientRect().top")
        assert panel >= canvas, (panel, canvas)
        # Both in sight: the picture leaves the panel room in the window.
        bottom = browser.js("return document.getElementById('verificacoes').getBoundingClientRect().bottom")
        assert bottom <= browser.js("return window.innerHeight"), bottom
        if os.environ.get("PRUMO_WEB_SHOT"):
            browser.driver.save_screenshot(os.environ["PRUMO_WEB_SHOT"])
        browser.type(" ")
        browser.wait(lambda: browser.state() == "entrada", what="the question after the pause")
        assert browser.status() == "conectado", browser.status()
        assert shown() and attention() == "\n".join(rows), "the same module's rows at its next question"
        browser.type("2\n")
        browser.wait(lambda: browser.tela()[0] == "nome?", what="the next module's question")
        assert not shown(), "the panel once the next module started"
        browser.type("S1\n")
        browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"), what="the end")
        assert "fim normal" in browser.js("return document.getElementById('motivo').textContent")
    finally:
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("checks: the panel from the report to the next module, the pause in the status bar")


def case_touch(prumo, chromium, driver):
    # On a touch screen the keys come as text put into the page's text box
    # (the on-screen keyboard's, with no key events), and Backspace as a
    # deletion in it: they reach the program exactly as typed, as its key
    # record shows. The downloads are named by the session's date, module
    # and structure, the memorial of the session so far offered from the
    # first pause; the page is not wider than a phone's window.
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    try:
        browser.set_window(390, 800)
        browser.open(server.base)
        attrs = browser.js("""const e = document.getElementById('entrada');
            return [e.tagName, e.getAttribute('autocapitalize'), e.getAttribute('autocorrect'),
                    e.getAttribute('spellcheck'), e.getAttribute('autocomplete'), document.activeElement === e];""")
        assert attrs == ["TEXTAREA", "off", "off", "false", "off", True], attrs
        insert = lambda text: browser.driver.execute_cdp_cmd("Input.insertText", {"text": text})  # noqa: E731
        # The worked example's answers in pieces as a touch keyboard sends
        # them: the menu choice and its Enter apart, a wrong digit of the
        # steel grade deleted.
        answers = webtest.case_answers(webtest.LEVER).splitlines(keepends=True)
        pieces = ([answers[0].rstrip("\n"), "\n", answers[webtest.LEVER_FCK - 1], "5", None] +
                  answers[webtest.LEVER_GRADE - 1:])
        for text in pieces:
            before = browser.frames()
            if text is None:
                browser.js("document.getElementById('entrada').focus(); document.execCommand('delete')")
            else:
                insert(text)
            browser.wait(lambda: browser.frames() > before, timeout=10, what="the screen after %r" % text)
        browser.wait(lambda: browser.state() == "pausa", what="the report")
        # The memorial of the session so far, offered at the pause.
        import urllib.request
        offered = lambda: dict((t, h) for t, h in browser.js(  # noqa: E731
            "return [...document.querySelectorAll('#arquivos a')].map(a => [a.textContent, a.href])"))
        browser.wait(lambda: "prumo-memorial.pdf" in offered(), timeout=10, what="the memorial so far")
        with urllib.request.urlopen(offered()["prumo-memorial.pdf"]) as r:
            so_far = r.read()
        assert so_far.startswith(b"%PDF-") and b"%%EOF" in so_far[-32:], so_far[-32:]
        # Nothing wider than the window at 390 pixels: the screen's text
        # copy scrolls inside itself.
        wide = browser.js("return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
        assert wide[0] <= wide[1], wide
        if os.environ.get("PRUMO_WEB_SHOT"):
            browser.driver.save_screenshot(os.environ["PRUMO_WEB_SHOT"])
        for text in [" ", " ", "7\n"]:
            insert(text)
            time.sleep(0.3)
        browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"), what="the end")
        links = browser.js("return [...document.querySelectorAll('#arquivos a')].map(a => [a.textContent, a.href, a.download])")
        today = time.strftime("%Y-%m-%d")
        named = {text: saved for text, _, saved in links}
        assert named["prumo-memorial.pdf"] == "prumo-%s-vigal-V1-memorial.pdf" % today, named
        assert named["prumo-teclas.txt"] == "prumo-%s-vigal-V1-teclas.txt" % today, named
        with urllib.request.urlopen(dict((t, h) for t, h, _ in links)["prumo-teclas.txt"]) as r:
            assert r.headers["Content-Disposition"] == "attachment", r.headers["Content-Disposition"]
            record = r.read()
        grade = answers[webtest.LEVER_GRADE - 1].rstrip("\n")
        want = webtest.with_line(webtest.case_keys(webtest.LEVER), webtest.LEVER_GRADE, "5\b" + grade)
        assert record == want.encode(), record
    finally:
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("touch: the text box's text and deletions typed exactly, downloads named by date, module and name")


def canvas_place(browser):
    """The shown picture (#vista) on the screen: (left, top, width, height)
    in CSS pixels, the width of the page's area, the window's height, the
    bar's foot, the device pixel ratio and the checks panel's (top, bottom),
    None when hidden."""
    return browser.js("""
        const r = document.getElementById('vista').getBoundingClientRect();
        const p = document.getElementById('verificacoes'), q = p.getBoundingClientRect();
        return [[r.left, r.top, r.width, r.height], document.documentElement.clientWidth,
                innerHeight, document.querySelector('header').getBoundingClientRect().bottom,
                devicePixelRatio, p.hidden ? null : [q.top, q.bottom]];""")


def whole_scale_faults(shot, box, lit, k):
    """Where the screenshot's picture differs from the screen's pixels drawn k
    device pixels wide and 2.4 k high: each device column shows the screen
    column x // k, each device row the screen row it lies in (a row on the
    boundary of two may show either). The picture is looked for at the
    placings a device pixel or two around `box`; returns the fewest faults,
    as (device row, screen rows)."""
    x0, y0, _, _ = box
    w, h = 640 * k, 480 * k
    f = 200 / h
    want = {}
    best = None
    places = sorted(((dy, dx) for dy in (-1, 0, 1, 2) for dx in (-1, 0, 1, 2)), key=lambda d: abs(d[0]) + abs(d[1]))
    for dy, dx in places:
        px = list(shot.crop((x0 + dx, y0 + dy, x0 + dx + w, y0 + dy + h)).getdata())
        faults = []
        for y in range(h):
            rows = {int(y * f), min(199, int((y + 1) * f - 1e-9))}
            for r in rows:
                if r not in want:
                    want[r] = [255 if lit[r][x // k] == "1" else 0 for x in range(w)]
            if not any(px[y * w:(y + 1) * w] == want[r] for r in rows):
                faults.append((y, sorted(rows)))
                if best is not None and len(faults) >= len(best):
                    break
        if best is None or len(faults) < len(best):
            best = faults
        if not best:
            break
    return best


def vanished_pixels(shot, box, lit, floor=64):
    """The lit screen pixels of a reduced picture of which nothing is seen:
    no device pixel under the pixel's spot is at least `floor` bright."""
    x0, y0, w, h = box
    px = shot.load()
    sx, sy = w / 640, h / 200
    gone = []
    for y in range(200):
        for x in range(640):
            if lit[y][x] != "1":
                continue
            spot = [px[X, Y] for Y in range(y0 + int(y * sy), y0 + math.ceil((y + 1) * sy))
                    for X in range(x0 + int(x * sx), x0 + math.ceil((x + 1) * sx))]
            if max(spot) < floor:
                gone.append((x, y))
    return gone


def reduced_faults(shot, box, lit, k, step=4):
    """Where a picture between whole scales differs from the screen drawn at
    whole scale k and reduced to the box by mean light: each device pixel's
    light (its sRGB level decoded) must be, within a quarter, the share of
    lit screen pixels under it, sampled 4x4 in the scale-k picture. Looked
    at in a band of the box's middle, every `step`-th device row. Returns the
    faults as (device x, y, light, share)."""
    x0, y0, w, h = box
    px = shot.load()
    light = [(c / 255 / 12.92) if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in range(256)]
    faults = []
    for y in range(h // 3, 2 * h // 3, step):
        for x in range(w // 4, 3 * w // 4):
            n = 0
            for j in range(4):
                sy = int(int((y + (j + 0.5) / 4) * 480 * k / h) * 5 / (12 * k))
                row = lit[min(199, sy)]
                for i in range(4):
                    n += row[min(639, int((x + (i + 0.5) / 4) * 640 * k / w) // k)] == "1"
            got = light[px[x0 + x, y0 + y]]
            if abs(got - n / 16) > 0.25:
                faults.append((x, y, round(got, 2), n / 16))
    return faults


def case_scale(prumo, chromium, driver):
    # The lever beam's drawing (one-pixel lines, the 8x8 letters) in windows
    # from a phone's to a large screen's, on screens of 1 to 3 device pixels
    # to a CSS pixel, its checks panel shown (at 400x330 its rows wrap, and it
    # is taller than at the start). In every one the picture is as large as
    # the room the page gives it. Where that is a whole number k of device
    # pixels to a screen pixel (a window made to measure, "whole"), every
    # pixel is as the screen has it; above one and between whole scales it is
    # the screen at the next whole scale reduced (sharp, the edges grey);
    # below one every lit pixel is still seen.
    sizes = {1: [(400, 700), (800, 600), (1200, 757), (1920, 1080), (1200, 400), (400, 330), (1400, "whole 2")],
             1.5: [(1200, 757), (1201, 757), (390, 800), (1300, "whole 1")],
             2: [(1100, 800), (1100, 830), (1300, "whole 1")],
             3: [(390, 800), (1200, 757)]}
    keys = open(os.path.join(E2E, "vigal", "worked_example.keys")).read()
    with tempfile.TemporaryDirectory() as work:
        screens = webtest.scripted_screens(prumo, os.path.join(E2E, "vigal", "worked_example.keys"), work)
    server = webtest.Server(prumo)
    browser = None
    try:
        for ratio, windows in sizes.items():
            browser = webtest.Browser(chromium, driver, ratio)
            browser.open(server.base)
            for n, chunk in enumerate(pause_chunks(keys)):
                browser.type(chunk)
                if screens[n][0] == "graphics":
                    break
            browser.wait(lambda: browser.tela() == screens[n][1], what="the drawing")
            _, _, lit = browser.lit_pixels()
            last = [None]

            def settled():
                now = canvas_place(browser)
                same, last[0] = now == last[0], now
                return same

            def show(width, height, what):
                browser.set_window(width, height)
                last[0] = None
                browser.wait(lambda: settled() or time.sleep(0.2), timeout=20, what="the picture at " + what)
                return last[0]

            for width, height in windows:
                if isinstance(height, str):
                    # A window as tall as the bar, the gap, the panel and the
                    # picture at whole scale k: measured at this width first.
                    k = int(height.split()[1])
                    _, _, _, bar, _, _ = show(width, 900, "%d wide" % width)
                    panel = float(browser.js(
                        "return document.documentElement.style.getPropertyValue('--painel')").replace("px", "") or "0")
                    height = math.ceil(bar + 8 + panel + 480 * k / ratio)
                what = "%dx%d at %g" % (width, height, ratio)
                (left, top, w, h), room, window_h, bar, _, panel_place = show(width, height, what)
                # Centred, below the bar, whole in the window, 4:3, on whole
                # device pixels (else the browser moves it off its bitmap's
                # pixels); the checks panel under it, in the window too.
                assert abs(left - (room - left - w)) <= 1, (what, left, w, room)
                assert top >= bar and top + h <= window_h and left >= 0, (what, top, h, window_h)
                assert abs(w / h - 4 / 3) < 0.01, (what, w, h)
                assert all(abs(v * ratio - round(v * ratio)) < 0.02 for v in (left, top, w, h)), \
                    (what, left, top, w, h)
                assert panel_place and top + h <= panel_place[0] and panel_place[1] <= window_h, \
                    (what, top, h, panel_place, window_h)
                # As large as the room the page promises: the width less its
                # 8-pixel margins, the height under the bar less the 8-pixel
                # gap and the checks panel's room (--painel, the panel with
                # its own margin), the picture's width then floored to whole
                # device pixels.
                panel = float(browser.js(
                    "return document.documentElement.style.getPropertyValue('--painel')").replace("px", "") or "0")
                fits = min((room - 16) / 640, (window_h - bar - 8 - panel) / 480) * 640
                # A room less than 4 device pixels wider than a whole scale
                # is given that scale.
                whole = math.floor(fits * ratio / 640 + 1e-9)
                floor = 640 * whole / ratio if whole >= 1 and fits * ratio - 640 * whole < 4 else fits - 1 / ratio
                assert floor - 0.01 <= w <= fits + 0.01, (what, w, fits, room, window_h, bar, panel)
                shot = browser.screenshot()
                box = [round(v * ratio) for v in (left, top, w, h)]
                k = math.ceil(box[2] / 640 - 1e-9)
                print("%s: %dx%d device pixels, %s" % (what, box[2], box[3], "whole scale %d" % k if box[2] == 640 * k
                                                        else "reduced from scale %d" % k))
                if box[2] == 640 * k:
                    faults = whole_scale_faults(shot, box, lit, k)
                    assert not faults, "%s: device rows unlike the screen: %s" % (what, faults[:5])
                elif k >= 2:
                    faults = reduced_faults(shot, box, lit, k)
                    assert not faults, "%s: %d device pixels unlike the screen at scale %d reduced, e.g. %s" % (
                        what, len(faults), k, faults[:5])
                else:
                    gone = vanished_pixels(shot, box, lit)
                    assert not gone, "%s: %d lit pixels not seen, e.g. %s" % (what, len(gone), gone[:5])
                if (width, height, ratio) == (1920, 1080, 1):
                    assert w >= 1100, (what, w)
                    if os.environ.get("PRUMO_WEB_SHOT"):
                        shot.save(os.environ["PRUMO_WEB_SHOT"])
            browser.quit()
            browser = None
    finally:
        if browser:
            browser.quit()
        left_over = server.stop()
    assert left_over == [], left_over
    print("picture: as large as the room, every pixel as it is at whole scales, sharp between them")


def case_leave(prumo, chromium, driver):
    # Leaving the page ends its session: the browser asks first once a key
    # has been typed, and only while the session runs. The reloads are the
    # page's own (as a user's), the question is seen and answered through
    # DevTools, since chromedriver would answer it itself.
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    devtools = None
    try:
        browser.open(server.base)
        devtools = browser.devtools()
        devtools.call("Page.enable")

        def reload():
            devtools.call("Runtime.evaluate", expression="setTimeout(() => location.reload(), 0)")
            return devtools.event("Page.javascriptDialogOpening", 2)

        def reloaded(n):
            browser.start()
            server.wait_for_log(r"sessao %d iniciada" % n)

        # Nothing typed yet: no question, though a click on the page lets it
        # ask (a browser asks only on a page the user has touched).
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(browser.driver).click(browser.driver.find_element("id", "vista")).perform()
        assert browser.js("return navigator.userActivation.hasBeenActive")
        assert reload() is None
        reloaded(2)
        server.wait_for_log(r"sessao 1 terminada, 127\.0\.0\.1, modulo -, navegador fechado")
        # In the middle of a calculation: the question; staying keeps the
        # session, and the next answer is read.
        browser.type("1\n")
        asked = reload()
        assert asked and asked["type"] == "beforeunload", asked
        devtools.call("Page.handleJavaScriptDialog", accept=False)
        rows = browser.tela()
        browser.type("n\n")
        assert browser.tela() != rows
        assert "sessao 2 terminada" not in server.text(), server.text()
        # Leaving after all: the session ends and a new one starts.
        assert reload() is not None
        devtools.call("Page.handleJavaScriptDialog", accept=True)
        reloaded(3)
        server.wait_for_log(r"sessao 2 terminada, 127\.0\.0\.1, modulo vigal, navegador fechado")
        # Once the session has ended, leaving asks nothing.
        browser.type("7\n")
        browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"), what="the end")
        assert reload() is None
        reloaded(4)
    finally:
        if devtools:
            devtools.close()
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("leaving the page: asked while a session runs, not otherwise")


def case_form(prumo, chromium, driver):
    import shutil
    import urllib.request
    if not shutil.which("pdftotext"):
        webtest.skip("pdftotext (poppler-utils) is not installed")
    keys = open(os.path.join(E2E, "vigal", "worked_example.keys")).read()
    heading = {"obra": "Residência Silva, lote 12", "cliente": "João Souza",
               "responsavel": "Eng. Maria Souza", "registro": "CREA-SP 5061234567"}
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    try:
        browser.set_window(390, 800)
        browser.driver.get(server.base)
        browser.wait(lambda: browser.js("return document.body.dataset.fase") == "dados", what="the form")
        assert browser.js("return document.activeElement.id") == "obra"
        assert browser.js("return getComputedStyle(document.getElementById('vista')).display") == "none"
        wide = browser.js("return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
        assert wide[0] <= wide[1], wide
        # Typed as a user would: each field, Tab to the next.
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(browser.driver).send_keys(Keys.TAB.join(heading.values())).perform()
        assert browser.js("return document.activeElement.id") == "registro"
        values = lambda: {n: browser.js("return document.getElementById(arguments[0]).value", n)  # noqa: E731
                          for n in heading}
        assert values() == heading, values()
        assert "sessao 1 iniciada" not in server.text()
        # A reload keeps what was typed; no session has started.
        browser.driver.refresh()
        browser.wait(lambda: browser.js("return document.body.dataset.fase") == "dados", what="the form again")
        assert values() == heading, values()
        # A tab in a field: one line says why, the form stays as it was.
        browser.js("const c = document.getElementById('cliente'); c.value = c.value.replace(' ', '\\t')")
        ActionChains(browser.driver).send_keys(Keys.ENTER).perform()
        browser.wait(lambda: browser.js("return !document.getElementById('recusa').hidden"), what="the refusal")
        assert browser.js("return document.getElementById('recusa').textContent") == \
            "Cliente: sem caracteres de controle (tabulacao, quebra de linha)"
        assert browser.js("return document.activeElement.id") == "cliente"
        assert browser.js("return document.body.dataset.fase") == "dados"
        browser.js("const c = document.getElementById('cliente'); c.value = c.value.replace('\\t', ' ')")
        # Enter starts the session with the header's texts.
        browser.start()
        for chunk in pause_chunks(keys):
            browser.type(chunk)
        browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"), what="the end")
        links = dict(browser.js("return [...document.querySelectorAll('#arquivos a')].map(a => [a.textContent, a.href])"))
        with urllib.request.urlopen(links["prumo-memorial.pdf"]) as r:
            pdf = r.read()
        with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
            f.write(pdf)
            f.flush()
            text = subprocess.run(["pdftotext", f.name, "-"], capture_output=True, check=True).stdout.decode()
        pages = [" ".join(p.split()) for p in text.split("\f") if p.strip()]
        assert len(pages) >= 2, len(pages)
        for k, page in enumerate(pages):
            for want in ("obra: Residência Silva, lote 12", "cliente: João Souza",
                         "responsavel tecnico: Eng. Maria Souza, CREA-SP 5061234567"):
                assert want in page, "page %d: no %r in %s" % (k + 1, want, page[:300])
        # A new session: the form again, as it was; Enter starts it.
        browser.js("document.getElementById('nova').click()")
        browser.wait(lambda: browser.js("return document.body.dataset.fase") == "dados", what="the form")
        assert values() == heading, values()
        browser.start()
        server.wait_for_log(r"sessao 2 iniciada")
    finally:
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("the form: typed, kept over a reload, a refusal in one line, its texts on every page of the memorial")


def case_fatal(prumo, chromium, driver):
    # fck 1E30 leaves the section's neutral axis at depth 0 (Error 11); the
    # blank after it answers the pause, then the worked example.
    worked = webtest.case_keys(webtest.LEVER)
    keys = webtest.with_line(webtest.case_answers(webtest.LEVER), webtest.LEVER_FCK, "1E30") + " " + worked
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "k.keys")
        open(path, "w").write(keys)
        screens = webtest.scripted_screens(prumo, path, work)
    chunks = pause_chunks(keys)
    assert len(chunks) == len(screens), (len(chunks), len(screens))
    error_rows = [r for r in screens[0][1] if r.startswith("Error 11")]
    assert error_rows, screens[0][1]
    server = webtest.Server(prumo)
    browser = webtest.Browser(chromium, driver)
    try:
        browser.open(server.base)
        for k, chunk in enumerate(chunks):
            browser.type(chunk)
            if k < len(chunks) - 1:
                browser.wait(lambda: browser.state() == "pausa", what="pause %d" % (k + 1))
            else:
                browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"),
                             what="the end")
            browser.wait(lambda: browser.tela() == screens[k][1], timeout=5, what="screen %d in #tela" % (k + 1))
            if k == 0:
                rows = browser.tela()
                at = rows.index(error_rows[0])
                assert rows[at + 1].endswith("tecle espaco para voltar ao menu"), rows
                # Only the space bar goes on: another key changes nothing.
                from selenium.webdriver.common.action_chains import ActionChains
                frames = browser.frames()
                body = browser.driver.find_element("tag name", "body")
                ActionChains(browser.driver).send_keys_to_element(body, "x").perform()
                time.sleep(0.5)
                assert browser.frames() == frames and browser.state() == "pausa"
                assert browser.tela() == screens[0][1]
        server.wait_for_log(r"sessao 1 terminada, 127\.0\.0\.1, modulo vigal, erro fatal")
    finally:
        browser.quit()
        left = server.stop()
    assert left == [], left
    print("fatal error in a session: %d screens as the scripted run, the session went on" % len(screens))


def main():
    prumo, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    chromium, driver = webtest.chromium_or_skip()
    for module, package in (("wsproto", "python3-wsproto"), ("PIL", "python3-pil")):
        try:
            __import__(module)
        except ImportError:
            webtest.skip(package + " is not installed")
    {"worked": case_worked, "four": case_four, "memory": case_memory,
     "keys": case_keys, "touch": case_touch, "checks": case_checks, "scale": case_scale, "leave": case_leave, "form": case_form,
     "fatal": case_fatal}[case](prumo, chromium, driver)


if __name__ == "__main__":
    main()
