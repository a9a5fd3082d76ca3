"""Kwelmora Akshar: the legacy-encoded Hindi face of the game, made from Noto Sans Devanagari.

The game draws converted Hindi labels (game/shell/UnicodeToKrutidev) in a face whose glyphs
sit at Windows-1252 code positions: "d" is क, "D" its half form, "k" the aa sign, "Z" the
reph, and so on. For every character that the converter's table (or its quote, short-i
and reph steps) writes, this module takes the matching piece of Noto Sans Devanagari as
that font's own shaping (HarfBuzz, through hb-shape) draws it, and composes the face with
fontTools:

- letters, conjuncts, digits and punctuation: the shaped run of the row's source;
- half forms: the letter with a virama and a zero-width joiner, which asks for the half form;
- vowel signs, anusvara, candrabindu, reph, nukta and virama: the sign's glyph with no
  advance, attached to the glyph before it by mark anchors (GPOS mark-to-base) that are
  read from the Unicode font's own positioning of that sign on that letter;
- pieces the Unicode font only has inside a ligature (the rakar of "z", the ya of "î"): the
  ligature less its first letter (booleanOperations).

Where the table sends two texts to one position, the position shows the more common one
(for example "X" is ग for both ग and ग्; "d" is क for both क and क़: the table drops those
nuktas). Characters that no row writes but that pass through the converter (the blank,
ASCII digits, "!") keep their ordinary glyphs.

The face also carries the Unicode font's positioning as OpenType features, read from that
font: mark anchors, pair kerning of half letters, contextual short-i and long-i hooks, and
ligatures where the Unicode font draws a cluster as one glyph (docs/hindi-font.md).
"""

import hashlib
import json
import os
import re
import subprocess
from dataclasses import dataclass, field

from fontTools.fontBuilder import FontBuilder
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, replayRecording
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Kwelmora Akshar"
VERSION = "1.000"
WEIGHTS = ("Regular", "Bold")
NOTO_DIR = "/usr/share/fonts/truetype/noto"
# The Unicode fonts each weight is made from (Debian fonts-noto-core 20201225-1), by role:
# "deva" gives every Devanagari piece, "latin" the curly quotes and the Latin x.
SOURCES = {
    w: {"deva": os.path.join(NOTO_DIR, f"NotoSansDevanagari-{w}.ttf"),
        "latin": os.path.join(NOTO_DIR, f"NotoSans-{w}.ttf")} for w in WEIGHTS}
SOURCE_SHA256 = {
    SOURCES["Regular"]["deva"]: "79a470365ccb210fa3c7d8d8ff2e005ef9d983cfd067f735a0caf7e15070ca9f",
    SOURCES["Regular"]["latin"]: "89c3c497f618fdaa0b2d1e98fef93582f28c71debd2c4a8cdf41f190ced2909d",
    SOURCES["Bold"]["deva"]: "77ad688cfe1dc55185bf4edb4db3c614202c65dd23a1463ad0e23fc52bcc9a5c",
    SOURCES["Bold"]["latin"]: "e83493c945848ecd4a9ad0f6d19164541a0d3e23a9c952304a00a46e00272ac5",
}
DEVANAGARI, LATIN = "deva", "latin"
# The Unicode font the pictures compare the face with.
UNICODE_FONT = SOURCES["Regular"]["deva"]


def file_name(weight="Regular"):
    return f"KwelmoraAkshar-{weight}.ttf"


FILE_NAME = file_name()

ZWJ = "\u200d"
VIRAMA = "\u094d"


def repo_root():
    return os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def converter_table(root=None):
    """The converter's 170 rows, [(source, output)], read from its C++ source."""
    path = os.path.join(root or repo_root(), "game", "shell", "UnicodeToKrutidev.cpp")
    text = open(path, encoding="utf-8").read()
    text = text[text.index("kTable{{"):]
    text = text[:text.index("}};")]

    def chars(s):
        return "".join(chr(int(h, 16)) for h in re.findall(r"\\u([0-9A-F]{4})", s))

    rows = [(chars(a), chars(b)) for a, b in
            re.findall(r'\{U"((?:\\u[0-9A-F]{4})+)", U"((?:\\u[0-9A-F]{4})+)"\},', text)]
    if len(rows) != 170:
        raise SystemExit(f"{path}: expected 170 table rows, found {len(rows)}")
    return rows


# --- the pieces -------------------------------------------------------------------------

@dataclass
class Piece:
    """How the glyph at one legacy code position is made."""
    kind: str  # "run", "half", "pick", "mark", "minus"
    text: str = ""  # the Unicode text that is shaped
    prefix: str = ""  # shaped before the piece, not part of it ("क" before a sign)
    minus: str = ""  # "minus": the text whose shaped outline is taken away
    index: int = 0  # "pick": which shaped glyph
    mark_class: str = ""  # for marks: the anchor class they attach with
    font: str = DEVANAGARI


def run(text, font=DEVANAGARI):
    return Piece("run", text, font=font)


def half(letter):
    return Piece("half", letter + VIRAMA + ZWJ)


def sign(text, prefix="न"):
    return Piece("run", text, prefix=prefix)


def mark(text, group, prefix="क"):
    return Piece("mark", text, prefix=prefix, mark_class=group)


