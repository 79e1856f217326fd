#!/usr/bin/env python3
"""Every output of every mode, in three languages, over the bundled examples: the bytes
each command writes (standard output, standard error, its files and its exit status),
kept as one digest a command in tests/data/output_corpus.txt.

    output_corpus.py MLFQ check     compare with the kept digests, and every line of a text
                                    for the terminal with its width (the test)
    output_corpus.py MLFQ write     keep the digests of this program's outputs
    output_corpus.py MLFQ dump DIR  write every output into DIR, to read or to diff with
                                    another program's dump

A change that means to change an output rewrites the digests and says why in its commit.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
EXAMPLES = os.path.join(ROOT, "examples")
MANIFEST = os.path.join(HERE, "data", "output_corpus.txt")

LANGUAGES = ["pt", "en", "es"]

# A whole-run prediction of the classroom example under the classic rules, one slip, and
# one that names nobody the workload has.
PREDICTIONS = {
    "certa": "Compilador Compilador Editor Editor Navegador Navegador Backup Backup "
             "Compilador Compilador Compilador Relatorio Relatorio",
    "torta": "Compilador Editor Editor Navegador Navegador Backup Backup",
    "estranha": "Compilador Ninguem",
    # The run under the textbook's rules: a misconception named, its rules a command.
    "livro": "Compilador Compilador Compilador Editor Editor Navegador Backup Compilador "
             "Compilador Relatorio Navegador Backup Compilador Compilador - - Compilador",
}

# Workloads the loader refuses with long messages: an entry cut short after many bursts
# declared, a long item where a number should be.
WORKLOADS = {
    "cortada": "3\nUm_processo_comprid 0 0 40000\n1 1\n2 2\n",
    "item-longo": "3\nUm_processo_comprid 0 0 2\n1 " + "9" * 60 + "\n",
}

# The commands of one example, over each of its workload files: the arguments after the
# language, with FILE for the workload and OUT for a file in a scratch folder.
PER_EXAMPLE = [
    ["-r", "FILE"],
    ["-r", "--motivos", "--largura", "80", "FILE"],
    ["-r", "--largura", "60", "--ate", "7", "FILE"],
    ["--json", "FILE"],
    ["--svg", "-", "FILE"],
    ["--html", "-", "FILE"],
    ["--html", "-", "--de", "2", "--ate", "9", "--titulo", "A & <b>", "FILE"],
    ["--exercicio", "-", "FILE"],
    ["-r", "--comparar", "--livro", "FILE"],
    ["--svg", "-", "--comparar", "--preempcao", "--comparar", "--filas 2", "FILE"],
    ["--html", "-", "--comparar", "--tempo-livro", "FILE"],
    ["--json", "--comparar", "--boost 5", "FILE"],
    ["-r", "--livro", "--filas", "3", "--quantum-fila", "2,4,0", "FILE"],
    ["--json", "--preempcao", "--boost", "6", "--io-mantem-fila", "--cota", "FILE"],
    ["--link", "FILE"],
    ["--link", "--livro", "FILE"],
]

GLOBAL = [
    ["--help"],
    ["--version"],
    ["--filas", "9", "-r"],
    ["--nada"],
    ["-r", "--svg", "x.txt"],
    ["--gerar", "12", "--semente", "7"],
    ["--jobs", "0,12,4:2,6,0:5,8,3", "--io-tempo", "2", "--quantum", "3", "-r"],
    ["--jobs", "0,12,4:2,6,0", "--mostrar-carga"],
    ["--jobs", "0,12,4:2,6,0", "--json", "--livro"],
    ["--corrigir", "PRED:certa", "EX:sala-de-aula"],
    ["--corrigir", "PRED:torta", "EX:sala-de-aula"],
    ["--corrigir", "PRED:torta", "--json", "EX:sala-de-aula"],
    ["--corrigir", "PRED:torta", "--livro", "EX:sala-de-aula"],
    ["--corrigir", "PRED:estranha", "EX:sala-de-aula"],
    ["--exercicios", "3", "--pasta", "DIR", "--semente", "11"],
    ["--exercicios", "2", "--pasta", "DIR", "--semente", "5", "--nivel", "2", "--livro",
     "--moodle", "OUT:banco.xml"],
    ["-r", "LOAD:cortada"],
    ["--json", "LOAD:item-longo"],
    ["--comparar", "@@", "-r", "EX:sala-de-aula"],
    ["--politica", "zz", "-r", "EX:sala-de-aula"],
    ["--corrigir", "PRED:livro", "EX:sala-de-aula"],
    ["--corrigir", "PRED:livro", "--motivos", "--largura", "50", "--livro", "EX:sala-de-aula"],
    ["-r", "--largura", "40", "--comparar", "--politica srtf", "--comparar", "--livro",
     "EX:sala-de-aula"],
]

# How wide the lines of each output may be: one row a kind of output, the first that
# matches (the command's arguments, the output's part) decides; None for documents, data
# and files, whose lines are no terminal's.
DOCUMENT_OPTIONS = {"--json", "--link", "--mostrar-carga", "--gerar"}
TO_STANDARD_OUTPUT = {"--svg", "--html", "--exercicio", "--csv"}


def asked_width(args):
    """--largura's value, or 80 when none is given (or none that the program takes)."""
    at = args.index("--largura") + 1 if "--largura" in args else len(args)
    return int(args[at]) if at < len(args) and args[at].isdigit() else 80


WIDTHS = [
    ("messages", lambda args, part: part == "stderr", lambda args: 80),
    ("files written", lambda args, part: part != "stdout", lambda args: None),
    ("documents on standard output",
     lambda args, part: DOCUMENT_OPTIONS & set(args) or any(
         a in TO_STANDARD_OUTPUT and b == "-" for a, b in zip(args, args[1:])),
     lambda args: None),
    ("text reports and checks", lambda args, part: {"-r", "--corrigir"} & set(args), asked_width),
    ("help and the rest", lambda args, part: True, lambda args: 80),
]


