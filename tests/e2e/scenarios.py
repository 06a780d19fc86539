#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""End-to-end scenarios: the real program played as a player would, through AT-SPI and real keys.

Usage (run.sh gives it a desktop of its own): scenarios.py SCENARIO ZAFFIRA BANK
Each scenario prints what it checked and closes with the line "N passed, M failed".
"""

import os
import random
import re
import signal
import sys
import time
import traceback

from harness import (Abort, Game, HungSoundServer, Recording, Report, ShowingEvents, SoundServer,
                     Tree, active, action_names, role, check_sound, enabled, extents, inside, key,
                     load_bank, press, screenshot, showing, sound_server_answers, sound_servers,
                     wait_until)
from placement import check_centred

LADDER = ["100 DM", "200 DM", "300 DM", "500 DM", "1000 DM", "2000 DM", "4000 DM", "8000 DM",
          "16000 DM", "32000 DM", "64000 DM", "125000 DM", "250000 DM", "500000 DM", "1000000 DM"]
QUESTIONS = len(LADDER)
FIRST_SET = 7  # the answer to the 7th question brings the second set of answer buttons
LETTERS = "ABCD"

SPLASH = "Wilkommen bei der Zaffira"
QUIZ = "Die Zaffira"
GAME_OVER = "Verloren"
GO = "Los geht`s"
NEXT = "nächste Frage"
RULES_PHRASES = ["Regeln", "15", "1.000.000 DM", "300 Fragen"]
INFO_PHRASES = ["Die Zaffira", "Version"]


class Board(Tree):
    """The quiz window as a player reads it."""

    def __init__(self, window, bank):
        super().__init__(window)
        self.bank = bank

    def answers(self):
        """Letter -> the showing buttons captioned "A: ..." and so on."""
        found = {}
        for button in self.of("push button"):
            if re.match(r"[ABCD]:", button.name):
                found.setdefault(button.name[0], []).append(button)
        return found

    def question(self):
        found = [name for name in self.labels() if name in self.bank]
        return self.bank[found[0]] if len(found) == 1 else None

    def number_label(self):
        found = [name for name in self.labels() if re.fullmatch(r"\d+\.Frage", name)]
        return found[0] if len(found) == 1 else None

    def winnings_fields(self):
        # The winnings field is read-only text, exposed as a label with its text as name.
        return [field for field in self.of("label") if re.fullmatch(r"0|\d+ DM", field.name)]

    def winnings(self):
        fields = self.winnings_fields()
        return fields[0].name if len(fields) == 1 else None

    def next_buttons(self):
        return self.of("push button", NEXT)

    def ready(self):
        """The four answers of a question, once they show and take a click."""
        answers = self.answers()
        if sorted(answers) != list(LETTERS) or any(len(b) != 1 for b in answers.values()):
            return None
        answers = {letter: buttons[0] for letter, buttons in answers.items()}
        if not all(enabled(b) for b in answers.values()) or self.question() is None:
            return None
        return answers


class FrameWatch:
    """The quiz window's pictures from the win on, followed by their showing-state events."""

    SHOWS = 16  # four frames, one a tick, four times over

    def __init__(self, board):
        self.pictures = {image.path: image for image in board.of("image", only_showing=False)}
        self.before = {path for path, image in self.pictures.items() if showing(image)}
        self.events = ShowingEvents()

    def changes(self):
        """(picture, showing) in the order the bus reported them."""
        return [(source.path, shows) for _, source, shows in self.events.events
                if source.path in self.pictures]

    def frames(self):
        """The pictures that came more than once."""
        shows = [path for path, on in self.changes() if on]
        return {path for path in shows if shows.count(path) > 1}

    def run(self, limit=6.0):
        """Follows the animation to its end: all its shows seen and its last frame gone."""
        def done():
            frames, last = self.frames(), dict(self.changes())
            shows = [path for path, on in self.changes() if on and path in frames]
            return len(shows) >= self.SHOWS and not any(last[path] for path in frames)
        self.events.until(done, limit)
        self.events.pump(0.3)  # a show too many would come now
        self.events.stop()