# Marks attach to the glyph before them (GPOS mark-to-base), each mark with anchors of its
# own. A mark's anchor on a letter is read from the Unicode font: how its shaping places
# the sign on that letter, else Noto's composite glyphs of the letter with the sign's glyph
# (ई is इ with the reph, ड़ is ड with the nukta, ट्र is ट with the vattu), else where the
# other marks of its group sit on that letter, else the letter's right edge, where every
# letter that ends in a stem carries its signs.
GROUPS = ("top", "bottom", "nukta", "vattu")


def sign_on(mark_char, base_text):
    """The Unicode text that puts the mark's sign on a letter, or None."""
    if mark_char == "Z":
        return "र्" + base_text
    sign = MARK_SIGNS.get(mark_char)
    return base_text + sign if sign else None


PIECES = {
    # punctuation, by the table's own rows
    "^": run("\u2018", LATIN), "*": run("\u2019", LATIN),
    "\u00de": run("\u201c", LATIN), "\u00df": run("\u201d", LATIN),
    "\u00bc": run("("), "\u00bd": run(")"), "\u00bf": run("{"), "\u00c0": run("}"),
    "\u00be": run("="), "A": run("\u0964"), "\\": run("?"), "&": run("-"),
    "\u0152": run("\u0970"), "]": run(","), "-": run("."), "\u00db": run("x", LATIN),
    "~": mark(VIRAMA, "bottom"),
    # digits
    "\u00e5": run("\u0966"), "\u0192": run("\u0967"), "\u201e": run("\u0968"),
    "\u2026": run("\u0969"), "\u2020": run("\u096a"), "\u2021": run("\u096b"),
    "\u02c6": run("\u096c"), "\u2030": run("\u096d"), "\u0160": run("\u096e"),
    "\u2039": run("\u096f"),
    # vowels
    "v": run("अ"), "b": run("इ"), "m": run("उ"), "\u00c5": run("ऊ"), ",": run("ए"),
    "_": run("ऋ"), "\u00b7": run("ऽ"),
    # consonants (a nukta letter that the table writes like its plain letter shows that one)
    "d": run("क"), "x": run("ग"), "X": run("ग"), "\u00b3": run("ङ"), "p": run("च"),
    "N": run("छ"), "t": run("ज"), ">": run("झ"), "\u00a5": run("ञ"), "V": run("ट"),
    "B": run("ठ"), "M": run("ड"), "<": run("ढ"), "r": run("त"), "n": run("द"),
    "u": run("न"), "i": run("प"), "Q": run("फ"), "c": run("ब"), "e": run("म"),
    ";": run("य"), "j": run("र"), "y": run("ल"), "G": run("ळ"), "o": run("व"),
    "l": run("स"), "g": run("ह"),
    # half forms
    "D": half("क"), "[": half("ख"), "?": half("घ"), "P": half("च"), "T": half("ज"),
    "\u00f7": half("झ"), ".": half("ण"), "R": half("त"), "F": half("थ"), "/": half("ध"),
    "U": half("न"), "I": half("प"), "\u00b6": half("फ"), "C": half("ब"), "H": half("भ"),
    "E": half("म"), "\u00b8": half("य"), "Y": half("ल"), "O": half("व"), "'": half("श"),
    '"': half("ष"), "L": half("स"), "\u00ba": half("ह"), "{": half("क्ष"),
    "\u00ab": half("त्र"), "\u00d9": half("त्त"),
    # conjuncts and letters with a sign of their own shape
    "\u00d8": run("क्र"), "\u00dd": run("फ्र"), "\u00e6": run("द्र"), "\u00e7": run("प्र"),
    "=": run("त्र"), "J": run("श्र"), "K": run("ज्ञ"), "|": run("द्य"), "}": run("द्व"),
    ")": run("द्ध"), "\u00ed": run("द्द"), "\u00f4": run("क्क"), "\u00ea": run("ट्ट"),
    "\u00eb": run("ट्ठ"), "\u00ec": run("ड्ड"), "\u00ef": run("ड्ढ"), "\u00e0": run("ह्न"),
    "\u00e1": run("ह्य"), "\u00e3": run("ह्म"), "\u2013": run("दृ"), "\u2014": run("कृ"),
    "\u00e2": run("हृ"), "#": run("रु"), ":": run("रू"),
    # spacing signs
    "k": sign("\u093e"), "h": sign("\u0940"), "\u201a": sign("\u0949"), "%": sign("\u0903"),
    "f": Piece("pick", "कि", index=0),
    # signs drawn over or under the glyph before them
    "s": mark("\u0947", "top"), "S": mark("\u0948", "top"), "a": mark("\u0902", "top"),
    "\u00a1": mark("\u0901", "top"), "W": mark("\u0945", "top"),
    "Z": Piece("mark", "र्क", index=1, mark_class="top"),
    "q": mark("\u0941", "bottom"), "w": mark("\u0942", "bottom"),
    "`": mark("\u0943", "bottom"),
    "+": Piece("mark", "ट\u093c", mark_class="nukta", index=-1),
    "z": Piece("minus", "प्र", minus="प", mark_class="bottom"),
    "\u00aa": Piece("mark", "", mark_class="vattu", index=-1),
    # the ya after a round letter (ट्य is ट followed by "î")
    "\u00ee": Piece("minus", "ट्य", minus="ट"),
    # characters that pass through the converter
    " ": run(" "), "!": run("!"),
    **{d: run(d) for d in "0123456789"},
}