def too_wide(args, part, data):
    """The lines of an output wider than its kind allows. An event's line in a report is the
    screen's, as the screen writes it, and a word wider than half the width (a path, a link)
    cannot be broken."""
    width = next(w for _, matches, w in WIDTHS if matches(args, part))(args)
    if width is None:
        return []
    wide = []
    for line in data.decode("utf-8", "replace").split("\n"):
        if len(line) <= width or (part == "stdout" and line.startswith("  ")
                                  and not line.startswith("   ")):
            continue
        if max(len(word) for word in line.split()) <= width // 2:
            wide.append(line)
    return wide



def workloads():
    for example in sorted(os.listdir(EXAMPLES)):
        folder = os.path.join(EXAMPLES, example)
        for name in sorted(os.listdir(folder)):
            if name.startswith("processo") and name.endswith(".txt"):
                yield example, os.path.join(folder, name)


def cases():
    for language in LANGUAGES:
        for example, workload in workloads():
            stem = os.path.basename(workload)[:-4]
            for i, args in enumerate(PER_EXAMPLE):
                yield f"{language}/{example}/{stem}/{i:02d}", language, args, workload
        for i, args in enumerate(GLOBAL):
            yield f"{language}/global/{i:02d}", language, args, None


def run(binary, language, args, workload, scratch):
    """The command's outputs as (name, bytes) pairs."""
    os.makedirs(scratch, exist_ok=True)
    argv = [binary, "--idioma", language]
    files = []
    folder = None
    for arg in args:
        if arg == "FILE":
            argv.append(workload)
        elif arg.startswith("EX:"):
            argv.append(os.path.join(EXAMPLES, arg[3:], "processo.txt"))
        elif arg.startswith("LOAD:"):
            path = os.path.join(scratch, arg[5:] + ".txt")
            with open(path, "w") as f:
                f.write(WORKLOADS[arg[5:]])
            argv.append(path)
        elif arg.startswith("PRED:"):
            path = os.path.join(scratch, "previsao.txt")
            with open(path, "w") as f:
                f.write(PREDICTIONS[arg[5:]] + "\n")
            argv.append(path)
        elif arg.startswith("OUT:"):
            path = os.path.join(scratch, arg[4:])
            files.append(path)
            argv.append(path)
        elif arg == "DIR":
            folder = os.path.join(scratch, "lista")
            argv.append(folder)
        else:
            argv.append(arg)
    environment = dict(os.environ, LANG="C.UTF-8", TZ="UTC", COLUMNS="80")
    done = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True,
                          cwd=scratch, env=environment, timeout=120)
    # Paths of the scratch folder and of the checkout are not part of an output, so that
    # the digests hold in any clone or worktree.
    clean = lambda data: data.replace(scratch.encode(), b"SCRATCH").replace(
        ROOT.encode(), b"ROOT")
    outputs = [("stdout", clean(done.stdout)), ("stderr", clean(done.stderr)),
               ("status", str(done.returncode).encode())]
    for path in files:
        if os.path.exists(path):
            with open(path, "rb") as f:
                outputs.append((os.path.basename(path), clean(f.read())))
    if folder and os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                outputs.append((name, clean(f.read())))
    return outputs


def digest(outputs):
    h = hashlib.sha256()
    for name, data in outputs:
        h.update(name.encode() + b"\0" + str(len(data)).encode() + b"\0" + data)
    return h.hexdigest()


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("check", "write", "dump"):
        print(__doc__, file=sys.stderr)
        return 64
    binary, verb = os.path.abspath(sys.argv[1]), sys.argv[2]
    scratch_root = tempfile.mkdtemp(prefix="mlfq-corpus-")
    try:
        found, wide = {}, []
        for name, language, args, workload in cases():
            scratch = os.path.join(scratch_root, "run")
            shutil.rmtree(scratch, ignore_errors=True)
            outputs = run(binary, language, args, workload, scratch)
            found[name] = (digest(outputs), " ".join(args))
            wide += [(name, part, line) for part, data in outputs if part != "status"
                     for line in too_wide(args, part, data)]
            if verb == "dump":
                target = os.path.join(sys.argv[3], name)
                os.makedirs(target, exist_ok=True)
                for part, data in outputs:
                    with open(os.path.join(target, part), "wb") as f:
                        f.write(data)
    finally:
        shutil.rmtree(scratch_root, ignore_errors=True)
    if verb == "write":
        os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
        with open(MANIFEST, "w") as f:
            for name, (value, command) in sorted(found.items()):
                f.write(f"{name} {value} {command}\n")
        print(f"{len(found)} outputs kept in {MANIFEST}")
        return 0
    if verb == "dump":
        print(f"{len(found)} outputs written under {sys.argv[3]}")
        return 0
    kept = {}
    with open(MANIFEST) as f:
        for line in f:
            name, value = line.split(" ", 2)[:2]
            kept[name] = value
    differ = [n for n in sorted(found) if kept.get(n) != found[n][0]]
    for name in differ:
        print(f"differs: {name}: mlfq --idioma {name.split('/')[0]} {found[name][1]}")
    missing = sorted(set(kept) - set(found))
    for name in missing:
        print(f"no longer run: {name}")
    for name, part, line in wide:
        print(f"too wide: {name} [{part}], {len(line)} columns: {line}")
    print(f"{len(found) - len(differ)} passed, {len(differ) + len(missing)} failed, "
          f"{len(wide)} lines too wide")
    return 1 if differ or missing or wide else 0


if __name__ == "__main__":
    sys.exit(main())
