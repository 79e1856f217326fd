#!/usr/bin/env python3
"""Every output of every mode in the pseudo-language (MLFQ_PSEUDO=1 with --idioma en, a
test build's tool: each text of the catalogue shown between the marks ⟦ and ⟧), failing on
human-language text outside the marks: a text that does not go through the catalogue; and
on a line of a text for the terminal wider than its output's width (output_corpus.py).

    pseudo_language.py MLFQ         run the sweep (the test); exit 77 when the program was
                                    built without the pseudo-language

What may stay outside the marks is stripped first (`stripped`): the markup, styles and
scripts of the documents, JSON keys, numbers, the names of the workloads' processes, the
options and their values as a command line writes them, paths and file names. What is left
is human-language text when it holds a run of two or more letters not in ALLOWED.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import output_corpus as corpus

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "web"))
from native_session import run_on_pty  # noqa: E402

OPEN, CLOSE = "\u27e6", "\u27e7"

# Words that are no language: units, formats and names of the program and its notation.
ALLOWED = {
    "mlfq", "fcfs", "sjf", "srtf", "utf", "svg", "html", "json", "csv", "xml", "xmlns",
    "http", "https", "www", "org", "moodle", "quiz", "txt", "CPU", "cpu", "UTC",
    "ana", "bia", "caio",  # the students of the class below
    "pt", "en", "es", "rr",  # the languages' and a policy's words
}

# Markup, code and notation a document holds around its texts, removed before the search.
STRIPPED = [
    # The marker of an exercise folder, the same in every language: the program reads it back.
    re.compile(r"^# mlfq --exercicios: arquivos deste conjunto$", re.M),
    re.compile(r"<style.*?</style>", re.S),
    re.compile(r"<script.*?</script>", re.S),
    re.compile(r"<!\[CDATA\[|\]\]>"),
    re.compile(r"<[^<>]*>"),
    re.compile(r"&[#a-zA-Z0-9]+;"),
    re.compile(r"#[\w=&%.,~+-]*"),                              # fragments of links
    re.compile(r"(?:[\w.~-]*/)+[\w.~-]*"),                       # paths and links
    re.compile(r"[\w-]+\.(?:txt|html|svg|csv|xml|json|md)\b"),
    # JSON: the event's kind, the policy's and the order's words (the command line's)
    re.compile(r"\"(?:evento|politica|ordem)\"\s*:\s*\"[a-z_-]+\""),
    re.compile(r"\"[A-Za-z_][A-Za-z0-9_-]*\"\s*:"),            # JSON: keys
    re.compile(r"\b(?:true|false|null)\b"),                     # JSON: literals
    # Options, and the words of those whose values are words, as a command line writes them.
    re.compile(r"(?<![\w-])--(?:politica|ordem|idioma|language)[ =][a-z-]+"),
    re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*"),
    re.compile(r"\{1:(?:NUMERICAL|MULTICHOICE):|\$course\$"),     # Moodle's cloze notation
    re.compile(r"(?<![^\W\d_])i+(?![^\W\d_])"),                   # timelines: I/O as i
]
LETTERS = re.compile(r"[^\W\d_]{2,}")


def unmarked(text):
    """The text outside the marks, each marked span (nested marks count as one) a space."""
    out, depth = [], 0
    for c in text:
        if c == OPEN:
            if depth == 0:
                out.append(" ")
            depth += 1
        elif c == CLOSE and depth > 0:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def workload_names():
    names = set()
    for _, path in corpus.workloads():
        with open(path, encoding="latin-1") as f:
            for token in f.read().split():
                names.update(LETTERS.findall(token))
    for prediction in corpus.PREDICTIONS.values():  # the students' words, as they wrote them
        names.update(LETTERS.findall(prediction))
    for text in corpus.WORKLOADS.values():  # the refused workloads' names and items
        names.update(LETTERS.findall(text))
    return names


def leaks(text, names):
    rest = unmarked(text)
    for pattern in STRIPPED:
        rest = pattern.sub(" ", rest)
    found = []
    for word in LETTERS.findall(rest):
        if word not in ALLOWED and word.lower() not in ALLOWED and word not in names:
            found.append(word)
    return found, rest


# Commands beyond the corpus's: every policy and order, usage errors of each kind, a missing
# and a broken workload. Arguments as in output_corpus.py (FILE: the classroom example).
POLICIES = ["fcfs", "sjf", "srtf", "rr", "prioridade", "prioridade-preemptiva", "mlfq"]
ORDERS = ["chegada", "rajada", "restante", "total", "prioridade", "prioridade-invertida"]
EXTRA = (
    [["-r", "--politica", p, "FILE"] for p in POLICIES]
    + [["--html", "-", "--politica", p, "FILE"] for p in POLICIES]
    + [["-r", "--ordem", o, "FILE"] for o in ORDERS]
    + [["--json", "--politica", "prioridade", "--ordem", "restante", "FILE"]]
    + [
        ["--politica", "zz", "-r", "FILE"],
        ["--ordem", "zz", "-r", "FILE"],
        ["--quantum", "x", "-r", "FILE"],
        ["--quantum", "0", "-r", "FILE"],
        ["--quantum-fila", "1,2,3,4,5", "-r", "FILE"],
        ["--largura", "5", "-r", "FILE"],
        ["--idioma", "xx"],
        ["-r"],
        ["-r", "nao-existe.txt"],
        ["-r", "BROKEN"],
        ["--io-tempo", "3", "-r", "FILE"],
        ["--jobs", "0,1"],
        ["--gerar", "0"],
        ["--exercicios", "0", "--pasta", "DIR"],
        ["--exercicios", "1", "--pasta", "DIR", "--semente", "1", "--quantum-fila", "1"],
        ["--exercicios", "2", "--pasta", "/proc/nada/lista"],
        ["--exercicios", "2", "--pasta", "/dev/null/lista"],
        ["--corrigir"],
        ["--corrigir", "BROKEN", "FILE"],
        ["--svg"],
        ["--json", "--svg", "-", "FILE"],
        ["--de", "9", "--ate", "2", "-r", "FILE"],
        ["--comparar", "--nada", "-r", "FILE"],
        ["--mostrar-carga", "FILE"],
        ["--exercicio", "-", "--preempcao", "--boost", "4", "FILE"],
        # A class's predictions (CLASS: a folder of three students' files), against a
        # workload and against an exercise set (SET: its index, SETCLASS: files by exercise).
        ["--corrigir", "CLASS", "FILE"],
        ["--corrigir", "CLASS", "--html", "OUT:turma.html", "--csv", "OUT:notas.csv", "FILE"],
        ["--corrigir", "CLASS", "--json", "FILE"],
        ["--corrigir", "PRED:torta", "--motivos", "FILE"],
        ["--corrigir", "SETCLASS", "--html", "OUT:turma.html", "--csv", "OUT:notas.csv", "SET"],
        ["--corrigir", "CLASS", "SET"],
    ]
)

# The interactive session on a pseudo-terminal: keys typed, in a folder with the workload.
LISTINGS = b"1 2 3 4 5 "  # each listing, then any key back to the menu
STEP = b"c" + b"\t" * 8      # one clock step, TAB after each of its events
SESSIONS = [
    ("listings", "sala-de-aula", LISTINGS + STEP * 4 + LISTINGS, []),
    ("to the end", "sala-de-aula", STEP * 30 + LISTINGS, []),
    ("rules", "trapaca-com-io", STEP * 12 + LISTINGS, ["--preempcao", "--boost", "5", "--cota"]),
    ("book's time", "tempo-de-livro", STEP * 10 + LISTINGS, ["--livro", "--tempo-livro"]),
    ("unknown keys", "sala-de-aula", b"xz?" + STEP, []),
    ("no workload", None, b"", []),
    ("broken workload", "BROKEN", b"", []),
] + [(f"policy {p}", "sala-de-aula", STEP * 8 + LISTINGS, ["--politica", p]) for p in POLICIES]


def session_output(binary, folder, keys, options):
    out = run_on_pty(binary, folder, ["--idioma", "en", *options], keys,
                     env={"LANG": "C.UTF-8", "MLFQ_PSEUDO": "1"}, key_pause=0.01, settle=0.3,
                     wait_end=1.0)
    # The console's own escapes (clearing the screen, the cursor) are no text.
    text = bytes(out).decode("utf-8", "replace")
    return re.sub(r"\x1b(?:\[[0-9;?]*[A-Za-z]|[()][0-9A-Za-z]|[=>])", " ", text)


BROKEN_WORKLOAD = "3\nCompilador 0 10\n"


def option_cases(binary):
    """Each option of the help, wrong and alone: every usage message the options give."""
    shown = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
    found = []
    for name, value in re.findall(r"^ +(?:-\w, )?(--[a-z-]+)(?: ([A-Z\"][^ ]*))?", shown, re.M):
        if value:
            found += [[name, "@@", "-r", "FILE"], [name, "1"], [name]]
        else:
            found += [[name, "-r", "FILE"], [name, "--jobs", "0,4,2", "-r"], [name, "FILE"]]
    return found


def prepared(binary, args, scratch):
    """The arguments with a class's folder and an exercise set made in `scratch`."""
    if not {"CLASS", "SET", "SETCLASS"} & set(args):
        return args
    os.makedirs(scratch)
    index = os.path.join(scratch, "conjunto", "indice.csv")
    subprocess.run([binary, "--exercicios", "2", "--pasta", os.path.dirname(index), "--semente",
                    "3"], capture_output=True, check=True)
    folders = {}
    for kind, names in (("CLASS", ["ana", "bia", "caio"]), ("SETCLASS", ["ana-01", "bia-02"])):
        folders[kind] = os.path.join(scratch, kind.lower())
        os.makedirs(folders[kind])
        for name, prediction in zip(names, corpus.PREDICTIONS.values()):
            with open(os.path.join(folders[kind], name + ".txt"), "w") as f:
                f.write(prediction + "\n")
    return [index if a == "SET" else folders.get(a, a) for a in args]


