"""Drive scripts of the logo quiz for the real desktop client: a new guest opens the logo quiz
from the category screen, opens the first level, solves its first logo with taps, an erase,
the filler hint and keys typed on the keyboard, goes on to the next logo and back to the
levels. Used by logo_e2e_test.py and desktop/tools/logo_screenshots.py."""
import json
import pathlib

REPO = pathlib.Path(__file__).resolve().parents[2]
LEVELS = json.loads((REPO / "content" / "out" / "catalog" / "logo.json")
                    .read_text(encoding="utf-8"))["levels"]
TILES = ",".join(f"Tile_{k}" for k in range(16))

REGISTER = """
wait-screen Login
type UserName_Inpufield "{name}"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
"""

# From the main menu (its guest offer closed) to the logo quiz's level list.
TO_LEVELS = """
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown LogoQuiz_btn
wait-hidden LogoQuiz_soon_txt
click LogoQuiz_btn
wait-screen LogoQuiz
wait-log "Get Respons LogoLevel"
wait-hidden Loding_Panel
wait-shown LevelItem_btn
"""


def tap(letter):
    return f"click-text {letter} {TILES}\n"


def first_logo_script(shots, lang, name):
    """Registers, solves the first logo of the first level and goes back to the levels. The
    answer's first letters are tapped with a wrong one erased between them; the filler hint
    leaves the answer's own tiles, and the rest is typed on the keyboard (with a Backspace)."""
    word = LEVELS[0]["logos"][0]["ans"]
    wrong = next(c for c in word[2:] if c != word[1])  # a letter of the word, in the wrong place
    shot = (lambda what: f"screenshot {shots}/logo-{what}-{lang}.png\n") if shots else (lambda what: "")
    script = REGISTER.format(name=name) + """
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
""" + TO_LEVELS + 'expect-view LevelCounter "0/10"\n' + shot("levels") + """
click LevelItem_btn
wait-hidden Loding_Panel
wait-shown InLevel_Panel
click LogoQue
wait-shown Play_Panel
"""
    script += tap(word[0]) + tap(wrong) + "click BackAns_btn\n"
    half = len(word) // 2 + 1
    for c in word[1:half]:
        script += tap(c)
    script += shot("puzzle") + """
click Hint_btn
wait-shown HintPanel
""" + shot("hints") + """
click RemoveExtraLatter_btn
wait-hidden HintPanel
"""
    # The rest on the keyboard: a letter key taps a free tile showing it, Backspace erases.
    # A letter out of place first (when the rest has one), so that only its erase lets the word
    # come out right.
    rest = word[half:]
    misplaced = next((c for c in rest if c != rest[0]), rest[0])
    script += f"key {misplaced}\nkey Backspace\n"
    for c in rest:
        script += f"key {c}\n"
    script += """
wait-shown Win_pnl
""" + shot("win") + """
click Next_btn
wait-log "Get Respons GiveAnsLogo"
wait-hidden Win_pnl
click PlayBack_btn
wait-shown InLevel_Panel
wait-shown Solved
""" + shot("grid") + """
click InLevelBack_btn
wait-shown Level_Panel
wait-log "Get Respons LogoLevel"
expect-view LevelCounter "1/10"
"""
    return script


# After a restart of the game on the same data folder: the progress the server keeps.
AGAIN = """
wait-screen MainManu
""" + TO_LEVELS + """
expect-view LevelCounter "1/10"
click LevelItem_btn
wait-hidden Loding_Panel
wait-shown InLevel_Panel
wait-shown Solved
expect-view InLevelCount_txt "1/10"
"""