# The sign each mark stands for (the reph is read from "र्" before the letter).
MARK_SIGNS = {"s": "\u0947", "S": "\u0948", "a": "\u0902", "\u00a1": "\u0901", "W": "\u0945",
              "q": "\u0941", "w": "\u0942", "`": "\u0943", "~": VIRAMA, "+": "\u093c",
              "z": VIRAMA + "र", "\u00aa": VIRAMA + "र"}

# Glyphs named outright where the Unicode font's shaping only shows them inside another
# glyph: the nukta (Noto precomposes ट़) and the vattu (only in ligatures such as ट्र).
NAMED_GLYPHS = {"+": "nuktadeva", "\u00aa": "vattudeva"}


def legacy_positions(rows):
    """Every character the converter can write: the table's outputs and the step outputs."""
    out = set("".join(o for _, o in rows))
    out |= set("f") | set("Z") | set("^*\u00de\u00df")
    return out


# --- shaping ----------------------------------------------------------------------------

class Shaper:
    """hb-shape over one font, with a cache; one run of hb-shape per batch of texts."""

    def __init__(self, font_path):
        self.font_path = font_path
        self.cache = {}

    def prime(self, texts):
        todo = sorted({t for t in texts if t and t not in self.cache and "\n" not in t})
        if not todo:
            return
        data = "\n".join(todo) + "\n"
        out = subprocess.run(["hb-shape", "--output-format=json", "--text-file=/dev/stdin",
                              self.font_path], input=data.encode("utf-8"),
                             capture_output=True, check=True).stdout.decode("utf-8")
        lines = [ln for ln in out.split("\n") if ln.strip()]
        if len(lines) != len(todo):
            raise SystemExit("hb-shape: unexpected output")
        for text, line in zip(todo, lines):
            self.cache[text] = json.loads(line)

    def shape(self, text):
        if text not in self.cache:
            self.prime([text])
        return self.cache[text]


def check_sources(weight):
    for path in SOURCES[weight].values():
        want = SOURCE_SHA256[path]
        if not os.path.exists(path):
            raise SystemExit(f"{path} missing: install the Debian package fonts-noto-core")
        got = hashlib.sha256(open(path, "rb").read()).hexdigest()
        if got != want:
            raise SystemExit(f"{path}: not the font this face is made from (sha256 {got}); "
                             "check the new font's pictures and update SOURCE_SHA256")


# --- building ---------------------------------------------------------------------------

@dataclass
class Glyph:
    name: str
    char: str
    advance: int
    recording: list  # drawing commands (fontTools recording pen value)
    mark_class: str = ""  # a mark's group
    source_glyph: str = ""  # a mark's glyph in the Unicode font
    anchors: dict = field(default_factory=dict)  # mark char -> (x, y), for bases


def glyph_name(ch):
    return "space" if ch == " " else f"uni{ord(ch):04X}"