def through_splash(game, report):
    splash = game.window(SPLASH, 20.0)
    report.require(splash is not None, f"the splash window '{SPLASH}' appears")
    button = Tree(splash).button(GO)
    report.require(button is not None, f"'{GO}' shows on the splash window")
    press(button)
    quiz = game.window(QUIZ)
    report.require(quiz is not None, f"'{GO}' opens the quiz window '{QUIZ}'")
    return quiz


class Player:
    """Plays question by question and checks what the board shows on the way."""

    def __init__(self, game, board, report):
        self.game = game
        self.board = board
        self.report = report
        self.places = None  # where the answers stood at the first question
        self.sets = {}      # question -> the answer buttons it was asked on
        self.nexts = {}     # question -> the "nächste Frage" that offered the next one
        self.watch = None   # the pictures after the last answer

    def start(self):
        start = self.board.button("Start")
        self.report.require(start is not None, "'Start' shows on the quiz window")
        press(start)

    def look(self, k):
        """Reads question k off the board and checks it; returns (bank entry, answer buttons)."""
        report, board = self.report, self.board
        answers = wait_until(board.ready)
        report.require(answers is not None, f"question {k}: four answer buttons show, enabled",
                       f"labels {board.labels()}, answers {sorted(board.answers())}")
        entry = board.question()
        report.require(entry is not None, f"question {k}: the question shown is in the bank")
        print(f"   question {k}: #{entry.number} {entry.question!r} -> {entry.letter}", flush=True)
        report.check(board.number_label() == f"{k}.Frage", f"question {k}: reads '{k}.Frage'",
                     f"shows {board.number_label()!r}")
        report.check(entry.level == k, f"question {k}: drawn from level {k}",
                     f"entry {entry.number} is of level {entry.level}")
        captions = [answers[letter].name for letter in LETTERS]
        report.check(captions == entry.captions, f"question {k}: the captions are the entry's",
                     f"shows {captions}, bank {entry.captions}")
        before = LADDER[k - 2] if k > 1 else "0"
        report.check(board.winnings() == before, f"question {k}: winnings still '{before}'",
                     f"shows {board.winnings()!r}")
        places = {letter: extents(answers[letter]) for letter in LETTERS}
        if self.places is None:
            self.places = places
        else:
            report.check(places == self.places, f"question {k}: the answers stand where they stood",
                         f"{places} vs {self.places}")
        self.sets[k] = {board.key(b) for b in answers.values()}
        return entry, answers

    def answer_box(self, k, expected):
        box = self.game.message_box()
        self.report.require(box is not None, f"question {k}: a message box opens")
        tree = Tree(box)
        labels, buttons = tree.labels(), [b.name for b in tree.of("push button")]
        self.report.check(box.name == QUIZ and labels == [expected] and buttons == ["OK"],
                          f"question {k}: the box '{QUIZ}' says '{expected}' with one OK button",
                          f"title {box.name!r}, labels {labels}, buttons {buttons}")
        return tree

    def close_box(self, k, box, watch=None):
        ok = box.button("OK")
        self.report.require(ok is not None, f"question {k}: the box has its OK")
        press(ok)
        if watch is not None:
            watch.run()
        self.report.require(self.game.no_message_box(), f"question {k}: OK closes the box")

    def right(self, k, entry, answers):
        """Answers question k rightly and checks the board after the box."""
        press(answers[entry.letter])
        box = self.answer_box(k, "Richtig")
        if k == 1:
            screenshot("richtig.png")  # the whole caption in the box's title bar
        if k == QUESTIONS:
            self.watch = FrameWatch(self.board)
        self.close_box(k, box, self.watch if k == QUESTIONS else None)
        self.after_right(k)

    def after_right(self, k):
        report, board = self.report, self.board
        rung = LADDER[k - 1]
        report.check(wait_until(lambda: board.winnings() == rung),
                     f"question {k}: winnings climb to '{rung}'", f"shows {board.winnings()!r}")
        if k == QUESTIONS:
            return
        shown = [b for bs in board.answers().values() for b in bs]
        report.check(len(shown) == 4 and not any(enabled(b) for b in shown),
                     f"question {k}: the four answers show and take no more clicks",
                     f"{len(shown)} show, enabled: {[b.name for b in shown if enabled(b)]}")
        nexts = board.next_buttons()
        report.require(len(nexts) == 1 and enabled(nexts[0]),
                       f"question {k}: '{NEXT}' shows and is enabled")
        self.nexts[k] = board.key(nexts[0])
        if k == FIRST_SET:
            self.check_change_over()

    def check_change_over(self):
        report, board, k = self.report, self.board, FIRST_SET
        after = board.answers()
        keys = {board.key(b) for bs in after.values() for b in bs}
        first = self.sets[1]
        report.check(all(self.sets[q] == first for q in range(1, k + 1)),
                     f"questions 1 to {k} are asked on one set of answer buttons")
        report.check(sorted(after) == list(LETTERS) and len(keys) == 4 and keys.isdisjoint(first),
                     f"answering question {k} brings a second set of answer buttons",
                     f"shows {sorted(after)}")
        places = {letter: extents(bs[0]) for letter, bs in after.items()}
        report.check(places == self.places, "the second set stands where the first stood",
                     f"{places} vs {self.places}")
        report.check(self.nexts[k] != self.nexts[k - 1], f"a second '{NEXT}' button takes over")

    def next_question(self, k):
        nexts = self.board.next_buttons()
        self.report.require(len(nexts) == 1, f"question {k}: one '{NEXT}' shows")
        press(nexts[0])

    def check_second_set(self):
        later = [self.sets[q] for q in range(FIRST_SET + 1, QUESTIONS + 1) if q in self.sets]
        if later:
            self.report.check(all(s == later[0] for s in later) and later[0].isdisjoint(self.sets[1]),
                              f"questions {FIRST_SET + 1} on are asked on the second set")


