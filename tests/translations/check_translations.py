#!/usr/bin/env python3
"""Checks the translations against the sources: collects the texts of the code afresh with lupdate into
copies of translations/callnote_<lang>.ts and fails naming every text that a language lacks, leaves
unfinished or translates with a placeholder (%1) or an access key (&) lost or added.

    check_translations.py SOURCE_DIR LUPDATE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ["app", "callers", "deskmail", "devices", "history", "launch", "logs", "mail", "message", "notify", "platform",
           "programs", "services", "startup", "util", "windows"]


def access_keys(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def main():
    source, lupdate = sys.argv[1], sys.argv[2]
    shipped = sorted(f for f in os.listdir(os.path.join(source, "translations")) if re.fullmatch(r"callnote_\w+\.ts", f))
    if not shipped:
        print("no translations/callnote_<lang>.ts")
        return 1
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for name in shipped:
            copies.append(os.path.join(scratch, name))
            shutil.copy(os.path.join(source, "translations", name), copies[-1])
        # Texts the code no longer has are kept (as obsolete) so that they do not hide new ones.
        run = subprocess.run([lupdate, "-silent", "-locations", "none"] + FOLDERS + ["-ts"] + copies, cwd=source,
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        for name, copy in zip(shipped, copies):
            lang = name[len("callnote_"):-len(".ts")]
            for context in ET.parse(copy).getroot().iter("context"):
                ctx = context.findtext("name")
                for message in context.iter("message"):
                    src = message.findtext("source") or ""
                    tr = message.find("translation")
                    kind = tr.get("type", "") if tr is not None else "missing"
                    if kind in ("obsolete", "vanished"):
                        continue
                    where = f"{lang}: {ctx}: {src!r}"
                    # A text with a count has a form for each of the language's plurals, each checked.
                    if message.get("numerus") == "yes" and tr is not None:
                        texts = [f.text or "" for f in tr.iter("numerusform")]
                    else:
                        texts = [(tr.text or "") if tr is not None else ""]
                    if kind == "unfinished" or not all(texts):
                        problems.append(f"{where} is not translated")
                        continue
                    for text in texts:
                        for placeholder in sorted(set(re.findall(r"%\d|%n", src))):
                            if placeholder not in text:
                                problems.append(f"{where} lost {placeholder}: {text!r}")
                        if access_keys(src) != access_keys(text):
                            problems.append(f"{where} has {access_keys(text)} access keys, not {access_keys(src)}: {text!r}")
                        if src != src.strip() and (text[:1].isspace(), text[-1:].isspace()) != (src[:1].isspace(), src[-1:].isspace()):
                            problems.append(f"{where} lost its surrounding blanks: {text!r}")
    for p in problems:
        print(p)
    print(f"{len(shipped)} languages, {len(problems)} texts to translate or mend "
          "(tools/update-translations.sh collects new texts)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