class Builder:
    def __init__(self, weight="Regular"):
        self.weight = weight
        check_sources(weight)
        paths = SOURCES[weight]
        self.fonts = {role: TTFont(path) for role, path in paths.items()}
        self.glyphsets = {role: f.getGlyphSet() for role, f in self.fonts.items()}
        self.shapers = {role: Shaper(path) for role, path in paths.items()}

    def draw_run(self, font, glyphs, start, pen):
        """Draws shaped glyphs[start:] with the pen origin at the pen position of glyphs[start]."""
        x = 0
        gs = self.glyphsets[font]
        for g in glyphs[start:]:
            gs[g["g"]].draw(TransformPen(pen, (1, 0, 0, 1, x + g["dx"], g["dy"])))
            x += g["ax"]
        return x

    def recording(self, font, draw):
        pen = DecomposingRecordingPen(self.glyphsets[font])
        draw(pen)
        return pen.value

    def piece_glyphs(self, piece):
        """(shaped glyphs, index where the piece starts) for run, half and sign pieces."""
        shaper = self.shapers[piece.font]
        full = shaper.shape(piece.prefix + piece.text)
        start = len(shaper.shape(piece.prefix)) if piece.prefix else 0
        if piece.prefix:
            before = [g["g"] for g in shaper.shape(piece.prefix)]
            if [g["g"] for g in full[:start]] != before:
                raise SystemExit(f"shaping {piece.prefix + piece.text!r} changes its prefix")
        # a joiner or other empty glyph adds nothing
        glyphs = [g for i, g in enumerate(full) if i < start or g["g"] not in ("space", "uni200D")
                  or g["ax"] != 0]
        return glyphs, start

    def build_piece(self, ch, piece):
        font = piece.font
        if piece.kind in ("run", "half"):
            glyphs, start = self.piece_glyphs(piece)
            box = {}

            def draw(pen):
                box["advance"] = self.draw_run(font, glyphs, start, pen)
            rec = self.recording(font, draw)
            return Glyph(glyph_name(ch), ch, box["advance"], rec)
        if piece.kind == "pick":
            g = self.shapers[font].shape(piece.text)[piece.index]
            rec = self.recording(font, lambda pen: self.glyphsets[font][g["g"]].draw(pen))
            return Glyph(glyph_name(ch), ch, g["ax"], rec)
        if piece.kind == "mark":
            if ch in NAMED_GLYPHS:
                name = NAMED_GLYPHS[ch]
            else:
                glyphs = self.shapers[font].shape(piece.prefix + piece.text)
                name = glyphs[piece.index if piece.index else -1]["g"]
            rec = self.recording(font, lambda pen: self.glyphsets[font][name].draw(pen))
            return Glyph(glyph_name(ch), ch, 0, rec, mark_class=piece.mark_class,
                         source_glyph=name)
        if piece.kind == "minus":
            return self.build_minus(ch, piece)
        raise ValueError(piece.kind)

    class _Cubic:
        """Forwards a drawing in cubic curves only (booleanOperations reads no quadratics)."""

        @staticmethod
        def pen(target):
            from fontTools.pens.basePen import BasePen

            class Pen(BasePen):
                def _moveTo(self, pt):
                    target.moveTo(pt)

                def _lineTo(self, pt):
                    target.lineTo(pt)

                def _curveToOne(self, a, b, c):
                    target.curveTo(a, b, c)

                def _closePath(self):
                    target.closePath()

                def _endPath(self):
                    target.endPath()
            return Pen(None)

    def build_minus(self, ch, piece):
        from booleanOperations.booleanGlyph import BooleanGlyph
        font = piece.font
        shaper = self.shapers[font]
        whole, part = shaper.shape(piece.text), shaper.shape(piece.minus)
        origin = sum(g["ax"] for g in part)
        subject, clip = BooleanGlyph(), BooleanGlyph()
        for glyphs, target in ((whole, subject), (part, clip)):
            pen = TransformPen(self._Cubic.pen(target.getPen()), (1, 0, 0, 1, -origin, 0))
            self.draw_run(font, glyphs, 0, pen)
        rest = subject.difference(clip)
        rec = self.recording(font, lambda pen: rest.draw(pen))
        advance = 0 if piece.mark_class else sum(g["ax"] for g in whole) - origin
        return Glyph(glyph_name(ch), ch, advance, rec, mark_class=piece.mark_class)

    # Anchors: where each mark sits on each base glyph, read from the Unicode font.
    def anchors(self, piece, glyph, marks):
        """{mark char: (x, y)} for the base glyph `glyph` made from `piece`."""
        if piece.kind != "run" or piece.font != DEVANAGARI:
            return {}
        shaper = self.shapers[DEVANAGARI]
        glyphs, start = self.piece_glyphs(piece)
        names = [g["g"] for g in glyphs]
        measured = {}
        for m in marks:
            text = sign_on(m.char, piece.prefix + piece.text)
            if not text:
                continue
            shaped = shaper.shape(text)
            if len(shaped) == len(glyphs) + 1 and [g["g"] for g in shaped[:-1]] == names \
                    and shaped[-1]["ax"] == 0 and shaped[-1]["g"] == m.source_glyph:
                measured[m.char] = (glyph.advance + shaped[-1]["dx"], shaped[-1]["dy"])
        if len(names) - start == 1:
            base = names[start]
            glyf = self.fonts[DEVANAGARI]["glyf"]
            by_glyph = {m.source_glyph: m.char for m in marks}
            for gname in self.fonts[DEVANAGARI].getGlyphOrder():
                g = glyf[gname]
                if not g.isComposite() or len(g.components) != 2:
                    continue
                first, second = g.components
                if first.glyphName != base or (first.x, first.y) != (0, 0):
                    continue
                ch = by_glyph.get(second.glyphName)
                if ch and ch not in measured:
                    measured[ch] = (second.x, second.y)
        out = {}
        for m in marks:
            if m.char in measured:
                out[m.char] = measured[m.char]
                continue
            group = [measured[o.char] for o in marks
                     if o.mark_class == m.mark_class and o.char in measured]
            if group:
                out[m.char] = group[0]
        return out

    def build(self, rows):
        wanted = legacy_positions(rows) | {c for c in PIECES if c in " !0123456789"}
        missing = sorted(wanted - set(PIECES))
        if missing:
            raise SystemExit("no piece for: " + " ".join(f"U+{ord(c):04X}" for c in missing))
        for font, shaper in self.shapers.items():
            texts = []
            for p in PIECES.values():
                if p.font != font:
                    continue
                texts += [p.prefix + p.text, p.prefix, p.text, p.minus]
                texts += [sign_on(m, p.prefix + p.text) or "" for m in MARK_SIGNS]
                texts += ["र्" + p.prefix + p.text]
            shaper.prime(texts)
        glyphs = [self.build_piece(ch, PIECES[ch]) for ch in sorted(PIECES, key=ord)]
        marks = [g for g in glyphs if g.mark_class]
        for g in glyphs:
            if not g.mark_class:
                g.anchors = self.anchors(PIECES[g.char], g, marks)
        return glyphs


def pair_kerning(rows, glyphs, builder):
    """{(first, second): value}: where a row writes one Unicode letter as two spacing glyphs
    (ख as "[k", half kha and the aa sign), the pair is moved so that it is as wide as that
    letter in the Unicode font."""
    by_char = {g.char: g for g in glyphs}
    shaper = builder.shapers[DEVANAGARI]
    out = {}
    for source, output in rows:
        spacing = [c for c in output if c in by_char and not by_char[c].mark_class]
        if len(spacing) != 2 or len(output) != len(spacing):
            continue
        want = sum(g["ax"] for g in shaper.shape(source))
        have = sum(by_char[c].advance for c in spacing)
        if want != have:
            pair = tuple(by_char[c].name for c in spacing)
            if out.setdefault(pair, want - have) != want - have:
                raise SystemExit(f"two rows want different spacing for {output!r}")
    return out


