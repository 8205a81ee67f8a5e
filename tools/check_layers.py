#!/usr/bin/env python3
"""Checks the layering of the sources: which folder may include which (arrows point down), the
one seam through which the window manager reaches its built-in classes, and no include cycle
between modules (a header and its source together) in the program's folders.

    check_layers.py [SOURCE-ROOT]

Prints each breach and exits with 1 when there is one."""
import os
import re
import sys

# Folder -> the folders its files may include (besides its own). Deeper folders first: a file
# belongs to the longest folder that holds it.
ALLOWED = {
    "data": [],
    "platform/kernel": [],
    "resources": ["platform/kernel"],
    "engine": ["data", "platform/kernel", "resources"],
    "platform/gdi": ["platform/kernel"],
    "platform/user": ["platform/gdi", "platform/kernel", "platform/controls/builtin_classes.h"],
    "platform/controls": ["platform/user", "platform/gdi", "platform/kernel"],
    "platform/headless": ["platform/user", "platform/gdi", "platform/kernel"],
    "platform/sdl": ["platform/user", "platform/gdi", "platform/kernel", "platform/windows.h"],
    "platform/web/app": ["platform/web", "ui", "cli", "resources", "platform/kernel"],
    "platform/web": ["platform/user", "platform/gdi", "platform/kernel", "platform/windows.h",
                     "platform/sdl/scale.h"],
    "platform/demo": ["platform/windows.h", "platform/user", "platform/sdl", "resources"],
    "platform": ["platform/controls", "platform/gdi", "platform/kernel", "platform/user"],
    "ui": ["platform/windows.h", "engine", "data", "resources", "platform/kernel"],
    "app": ["ui", "platform/sdl", "resources"],
    "cli": ["engine", "data", "platform/kernel", "resources"],
    "python": ["engine", "data", "platform/kernel", "resources"],
}
CHECKED = sorted(ALLOWED, key=len, reverse=True)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    for folder in CHECKED:
        if path.startswith(folder + "/"):
            return folder
    return None


def module_of(path):
    """A header and its source are one module: "engine/scanner" for scanner.h and .cpp."""
    base = path
    for suffix in (".in", ".h", ".cpp"):
        if base.endswith(suffix):
            base = base[:-len(suffix)]
    return base


def allowed(source_folder, target):
    if folder_of(target) == source_folder:
        return True
    return any(target == rule or target.startswith(rule + "/")
               for rule in ALLOWED[source_folder])


def sources(root):
    for folder in ("data", "engine", "platform", "resources", "ui", "app", "cli", "python"):
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith((".h", ".cpp", ".h.in")):
                    yield os.path.relpath(os.path.join(directory, name), root)


def cycles(graph):
    """Strongly connected components of more than one module (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for following in graph.get(node, ()):
            if following not in index:
                visit(following)
                low[node] = min(low[node], low[following])
            elif following in on_stack:
                low[node] = min(low[node], index[following])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    breaches, graph = [], {}
    for path in sorted(sources(root)):
        folder = folder_of(path)
        with open(os.path.join(root, path), encoding="utf-8") as file:
            included = INCLUDE.findall(file.read())
        for target in included:
            if not os.path.exists(os.path.join(root, target)) and \
                    not os.path.exists(os.path.join(root, target + ".in")):
                continue  # generated at build time (the system font, the version)
            if not allowed(folder, target):
                breaches.append(f"{path} includes {target}: {folder}/ may not reach it")
            if module_of(target) != module_of(path):
                graph.setdefault(module_of(path), set()).add(module_of(target))
    for component in cycles(graph):
        breaches.append("include cycle between " + ", ".join(component))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