def check_win_screen(board, watch, report):
    report.check(wait_until(lambda: not board.answers()), "no answer button shows after the win",
                 f"{sorted(board.answers())}")
    report.check(board.question() is None, "the question is gone after the win")
    report.check(not board.next_buttons(), f"no '{NEXT}' shows after the win")
    report.check(board.winnings() == LADDER[-1], f"the winnings read '{LADDER[-1]}'",
                 f"{board.winnings()!r}")
    report.check(board.number_label() == f"{QUESTIONS}.Frage", f"the label reads '{QUESTIONS}.Frage'",
                 f"{board.number_label()!r}")
    # Three pictures come and stay; the four frames of the clapping hands come one at a time, in
    # the same order four times over, then all go.
    changes, frames = watch.changes(), watch.frames()
    last = dict(changes)
    stay = {path for path, on in changes if on and path not in frames and last[path]}
    stay -= watch.before
    report.check(len(stay) == 3, "three win pictures show", f"{len(stay)} pictures come and stay")
    shows = [path for path, on in changes if on and path in frames]
    order = shows[:4]
    print(f"   {len(frames)} frames, {len(shows)} shows: "
          f"{[order.index(path) + 1 if path in order else '?' for path in shows]}", flush=True)
    report.check(len(frames) == 4 and len(shows) == FrameWatch.SHOWS
                 and all(path == order[i % 4] for i, path in enumerate(shows)),
                 "the four frames show in turn, four times over", f"{len(shows)} shows")
    on, most = set(), 0
    for path, shows_now in changes:
        if path in frames:
            (on.add if shows_now else on.discard)(path)
            most = max(most, len(on))
    report.check(most == 1 and not on, "one frame at a time, none after the last",
                 f"{most} at once, {len(on)} left")
    # The fourth frame stands 120 twips (8 pixels) below the other three.
    tops = [watch.events.places.get(path, (None, None))[1] for path in order]
    report.check(len(tops) == 4 and len(set(tops[:3])) == 1 and tops[3] == tops[0] + 8,
                 "the fourth frame of each round is the one that stands lower", f"tops {tops}")


def ends_program(game, report, how):
    report.check(game.ended() == 0, f"{how} ends the program with status 0",
                 f"status {game.process.poll()}")


# --- Scenarios ----------------------------------------------------------------------------------