def sweep(binary):
    names = workload_names()
    failures, wide = [], []
    scratch_root = tempfile.mkdtemp(prefix="mlfq-pseudo-")
    os.environ["MLFQ_PSEUDO"] = "1"
    try:
        broken = os.path.join(scratch_root, "broken.txt")
        with open(broken, "w") as f:
            f.write(BROKEN_WORKLOAD)
        classroom = os.path.join(corpus.EXAMPLES, "sala-de-aula", "processo.txt")
        commands = [(name, args, workload) for name, language, args, workload in corpus.cases()
                    if language == "en"]
        commands += [(f"extra/{i:02d}", [broken if a == "BROKEN" else a for a in args],
                      classroom) for i, args in enumerate(EXTRA)]
        commands += [(f"option/{i:03d}", args, classroom)
                     for i, args in enumerate(option_cases(binary))]
        for name, args, workload in commands:
            scratch = os.path.join(scratch_root, "run")
            shutil.rmtree(scratch, ignore_errors=True)
            args = prepared(binary, args, scratch)
            for part, data in corpus.run(binary, "en", args, workload, scratch):
                if part == "status":
                    continue
                found, _ = leaks(data.decode("utf-8", "replace"), names)
                if found:
                    failures.append((f"{name} {' '.join(args)} [{part}]", found))
                # Within its width too, as every output in every language.
                wide += [f"{name} {' '.join(args)} [{part}]: {line}"
                         for line in corpus.too_wide(args, part, data)]
        for name, example, keys, options in SESSIONS:
            folder = os.path.join(scratch_root, "session")
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            if example == "BROKEN":
                shutil.copy(broken, os.path.join(folder, "processo.txt"))
            elif example:
                shutil.copy(os.path.join(corpus.EXAMPLES, example, "processo.txt"), folder)
            found, _ = leaks(session_output(binary, folder, keys, options), names)
            if found:
                failures.append((f"session: {name}", found))
    finally:
        shutil.rmtree(scratch_root, ignore_errors=True)
    return len(commands) + len(SESSIONS), failures, wide


