#!/usr/bin/env python3
"""Where the shipped exe's bytes come from, from the linker's map of the i686 build:
every input section that went into the exe, summed by part. Our code counts by source
folder, the runtime by library (libstdc++, winpthread, ...); the resource section (the
payloads and pictures) apart.

    tools/exe_size_parts.py build/i686/app/kxinstaller.map [members]

prints "shipped_exe_part_<part> <KB> KB" lines, largest first; with a number, also that
many of the largest single objects."""
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def source_folders():
    """Object file name -> the source folder holding its .cpp (archive members carry no path)."""
    folders = {}
    for d, dirs, files in os.walk(ROOT):
        dirs[:] = [x for x in dirs if x not in ('build', '.git', 'tests', 'bench', 'tools')]
        for f in files:
            if f.endswith('.cpp'):
                folders.setdefault(f + '.obj', os.path.relpath(d, ROOT))
    return folders


def input_sections(lines):
    """(output section, input file, size) for every input section the map places."""
    start = next(i for i, l in enumerate(lines) if l.startswith('Linker script and memory map'))
    out, named = None, False
    for line in lines[start + 1:]:
        m = re.match(r'^(\.\S+)', line)
        if m:
            out, named = m.group(1), False
            continue
        # " .text.name  0xADDR  0xSIZE  file", or a long name alone with the rest on the next line.
        m = re.match(r'^ \S+\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(.+)$', line)
        if m:
            yield out, m.group(2).strip(), int(m.group(1), 16)
            named = False
            continue
        if re.match(r'^ \.\S+$', line):
            named = True
            continue
        if named:
            m = re.match(r'^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(.+)$', line)
            if m:
                yield out, m.group(2).strip(), int(m.group(1), 16)
        named = False


def part_of(path, folders):
    m = re.search(r'libkx_\w+\.a\((.+?)\)', path)
    if m:
        return folders.get(m.group(1), 'ours')
    if path.endswith('.res)') or path.endswith('.res'):
        return 'resources'
    m = re.search(r'(lib[\w+]+)\.a\(', path)
    if m:
        return m.group(1)
    if 'kxinstaller.dir' in path:
        return 'app'
    if path == 'dll stuff':  # the linker's name for the relocations it makes
        return 'relocations'
    return os.path.basename(path)  # crt2.o, crtbegin.o


def main():
    lines = open(sys.argv[1], encoding='latin-1').read().split('\n')
    folders = source_folders()
    parts, objects = collections.Counter(), collections.Counter()
    for section, path, size in input_sections(lines):
        if section == '.bss':  # takes no room in the file
            continue
        part = part_of(path, folders)
        parts[part] += size
        objects[(part, re.sub(r'^.*\(|\)$', '', path))] += size
    for part, size in parts.most_common():
        if size >= 1024:
            print('shipped_exe_part_%s %.1f KB' % (part, size / 1024))
    for (part, name), size in objects.most_common(int(sys.argv[2]) if len(sys.argv) > 2 else 0):
        print('# %7.1f KB  %s: %s' % (size / 1024, part, name))


if __name__ == '__main__':
    main()