GO_AFTER_JINGLE = 2.1  # the load starts the jingle and the timer; the button comes at tick 21
GO_TOLERANCE = 0.15  # the sink's latency behind the load, and the events' on the bus


def scenario_splash(args, report, recording):
    # Followed from before the launch, so that no event of the title sequence is missed.
    events = ShowingEvents()
    recording.clock()
    mark = recording.now()
    game = Game(args.zaffira, report)
    try:
        splash = game.window(SPLASH, 20.0)
        report.require(splash is not None, f"the splash window '{SPLASH}' appears",
                       f"windows {game.showing_names()}")
        report.check(wait_until(lambda: game.x_windows() == [SPLASH]),
                     "the window manager has the splash window alone", f"{game.x_windows()}")
        tree = Tree(splash)
        go = tree.of("push button", GO, only_showing=False)
        report.require(len(go) == 1, f"the splash holds '{GO}'")
        go = go[0]

        def came(acc):
            return [at for at, source, shows in events.events if shows and source.path == acc.path]

        def clocked():
            recording.clock()
            return came(go)
        shown = events.until(clocked, 6.0)
        report.require(shown, f"'{GO}' shows within 6 s")
        lettering = [at for at, source, shows in events.events
                     if shows and role(source) == "label" and source.name == "Quiz"]
        report.check(lettering and lettering[0] < shown[0],
                     "the lettering 'Quiz' shows before the button")
        report.check(enabled(go) and "Press" in action_names(go), f"'{GO}' can be pressed")

        onset = recording.onset_after(mark)
        report.require(onset is not None, "the jingle reaches the sink")
        after = shown[0] - recording.time_of(onset)
        print(f"   '{GO}' showed {after:.3f} s after the jingle's onset on the sink", flush=True)
        report.check(abs(after - GO_AFTER_JINGLE) <= GO_TOLERANCE,
                     f"'{GO}' shows {GO_AFTER_JINGLE} s after the jingle starts, "
                     f"within {GO_TOLERANCE} s", f"{after:.3f} s")
        events.stop()
        check_sound(report, recording, mark, "jingle", "the jingle at the start")

        press(go)
        quiz = game.window(QUIZ)
        report.require(quiz is not None, f"'{GO}' opens the quiz window '{QUIZ}'")
        report.check(game.gone(SPLASH), "the splash window is gone", f"{game.showing_names()}")
        report.check(wait_until(lambda: game.x_windows() == [QUIZ]),
                     "the window manager has the quiz window alone", f"{game.x_windows()}")
        board = Tree(quiz)
        start = board.button("Start")
        report.check(start is not None and enabled(start), "the quiz window offers 'Start'")
        press_ende(game, board, report, "the quiz window offers 'Ende'")
    finally:
        game.kill()


def answer_rightly(player, first, last):
    """Answers questions first to last rightly, asking each after the first by its
    "nächste Frage"."""
    for k in range(first, last + 1):
        if k > first:
            player.next_question(k - 1)
        entry, answers = player.look(k)
        player.right(k, entry, answers)


def check_won(board, player, report, shot):
    player.check_second_set()
    check_win_screen(board, player.watch, report)
    screenshot(shot)


def press_ende(game, board, report, shows):
    """Presses the quiz window's 'Ende', which must show, and checks that the program ends."""
    ende = board.button("Ende")
    report.require(ende is not None, shows)
    press(ende)
    ends_program(game, report, "'Ende'")


def leave_win_screen(game, board, report):
    press_ende(game, board, report, "'Ende' shows on the win screen")


def scenario_win(args, report, recording):
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)
    try:
        board = Board(through_splash(game, report), bank)
        player = Player(game, board, report)
        # The jingle plays on past the splash; the start sound is told apart after it.
        report.check(recording.quiet(), "the jingle ends")
        mark = recording.now()
        player.start()
        check_sound(report, recording, mark, "start", "'Start'")
        answer_rightly(player, 1, QUESTIONS)
        check_won(board, player, report, "win.png")
        leave_win_screen(game, board, report)
    finally:
        game.kill()


