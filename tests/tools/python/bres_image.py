# A reader of binary scene images ("BRES"), straight from their bytes. The image is hostile: every
# pointer word is trusted only when the relocation table lists it, and every offset is checked
# against the image's size. Problems are collected in `faults` instead of raised.
#
# Layout: a 32-byte header ("BRES", a word 1, the header size, the entry count at 16, the table's
# offset at 20, the root word at 28), then the relocation table (entry 0 unread, then one file
# offset per pointer word), then the records. Pointer words hold file offsets.
import struct

HEADER_SIZE = 32
ROOT_WORD = 28


class Image:
    def __init__(self, data):
        self.data = data
        self.faults = []
        self.listed = set()
        self._check_header()

    # ---- bytes ----
    def _inside(self, offset, size):
        return 0 <= offset and offset + size <= len(self.data)

    def u32(self, offset):
        if not self._inside(offset, 4):
            self.faults.append('read past the end at %d' % offset)
            return 0
        return struct.unpack_from('<I', self.data, offset)[0]

    def s32(self, offset):
        value = self.u32(offset)
        return value - (1 << 32) if value >= 1 << 31 else value

    def u16(self, offset):
        if not self._inside(offset, 2):
            self.faults.append('read past the end at %d' % offset)
            return 0
        return struct.unpack_from('<H', self.data, offset)[0]

    def s8(self, offset):
        return struct.unpack_from('<b', self.data, offset)[0] if self._inside(offset, 1) else -1

    def f32(self, offset):
        return struct.unpack_from('<f', self.data, offset)[0] if self._inside(offset, 4) else 0.0

    # ---- header and relocation table ----
    def _check_header(self):
        if len(self.data) < HEADER_SIZE or self.data[:4] != b'BRES':
            self.faults.append('no BRES signature')
            self.body = len(self.data)
            return
        count = self.u32(16)
        table = self.u32(20)
        if table < HEADER_SIZE or count < 2 or table + 4 * count > len(self.data):
            self.faults.append('relocation table of %d entries at %d outside the image' % (count, table))
            self.body = len(self.data)
            return
        self.body = table + 4 * count
        entries = [self.u32(table + 4 * i) for i in range(1, count)]
        if len(set(entries)) != len(entries):
            self.faults.append('relocation entries repeated')
        for entry in entries:
            if entry % 4 or not self._inside(entry, 4):
                self.faults.append('relocation entry %d misaligned or outside the image' % entry)
                continue
            if entry < self.body and entry != ROOT_WORD:
                self.faults.append('relocation entry %d names a header or table word' % entry)
                continue
            word = self.u32(entry)
            if word != 0 and not (self.body <= word < len(self.data)):
                self.faults.append('pointer word at %d points outside the records (%d)' % (entry, word))
                continue
            self.listed.add(entry)
        if ROOT_WORD not in self.listed:
            self.faults.append('the root word is not listed')

    # ---- records ----
    def target(self, offset):
        """The offset a listed, non-null pointer word points at; None otherwise."""
        if offset not in self.listed:
            return None
        word = self.u32(offset)
        return word or None

    def text(self, offset):
        """The text a pointer word points at, or None."""
        at = self.target(offset)
        if at is None:
            return None
        end = self.data.find(b'\0', at)
        if end < 0:
            self.faults.append('text at %d without its end' % at)
            return None
        return self.data[at:end].decode('utf-8', 'replace')

    def elements(self, offset, size):
        """The offsets of the elements of a {count, pointer} pair."""
        count, at = self.s32(offset), self.target(offset + 4)
        if at is None or count <= 0:
            return []
        if not self._inside(at, count * size):
            self.faults.append('array of %d elements at %d outside the image' % (count, at))
            return []
        return [at + size * i for i in range(count)]

    def root(self):
        return self.target(ROOT_WORD)

    def version(self):
        root = self.root()
        return None if root is None else self.text(root)

    def clips(self):
        root = self.root()
        if root is None:
            return []
        return [(self.text(c), self.s32(c + 4), self.s32(c + 8)) for c in self.elements(root + 28, 12)]

    def animation_count(self):
        root = self.root()
        return 0 if root is None else len(self.elements(root + 16, 36))

    def controller_types(self):
        root = self.root()
        return [] if root is None else [self.u32(c) for c in self.elements(root + 84, 12)]

    def skin_joint_count(self):
        """Joints of the first skin controller, or None without one."""
        root = self.root()
        for c in ([] if root is None else self.elements(root + 84, 12)):
            if self.u32(c) == 0:
                skin = self.target(c + 8)
                return None if skin is None else self.u32(skin + 68)
        return None

    def nodes(self):
        """(name, depth) of every node of every visual scene, in pre-order."""
        root = self.root()
        out = []

        def walk(node, depth):
            if depth > 64:
                self.faults.append('nodes nested past 64 levels')
                return
            out.append((self.text(node + 4), depth))
            for child in self.elements(node + 56, 80):
                walk(child, depth + 1)

        for scene in ([] if root is None else self.elements(root + 108, 16)):
            for node in self.elements(scene + 8, 80):
                walk(node, 0)
        return out

    def node_records(self):
        """Every node of every visual scene in pre-order: uid, name, depth, parent (an index of
        this list or None), position, rotation (x y z w as stored), scale, property text (or
        None) and the types of its instances (3 a mesh, 2 a controller)."""
        root = self.root()
        out = []

        def walk(node, depth, parent):
            if depth > 64:
                self.faults.append('nodes nested past 64 levels')
                return
            prop = self.target(node + 72)
            out.append({'uid': self.text(node), 'name': self.text(node + 4), 'depth': depth, 'parent': parent,
                        'position': [self.f32(node + 12 + 4 * i) for i in range(3)],
                        'rotation': [self.f32(node + 24 + 4 * i) for i in range(4)],
                        'scale': [self.f32(node + 40 + 4 * i) for i in range(3)],
                        'property': None if prop is None else self.text(prop),
                        'instances': [self.u32(i) for i in self.elements(node + 64, 8)]})
            me = len(out) - 1
            for child in self.elements(node + 56, 80):
                walk(child, depth + 1, me)

        for scene in ([] if root is None else self.elements(root + 108, 16)):
            for node in self.elements(scene + 8, 80):
                walk(node, 0, None)
        return out

    def channels(self):
        """Every channel of every animation: target, type, key times and key values (floats)."""
        root = self.root()
        out = []
        for a in ([] if root is None else self.elements(root + 16, 36)):
            sources = self.elements(a + 4, 12)
            for i, c in enumerate(self.elements(a + 20, 16)):
                if 2 * i + 1 >= len(sources):
                    self.faults.append('channel %d without its sources' % i)
                    break
                times = [self.s32(t) for t in self.elements(sources[2 * i] + 4, 4)]
                values = [self.f32(v) for v in self.elements(sources[2 * i + 1] + 4, 4)]
                out.append({'target': self.text(c + 4), 'type': self.s32(c + 8), 'times': times, 'values': values})
        return out

    def meshes(self):
        """Per geometry with a mesh: its vertex count (from the position streams), the largest
        index and vertex range end of its buffers, its box (minimum, maximum), and for the
        separate-stream layout the vertices that the first buffer's colour stream (four bytes
        each) and texture coordinate set 0 (two floats each) cover."""
        root = self.root()
        out = []
        for g in ([] if root is None else self.elements(root + 76, 16)):
            mesh = self.target(g + 12)
            if mesh is None:
                continue
            layout = self.u32(mesh)
            vertices = self.u32(mesh + 4) if layout else 0
            highest = -1
            for b in self.elements(mesh + 12, 60):
                position = self.s8(b + 12)
                if not layout and position >= 0:
                    streams = self.target(mesh + 8)
                    if streams is not None:
                        vertices = max(vertices, self.u32(streams + 12 * position + 4) // 3)
                indices = self.elements(b + 24, 2)
                highest = max([highest, self.u16(b + 34)] + [self.u16(i) for i in indices])
            box = [self.f32(mesh + 20 + 4 * i) for i in range(6)]
            colours = coordinates = 0
            buffers = self.elements(mesh + 12, 60)
            streams = self.target(mesh + 8)
            if not layout and buffers and streams is not None:
                colour, coordinate = self.s8(buffers[0] + 22), self.s8(buffers[0] + 16)
                if colour >= 0:
                    colours = self.u32(streams + 12 * colour + 4) // 4
                if coordinate >= 0:
                    coordinates = self.u32(streams + 12 * coordinate + 4) // 2
            out.append({'vertices': vertices, 'highest': highest, 'box': box, 'colours': colours,
                        'coordinates': coordinates})
        return out
