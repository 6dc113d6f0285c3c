#!/usr/bin/python3
"""Everything the scripts and tests use is installed by them, before they use it.

The commands a developer runs (./test, ./play, ./bench, ./fuzz, the CI script) install Debian
packages with the lists in scripts/install-*; the browser tests take their npm modules from a
lockfile. This reads the repository for what it uses:
- python modules imported by every python file,
- programs run: commands in the shell scripts, the lists handed to subprocess in python,
  spawn() in the node files, posix_spawnp() in the C++ tools, find_program() and compilers in
  the CMake files,
- files under /usr named by any of them (a font, the browser, a toolchain file),
- node modules imported by the node files,
and asks dpkg which package each comes from. A package counts when a list names it or something
a list names depends on it, or when Debian installs it everywhere (essential or required). Then,
for every command a developer runs, each line that uses something (itself or through a script of
the repository it runs) must come after the install script whose list holds it.

Run with Debian's python3, once the lists are installed (./test does both):
    /usr/bin/python3 tests/scripts/install_lists_test.py
"""

import functools
import importlib.util
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
LISTS = ["install-deps", "install-test-deps", "install-bench-deps", "install-fuzz-deps", "install-web-deps",
         "install-arm64-deps"]
ENTRY_POINTS = ["test", "play", "bench", "fuzz", ".ci/run"]
SKIPPED_FOLDERS = {"build", "node_modules", ".git"}
# Where the scripts and tests live; the game's own sources run nothing.
SCANNED_FOLDERS = ["scripts", "tests", "fuzzing", "benchmarks", "web", "tools", "cmake", "platform/web", ".ci"]
TOP_FILES = ["test", "play", "bench", "fuzz", "CMakeLists.txt", "CMakePresets.json"]

# Programs of the cross build that are only on a machine that has run ./test arm64: dpkg cannot
# be asked about them elsewhere, so their packages are named here.
NOT_HERE_EVERYWHERE = {
    "qemu-aarch64": "qemu-user",
    "aarch64-linux-gnu-gcc": "gcc-aarch64-linux-gnu",
    "aarch64-linux-gnu-g++": "g++-aarch64-linux-gnu",
}

SHELL_WORDS = {
    "if", "then", "else", "elif", "fi", "for", "while", "until", "do", "done", "case", "esac", "in",
    "function", "select", "!", "{", "}", "[[", "]]", "time", "exec", "command", "builtin",
    ".", ":", "[", "alias", "bg", "break", "cd", "continue", "declare", "dirs", "disown", "echo",
    "enable", "eval", "exit", "export", "false", "fc", "fg", "getopts", "hash", "help", "history",
    "jobs", "kill", "let", "local", "logout", "mapfile", "popd", "printf", "pushd", "pwd", "read",
    "readarray", "readonly", "return", "set", "shift", "shopt", "source", "suspend", "test",
    "times", "trap", "true", "type", "typeset", "ulimit", "umask", "unalias", "unset", "wait",
}


@functools.lru_cache(maxsize=None)
def candidate_files():
    found = [REPO / name for name in TOP_FILES]
    for folder in SCANNED_FOLDERS:
        for root, folders, names in os.walk(REPO / folder):
            folders[:] = [f for f in folders if f not in SKIPPED_FOLDERS]
            found += [pathlib.Path(root) / name for name in names]
    return [path for path in found if path.is_file()]


@functools.lru_cache(maxsize=None)
def files(suffixes=None, shebang=None):
    """The repository's files with one of the suffixes or whose first line holds `shebang`."""
    found = []
    for path in candidate_files():
        if suffixes and path.suffix in suffixes:
            found.append(path)
        elif shebang and not path.suffix:
            with open(path, "rb") as f:
                first = f.readline()
            if first.startswith(b"#!") and shebang in first.decode(errors="replace"):
                found.append(path)
    return sorted(set(found))


@functools.lru_cache(maxsize=None)
def shell_files():
    return files(shebang="sh")


@functools.lru_cache(maxsize=None)
def python_files():
    return files(suffixes=frozenset({".py"})) + files(shebang="python")


@functools.lru_cache(maxsize=None)
def node_files():
    return files(suffixes=frozenset({".mjs", ".js", ".cjs"}))