def chosen_question(args, what):
    """The question of the scenario's case (loss-7: question 7), or one drawn from the seed in
    ZAFFIRA_E2E_SEED, which overrides it; and the chance that picks the rest."""
    seed = os.environ.get("ZAFFIRA_E2E_SEED")
    if seed:
        chance = random.Random(int(seed))
        level = chance.randint(1, QUESTIONS)
        print(f"seed {seed}: {what} {level} (ZAFFIRA_E2E_SEED={seed} repeats it)", flush=True)
    else:
        if args.question is None or not 1 <= args.question <= QUESTIONS:
            raise Abort(f"the case names no question from 1 to {QUESTIONS} (loss-7) "
                        "and ZAFFIRA_E2E_SEED no seed")
        level = args.question
        chance = random.Random(level)
        print(f"{what} {level}", flush=True)
    return level, chance


def scenario_loss(args, report, recording):
    level, chance = chosen_question(args, "a wrong answer at question")
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)
    try:
        board = Board(through_splash(game, report), bank)
        player = Player(game, board, report)
        player.start()
        for k in range(1, level):
            entry, answers = player.look(k)
            player.right(k, entry, answers)
            player.next_question(k)
        entry, answers = player.look(level)
        wrong = chance.choice([letter for letter in LETTERS if letter != entry.letter])
        print(f"   answering {wrong}, not {entry.letter}")
        press(answers[wrong])
        box = player.answer_box(level, "Falsch")
        # The start sound may still play after an early question.
        report.check(recording.quiet(), "the sounds before are over")
        mark = recording.now()
        ok = box.button("OK")
        report.require(ok is not None, "the box has its OK")
        press(ok)
        over = game.window(GAME_OVER)
        report.require(over is not None, f"OK on 'Falsch' opens '{GAME_OVER}'")
        report.check(wait_until(lambda: game.showing_names() == [GAME_OVER]),
                     f"'{GAME_OVER}' is the only window of the program that shows",
                     f"{game.showing_names()}")
        report.check(not showing(board.window), "the quiz window is not showing")
        report.check(wait_until(lambda: game.x_windows() == [GAME_OVER]),
                     "the window manager has the game-over window alone", f"{game.x_windows()}")
        tree = Tree(over)
        report.check(any("vorbei" in name for name in tree.labels()),
                     "the game-over window says the game is over", f"{tree.labels()}")
        check_sound(report, recording, mark, "gameover", f"'{GAME_OVER}'")
        screenshot("gameover.png")
        ende = tree.button("Ende")
        report.require(ende is not None, f"'{GAME_OVER}' offers 'Ende'")
        press(ende)
        ends_program(game, report, f"'Ende' on '{GAME_OVER}'")
    finally:
        game.kill()


def tab_to(tree, target):
    """Tabs until the target has the focus, as a player watching the screen would; False if a
    round of the window never gets there."""
    goal = tree.key(target)
    for _ in range(2 * len(tree.controls)):
        now = tree.focus()
        if now is not None and tree.key(now) == goal:
            return True
        before = None if now is None else tree.key(now)
        key("Tab")
        wait_until(lambda: (f := tree.focus()) is not None and tree.key(f) != before, 2.0)
    return False


def scenario_keyboard(args, report, recording):
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)
    try:
        splash = game.window(SPLASH, 20.0)
        report.require(splash is not None and wait_until(lambda: active(splash)),
                       "the splash window is the active window")
        tree = Tree(splash)
        go = tree.button(GO)
        report.require(go is not None, f"'{GO}' shows")
        report.require(tab_to(tree, go), f"Tab brings the focus to '{GO}'")
        key("Return")
        quiz = game.window(QUIZ)
        report.require(quiz is not None and wait_until(lambda: active(quiz)),
                       f"Enter on '{GO}' opens the quiz window, active")
        report.check(game.gone(SPLASH), f"Enter on '{GO}' leaves the splash")
        board = Board(quiz, bank)
        focus = wait_until(board.focus)
        report.check(focus is not None and focus.name == "Ende",
                     "the quiz window's focus starts on 'Ende'", None if focus is None else focus.name)
        key("alt+s")
        player = Player(game, board, report)
        watch = None
        for k in range(1, QUESTIONS + 1):
            entry, answers = player.look(k)
            report.require(tab_to(board, answers[entry.letter]),
                           f"question {k}: Tab brings the focus to answer {entry.letter}")
            # Both keys a player may use on a focused button.
            key("space" if k % 2 else "Return")
            box = player.answer_box(k, "Richtig")
            report.require(wait_until(lambda: active(box.window)), f"question {k}: the box is active")
            watch = FrameWatch(board) if k == QUESTIONS else None
            key("Return")
            if watch is not None:
                watch.run()
            report.require(game.no_message_box(), f"question {k}: Enter closes the box")
            player.after_right(k)
            if k < QUESTIONS:
                report.require(wait_until(lambda: active(quiz)),
                               f"question {k}: the quiz window is active again")
                key("alt+f")
        player.check_second_set()
        check_win_screen(board, watch, report)
        key("alt+e")
        ends_program(game, report, "Alt+E")
    finally:
        game.kill()


