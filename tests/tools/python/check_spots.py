# Checks the boat and the spot intros of the archive "data" against the spot table, with the
# independent reader of binary scene images and numpy. Usage: check_spots.py DATA SPOT_TABLE.
#
# Per spot: the intro's "Boat", "Camera" and "CameraTarget" are animated by channels that name
# their own UIDs; "BoatEnd" stands 165.8 above the water with w >= 0 and "Boat"'s last keys are
# its pose; the boat rides on the water and the camera stays above it; the sun stands above the
# horizon inside the start view. Then the angler's set-up as the
# game computes it from "BoatEnd" (boat place, heading, start aim, angler place, aim marker): the
# angler stands inside the boat's box and the marker 1800 out lies in the table's open water.
# Once: each deck view looks at a point inside the boat's box, and the four views differ.
# Prints one line per fault and exits 1 when there is any; "ok N" for N spots otherwise.
import re
import sys
import zipfile

import numpy as np

from bres_image import Image

BOAT_END_HEIGHT = 165.8
OPEN_NEAR, OPEN_FAR, OPEN_SPREAD = 800.0, 2500.0, 40.0
# The start aim by (location, spot name): the spots with their own first angle.
TURN = {(1, 'Level2B'): -7.0, (2, 'Level3A'): -9.0, (3, 'Level4A'): 55.0}
# Half the intro camera's vertical field of view (31 degrees).
HALF_VIEW = 15.5


def spots(path):
    out = []
    for line in open(path):
        m = re.match(r'\s*SPOT\("([^"]+)",(.*)\)\s*$', line)
        if m:
            v = [float(x) for x in m.group(2).split(',')]
            out.append({'file': m.group(1), 'location': int(v[0]), 'spot': int(v[1]),
                        'end': np.array([v[2], 0.0, v[3]]), 'heading': v[4], 'bearing': v[5]})
    return out


def turn(q, v):
    """v turned by a rotation as the engine stores it (the conjugate of the textbook quaternion)."""
    u = -np.array(q[:3])
    t = 2 * np.cross(u, v)
    return v + q[3] * t + np.cross(u, t)


def by_name(image):
    return {n['name']: n for n in image.node_records()}


def mesh_box(image):
    boxes = np.array([m['box'] for m in image.meshes()])
    return boxes[:, :3].min(axis=0), boxes[:, 3:].max(axis=0)


def inside(p, box, slack=0.0):
    return bool(np.all(p >= box[0] - slack) and np.all(p <= box[1] + slack))


def angle_between(a, b):
    c = np.dot(a, b) / np.linalg.norm(a) / np.linalg.norm(b)
    return np.degrees(np.arccos(np.clip(c, -1, 1)))


def start_pose(spot, p, q, boat):
    """The angler's place and the first aim marker, 1800 out, as the game computes them from the
    intro's "BoatEnd" (position p, rotation q) and the boat's "Dummy01"."""
    base = p - [0, BOAT_END_HEIGHT, 0]
    yaw = 2 * np.degrees(np.arccos(-q[1]))
    if spot['location'] == 2 and spot['spot'] == 0:
        yaw += 135
    aim = TURN.get((spot['location'], spot['file'].split('_')[0]), 45.0)
    d = np.array(boat['Dummy01']['position'])
    a = np.radians(yaw + aim - 180)
    angler = base + [np.cos(a) * d[0] - np.sin(a) * d[2], d[1], np.sin(a) * d[0] + np.cos(a) * d[2]]
    b = np.radians(yaw + aim - 5)
    return angler, np.array([angler[0] + 1800 * np.cos(b), 0.0, angler[2] + 1800 * np.sin(b)])


