# Checks the models of the archive "data" against a table of expectations, with the independent
# reader of binary scene images. Usage: check_models.py DATA TABLE, where TABLE holds one block per
# file:
#   file NAME
#   node NAME                    a node of that name
#   clip NAME [START END]        a clip of that name (once, ignoring case), with that range
#   index I START END            clip number I has that range
#   longer NAME MS               the clip lasts longer than MS
#   clips N                      at least N clips
#   mesh                         at least one mesh
#   skin                         a skin controller
#   animated                     at least one animation track
#   coloured                     the first mesh has a colour and texture coordinates (set 0)
#                                for every vertex
# Prints one line per fault and exits 1 when there is any; "ok N" for N files otherwise.
import sys
import zipfile

from bres_image import Image

VERSION = '0,0,0,324'
MAX_VERTICES = 32767


def blocks(path):
    out = []
    for line in open(path):
        words = line.split()
        if not words:
            continue
        if words[0] == 'file':
            out.append({'name': line.split(' ', 1)[1].strip(), 'rules': []})
        elif out:
            out[-1]['rules'].append(words)
    return out


def check(name, data, rules, faults):
    image = Image(data)
    own = []
    if image.version() != VERSION:
        own.append('version %r' % image.version())
    nodes = [n for n, _ in image.nodes()]
    clips = image.clips()
    for clip_name, start, end in clips:
        if clip_name is None or not 0 <= start < end:
            own.append('clip %r with range %d..%d' % (clip_name, start, end))
    lowered = [c[0].lower() for c in clips if c[0] is not None]
    if len(set(lowered)) != len(lowered):
        own.append('clip names repeated ignoring case')
    meshes = image.meshes()
    for m in meshes:
        if m['vertices'] > MAX_VERTICES or m['highest'] >= max(m['vertices'], 1):
            own.append('mesh of %d vertices indexing %d' % (m['vertices'], m['highest']))
    for rule in rules:
        kind = rule[0]
        if kind == 'node' and rule[1] not in nodes:
            own.append('no node %s' % rule[1])
        elif kind in ('clip', 'longer'):
            found = [c for c in clips if c[0] is not None and c[0].lower() == rule[1].lower()]
            if not found:
                own.append('no clip %s' % rule[1])
            elif kind == 'clip' and len(rule) == 4 and (found[0][1], found[0][2]) != (int(rule[2]), int(rule[3])):
                own.append('clip %s at %d..%d' % (rule[1], found[0][1], found[0][2]))
            elif kind == 'longer' and not found[0][2] - found[0][1] > int(rule[2]):
                own.append('clip %s lasts %d ms' % (rule[1], found[0][2] - found[0][1]))
        elif kind == 'index':
            i = int(rule[1])
            if i >= len(clips) or (clips[i][1], clips[i][2]) != (int(rule[2]), int(rule[3])):
                own.append('clip %d missing or not at %s..%s' % (i, rule[2], rule[3]))
        elif kind == 'clips' and len(clips) < int(rule[1]):
            own.append('%d clips' % len(clips))
        elif kind == 'mesh' and not meshes:
            own.append('no mesh')
        elif kind == 'skin' and 0 not in image.controller_types():
            own.append('no skin controller')
        elif kind == 'animated' and image.animation_count() == 0:
            own.append('no animation track')
        elif kind == 'coloured' and meshes and (meshes[0]['colours'], meshes[0]['coordinates']) != (
                meshes[0]['vertices'], meshes[0]['vertices']):
            own.append('first mesh of %(vertices)d vertices with %(colours)d colours and %(coordinates)d '
                       'coordinates' % meshes[0])
    for fault in image.faults + own:
        faults.append('%s: %s' % (name, fault))


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    names = {n.lower(): n for n in archive.namelist()}
    faults = []
    count = 0
    for block in blocks(sys.argv[2]):
        count += 1
        stored = names.get(block['name'].lower())
        if stored is None:
            faults.append('%s: missing' % block['name'])
            continue
        check(block['name'], archive.read(stored), block['rules'], faults)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print('ok %d' % count)


if __name__ == '__main__':
    main()