def cluster_kerning(glyphs, builder):
    """{(half, next): value}: the Unicode font moves a half letter closer to the letter after
    it (ल् before प is narrower than alone); the legacy face does the same by pair kerning."""
    by_char = {g.char: g for g in glyphs}
    halves = {ch: p.text[:-len(VIRAMA + ZWJ)] for ch, p in PIECES.items() if p.kind == "half"}
    nexts = {ch: p.text for ch, p in PIECES.items()
             if p.kind == "run" and p.font == DEVANAGARI and _is_consonant_text(p.text)}
    nexts.update({ch: letter + VIRAMA + ZWJ for ch, letter in halves.items()})
    shaper = builder.shapers[DEVANAGARI]
    texts = {(h, n): halves[h] + VIRAMA + t for h in halves for n, t in nexts.items()}
    shaper.prime(list(texts.values()))
    out = {}
    for (h, n), text in sorted(texts.items()):
        alone = builder.piece_glyphs(PIECES[h])[0]
        shaped = shaper.shape(text)
        if len(alone) != 1 or shaped[0]["g"] != alone[0]["g"]:
            continue  # a conjunct of its own in the Unicode font
        rest = builder.piece_glyphs(Piece("run", nexts[n]))[0] if n in halves else \
            builder.piece_glyphs(PIECES[n])[0]
        if [g["g"] for g in shaped[1:]] != [g["g"] for g in rest]:
            continue
        delta = shaped[0]["ax"] - by_char[h].advance
        if delta:
            out[(by_char[h].name, by_char[n].name)] = delta
    return out


SHORT_I = "\u093f"


def _is_consonant_text(text):
    return bool(text) and ("\u0915" <= text[0] <= "\u0939" or "\u0958" <= text[0] <= "\u095f")


def short_i_variants(rows, glyphs, builder):
    """The short-i sign "f" stands before its cluster and, as in the Unicode font, its hook
    must reach over that cluster: the Unicode font picks one of its short-i glyphs by the
    cluster's width. Returns ({variant glyph: recording}, [(context glyph names, variant)]),
    the contexts being the glyphs after "f": a letter, a half letter and a letter, or a half
    letter and the aa sign (ख is "[k")."""
    by_char = {g.char: g for g in glyphs}
    full, halves = {}, {}
    for ch, piece in PIECES.items():
        if piece.kind == "run" and piece.font == DEVANAGARI and _is_consonant_text(piece.text):
            full[ch] = piece.text
        elif piece.kind == "half":
            halves[ch] = piece.text[:-len(VIRAMA + ZWJ)]
    # two glyphs that stand for one letter (ख is "[k")
    pairs = {output: source for source, output in rows
             if len(output) == 2 and output[0] in halves and output[1] == "k"}
    contexts = [((f,), t) for f, t in full.items()]
    contexts += [((h, f), halves[h] + VIRAMA + t) for h in halves for f, t in full.items()]
    contexts += [((h, "k"), pairs[h + "k"]) for h in halves if h + "k" in pairs]
    contexts += [((h1, h2, "k"), halves[h1] + VIRAMA + pairs[h2 + "k"])
                 for h1 in halves for h2 in halves if h2 + "k" in pairs]
    shaper = builder.shapers[DEVANAGARI]
    shaper.prime([t + SHORT_I for _, t in contexts] + ["क" + SHORT_I])
    default = shaper.shape("क" + SHORT_I)[0]["g"]
    variants, rules = {}, []
    for ctx, text in contexts:
        shaped = shaper.shape(text + SHORT_I)
        first = shaped[0]["g"]
        if not re.fullmatch(r"ivowelsign\d\ddeva", first) or first == default:
            continue
        name = "uni0066." + first[len("ivowelsign"):-len("deva")]
        if name not in variants:
            gs = builder.glyphsets[DEVANAGARI]
            variants[name] = builder.recording(DEVANAGARI, lambda pen, n=first: gs[n].draw(pen))
        rules.append((tuple(by_char[c].name for c in ctx), name))
    # longer contexts first, so that a cluster is not taken for its last letter
    rules.sort(key=lambda r: (-len(r[0]), r))
    return variants, rules


BOTTOM_SIGNS = {"q": "\u0941", "w": "\u0942", "`": "\u0943", "z": VIRAMA + "र",
                "\u00aa": VIRAMA + "र"}