def text(path):
    return path.read_text(encoding="utf-8", errors="replace")


# ---------------------------------------------------------------------------------------------
# What a file uses.

def shell_commands(line):
    """The words in command position on a line of shell, and the repository files it names."""
    line = re.sub(r"(^|\s)#.*$", "", line)
    line = re.sub(r"'[^']*'", "''", line)
    # Arithmetic, array literals and quoted texts without a command in them run nothing.
    line = re.sub(r"\$\(\(.*?\)\)", "0", line)
    line = re.sub(r"\b[A-Za-z_]\w*\+?=\([^)]*\)", "", line)
    line = re.sub(r'"[^"]*"', lambda m: '"' + ";".join(re.findall(r"\$\([^)]*\)", m.group(0))) + '"', line)
    words = []
    for segment in re.split(r"\|\||&&|[|;&`]|\$\(|\(|\)\s*$", line):
        tokens = segment.split()
        # `command -v X` asks whether X is there: a script that asks has a way without it.
        if tokens[:2] == ["command", "-v"]:
            continue
        while tokens:
            token = tokens[0]
            if token in {"if", "then", "else", "elif", "do", "while", "until", "!", "{", "time", "exec",
                         "command", "env", "sudo"} or re.match(r"^[A-Za-z_][A-Za-z0-9_]*(\[.*\])?\+?=", token) \
                    or token.startswith("-"):
                tokens.pop(0)
                continue
            break
        if not tokens:
            continue
        word = tokens[0].strip("\"")
        if word and re.match(r"^[A-Za-z][\w.+-]*$", word) and word not in SHELL_WORDS:
            words.append(word)
    return words


def repository_files_named(line, folder):
    """Repository scripts a shell line runs, by their path from the top or from the script's own
    folder (globs expanded)."""
    named = []
    for match in re.finditer(r"(?<![\w/.-])((?:\./)?(?:scripts|tests|fuzzing|benchmarks|web|\.ci)/[\w./*-]+|"
                             r"\./(?:test|play|bench|fuzz)\b|\./[\w*.-]+\.(?:m?js|py))", line):
        pattern = match.group(1).removeprefix("./")
        for root in dict.fromkeys([REPO, folder]):
            named += [p for p in root.glob(pattern)
                      if p.is_file() and p.suffix not in {".json", ".txt", ".md", ".h", ".cpp"}]
    return named


def local_node_imports(path):
    return [(path.parent / name).resolve() for name in
            re.findall(r"\bfrom\s+['\"](\.{1,2}/[^'\"]+)['\"]", text(path))]


def defined_functions(source):
    return set(re.findall(r"^\s*([A-Za-z_][\w-]*)\s*\(\)\s*\{", source, re.M))


def programs_of_shell(path):
    source = text(path)
    functions = defined_functions(source)
    per_line = []
    in_array = False
    for line in source.splitlines():
        # The words of an array (a list of packages, say) are no commands.
        if in_array or re.match(r"^\s*[A-Za-z_]\w*=\($", line):
            in_array = not line.strip().startswith(")")
            per_line.append(set())
            continue
        if line.lstrip().startswith("#"):
            per_line.append(set())
            continue
        per_line.append({w for w in shell_commands(line) if w not in functions})
    return per_line


LIST_LITERAL_CALL = re.compile(
    r"\b(?:run|Popen|check_output|check_call|call|run_script)\(\s*\[\s*['\"]([A-Za-z][\w.+-]*)['\"]")
