#!/usr/bin/env python3
"""The windows of a11y_windows as a screen reader hears them in the desktop's language: walked over AT-SPI
once under C and once under LOCALE, every name and description the walk under LOCALE reads at the place
of an English one must differ from it, except the texts the translation keeps as they are
(translations/callnote_<lang>.ts) and the data on the form (tests/windows/languages_data_texts.txt, the
list test_languages reads). Fails too when the program did not load the language, or a known text is
still English.

    atspi_languages.py PROGRAM LOCALE   (run inside a private D-Bus session with DISPLAY set)
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

import atspi_walk

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Texts every translation changes: a walk that still reads them did not hear the language at all.
CHANGED = {"MainMsg": ["Check names", "Pending Messages"], "Preferences": ["Action Defaults"]}


def kept_as_they_are(language):
    """The texts the translator of `language` kept as the English source has them, also as a screen reader
    hears them, without the access key's "&"."""
    kept = set()
    for message in ElementTree.parse(os.path.join(SOURCE, "translations", f"callnote_{language}.ts")).iter("message"):
        source = message.findtext("source") or ""
        translation = "".join(message.find("translation").itertext())
        if translation == source:
            kept.add(source)
        if translation.replace("&", "") == source.replace("&", ""):
            kept.add(source.replace("&", ""))
    return kept


def data_texts(version):
    """The shared list of data texts, and the patterns of data (ports, folders) in it."""
    texts, patterns = set(), []
    with open(os.path.join(SOURCE, "tests", "windows", "languages_data_texts.txt"), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("pattern: "):
                patterns.append(re.compile(line[len("pattern: "):]))
            elif line and not line.startswith("#"):
                texts.add(line.replace("{version}", version))
    return texts, patterns


def read(node, key, texts, depth=0):
    """Every name and description under `node`, keyed by where it stands: the role and index of each node
    on the way there, so the same control is found in both walks whatever it is called."""
    if depth > 40:
        return
    try:
        here = f"{key}/{node.getIndexInParent()}:{node.getRoleName()}"
        name, description = node.name or "", node.description or ""
        count = node.childCount
    except Exception as e:  # an object that went away while read
        texts[f"{key}/?"] = ("unreadable", str(e))
        return
    if name.strip():
        texts[here + " name"] = name
    if description.strip():
        texts[here + " description"] = description
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is not None:
            read(child, here, texts, depth + 1)


def walk(program, locale):
    """Every window's texts under `locale`, and the translation the program says it loaded."""
    env = dict(os.environ, LANG=locale)
    for unset in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        env.pop(unset, None)
    process, language, app = atspi_walk.open_windows(program, env)
    try:
        if app is None:
            return None, language
        windows = {}
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window.name in atspi_walk.WINDOWS:
                texts = {}
                read(window, "", texts)
                # The window's own name is the title the walk gave it to find it by.
                root = f"/{window.getIndexInParent()}:{window.getRoleName()} name"
                texts.pop(root, None)
                windows[window.name] = texts
        return windows, language
    finally:
        atspi_walk.close(process)


def main():
    program, locale = sys.argv[1], sys.argv[2]
    wanted = locale.split(".")[0].split("_")[0]
    english, loaded = walk(program, "C.UTF-8")
    if english is None:
        return 1
    if loaded:
        print(f"under C the program loaded the translation {loaded!r}")
        return 1
    shown, loaded = walk(program, locale)
    if shown is None:
        return 1
    if loaded.split("_")[0] != wanted:
        print(f"under {locale} the program loaded {loaded!r}, not {wanted!r}")
        return 1
    kept = kept_as_they_are(loaded)
    data, patterns = data_texts(os.environ.get("CALLNOTE_VERSION", ""))
    # The folder picker shows the folders on the way to the one it was given.
    data |= set(os.environ.get("XDG_CACHE_HOME", "").split("/"))

    def is_data(text):
        # Numbers, dates and times hold no two letters in a row.
        return (text in data or any(p.fullmatch(text) for p in patterns)
                or not re.search("[A-Za-z]{2}", text))

    failures = 0
    for window in atspi_walk.WINDOWS:
        problems = []
        before, after = english.get(window, {}), shown.get(window)
        if after is None:
            problems.append(f"/{window}: not walked under {locale}")
            after = {}
        for key, text in before.items():
            if key not in after:
                problems.append(f"/{window}{key} is gone under {locale}: {text!r}")
            elif after[key] == text and text not in kept and not is_data(text):
                problems.append(f"/{window}{key} is still English: {text!r}")
        heard = set(after.values())
        for text in CHANGED.get(window, []):
            if text in heard:
                problems.append(f"/{window}: {text!r} is still heard under {locale}")
        for p in problems:
            print(p)
        failures += len(problems)
        changed = sum(1 for k, t in before.items() if after.get(k, t) != t)
        print(f"{window}: {len(before)} texts, {changed} in the language, {len(problems)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
