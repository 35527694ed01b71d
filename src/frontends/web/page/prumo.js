"use strict";
// The program's screen in the browser: first a short form for the memorial's
// header, then the session: frames from it (see docs/web-protocol.md) drawn
// on the canvas exactly as the window draws them, and the keys of the
// terminal sent back as text.
(function () {
  const W = 640, H = 200, ROWS = 25, COLS = 80, CELLS = ROWS * COLS;
  const token = new URLSearchParams(location.search).get("t");
  const query = token ? "?t=" + encodeURIComponent(token) : "";
  const canvas = document.getElementById("grafica");
  const ctx = canvas.getContext("2d");
  const image = ctx.createImageData(W, H);
  const tela = document.getElementById("tela");
  const estado = document.getElementById("estado");
  const fim = document.getElementById("fim");
  const motivo = document.getElementById("motivo");
  const arquivos = document.getElementById("arquivos");
  const nota = document.getElementById("nota");  // what became of the memorial of a program that died
  const verificacoes = document.getElementById("verificacoes");
  const atencao = document.getElementById("atencao");
  const aviso = document.getElementById("aviso");
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const WAITS = ["entrada", "pausa", "nenhuma"];
  const MODULES = ["", "vigal", "vibal", "sapil", "caixa", "tanque", "murol"];  // by menu number
  const entrada = document.getElementById("entrada");
  let started = new Date(), module = "", structure = "", askingName = false, line = "";

  let ws = null, id = null, ended = false, frames = 0, pausing = false, typed = false;
  let heading = "";  // the memorial header's part of the session's query
  let shown = new Uint8Array(W * H);  // the screen's pixels, 0 or 1

  function setState(text) { estado.textContent = text; }

  // At a space-bar pause the status bar says what to press, until the pause
  // ends (the space bar sent, or a screen that waits for something else).
  function showPause(now) {
    if (now === pausing) return;
    pausing = now;
    if (!ended && id) setState(pausing ? PRUMO_PAUSA : "conectado");
  }

  // The ATENCAO rows of the module's independent checks ("V" message, one
  // row a line, each after its kind: "N" the row of a check not met, "R"
  // what would meet the check above), shown until the next module starts;
  // none hides the panel. The picture leaves the panel's room free under it
  // (see fit), so that both are in sight.
  function showChecks(text) {
    const rows = text.split("\n").filter((row) => row !== "");
    atencao.replaceChildren();
    rows.forEach((row, k) => {
      if (k > 0) atencao.append("\n");
      const line = document.createElement("span");
      line.className = row[0] === "R" ? "para-atender" : "nao-atendida";
      line.textContent = row.slice(1);
      atencao.append(line);
    });
    verificacoes.hidden = rows.length === 0;
  }

  // The warning on the last answer when it was read otherwise than it looks
  // ("A" message), beside the status, until the next answer.
  function showWarning(text) {
    aviso.textContent = text;
    aviso.hidden = text === "";
  }

  function draw(f) {
    const graphics = f[1] === 1, wait = f[2], row = f[3], col = f[4];
    const textLength = f[2006] | (f[2007] << 8);
    const text = decoder.decode(f.subarray(2008, 2008 + textLength));
    const pix = new Uint8Array(W * H);
    if (graphics) {
      const bits = f.subarray(2008 + textLength);
      for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x)
          pix[y * W + x] = (bits[y * (W / 8) + (x >> 3)] >> (7 - (x & 7))) & 1;
    } else {
      for (let r = 0; r < ROWS; ++r)
        for (let c = 0; c < COLS; ++c) {
          const g = f[6 + r * COLS + c] * 8;
          for (let gy = 0; gy < 8; ++gy) {
            const bits = PRUMO_FONTE[g + gy];
            for (let gx = 0; gx < 8; ++gx)
              pix[(8 * r + gy) * W + 8 * c + gx] = (bits >> (7 - gx)) & 1;
          }
        }
    }
    if (wait === 0) {
      // The underline cursor where the answer is read: the cell's two bottom
      // pixel rows inverted.
      const x0 = 8 * (col - 1), y0 = 8 * (row - 1);
      for (let y = y0 + 6; y < y0 + 8; ++y)
        for (let x = x0; x < x0 + 8; ++x) pix[y * W + x] ^= 1;
    }
    const d = image.data;
    for (let i = 0; i < W * H; ++i) {
      const v = pix[i] ? 255 : 0;
      d[4 * i] = d[4 * i + 1] = d[4 * i + 2] = v;
      d[4 * i + 3] = 255;
    }
    ctx.putImageData(image, 0, 0);
    shown = pix;
    paint();
    tela.textContent = text;
    if (f[5] >= 1 && f[5] < MODULES.length) module = MODULES[f[5]];
    // The question being answered names the structure ("nome da viga
    // alavanca ?"): its answer names the downloads.
    askingName = wait === 0 && /nome/i.test((text.split("\n")[row - 1] || "").slice(0, col - 1));
    document.body.dataset.espera = WAITS[wait] || "nenhuma";
    document.body.dataset.quadros = String(++frames);
    showPause(wait === 1);
  }

  // The name a download is saved under: the session's date, the module and
  // the structure's name before what the file is, so that the files of two
  // sessions do not take each other's place (prumo-2027-01-03-vigal-V1-
  // memorial.pdf). The structure's name keeps its letters, digits, '-' and
  // '_'; other characters become '_'.
  function savedName(name) {
    const two = (n) => String(n).padStart(2, "0");
    const date = started.getFullYear() + "-" + two(started.getMonth() + 1) + "-" + two(started.getDate());
    const parts = ["prumo", date];
    if (module) parts.push(module);
    if (structure) parts.push(structure.replace(/[^A-Za-z0-9_-]/g, "_").slice(0, 40));
    return parts.join("-") + "-" + name.replace(/^prumo-/, "");
  }

  function showDownloads(list) {
    arquivos.replaceChildren();
    for (const name of list.split("\n")) {
      if (!name || !id) continue;
      const a = document.createElement("a");
      a.href = "sessao/" + id + "/" + encodeURIComponent(name) + query;
      a.download = savedName(name);
      a.textContent = name;
      arquivos.appendChild(a);
    }
  }

  function onMessage(ev) {
    const f = new Uint8Array(ev.data);
    if (f.length === 0) return;
    const kind = String.fromCharCode(f[0]);
    const rest = () => decoder.decode(f.subarray(1));
    if (kind === "T" && f.length >= 2008) draw(f);
    else if (kind === "S") { id = rest(); setState("conectado"); }
    else if (kind === "V") showChecks(rest());
    else if (kind === "A") showWarning(rest());
    else if (kind === "L") showDownloads(rest());
    else if (kind === "M") nota.textContent = rest();
    else if (kind === "F") {
      ended = true;
      motivo.textContent = rest();
      fim.hidden = false;
      setState("desconectado");
      document.body.dataset.espera = "nenhuma";
    }
  }

  function connect() {
    if (ws) { ws.onclose = null; ws.close(); }
    ended = false; id = null; frames = 0; pausing = false; typed = false;
    started = new Date(); module = ""; structure = ""; askingName = false; line = "";
    fim.hidden = true;
    showChecks("");
    showWarning("");
    arquivos.replaceChildren();
    nota.textContent = "";
    tela.textContent = "";
    setState("conectando...");
    const url = (location.protocol === "https:" ? "wss://" : "ws://") + location.host +
                location.pathname.replace(/[^/]*$/, "") + "sessao" +
                (query + (heading ? (query ? "&" : "?") + heading : ""));
    ws = new WebSocket(url);
    ws.binaryType = "arraybuffer";
    ws.onmessage = onMessage;
    ws.onclose = () => {
      if (!ended) {
        motivo.textContent = id ? "conexao perdida" : "servidor ocupado ou fora do ar";
        fim.hidden = false;
      }
      ended = true;
      setState("desconectado");
      document.body.dataset.espera = "nenhuma";
    };
  }

  // Keys go as UTF-8 text, in messages of at most 512 bytes (the server
  // takes up to 1024); the session reads them as the program's keys.
  function send(text) {
    if (!ws || ws.readyState !== WebSocket.OPEN || ended || !text) return;
    typed = true;
    // The answer being typed, for the structure's name.
    for (const ch of text) {
      if (ch === "\n") {
        if (askingName && line.trim()) structure = line.trim();
        line = "";
      } else if (ch === "\b") line = line.slice(0, -1);
      else if (ch === "\x1b") line = "";
      else line += ch;
    }
    const bytes = encoder.encode(text);
    for (let at = 0; at < bytes.length; at += 512) ws.send(bytes.subarray(at, at + 512));
    if (text.includes(" ")) showPause(false);
  }

  // The keys of the terminal: printable characters, Backspace, the Left
  // arrow (which edits as Backspace does), Esc, Enter and the space bar.
  document.addEventListener("keydown", (e) => {
    if (document.body.dataset.fase !== "sessao") return;  // the form's own
    // Enter and the space bar on a link or the button are theirs.
    if ((e.target instanceof HTMLButtonElement || e.target instanceof HTMLAnchorElement) &&
        (e.key === "Enter" || e.key === " ")) return;
    let text = null;
    if (e.key === "Enter") text = "\n";
    else if (e.key === "Backspace" || e.key === "ArrowLeft") text = "\b";
    else if (e.key === "Escape") text = "\x1b";
    else if ([...e.key].length === 1 && !(e.ctrlKey && !e.getModifierState("AltGraph")) && !e.metaKey)
      text = e.key;
    if (text !== null) { e.preventDefault(); send(text); }
  });
  // On a touch screen the keys come from the on-screen keyboard, which opens
  // for the text box #entrada (focused at the start and by a touch on the
  // picture). Its keys often arrive with no key of their own ("Unidentified"),
  // only as text put into the box: that text is typed, exactly as entered
  // (no capitals, corrections or completions are asked for), and the box is
  // emptied again. The box holds one blank, so that Backspace on an empty
  // answer still has something to delete and is seen.
  const KEEP = " ";
  function resetEntrada() {
    entrada.value = KEEP;
    entrada.setSelectionRange(KEEP.length, KEEP.length);
  }
  function fromEntrada() {
    const v = entrada.value;
    if (v.length < KEEP.length) send("\b");
    else send(v.slice(KEEP.length).replace(/\r\n?/g, "\n").replace(/[\x00-\x09\x0b\x0c\x0e-\x1f\x7f]/g, ""));
    resetEntrada();
  }
  entrada.addEventListener("input", (e) => { if (!e.isComposing) fromEntrada(); });
  entrada.addEventListener("compositionend", fromEntrada);
  resetEntrada();
  const focusEntrada = () => entrada.focus({ preventScroll: true });
  document.getElementById("vista").addEventListener("pointerdown", focusEntrada);

  // A pasted text is typed: its characters and its line breaks (Enter), but
  // none of the other control characters, which would be editing keys.
  document.addEventListener("paste", (e) => {
    if (document.body.dataset.fase !== "sessao") return;
    const text = (e.clipboardData && e.clipboardData.getData("text")) || "";
    e.preventDefault();
    send(text.replace(/[\x00-\x09\x0b\x0c\x0e-\x1f\x7f]/g, ""));
  });
  // Leaving the page (a reload, the tab closed, another address) ends its
  // session: once a key has been typed into a session still running, the
  // browser asks first.
  window.addEventListener("beforeunload", (e) => {
    if (typed && !ended) { e.preventDefault(); e.returnValue = ""; }
  });

  // The picture in the window. #grafica holds the screen's own 640x200
  // pixels; #vista shows them at 4:3 (480 rows high, each pixel 2.4 times
  // taller than wide) below the bar and within the window, drawn here in the
  // device pixels of its box, which the browser then shows as they are. The
  // size: as large as the room there is (the width less its margins, the
  // height under the bar less a gap and the checks panel's room), floored to
  // whole device pixels. It is drawn as the screen at the least whole number
  // k of device pixels to a screen pixel across that is at least that large
  // (each column k wide, every 5 rows 12k high), reduced to the box by the
  // mean light each device pixel covers: at a whole scale every pixel as the
  // screen has it, between two the edges of a line grey, below one a thin
  // line dimmer but never lost. The checks panel's room is measured here, as
  // the window's width wraps its rows (--painel tells it). The box is a whole
  // number of device pixels wide and high and starts on a device pixel:
  // centred in CSS pixels it could start half-way into one, and the browser
  // would then move it to the next, a column or a row off the device pixels
  // its bitmap was drawn for.
  const vista = document.getElementById("vista");
  const vctx = vista.getContext("2d");
  const bar = document.querySelector("header");
  const main = document.querySelector("main");
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const top = bar.getBoundingClientRect().height;
    const panel = verificacoes.hidden ? 0 : verificacoes.getBoundingClientRect().height +
        parseFloat(getComputedStyle(verificacoes).marginTop) + 8;
    document.documentElement.style.setProperty("--painel", panel + "px");
    const room = Math.max(0.05, Math.min((main.clientWidth - 16) / W,
                                         (window.innerHeight - top - 8 - panel) / 480));
    const scale = room * ratio;  // device pixels to a screen pixel across
    // A room a few device pixels wider than a whole scale gets the whole
    // scale: every pixel as the screen has it, for those few pixels.
    const whole = Math.floor(scale + 1e-9);
    const w = whole >= 1 && W * (scale - whole) < 4 ? W * whole : Math.max(1, Math.floor(W * scale + 1e-9));
    const h = Math.max(1, Math.floor(w * 3 / 4 + 1e-9));
    const left = Math.floor((main.clientWidth * ratio - w) / 2);
    vista.style.width = w / ratio + "px";
    vista.style.height = h / ratio + "px";
    vista.style.marginLeft = left / ratio + "px";
    vista.style.marginTop = (Math.ceil(top * ratio - 1e-6) - top * ratio) / ratio + "px";
  }

  // For each of `to` cells laid over the `mid` cells of the whole-scale
  // picture: the source cells under it (source(j) for whole-scale cell j),
  // each followed by the share of the cell it covers, shares of one source
  // merged.
  function shares(to, mid, source) {
    const out = [];
    for (let i = 0; i < to; ++i) {
      const a = i * mid, b = a + mid, cells = [];
      for (let j = Math.floor(a / to); j * to < b; ++j) {
        const part = (Math.min(b, (j + 1) * to) - Math.max(a, j * to)) / mid, s = source(j);
        if (cells.length && cells[cells.length - 2] === s) cells[cells.length - 1] += part;
        else cells.push(s, part);
      }
      out.push(cells);
    }
    return out;
  }
  // A mean of light (0 to 4095 for none to full) as the canvas's sRGB value:
  // the mean is of light, not of sRGB values, which would darken thin lines.
  const SRGB = Array.from({ length: 4096 }, (_, i) => {
    const c = i / 4095;
    return Math.round(255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * Math.pow(c, 1 / 2.4) - 0.055));
  });
  let plan = null;  // the shares for the box's size: {w, h, k, cols, rows}

  function paint() {
    const w = vista.width, h = vista.height;
    if (!w || !h) return;
    const k = Math.max(1, Math.ceil(w / W - 1e-9));
    if (!plan || plan.w !== w || plan.h !== h) {
      plan = { w, h, k, cols: shares(w, W * k, (j) => Math.floor(j / k)),
               rows: shares(h, 480 * k, (j) => Math.floor(j * 5 / (12 * k))) };
    }
    if (w === W * k && h === 480 * k) {
      // A whole scale: screen row r takes the device rows from ceil(2.4 k r)
      // on, as the picture files do.
      vctx.imageSmoothingEnabled = false;
      for (let r = 0, top = 0; r < H; ++r) {
        const next = Math.floor(((r + 1) * 12 * k + 4) / 5);
        vctx.drawImage(canvas, 0, r, W, 1, 0, top, W * k, next - top);
        top = next;
      }
      return;
    }
    const cols = plan.cols, rows = plan.rows, across = new Float32Array(H * w);
    for (let y = 0; y < H; ++y)
      for (let x = 0; x < w; ++x) {
        let sum = 0;
        for (let i = 0, c = cols[x]; i < c.length; i += 2) sum += shown[y * W + c[i]] * c[i + 1];
        across[y * w + x] = sum;
      }
    const out = vctx.createImageData(w, h), d = out.data;
    for (let y = 0; y < h; ++y) {
      const r = rows[y];
      for (let x = 0; x < w; ++x) {
        let sum = 0;
        for (let i = 0; i < r.length; i += 2) sum += across[r[i] * w + x] * r[i + 1];
        const at = 4 * (y * w + x);
        d[at] = d[at + 1] = d[at + 2] = SRGB[Math.min(4095, Math.round(sum * 4095))];
        d[at + 3] = 255;
      }
    }
    vctx.putImageData(out, 0, 0);
  }

  // The bitmap takes the box's size in device pixels as the browser lays it
  // out (where the browser does not tell it, from the CSS size).
  const box = new ResizeObserver((entries) => {
    const e = entries[entries.length - 1], ratio = window.devicePixelRatio || 1;
    const device = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
    const w = device ? device.inlineSize : Math.round(e.contentRect.width * ratio);
    const h = device ? device.blockSize : Math.round(e.contentRect.height * ratio);
    if (w !== vista.width || h !== vista.height) { vista.width = w; vista.height = h; }
    paint();
  });
  try { box.observe(vista, { box: "device-pixel-content-box" }); } catch (_) { box.observe(vista); }
  // A new size of the window, of the bar (its links wrap) or of the checks
  // panel (its rows come, go or wrap), or the window moved to a screen of
  // another pixel density.
  window.addEventListener("resize", fit);
  new ResizeObserver(fit).observe(bar);
  new ResizeObserver(fit).observe(verificacoes);
  (function watchRatio() {
    matchMedia("(resolution: " + window.devicePixelRatio + "dppx)")
      .addEventListener("change", () => { fit(); watchRatio(); }, { once: true });
  })();
  fit();

  // The form before a session: the project, the client, the responsible
  // engineer and his registration, each optional, for the header of every
  // page of the memorial. What is typed is kept in the browser as it is
  // typed, so that a reload or the next session finds it again. Enter in
  // any field (or the button) starts the session; a value the server would
  // refuse (more than 120 characters, a control character) is said in one
  // line, and the form stays as it was.
  const FIELDS = [["obra", "Obra"], ["cliente", "Cliente"], ["responsavel", "Responsavel tecnico"],
                  ["registro", "Registro (CREA)"]];
  const MAX_CHARACTERS = 120;
  const STORE = "prumo.cabecalho";
  const inicio = document.getElementById("inicio");
  const recusa = document.getElementById("recusa");
  const field = (name) => document.getElementById(name);
  try {
    const kept = JSON.parse(localStorage.getItem(STORE) || "{}") || {};
    for (const [name] of FIELDS) if (typeof kept[name] === "string") field(name).value = kept[name];
  } catch (_) { /* no storage (a private window): the fields start empty */ }
  inicio.addEventListener("input", () => {
    const kept = {};
    for (const [name] of FIELDS) kept[name] = field(name).value;
    try { localStorage.setItem(STORE, JSON.stringify(kept)); } catch (_) { /* kept for this page only */ }
  });
  // A text's UTF-8 bytes in hexadecimal digits, as the server reads them.
  const hex = (text) => Array.from(encoder.encode(text), (b) => b.toString(16).padStart(2, "0")).join("");
  // Why a value cannot go in the header, or "" when it can.
  function fault(value) {
    if (/[\x00-\x1f\x7f-\x9f]/.test(value)) return "sem caracteres de controle (tabulacao, quebra de linha)";
    const n = [...value].length;
    return n > MAX_CHARACTERS ? n + " caracteres, ate " + MAX_CHARACTERS : "";
  }
  function showForm() {
    if (ws) { ws.onclose = null; ws.close(); ws = null; }
    fim.hidden = true;
    showChecks("");
    showWarning("");
    arquivos.replaceChildren();
    nota.textContent = "";
    recusa.hidden = true;
    document.body.dataset.fase = "dados";
    document.body.dataset.espera = "nenhuma";
    setState("nova sessao");
    field(FIELDS[0][0]).focus();
  }
  inicio.addEventListener("submit", (e) => {
    e.preventDefault();
    const parts = [];
    for (const [name, label] of FIELDS) {
      const value = field(name).value.trim();
      const why = fault(value);
      if (why) {
        recusa.textContent = label + ": " + why;
        recusa.hidden = false;
        field(name).focus();
        return;
      }
      if (value) parts.push(name + "=" + hex(value));
    }
    heading = parts.join("&");
    recusa.hidden = true;
    document.activeElement.blur();  // the keys are the session's
    document.body.dataset.fase = "sessao";
    fit();
    connect();
    focusEntrada();
  });

  document.getElementById("nova").addEventListener("click", (e) => {
    e.currentTarget.blur();
    showForm();
  });
  showForm();
})();
