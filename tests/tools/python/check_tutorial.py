# Checks that the tutorial's first cast lands in the tutorial fish area: the aim marker of the start
# pose (from the intro's "BoatEnd" and the boat, as check_spots.py computes it) of location 1,
# spot 0 lies inside the sphere with AreaID 70 of that spot's scene, read from the archive "data"
# (UTF-32 XML). Usage: check_tutorial.py DATA SPOT_TABLE.
# Prints the fault and exits 1, or "ok" with how far inside the marker lies.
import sys
import xml.etree.ElementTree as ET
import zipfile

import numpy as np

from bres_image import Image
from check_spots import by_name, spots, start_pose


def vector(text):
    return np.array([float(v) for v in text.split(',')])


def tutorial_sphere(scene):
    """(centre, radius) of the sphere node whose user data holds AreaID 70, or None."""
    for node in ET.fromstring(scene).iter('node'):
        data = node.find('userData/attributes')
        own = node.find('attributes')
        if node.get('type') != 'sphere' or data is None or own is None:
            continue
        if any(a.get('name') == 'AreaID' and a.get('value') == '70' for a in data):
            values = {a.get('name'): a.get('value') for a in own}
            return vector(values['Position']), vector(values['Scale'])[0] * 1000
    return None


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    names = {n.lower(): n for n in archive.namelist()}
    spot = next(s for s in spots(sys.argv[2]) if (s['location'], s['spot']) == (1, 0))
    stem = spot['file'].split('_')[0]
    end = by_name(Image(archive.read(names[spot['file'].lower()])))['BoatEnd']
    boat = by_name(Image(archive.read(names['yate_top.bdae'])))
    _, marker = start_pose(spot, np.array(end['position']), np.array(end['rotation']), boat)
    scene = archive.read(names[(stem + '.irr').lower()]).decode('utf-32')
    # ElementTree takes text without an encoding in its declaration.
    sphere = tutorial_sphere(scene)
    if sphere is None:
        print('%s.irr: no area 70' % stem)
        return 1
    centre, radius = sphere
    off = np.hypot(marker[0] - centre[0], marker[2] - centre[2])
    if off >= radius:
        print('%s.irr: the first cast lands at %s, %.0f from area 70 (radius %.0f)' % (stem, marker, off, radius))
        return 1
    print('ok %.0f inside' % (radius - off))
    return 0


if __name__ == '__main__':
    sys.exit(main())