def exposed(report, tree, name, what, tip=False):
    """The button of that name as an assistive tool finds it: by its text, pressable, in its
    window and, with tip, telling its tool tip."""
    button = tree.button(name)
    if not report.check(button is not None, f"{what}: button '{name}' is there by its text"):
        return None
    report.check("Press" in action_names(button), f"{what}: '{name}' can be pressed")
    report.check(inside(extents(button), extents(tree.window)),
                 f"{what}: '{name}' lies in its window",
                 f"{extents(button)} in {extents(tree.window)}")
    if tip:
        report.check(bool(button.description), f"{what}: '{name}' tells its tool tip")
    return button


def side_window(game, report, board, opener, title, phrases):
    """Opens a side window from the quiz window, reads it and leaves it by OK."""
    before = (board.question(), board.winnings())
    press(exposed(report, board, opener, "quiz"))
    window = game.window(title)
    report.require(window is not None, f"'{opener}' opens the window '{title}'")
    report.check(game.gone(QUIZ), f"the quiz window hides behind '{title}'",
                 f"{game.showing_names()}")
    tree = Tree(window)
    texts = " ".join(tree.labels())
    for phrase in phrases:
        report.check(phrase in texts, f"'{title}' tells '{phrase}'", texts)
    ok = exposed(report, tree, "OK", title, tip=True)
    report.require(ok is not None, f"'{title}' can be left")
    press(ok)
    report.check(game.gone(title), f"OK closes '{title}'")
    report.require(game.window(QUIZ) is not None, f"OK on '{title}' brings the quiz window back")
    report.check((board.question(), board.winnings()) == before,
                 f"the game stands as it stood before '{title}'")


def scenario_accessibility(args, report, recording):
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)

    try:
        splash = game.window(SPLASH, 20.0)
        report.require(splash is not None, f"the splash window is there by its caption '{SPLASH}'")
        go = exposed(report, Tree(splash), GO, "splash", tip=True)
        report.require(go is not None, "the splash can be left")
        press(go)
        quiz = game.window(QUIZ)
        report.require(quiz is not None, f"the quiz window is there by its caption '{QUIZ}'")
        board = Board(quiz, bank)
        for name in ("Start", "Regeln", "Info", "Ende"):
            exposed(report, board, name, "quiz", tip=True)
        player = Player(game, board, report)
        player.start()
        entry, answers = player.look(1)
        for letter in LETTERS:
            exposed(report, board, answers[letter].name, f"answer {letter}")
        question = board.of("label", entry.question)
        report.check(len(question) == 1 and inside(extents(question[0]), extents(quiz)),
                     "the question label is there with its text")
        gewinn = board.of("label", "Dein Gewinn")
        report.check(len(gewinn) == 1, "'Dein Gewinn' is there")
        fields = board.winnings_fields()
        report.check(len(fields) == 1 and fields[0].name == "0"
                     and inside(extents(fields[0]), extents(quiz)),
                     "the winnings field is there with its text",
                     f"{[f.name for f in fields]}")
        report.check(len(gewinn) == 1 and len(fields) == 1
                     and extents(gewinn[0])[0] < extents(fields[0])[0],
                     "the winnings stand right of 'Dein Gewinn'")
        player.right(1, entry, answers)
        exposed(report, board, NEXT, "after a right answer", tip=True)

        side_window(game, report, board, "Regeln", "Regeln", RULES_PHRASES)
        side_window(game, report, board, "Info", "Info", INFO_PHRASES)

        player.next_question(1)
        player.look(2)
        press_ende(game, board, report, "'Ende' shows")
    finally:
        game.kill()