def ligatures(rows, glyphs, builder):
    """Where the Unicode font draws a cluster as one glyph of its own (श्न, ब्ध, क्श, ष्ट्र, the
    ड्ड with ू) or a letter that the table writes in two glyphs as one (ख "[k", ई "bZ"), the
    legacy face draws that glyph too, by a ligature of the glyphs that stand for it.
    Returns [(glyph sequence, Glyph, Unicode text)], longest sequences first."""
    by_char = {g.char: g for g in glyphs}
    full, halves = {}, {}
    for ch, piece in PIECES.items():
        if piece.kind == "run" and piece.font == DEVANAGARI and _is_consonant_text(piece.text):
            full[ch] = piece.text
        elif piece.kind == "half":
            halves[ch] = piece.text[:-len(VIRAMA + ZWJ)]
    contexts = {}

    def nukta(text):
        return bool(re.search("[\u093c\u0929\u0931\u0958-\u095f]", text))
    for source, output in rows:
        if len(output) > 1 and " " not in output and re.match("[\u0905-\u0939\u0958-\u095f]",
                                                             source):
            # two rows with one output (ख़ and ख as "[k") draw the plain letter
            have = contexts.get(tuple(output))
            if have is None or (nukta(have) and not nukta(source)):
                contexts[tuple(output)] = source
    pairs = {output: source for source, output in rows
             if len(output) == 2 and output[0] in halves and output[1] == "k"}
    for h, letter in halves.items():
        for f, text in full.items():
            contexts.setdefault((h, f), letter + VIRAMA + text)
            for m, sign in BOTTOM_SIGNS.items():
                contexts.setdefault((h, f, m), letter + VIRAMA + text + sign)
        for h2 in halves:
            if h2 + "k" in pairs:
                contexts.setdefault((h, h2, "k"), letter + VIRAMA + pairs[h2 + "k"])
    for f, text in full.items():
        for m, sign in BOTTOM_SIGNS.items():
            contexts.setdefault((f, m), text + sign)
    shaper = builder.shapers[DEVANAGARI]
    shaper.prime(list(contexts.values()))
    made, out = {}, []
    for ctx, text in sorted(contexts.items(), key=lambda kv: (-len(kv[0]), kv[0])):
        shaped = shaper.shape(text)
        if len(shaped) != 1 or any(c not in by_char for c in ctx):
            continue
        name = shaped[0]["g"]
        if name not in made:
            gs = builder.glyphsets[DEVANAGARI]
            rec = builder.recording(DEVANAGARI, lambda pen, n=name: gs[n].draw(pen))
            made[name] = Glyph("lig." + name, "", shaped[0]["ax"], rec)
        out.append((tuple(by_char[c].name for c in ctx), made[name], text))
    return out


def _contour_bounds(glyphset, name):
    """The bounds of each contour of a glyph, rounded."""
    from fontTools.pens.recordingPen import RecordingPen
    rec = RecordingPen()
    glyphset[name].draw(rec)
    out, current = [], []
    for op, args in rec.value:
        current.append((op, args))
        if op in ("closePath", "endPath"):
            bp = BoundsPen(glyphset)
            for o, a in current:
                getattr(bp, o)(*a)
            if bp.bounds:
                out.append(tuple(round(v) for v in bp.bounds))
            current = []
    return out


STACKED_FIRST = ("s", "S", "W")   # the top vowel signs
STACKED_SECOND = ("a", "\u00a1")  # anusvara and candrabindu after them


def stacked_signs(glyphs, builder):
    """[(first sign glyph, second sign glyph, (x, y))]: the Unicode font draws a top vowel sign
    with an anusvara or candrabindu as one glyph (े with ं), the dot moved off the sign's
    curve. The legacy face writes them as two marks ("sa"); the second attaches to the first
    (mark-to-mark) where that glyph draws it, else at small sizes the dot runs into the
    sign's curve and is lost."""
    by_char = {g.char: g for g in glyphs}
    shaper = builder.shapers[DEVANAGARI]
    gs = builder.glyphsets[DEVANAGARI]
    base = "\u0915"
    texts = [base + MARK_SIGNS[a] + MARK_SIGNS[b] for a in STACKED_FIRST for b in STACKED_SECOND]
    texts += [base + MARK_SIGNS[c] for c in STACKED_FIRST + STACKED_SECOND]
    shaper.prime(texts)

    def own_bounds(ch):
        bp = BoundsPen(None)
        replayRecording(by_char[ch].recording, bp)
        return bp.bounds

    out = []
    for a in STACKED_FIRST:
        for b in STACKED_SECOND:
            if a not in by_char or b not in by_char:
                continue
            both = shaper.shape(base + MARK_SIGNS[a] + MARK_SIGNS[b])
            first = shaper.shape(base + MARK_SIGNS[a])
            second = shaper.shape(base + MARK_SIGNS[b])
            if len(both) != 2 or len(first) != 2 or len(second) != 2:
                continue
            g_both, g_first, g_second = both[1], first[1], second[1]
            if g_both["g"] in (g_first["g"], g_second["g"]):
                continue  # drawn as two glyphs: the mark anchors place them already
            first_contours = _contour_bounds(gs, g_first["g"])
            extra = [c for c in _contour_bounds(gs, g_both["g"]) if c not in first_contours]
            if not extra or len(extra) == len(_contour_bounds(gs, g_both["g"])):
                continue  # not the first sign with a dot added
            x_min = min(c[0] for c in extra) + g_both["dx"]
            y_min = min(c[1] for c in extra) + g_both["dy"]
            # where the legacy face's first sign sits, in the Unicode font's terms
            fa, fb = own_bounds(a), own_bounds(b)
            first_bounds = BoundsPen(gs)
            gs[g_first["g"]].draw(first_bounds)
            at_x = g_first["dx"] + first_bounds.bounds[0] - fa[0]
            at_y = g_first["dy"] + first_bounds.bounds[1] - fa[1]
            out.append((by_char[a].name, by_char[b].name,
                        (round(x_min - fb[0] - at_x), round(y_min - fb[1] - at_y))))
    return out


