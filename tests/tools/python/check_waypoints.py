# Reads the waypoint files of the archive "waypoints" on its own and checks them against a table
# of the areas. Usage: check_waypoints.py WAYPOINTS TABLE.
#
# Table lines:
#   terraces DEEP_HALF DEEP_Y MIDDLE_HALF MIDDLE_Y SHELF_Y   the bottom of every lake
#   area NAME CX CZ RADIUS LAKE_X LAKE_Z                      a spot's fish area and its lake centre
#   menu NAME CX CY CZ RADIUS FLOOR_Y                         the menu fish's sphere over a flat floor
#
# A file holds three graphs, each a little-endian 32-bit N, N float triples and N(N - 1) edge
# bytes (per node a byte for every other node). Each file must be exactly that long, hold three
# non-empty graphs, every node under y = -20, above the bottom, inside the area's radius
# (across the water for an area, in space for the menu sphere), and leading to another node.
# Every file of the table is present and no other. Prints one line per fault and exits 1 when
# there is any; "ok N" for N files otherwise.
import math
import struct
import sys
import zipfile


def graphs(data):
    """The graphs of a file, or raises ValueError with the reason."""
    out, pos = [], 0
    for _ in range(3):
        if pos + 4 > len(data):
            raise ValueError('ends before graph %d' % len(out))
        (n,) = struct.unpack_from('<i', data, pos)
        pos += 4
        if n < 1 or pos + 12 * n + n * (n - 1) > len(data):
            raise ValueError('graph %d claims %d nodes' % (len(out), n))
        nodes = [struct.unpack_from('<3f', data, pos + 12 * i) for i in range(n)]
        pos += 12 * n
        rows = [data[pos + j * (n - 1):pos + (j + 1) * (n - 1)] for j in range(n)]
        pos += n * (n - 1)
        out.append((nodes, rows))
    if pos != len(data):
        raise ValueError('%d bytes after the graphs' % (len(data) - pos))
    return out


def main():
    terraces = None
    expected = {}
    for line in open(sys.argv[2]):
        f = line.split()
        if not f:
            continue
        if f[0] == 'terraces':
            terraces = [float(x) for x in f[1:]]
        elif f[0] == 'area':
            expected[f[1]] = ('area', [float(x) for x in f[2:]])
        elif f[0] == 'menu':
            expected[f[1]] = ('menu', [float(x) for x in f[2:]])

    def bottom(kind, v, x, z):
        if kind == 'menu':
            return v[4]
        reach = max(abs(x - v[3]), abs(z - v[4]))
        deep_half, deep_y, middle_half, middle_y, shelf_y = terraces
        return deep_y if reach < deep_half else middle_y if reach < middle_half else shelf_y

    faults = []
    archive = zipfile.ZipFile(sys.argv[1])
    names = set(archive.namelist())
    for name in sorted(names - set(expected)):
        faults.append('%s: not an area of the table' % name)
    for name, (kind, v) in sorted(expected.items()):
        if name not in names:
            faults.append('%s: missing' % name)
            continue
        try:
            read = graphs(archive.read(name))
        except ValueError as e:
            faults.append('%s: %s' % (name, e))
            continue
        for depth, (nodes, rows) in enumerate(read):
            for i, (x, y, z) in enumerate(nodes):
                if kind == 'menu':
                    off = math.sqrt((x - v[0]) ** 2 + (y - v[1]) ** 2 + (z - v[2]) ** 2)
                    radius = v[3]
                else:
                    off = math.hypot(x - v[0], z - v[1])
                    radius = v[2]
                where = '%s: graph %d node %d at (%.0f, %.0f, %.0f)' % (name, depth, i, x, y, z)
                if off > radius:
                    faults.append('%s lies %.0f from the centre, outside %.0f' % (where, off, radius))
                if not y < -20:
                    faults.append('%s is not under the water' % where)
                if not y > bottom(kind, v, x, z):
                    faults.append('%s is not above the bottom' % where)
                if not any(rows[i]):
                    faults.append('%s leads nowhere' % where)
    for f in faults:
        print(f)
    if faults:
        return 1
    print('ok %d' % len(expected))
    return 0


if __name__ == '__main__':
    sys.exit(main())
