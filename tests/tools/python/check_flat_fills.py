"""Finds stand-in pictures among the named pictures of an archive: a picture is one when most of it
(three quarters of its opaque pixels) is one saturated red, green or magenta. Usage:
check_flat_fills.py ARCHIVE NAME... Prints one line per such picture and per name the archive
lacks or cannot decode; "ok N" for N pictures otherwise."""
import colorsys
import io
import sys
import zipfile
from collections import Counter

from PIL import Image

HUES = {'red': 0.0, 'green': 120.0, 'magenta': 300.0}


def flat_fill(image):
    """The name of the stand-in colour that fills the picture, or None."""
    pixels = [p[:3] for p in image.convert('RGBA').getdata() if p[3] > 0]
    if not pixels:
        return None
    colour, count = Counter(pixels).most_common(1)[0]
    if count * 4 < len(pixels) * 3:
        return None
    hue, saturation, value = colorsys.rgb_to_hsv(*(c / 255.0 for c in colour))
    if saturation < 0.5 or value < 0.25:
        return None
    for name, centre in HUES.items():
        distance = abs(hue * 360.0 - centre)
        if min(distance, 360.0 - distance) <= 25.0:
            return '%s (%d, %d, %d)' % (name, colour[0], colour[1], colour[2])
    return None


def main(archive, names):
    faults = []
    with zipfile.ZipFile(archive) as z:
        present = set(z.namelist())
        for name in names:
            if name not in present:
                faults.append('%s: missing' % name)
                continue
            try:
                image = Image.open(io.BytesIO(z.read(name)))
                image.load()
            except Exception as error:  # a damaged picture is a fault to report, not a crash
                faults.append('%s: does not decode: %s' % (name, error))
                continue
            fill = flat_fill(image)
            if fill:
                faults.append('%s: a flat %s fill' % (name, fill))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print('ok %d' % len(names))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2:]))