def long_i_variants(glyphs, builder):
    """The long-i sign "h" follows its letter, and the Unicode font bends its hook to that
    letter (one of its long-i glyphs per letter). Returns ({variant glyph: recording},
    [(letter glyph name, variant)])."""
    by_char = {g.char: g for g in glyphs}
    shaper = builder.shapers[DEVANAGARI]
    plain = builder.piece_glyphs(PIECES["h"])[0][-1]["g"]
    letters = {ch: p.text for ch, p in PIECES.items()
               if p.kind == "run" and p.font == DEVANAGARI and _is_consonant_text(p.text)}
    shaper.prime([t + "\u0940" for t in letters.values()])
    variants, rules = {}, []
    for ch, text in sorted(letters.items()):
        alone = builder.piece_glyphs(PIECES[ch])[0]
        shaped = shaper.shape(text + "\u0940")
        if [g["g"] for g in shaped[:-1]] != [g["g"] for g in alone]:
            continue
        last = shaped[-1]["g"]
        if not re.fullmatch(r"iivowelsign\ddeva", last) or last == plain:
            continue
        name = "uni0068." + last[len("iivowelsign"):-len("deva")]
        if name not in variants:
            gs = builder.glyphsets[DEVANAGARI]
            variants[name] = builder.recording(DEVANAGARI, lambda pen, n=last: gs[n].draw(pen))
        rules.append((by_char[ch].name, name))
    return variants, rules


def feature_text(glyphs, kerning=None, short_i=None, long_i=None, ligs=None, stacked=None):
    marks = [g for g in glyphs if g.mark_class]
    bases = [g for g in glyphs if not g.mark_class and g.char != " "]
    lines = ["languagesystem DFLT dflt;", "languagesystem latn dflt;", ""]
    for m in marks:
        lines.append(f"markClass {m.name} <anchor 0 0> @M_{m.name};")
    lines.append("feature mark {")
    for m in marks:
        lines.append(f"  lookup mark_{m.name} {{")
        for b in bases:
            x, y = b.anchors.get(m.char, (b.advance, 0))
            lines.append(f"    pos base {b.name} <anchor {round(x)} {round(y)}> mark @M_{m.name};")
        lines.append(f"  }} mark_{m.name};")
    lines.append("} mark;")
    if stacked:
        lines.append("feature mkmk {")
        for second in sorted({b for _, b, _ in stacked}):
            lines.append(f"  lookup mkmk_{second} {{")
            for a, b, (x, y) in stacked:
                if b == second:
                    lines.append(f"    pos mark {a} <anchor {x} {y}> mark @M_{b};")
            lines.append(f"  }} mkmk_{second};")
        lines.append("} mkmk;")
    if kerning:
        lines.append("feature kern {")
        for (a, b), v in sorted(kerning.items()):
            lines.append(f"  pos {a} {b} {v};")
        lines.append("} kern;")
    if short_i:
        _, rules = short_i
        for name in sorted({v for _, v in rules}):
            lines.append(f"lookup to_{name.replace('.', '_')} {{ sub uni0066 by {name}; }} "
                         f"to_{name.replace('.', '_')};")
    if long_i:
        for name in sorted({v for _, v in long_i[1]}):
            lines.append(f"lookup to_{name.replace('.', '_')} {{ sub uni0068 by {name}; }} "
                         f"to_{name.replace('.', '_')};")
    if short_i or long_i:
        lines.append("feature calt {")
        for ctx, name in (short_i[1] if short_i else []):
            lines.append(f"  sub uni0066' lookup to_{name.replace('.', '_')} {' '.join(ctx)};")
        for before, name in (long_i[1] if long_i else []):
            lines.append(f"  sub {before} uni0068' lookup to_{name.replace('.', '_')};")
        lines.append("} calt;")
    if ligs:
        lines.append("feature rlig {")
        for seq, lig, _ in ligs:
            lines.append(f"  sub {' '.join(seq)} by {lig.name};")
        lines.append("} rlig;")
    lines.append("table GDEF {")
    lines.append("  GlyphClassDef [{}], , [{}], ;".format(" ".join(b.name for b in bases),
                                                         " ".join(m.name for m in marks)))
    lines.append("} GDEF;")
    return "\n".join(lines) + "\n"