def scenario_nosound(args, report, recording):
    report.check(recording is None and not sound_server_answers(),
                 "no sound server answers on this desktop",
                 f"PULSE_SERVER {os.environ.get('PULSE_SERVER')}")
    report.check(not sound_servers(), "no PulseAudio daemon runs", f"pids {sound_servers()}")
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)
    try:
        # Every step waits for what it brings with the harness's generous time-out, so that a
        # click stuck on the sound system fails there.
        board = Board(through_splash(game, report), bank)
        player = Player(game, board, report)
        player.start()
        answer_rightly(player, 1, QUESTIONS)
        check_won(board, player, report, "nosound-win.png")
        side_window(game, report, board, "Info", "Info", INFO_PHRASES)
        report.check(not sound_servers() and not sound_server_answers(),
                     "nothing started a sound server on the way", f"pids {sound_servers()}")
        leave_win_screen(game, board, report)
    finally:
        game.kill()


def scenario_soundloss(args, report, recording):
    level, _ = chosen_question(args, "the sound server dies after question")
    server = int(os.environ["ZAFFIRA_E2E_PULSE_PID"])
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)
    again = None
    try:
        board = Board(through_splash(game, report), bank)
        player = Player(game, board, report)
        report.check(recording.quiet(), "the jingle ends")
        mark = recording.now()
        player.start()
        check_sound(report, recording, mark, "start", "'Start'")
        answer_rightly(player, 1, level)

        report.require(sound_servers() == [server], "the sound server runs", f"{sound_servers()}")
        os.kill(server, signal.SIGKILL)
        report.check(wait_until(lambda: not sound_servers()),
                     f"the sound server is gone after question {level}", f"{sound_servers()}")
        report.check(game.process.poll() is None, "the program lives on without its sound server",
                     f"status {game.process.poll()}")
        side_window(game, report, board, "Regeln", "Regeln", RULES_PHRASES)
        report.check(game.process.poll() is None, "the program lives on after 'Regeln'",
                     f"status {game.process.poll()}")

        # A new server, for a later clip to find.
        again = SoundServer(report, os.path.join(os.environ["ZAFFIRA_E2E_ARTIFACTS"],
                                                 "soundloss-again.raw"),
                            recording.rate, args.assets)
        if level < QUESTIONS:
            player.next_question(level)
            answer_rightly(player, level + 1, QUESTIONS)
        check_won(board, player, report, "soundloss-win.png")
        mark = again.recording.now()
        # The game plays no clip between the restart and "Info": none from the outage comes late.
        report.check(again.recording.silent(0, mark),
                     "nothing sounds on the new server before 'Info'")
        side_window(game, report, board, "Info", "Info", INFO_PHRASES)
        # The short navigation sound loses a larger part of itself at its start than the others.
        check_sound(report, again.recording, mark, "nav", "'Info' on the new sound server", lost=3)
        leave_win_screen(game, board, report)
    finally:
        game.kill()
        if again is not None:
            again.stop()


def scenario_windows(args, report, recording):
    """Each of the five windows, as it opens, stands centred on the screen with its frame."""
    bank = load_bank(args.bank)
    game = Game(args.zaffira, report)
    try:
        splash = game.window(SPLASH, 20.0)
        report.require(splash is not None, f"the splash window '{SPLASH}' appears")
        check_centred(report, game, SPLASH)
        quiz = through_splash(game, report)
        check_centred(report, game, QUIZ)
        screenshot("windows-quiz.png")
        board = Board(quiz, bank)
        for title in ("Regeln", "Info"):
            press(exposed(report, board, title, "quiz"))
            window = game.window(title)
            report.require(window is not None, f"'{title}' opens its window")
            check_centred(report, game, title)
            screenshot(f"windows-{title.lower()}.png")
            press(exposed(report, Tree(window), "OK", title))
            report.require(game.window(QUIZ) is not None, f"OK on '{title}' leads back")
        player = Player(game, board, report)
        player.start()
        entry, answers = player.look(1)
        press(answers[next(letter for letter in LETTERS if letter != entry.letter)])
        box = player.answer_box(1, "Falsch")
        player.close_box(1, box)
        over = game.window(GAME_OVER)
        report.require(over is not None, f"OK on 'Falsch' opens '{GAME_OVER}'")
        check_centred(report, game, GAME_OVER)
        press(exposed(report, Tree(over), "Ende", GAME_OVER))
        ends_program(game, report, f"'Ende' on '{GAME_OVER}'")
    finally:
        game.kill()