SPAWN_CALL = re.compile(r"\b(?:spawn|spawnSync|execFile|execFileSync|posix_spawnp|execvp|execlp)\(\s*(?:&\w+,\s*)?['\"]([A-Za-z][\w.+-]*)['\"]")
COMMAND_V = re.compile(r"command -v ([A-Za-z][\w.+-]*)")
USR_PATH = re.compile(r"['\"](/usr/(?:bin|sbin|lib|share)/[\w./+-]+)['\"]")
FIND_PROGRAM = re.compile(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([A-Za-z][\w.+-]*)")
COMPILER = re.compile(r"CMAKE_(?:C|CXX)_COMPILER\"?\s*[:\s]\s*\"?([A-Za-z][\w.+-]*)")


def programs_of_text(source, shell):
    found = set()
    # In a shell script `command -v` asks whether a program is there (see shell_commands).
    patterns = [LIST_LITERAL_CALL, SPAWN_CALL, FIND_PROGRAM, COMPILER] + ([] if shell else [COMMAND_V])
    for pattern in patterns:
        found.update(m.group(1) for m in pattern.finditer(source))
    return found


def usr_paths_of_text(source):
    return {m.group(1) for m in USR_PATH.finditer(source)} | set(
        re.findall(r"(?<![\w.])(/usr/share/emscripten/[\w./+-]+)", source))


def python_imports(source):
    modules = set(re.findall(r"^\s*import\s+([A-Za-z_]\w*)", source, re.M))
    modules |= set(re.findall(r"^\s*from\s+([A-Za-z_]\w*)[\w.]*\s+import\b", source, re.M))
    return modules


def node_imports(source):
    names = set(re.findall(r"\bfrom\s+['\"]([^'\"]+)['\"]", source))
    names |= set(re.findall(r"\bimport\s+['\"]([^'\"]+)['\"]", source))
    names |= set(re.findall(r"\b(?:require|import)\(\s*['\"]([^'\"]+)['\"]\s*\)", source))
    bare = set()
    for name in names:
        if name.startswith((".", "/", "node:")):
            continue
        parts = name.split("/")
        bare.add("/".join(parts[:2]) if name.startswith("@") else parts[0])
    return bare


# ---------------------------------------------------------------------------------------------
# What dpkg says.

@functools.lru_cache(maxsize=None)
def package_of_path(path):
    """The Debian package that installed a file, or None."""
    real = os.path.realpath(path)
    # With /usr merged, dpkg may know a program by its old place under /bin or /sbin.
    candidates = [path, real] + [re.sub(r"^/usr/(s?bin)/", r"/\1/", p) for p in (path, real)]
    for candidate in dict.fromkeys(candidates):
        result = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        for answer in result.stdout.splitlines() if result.returncode == 0 else []:
            if not answer.startswith("diversion "):
                return answer.split(":")[0].split(",")[0].strip()
    return None


@functools.lru_cache(maxsize=None)
def package_of_program(program):
    located = shutil.which(program, path="/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin")
    if located is None:
        return NOT_HERE_EVERYWHERE.get(program)
    return package_of_path(located) or NOT_HERE_EVERYWHERE.get(program)


@functools.lru_cache(maxsize=None)
def installed_packages():
    """{package: (installed everywhere, the packages it depends on)} for every installed package."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${Essential}\t${Priority}\t${Pre-Depends}, "
                             "${Depends}\t${Provides}\n"], capture_output=True, text=True, check=True)
    facts = {}
    for line in result.stdout.splitlines():
        package, essential, priority, depends, provides = (line.split("\t") + [""] * 5)[:5]
        names = [alternative.strip().split(" ")[0].split(":")[0]
                 for alternatives in depends.split(",") for alternative in alternatives.split("|")]
        facts[package] = (essential == "yes" or priority == "required", [n for n in names if n])
        # A virtual package names what provides it.
        for virtual in provides.split(","):
            name = virtual.strip().split(" ")[0]
            if name and name not in facts:
                facts[name] = (False, [package])
    return facts


def package_facts(package):
    return installed_packages().get(package, (False, []))


def everywhere(package):
    return package_facts(package.split(":")[0])[0]


def closure(packages):
    seen = set()
    todo = [p.split(":")[0] for p in packages]
    while todo:
        package = todo.pop()
        if package in seen:
            continue
        seen.add(package)
        todo += package_facts(package)[1]
    return seen


def list_packages(name):
    """The packages an install script names (its `packages=(...)` array)."""
    source = text(REPO / "scripts" / name)
    match = re.search(r"^packages=\((.*?)\)", source, re.M | re.S)
    assert match, f"scripts/{name} has no packages=(...) list"
    body = re.sub(r"#.*", "", match.group(1))
    return {word.split(":")[0] for word in body.split()}


@functools.lru_cache(maxsize=None)
def covered_by(name):
    return closure(list_packages(name))


# ---------------------------------------------------------------------------------------------
# What one file needs: Debian packages (with what made each needed), recursively through the
# repository's scripts it runs.

def python_module_package(module):
    if module in sys.stdlib_module_names or module in sys.builtin_module_names:
        return None, None
    local = [p for p in python_files() if p.stem == module]
    if local:
        return None, None
    found = importlib.util.find_spec(module)
    if found is None or found.origin is None:
        return "", f"python module {module} is not installed"
    return package_of_path(found.origin), f"python module {module}"


@functools.lru_cache(maxsize=None)
def needs_of_file(path):
    """{package: reason} for one file, and the repository files it runs, by line."""
    source = text(path)
    per_line = []  # (line number, {package: reason}, [repository files])
    unknown = []
    lines = source.splitlines()
    shell = path in shell_files()
    shell_programs = programs_of_shell(path) if shell else [set()] * len(lines)
    for number, line in enumerate(lines, 1):
        needs = {}
        programs = set(shell_programs[number - 1]) | programs_of_text(line, shell)
        for program in sorted(programs):
            package = package_of_program(program)
            if package is None:
                unknown.append(f"{path.relative_to(REPO)}:{number}: runs {program}, which is not installed "
                               f"(put its Debian package on a list in scripts/)")
            elif not everywhere(package):
                needs[package] = f"runs {program}"
        for usr in sorted(u for u in usr_paths_of_text(line) if not os.path.isdir(u)):
            package = package_of_path(usr)
            if package is None:
                unknown.append(f"{path.relative_to(REPO)}:{number}: names {usr}, which no package installed")
            elif not everywhere(package):
                needs[package] = f"names {usr}"
        if path in python_files():
            for module in sorted(python_imports(line)):
                package, reason = python_module_package(module)
                if package == "":
                    unknown.append(f"{path.relative_to(REPO)}:{number}: {reason} (put its Debian package on a list in "
                               f"scripts/)")
                elif package is None and reason is not None:
                    unknown.append(f"{path.relative_to(REPO)}:{number}: {reason} comes from no Debian package")
                elif package and not everywhere(package):
                    needs[package] = reason
        if path.suffix == ".py" or (path in python_files() and not path.suffix):
            needs.setdefault("python3", "is a python script") if number == 1 else None
        command = re.sub(r"(^|\s)#.*$", "", line)
        runs = [p for p in repository_files_named(command, path.parent) if p != path] if shell else []
        if number == 1 and path in node_files():
            runs += local_node_imports(path)
        per_line.append((number, needs, runs))
    return per_line, unknown


def all_needs(path, seen=None):
    """{package: (file, line, reason)} for a file and every repository script it runs."""
    seen = set() if seen is None else seen
    if path in seen:
        return {}
    seen.add(path)
    per_line, _ = needs_of_file(path)
    found = {}
    for number, needs, runs in per_line:
        for package, reason in needs.items():
            found.setdefault(package, (path, number, reason))
        for script in runs:
            for package, where in all_needs(script, seen).items():
                found.setdefault(package, where)
    return found


@functools.lru_cache(maxsize=None)
def node_builtins():
    return set(json.loads(subprocess.run(["node", "-p", "JSON.stringify(require('module').builtinModules)"],
                                         capture_output=True, text=True, check=True).stdout))


def node_module_problems(path):
    problems = []
    builtins = node_builtins()
    for module in sorted(node_imports(text(path))):
        if module in builtins:
            continue
        manifest = next((folder / "package.json" for folder in path.parents
                         if (folder / "package.json").is_file() and (folder == REPO or REPO in folder.parents)),
                        None)
        if manifest is not None:
            declared = json.loads(manifest.read_text())
            names = {**declared.get("dependencies", {}), **declared.get("devDependencies", {})}
            lock = manifest.with_name("package-lock.json")
            locked = lock.is_file() and f"node_modules/{module}" in json.loads(lock.read_text()).get("packages", {})
            if module in names and locked:
                continue
            if module in names:
                problems.append(f"{path.relative_to(REPO)}: {module} is in {manifest.relative_to(REPO)} "
                                f"but not in its package-lock.json")
                continue
        debian = pathlib.Path("/usr/share/nodejs") / module
        package = package_of_path(str(debian)) if debian.exists() else None
        if package is None:
            problems.append(f"{path.relative_to(REPO)}: imports {module}, which no package.json with a lockfile "
                            f"and no Debian package provides")
        elif not any(package in covered_by(name) for name in LISTS):
            problems.append(f"{path.relative_to(REPO)}: imports {module} from the Debian package {package}, "
                            f"which no install list names")
    return problems


def installs_of(path, seen=frozenset()):
    """What the install scripts a script runs (itself or through the scripts it runs) hold."""
    if path in seen:
        return set()
    if path.parent == REPO / "scripts" and path.name in LISTS:
        return covered_by(path.name)
    held = set()
    for _, _, runs in needs_of_file(path)[0]:
        for script in runs:
            held |= installs_of(script, seen | {path})
    return held


def unmet_needs(path, seen=frozenset()):
    """{package: where it is needed} for what a script uses, itself or through the repository's
    scripts it runs, before an install script that lists it has run."""
    if path in seen:
        return {}
    per_line, _ = needs_of_file(path)
    installed = set()
    unmet = {}
    for number, needs, runs in per_line:
        for package, reason in needs.items():
            if package not in installed:
                unmet.setdefault(package, f"{path.relative_to(REPO)}:{number} {reason}")
        for script in runs:
            if script.parent == REPO / "scripts" and script.name in LISTS:
                continue
            for package, where in unmet_needs(script, seen | {path}).items():
                if package not in installed:
                    unmet.setdefault(package, f"{where}, run from {path.relative_to(REPO)}:{number}")
        for script in runs:
            installed |= installs_of(script, seen | {path})
    return unmet


def entry_order_problems(entry):
    return [f"{entry} needs {package} before an install script that lists it has run: {where}"
            for package, where in sorted(unmet_needs(REPO / entry).items())]


@unittest.skipUnless(shutil.which("dpkg-query"), "asks Debian's dpkg which package a file comes from")
class InstallListsTest(unittest.TestCase):
    def test_every_package_used_is_on_an_install_list(self):
        lists = set().union(*(covered_by(name) for name in LISTS))
        problems = []
        for path in sorted(set(shell_files() + python_files() + node_files() + files(
                suffixes=frozenset({".cpp", ".cmake", ".txt", ".json"})))):
            if path.suffix == ".txt" and path.name != "CMakeLists.txt":
                continue
            if path.name in {"package.json", "package-lock.json"} or path == pathlib.Path(__file__).resolve():
                continue
            per_line, unknown = needs_of_file(path)
            problems += unknown
            for number, needs, _ in per_line:
                for package, reason in sorted(needs.items()):
                    if package not in lists:
                        problems.append(f"{path.relative_to(REPO)}:{number}: {reason}, from the Debian package "
                                        f"{package}, which no install list names")
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_every_node_module_comes_from_a_lockfile_or_a_listed_package(self):
        problems = [p for path in node_files() for p in node_module_problems(path)]
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_each_command_installs_what_it_uses_before_using_it(self):
        problems = [p for entry in ENTRY_POINTS if (REPO / entry).is_file() for p in entry_order_problems(entry)]
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_the_scan_sees_what_the_scripts_use(self):
        # A check that finds nothing proves nothing: these uses are known to be there.
        web_resources = all_needs(REPO / "scripts" / "web-resources")
        for package in ["pngquant", "advancecomp", "python3-fonttools", "python3"]:
            self.assertIn(package, web_resources)
        game_font = all_needs(REPO / "tools" / "gamefont" / "make_game_font.py")
        for package in ["fonts-mplus", "fonts-noto-cjk", "python3-fonttools"]:
            self.assertIn(package, game_font)
        test_needs = all_needs(REPO / "test")
        for package in ["cmake", "python3-fonttools", "chromium", "firefox-esr", "xvfb"]:
            self.assertIn(package, test_needs)
        self.assertEqual(shell_commands('if ! "${as_root[@]}" "$apt_get" x; then echo; fi'), [])
        self.assertEqual(shell_commands("out=$(pngquant --x | advpng -z) && X=1 lame a"),
                         ["pngquant", "advpng", "lame"])


if __name__ == "__main__":
    unittest.main()
