# Checks the node property texts of models of the archive "data" as the game reads them, with the
# independent reader of binary scene images. Usage: check_properties.py DATA FILE[:KEY,KEY...]...
# Every property text must be "key=value" entries joined by ";" (lower-case keys, values without
# ";" or "=", at most 62 characters). A copy of the game's lookup (the first place the key's name
# occurs anywhere in the text, the value after the next "=" up to the next ";", line break or the
# end) must give each key of the text its own value and find no other key the game reads. A node
# marked "col=1" must carry a mesh itself (the engine makes it the node's first child) or have a
# first child that does. Each KEY after a file must mark ("=1") at least one of its nodes.
# Prints one line per fault and exits 1 when there is any; "ok N" for N nodes with properties.
import re
import sys
import zipfile

from bres_image import Image

GAME_KEYS = ['col', 'ref', 'alpha', 'add', 'rerend', 'fish', 'plant', 'wall']
ENTRY = re.compile(r'^[a-z]+=[^;=\n]{0,62}$')
MESH = 3


def lookup(text, key):
    """The game's reading of one key: substring search, then the value after the next "="."""
    at = text.find(key)
    if at < 0:
        return None
    end = text.find(';', at)
    if end < 0:
        end = text.find('\n', at)
    if end < 0:
        end = len(text)
    equals = text.find('=', at)
    if equals < 0 or equals >= end:
        return None
    return text[equals + 1:end]


def check(name, image, wanted, faults):
    nodes = image.node_records()
    marked = set()
    count = 0
    for i, node in enumerate(nodes):
        text = node['property']
        if text is None:
            continue
        count += 1
        where = '%s: node %s' % (name, node['name'])
        entries = text.split(';')
        if not all(ENTRY.match(e) for e in entries):
            faults.append('%s: property text %r is not key=value entries' % (where, text))
            continue
        own = dict(e.split('=', 1) for e in entries)
        for key in sorted(set(GAME_KEYS) | set(own)):
            if lookup(text, key) != own.get(key):
                faults.append('%s: %s reads %r from %r' % (where, key, lookup(text, key), text))
        marked |= {k for k, v in own.items() if v == '1'}
        # The engine makes a node's own mesh its first child, the mesh the level collides with; a
        # first child node holding a mesh is accepted too (it stays a plain node in the engine).
        if own.get('col') == '1' and MESH not in node['instances']:
            children = [n for n in nodes if n['parent'] == i]
            if not children or MESH not in children[0]['instances']:
                faults.append('%s: its first child is not a mesh' % where)
    for key in wanted:
        if key not in marked:
            faults.append('%s: no node marked %s=1' % (name, key))
    return count


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    names = {n.lower(): n for n in archive.namelist()}
    faults = []
    count = 0
    for arg in sys.argv[2:]:
        name, _, keys = arg.partition(':')
        stored = names.get(name.lower())
        if stored is None:
            faults.append('%s: missing' % name)
            continue
        image = Image(archive.read(stored))
        count += check(name, image, [k for k in keys.split(',') if k], faults)
        faults += ['%s: %s' % (name, f) for f in image.faults]
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print('ok %d' % count)


if __name__ == '__main__':
    main()