def make_font(builder, glyphs, kerning=None, short_i=None, long_i=None, ligs=None,
              stacked=None):
    noto = builder.fonts[DEVANAGARI]
    weight = builder.weight
    extra = dict(sorted({**(short_i[0] if short_i else {}),
                         **(long_i[0] if long_i else {})}.items()))
    order = [".notdef"] + [g.name for g in glyphs] + list(extra)
    fb = FontBuilder(noto["head"].unitsPerEm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(g.char): g.name for g in glyphs if g.char})
    outlines, metrics = {}, {}
    notdef = TTGlyphPen(None)
    for x0, y0, x1, y1 in ((50, 0, 450, 700), (100, 50, 400, 650)):
        notdef.moveTo((x0, y0))
        notdef.lineTo((x0, y1) if x0 == 50 else (x1, y0))
        notdef.lineTo((x1, y1))
        notdef.lineTo((x1, y0) if x0 == 50 else (x0, y1))
        notdef.closePath()
    outlines[".notdef"] = notdef.glyph()
    metrics[".notdef"] = (500, 50)
    for g in glyphs:
        pen = TTGlyphPen(None)
        replayRecording(g.recording, Cu2QuPen(pen, 1.0, reverse_direction=False))
        outlines[g.name] = pen.glyph()
        bp = BoundsPen(None)
        replayRecording(g.recording, bp)
        metrics[g.name] = (int(round(g.advance)), int(round(bp.bounds[0])) if bp.bounds else 0)
    for name, rec in extra.items():
        pen = TTGlyphPen(None)
        replayRecording(rec, Cu2QuPen(pen, 1.0, reverse_direction=False))
        outlines[name] = pen.glyph()
        bp = BoundsPen(None)
        replayRecording(rec, bp)
        metrics[name] = (metrics[name.split(".")[0]][0], int(round(bp.bounds[0])))
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    hhea = noto["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent, lineGap=hhea.lineGap)
    os2 = noto["OS/2"]
    fb.setupOS2(sTypoAscender=os2.sTypoAscender, sTypoDescender=os2.sTypoDescender,
                sTypoLineGap=os2.sTypoLineGap, usWinAscent=os2.usWinAscent,
                usWinDescent=os2.usWinDescent, sxHeight=os2.sxHeight,
                sCapHeight=os2.sCapHeight, achVendID="KWEL", fsType=0,
                usWeightClass=os2.usWeightClass, fsSelection=0x20 if weight == "Bold" else 0x40,
                ulUnicodeRange1=1, ulCodePageRange1=1)
    fb.setupNameTable({
        "copyright": "Copyright 2015-2020 Google Inc. and Google LLC (Noto Sans Devanagari, "
                     "Noto Sans). Modifications copyright the Kwelmora team.",
        "familyName": FAMILY,
        "styleName": weight,
        "uniqueFontIdentifier": f"{FAMILY} {weight} {VERSION}",
        "fullName": f"{FAMILY} {weight}",
        "version": f"Version {VERSION}",
        "psName": FAMILY.replace(" ", "") + "-" + weight,
        "manufacturer": "Kwelmora",
        "description": "A legacy-encoded Devanagari face for Kwelmora's converted Hindi labels, "
                       "made from Noto Sans Devanagari by content/font/build_font.py.",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, "
                              "Version 1.1.",
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupPost()
    fb.setupHead(unitsPerEm=noto["head"].unitsPerEm, fontRevision=float(VERSION),
                 created=noto["head"].created, modified=noto["head"].modified,
                 macStyle=1 if weight == "Bold" else 0)
    font = fb.font
    addOpenTypeFeaturesFromString(font, feature_text(glyphs, kerning, short_i, long_i, ligs,
                                                     stacked))
    return font


def build(out_path, root=None, weight="Regular"):
    rows = converter_table(root)
    builder = Builder(weight)
    glyphs = builder.build(rows)
    kerning = cluster_kerning(glyphs, builder)
    kerning.update(pair_kerning(rows, glyphs, builder))
    short_i = short_i_variants(rows, glyphs, builder)
    long_i = long_i_variants(glyphs, builder)
    ligs = ligatures(rows, glyphs, builder)
    stacked = stacked_signs(glyphs, builder)
    marks = [g for g in glyphs if g.mark_class]
    made = {}
    for _, lig, text in ligs:
        if lig.name not in made:
            lig.anchors = builder.anchors(Piece("run", text), lig, marks)
            made[lig.name] = lig
    font = make_font(builder, glyphs + list(made.values()), kerning, short_i, long_i, ligs,
                     stacked)
    # the source font's dates, so that a rebuild gives the same file
    noto_head = builder.fonts[DEVANAGARI]["head"]
    font["head"].created = noto_head.created
    font["head"].modified = noto_head.modified
    font.recalcTimestamp = False
    font.save(out_path)
    return glyphs


# --- what the regeneration check compares -----------------------------------------------

def probes(font):
    """Texts whose shaping shows the face's positioning and substitutions: every pair of its
    characters, and the short-i sign before every half letter and letter."""
    chars = sorted(chr(c) for c in font.getBestCmap() if c != 0x20)
    halves = [c for c, p in PIECES.items() if p.kind == "half" and c in chars]
    out = [a + b for a in chars for b in chars]
    out += ["f" + h + c for h in halves for c in chars]
    out += ["f" + h1 + h2 + "k" for h1 in halves for h2 in halves]
    return out


def describe(path):
    """What matters of a built face, independent of how the tools pack the file: per glyph
    its advance, bounds and inked area, and how HarfBuzz shapes every probe text."""
    from fontTools.pens.areaPen import AreaPen
    font = TTFont(path)
    gs = font.getGlyphSet()
    out = {"family": font["name"].getDebugName(1), "glyphs": {}, "shaping": {}}
    cmap = {name: cp for cp, name in font.getBestCmap().items()}
    for name in font.getGlyphOrder():
        bp, ap = BoundsPen(gs), AreaPen(gs)
        gs[name].draw(bp)
        gs[name].draw(ap)
        key = f"U+{cmap[name]:04X}" if name in cmap else name
        out["glyphs"][key] = {"advance": font["hmtx"][name][0],
                              "bounds": list(bp.bounds) if bp.bounds else None,
                              "area": abs(ap.value)}
    texts = probes(font)
    shaper = Shaper(path)
    shaper.prime(texts)
    for t in texts:
        out["shaping"][t] = "|".join(f"{g['g']}@{g['dx']},{g['dy']}+{g['ax']}"
                                     for g in shaper.shape(t))
    return out