def scenario_hungsound(args, report, recording):
    """A sound server that takes the connection and never answers holds the program's audio for
    good; "Ende" must still end it, after a bounded wait."""
    server = HungSoundServer(os.path.join(os.environ["XDG_RUNTIME_DIR"], "hung"))
    game = Game(args.zaffira, report, {"PULSE_SERVER": f"unix:{server.path}"})
    try:
        report.require(wait_until(lambda: server.held), "the program's sound reaches the server")
        board = Tree(through_splash(game, report))
        report.check(server.waiting() == len(server.held),
                     "the program still waits for the server's answer",
                     f"{server.waiting()} of {len(server.held)} connections wait")
        ende = board.button("Ende")
        report.require(ende is not None, "the quiz window offers 'Ende'")
        pressed = time.monotonic()
        press(ende)
        status = game.ended()
        took = time.monotonic() - pressed
        print(f"   the program ended {took:.2f} s after 'Ende'", flush=True)
        report.check(status == 0, "'Ende' ends the program with status 0", f"status {status}")
        report.check(took <= HUNG_EXIT_LIMIT,
                     f"the program is gone within {HUNG_EXIT_LIMIT} s of 'Ende'", f"{took:.2f} s")
    finally:
        game.kill()
        server.stop()


HUNG_EXIT_LIMIT = 3.0  # the program waits 2 s for its audio, then leaves without it


SCENARIOS = {
    "splash": scenario_splash,
    "win": scenario_win,
    "loss": scenario_loss,
    "keyboard": scenario_keyboard,
    "accessibility": scenario_accessibility,
    "nosound": scenario_nosound,
    "soundloss": scenario_soundloss,
    "windows": scenario_windows,
    "hungsound": scenario_hungsound,
}


class Args:
    """SCENARIO[-QUESTION] ZAFFIRA BANK: loss-7 loses at question 7."""

    def __init__(self, argv):
        case = re.fullmatch(r"([a-z]+)(?:-(\d+))?", argv[1]) if len(argv) == 4 else None
        if not case or case[1] not in SCENARIOS:
            sys.exit(f"usage: {argv[0]} {{{','.join(SCENARIOS)}}}[-QUESTION] ZAFFIRA BANK")
        self.scenario = case[1]
        self.question = int(case[2]) if case[2] else None
        self.zaffira, self.bank = argv[2:]


def main(argv):
    args = Args(argv)
    report = Report()
    here = os.path.dirname(os.path.abspath(__file__))
    args.assets = os.environ.get("ZAFFIRA_ASSETS_DIR") or os.path.join(here, "..", "..", "assets")
    # No recording where the desktop has no sound server.
    sound = os.environ.get("ZAFFIRA_E2E_SOUND")
    recording = sound and Recording(sound, int(os.environ.get("ZAFFIRA_E2E_SOUND_RATE", "16000")),
                                    args.assets)
    print(f"scenario {sys.argv[1]}", flush=True)
    # run.sh's deadline: end as a failure, the game taken down on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped at the deadline"))
    try:
        SCENARIOS[args.scenario](args, report, recording)
    except Abort as stop:
        if not stop.counted:
            report.check(False, str(stop))
        print(f"stopped: {stop}", flush=True)
    except Exception as error:  # a broken scenario fails, never passes
        traceback.print_exc()
        report.check(False, "the scenario runs to its end", f"{type(error).__name__}: {error}")
    return report.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