def check_intro(spot, image, boat, boat_box, faults):
    name = spot['file']
    nodes = by_name(image)
    for need in ('Sun', 'BoatEnd', 'Boat', 'Camera', 'CameraTarget'):
        if need not in nodes:
            faults.append('%s: no node %s' % (name, need))
            return
    channels = image.channels()
    last = {}
    for node in ('Boat', 'Camera', 'CameraTarget'):
        own = [c for c in channels if c['target'] == nodes[node]['uid']]
        if nodes[node]['uid'] != node or not own:
            faults.append('%s: %s has no channel naming its UID' % (name, node))
        for c in own:
            width = 4 if c['type'] == 5 else 3
            last[(node, c['type'])] = np.array(c['values'][-width:])
            if not c['times'] or c['times'][-1] != image.clips()[0][2]:
                faults.append('%s: %s channel %d does not end with clip 0' % (name, node, c['type']))
    if any(c['target'] not in {n['uid'] for n in nodes.values()} for c in channels):
        faults.append('%s: a channel names no node' % name)
    # Throughout the fly-over the boat rides on the water and the camera stays above it.
    for c in channels:
        heights = c['values'][1::3] if c['type'] == 1 else []
        if c['target'] == 'Boat' and any(abs(h - BOAT_END_HEIGHT) > 1e-3 for h in heights):
            faults.append('%s: the boat leaves the water' % name)
        if c['target'] == 'Camera' and min(heights, default=1.0) <= 0:
            faults.append('%s: the camera dips under the water' % name)

    end = nodes['BoatEnd']
    p, q = np.array(end['position']), np.array(end['rotation'])
    if abs(p[1] - BOAT_END_HEIGHT) > 1e-3 or q[3] < 0 or end['depth'] != 0:
        faults.append('%s: BoatEnd at %s turned %s' % (name, p, q))
    if not np.allclose(p, spot['end'] + [0, BOAT_END_HEIGHT, 0], atol=1e-3):
        faults.append('%s: BoatEnd %s is not the table\'s %s' % (name, p, spot['end']))
    if ('Boat', 1) in last and np.linalg.norm(last[('Boat', 1)] - p) > 1:
        faults.append('%s: Boat ends at %s' % (name, last[('Boat', 1)]))
    if ('Boat', 5) in last and abs(np.dot(last[('Boat', 5)], q)) < np.cos(np.radians(0.5)):
        faults.append('%s: Boat ends turned %s' % (name, last[('Boat', 5)]))

    # The sun: above the horizon, inside the view the camera starts with.
    sun = np.array(nodes['Sun']['position'])
    camera, target = np.array(nodes['Camera']['position']), np.array(nodes['CameraTarget']['position'])
    first = [c for c in channels if c['type'] == 1 and c['target'] in ('Camera', 'CameraTarget')]
    for c in first:
        if c['target'] == 'Camera':
            camera = np.array(c['values'][:3])
        else:
            target = np.array(c['values'][:3])
    if sun[1] <= camera[1] or angle_between(sun - camera, target - camera) >= HALF_VIEW:
        faults.append('%s: the sun at %s is outside the start view' % (name, sun))

    base = p - [0, BOAT_END_HEIGHT, 0]
    angler, marker = start_pose(spot, p, q, boat)
    local = turn(q * [-1, -1, -1, 1], angler - base)  # back into the boat's own space
    if not inside(local, boat_box):
        faults.append('%s: the angler at %s stands outside the boat (%s)' % (name, angler, local))
    out = marker - spot['end']
    distance = np.linalg.norm(out)
    off = (np.degrees(np.arctan2(out[2], out[0])) - spot['bearing'] + 180) % 360 - 180
    if not (OPEN_NEAR <= distance <= OPEN_FAR and abs(off) <= OPEN_SPREAD):
        faults.append('%s: the aim marker at %s lies %.0f out, %.1f degrees off the open water' %
                      (name, marker, distance, off))


def check_boat(boat, boat_box, faults):
    views = []
    for i in range(1, 5):
        cam, target = boat.get('D_cam%d' % i), boat.get('D_target%d' % i)
        if cam is None or target is None:
            faults.append('yate_top.bdae: no view %d' % i)
            continue
        if not inside(np.array(target['position']), boat_box):
            faults.append('yate_top.bdae: D_target%d outside the boat' % i)
        if inside(np.array(cam['position']), boat_box):
            faults.append('yate_top.bdae: D_cam%d inside the boat' % i)
        views.append(np.array(target['position']) - np.array(cam['position']))
    for i in range(len(views)):
        for j in range(i):
            if angle_between(views[i], views[j]) < 10:
                faults.append('yate_top.bdae: views %d and %d look the same way' % (j + 1, i + 1))


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    names = {n.lower(): n for n in archive.namelist()}
    faults = []
    top = Image(archive.read(names['yate_top.bdae']))
    boat = by_name(top)
    boat_box = mesh_box(top)
    check_boat(boat, boat_box, faults)
    table = spots(sys.argv[2])
    for spot in table:
        stored = names.get(spot['file'].lower())
        if stored is None:
            faults.append('%s: missing' % spot['file'])
            continue
        image = Image(archive.read(stored))
        check_intro(spot, image, boat, boat_box, faults)
        faults += ['%s: %s' % (spot['file'], f) for f in image.faults]
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print('ok %d' % len(table))


if __name__ == '__main__':
    main()