# What the search finds and what it lets stay (a check of the search itself).
SEARCHED = [
    ("⟦Time⟧ 0 Tempo", ["Tempo"]),
    ("⟦a ⟦b⟧ c⟧ porque ⟦d⟧", ["porque"]),
    ("<p class=\"linha\">⟦Queue⟧</p> Compilador 03", []),
    ('{"evento":"chegada","motivo":"⟦arrived⟧"} {"x": "fila"}', ["fila"]),
    ("mlfq --politica prioridade --filas 3 FILE --io-tempo only", ["FILE", "only"]),
    ("Editor |  ..111iiii.1", []),
    ("\u27e6Queue\u27e7 1 em \u27e6x\u27e7 --idioma es", ["em"]),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 64
    for text, expected in SEARCHED:
        if leaks(text, {"Compilador", "Editor"})[0] != expected:
            print(f"the search finds {leaks(text, set())[0]} in {text!r}, not {expected}")
            return 1
    binary = os.path.abspath(sys.argv[1])
    probe = subprocess.run([binary, "--idioma", "en", "--help"], capture_output=True,
                           env=dict(os.environ, MLFQ_PSEUDO="1"))
    if OPEN.encode() not in probe.stdout + probe.stderr:
        print("built without the pseudo-language (MLFQ_PSEUDO_LANGUAGE): skipped")
        return 77
    count, failures, wide = sweep(binary)
    for line in wide:
        print(f"too wide: {line}")
    for where, words in failures:
        print(f"outside the marks: {where}: {' '.join(sorted(set(words)))}")
    print(f"{count - len(failures)} outputs in the pseudo-language, {len(failures)} with text "
          f"outside the marks, {len(wide)} lines too wide")
    return 1 if failures or wide else 0


if __name__ == "__main__":
    sys.exit(main())
